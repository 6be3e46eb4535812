/*
 * Checks the bindings that tie a layout cell to a parameter, a list item or the commands that
 * choose an instrument. A value binding made from source text looks up its segment, parameter,
 * output form and table by name and then keeps pointers to them. When a segment or parameter is
 * removed, the forget calls clear the pointers that lead to it, either on one binding or through a
 * whole cell list. Clones of value and item bindings share those pointers but hold their own
 * texts, whereas channel and instrument bindings give no clone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mdefCell.h"
#include "mdefCellList.h"
#include "mdefChCommand.h"
#include "mdefChCommandList.h"
#include "mdefChannelBinding.h"
#include "mdefInstBinding.h"
#include "mdefItemBinding.h"
#include "mdefListItem.h"
#include "mdefOutForm.h"
#include "mdefParam.h"
#include "mdefSegment.h"
#include "mdefSegmentList.h"
#include "mdefTable.h"
#include "mdefTableList.h"
#include "mdefValueBinding.h"

namespace mdefValueBindingTest {

// Makes a std::string, because EXPECT_EQ on two char pointers would compare addresses instead of
// characters.
std::string s(const qoStr& text) {
  return text.text();
}

// Channel segments "part" (parameters "vol" labelled 音量 with its output
// form, and "pan" without a label) and a second "part" that lookups never
// reach; one value table "onoff".
struct Def {
  // Part is appended before Shadow, and both go by the name "part": a lookup that stops at the
  // first match never sees the second. The output form carries the parameter's name, "vol", which
  // is how it is found; "pan" has no form.
  Def() {
    part = segments.append(new mdefSegment("Part", "part"));
    vol = part->append(new mdefParam("vol", "音量", "n", ""));
    pan = part->append(new mdefParam("pan", "", "n", ""));
    mdefOutForm* form = new mdefOutForm();
    form->name = "vol";
    volForm = part->outForms.append(form);
    shadow = segments.append(new mdefSegment("Shadow", "part"));
    shadow->append(new mdefParam("vol", "影", "n", ""));
    onoff = tables.appendNew("onoff");
  }
  // The pointers below refer to entries held in these two lists, so they are good only while this
  // object lives.
  mdefSegmentList segments;
  mdefTableList tables;
  mdefSegment* part;
  mdefSegment* shadow;
  mdefParam* vol;
  mdefParam* pan;
  mdefOutForm* volForm;
  mdefTable* onoff;
};

// The fields are segment, parameter, table, low, high, two offsets, element and label, where "-"
// stands for no table, element or label. The caption is the label if there is one, then the
// parameter's own label, then the parameter name as written. The fade line has "-" as its label,
// so it shows 音量; the pan line has neither label and shows "pan".
TEST(mdefValueBinding, SourceFieldsFindTheirEntriesAndCaptionTheCell) {
  Def d;
  struct Case {
    const char* keyword;
    const char* fields;
    int controlType;
    bool segment;
    // A pointer to member lets the case name a field of Def without having the object; null means
    // that no parameter is expected.
    mdefParam* Def::*param;
    bool form;
    bool table;
    const char* element;
    const char* caption;
  } cases[] = {
      {"knob", "part\tvol\t-\t0\t127\tofs.n\t0\t-\tLevel", 1, true, &Def::vol, true, false, "", "Level"},
      {"fade", "part\tvol\tonoff\t0\t1\t0\t0\t2\t-", 2, true, &Def::vol, true, true, "2", "音量"},
      // Element and label left out.
      {"sw", "part\tvol\t-\t0\t1\t0\t0", 3, true, &Def::vol, true, false, "", "音量"},
      // No label of its own: the parameter name shows.
      {"knob", "part\tpan\t-\t0\t127\t0\t0\t-\t-", 1, true, &Def::pan, false, false, "", "pan"},
      // A parameter the segment lacks: no parameter, no form, its name shows.
      {"knob", "part\tcutoff\t-\t0\t127\t0\t0\t-\t-", 1, true, nullptr, false, false, "", "cutoff"},
      // A segment the scope lacks: nothing found.
      {"knob", "none\tvol\tmissing\t0\t127\t0\t0\t-\t", 1, false, nullptr, false, false, "", "vol"},
  };
  for (const Case& c : cases) {
    // Starts with a text of its own, to show that the caption is replaced in every case, even when
    // no segment is found.
    qoStr caption("old");
    std::unique_ptr<mdefValueBinding> b(
        mdefValueBinding::fromSourceFields(c.keyword, c.fields, d.segments, d.tables, &caption));
    // Names that are not found do not make the call fail: the binding is still made, with null
    // pointers in their place.
    ASSERT_NE(b, nullptr) << c.fields;
    EXPECT_EQ(b->kind, 3);
    EXPECT_EQ(b->controlType, c.controlType) << c.fields;
    EXPECT_EQ(b->segment, c.segment ? d.part : nullptr) << c.fields;
    EXPECT_EQ(b->param, c.param ? d.*(c.param) : nullptr) << c.fields;
    EXPECT_EQ(b->outForm, c.form ? d.volForm : nullptr) << c.fields;
    EXPECT_EQ(b->table, c.table ? d.onoff : nullptr) << c.fields;
    EXPECT_EQ(s(b->element), c.element) << c.fields;
    EXPECT_EQ(s(caption), c.caption) << c.fields;
  }

  // Limits and offsets as written.
  const char* written = "part\tvol\t-\t-64\t63\tofs.n2\t12\t1\t-";
  // The caption is optional; null is passed when no cell needs one. The limits and offsets stay
  // texts, since an offset may be a word such as ofs.n2.
  std::unique_ptr<mdefValueBinding> b(
      mdefValueBinding::fromSourceFields("knob", written, d.segments, d.tables, nullptr));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(s(b->low), "-64");
  EXPECT_EQ(s(b->high), "63");
  EXPECT_EQ(s(b->offset1), "ofs.n2");
  EXPECT_EQ(s(b->offset2), "12");
  EXPECT_EQ(s(b->element), "1");

  // Only the three value-control words make one.
  for (const char* word : {"ch", "inst", "table", "", "Knob"})
    EXPECT_EQ(mdefValueBinding::fromSourceFields(word, "part\tvol", d.segments, d.tables, nullptr), nullptr) << word;
}

TEST(mdefValueBinding, ForgetClearsOnlyWhatBelongsToTheRemovedEntry) {
  Def d;
  // The arguments are control type, segment, parameter, output form, element, low, high, the two
  // offsets and the table.
  mdefValueBinding b(2, d.part, d.vol, d.volForm, "1", "0", "127", "ofs.n", "", d.onoff);

  // The other segment has the same name, so the match must go by pointer. The result is true
  // although nothing was cleared and so does not tell whether the binding changed.
  EXPECT_TRUE(b.forgetPrimary(d.shadow));
  EXPECT_TRUE(b.forgetPrimary(nullptr));
  EXPECT_TRUE(b.forgetSecondary(d.pan));
  EXPECT_EQ(b.segment, d.part);
  EXPECT_EQ(b.param, d.vol);
  EXPECT_EQ(b.outForm, d.volForm);

  // Only the parameter goes; its segment stays, and so does the output form, which belongs to the
  // segment.
  EXPECT_TRUE(b.forgetSecondary(d.vol));
  EXPECT_EQ(b.param, nullptr);
  EXPECT_EQ(b.segment, d.part);
  EXPECT_EQ(b.outForm, d.volForm);

  // The form belongs to the removed segment: it goes with it.
  b.param = d.vol;
  // Parameter and form are held by the segment, so pointers to them would dangle once it is
  // deleted. The table lives in another list and stays, as do the texts.
  EXPECT_TRUE(b.forgetPrimary(d.part));
  EXPECT_EQ(b.segment, nullptr);
  EXPECT_EQ(b.param, nullptr);
  EXPECT_EQ(b.outForm, nullptr);
  EXPECT_EQ(b.table, d.onoff);
  EXPECT_EQ(s(b.element), "1");
}

// A segment removed from the definition reaches the bindings through a
// layout's cells; a cloned cell's binding is forgotten on its own.
TEST(mdefValueBinding, ARemovedSegmentClearsTheFormThroughACellList) {
  Def d;
  mdefCellList layout;
  layout.appendNew("v", nullptr, new mdefValueBinding(1, d.part, d.vol, d.volForm, "", "", "", "", "", nullptr));
  mdefCellList copy;
  // The copy is taken before the segment is forgotten, so its binding still has all its pointers.
  ASSERT_TRUE(copy.assign(layout));
  EXPECT_TRUE(layout.forgetPrimary(d.part));
  auto* forgotten = dynamic_cast<mdefValueBinding*>(layout.get(0)->binding);
  auto* kept = dynamic_cast<mdefValueBinding*>(copy.get(0)->binding);
  ASSERT_NE(forgotten, nullptr);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(forgotten->outForm, nullptr);
  // Forgetting in one layout does not reach its copies. Each list that may refer to a segment
  // needs its own call before that segment is deleted.
  EXPECT_EQ(kept->outForm, d.volForm);
  EXPECT_EQ(kept->segment, d.part);
}

TEST(mdefValueBinding, CloneCopiesEveryFieldAndRefusesOtherClasses) {
  Def d;
  mdefValueBinding b(3, d.part, d.vol, d.volForm, "2", "-5", "5", "ofs.n", "64", d.onoff);
  // clone returns the base type, hence the cast before the fields can be read.
  std::unique_ptr<mdefKind> k(b.clone());
  auto* c = dynamic_cast<mdefValueBinding*>(k.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->kind, 3);
  EXPECT_EQ(c->controlType, 3);
  EXPECT_EQ(c->segment, d.part);
  EXPECT_EQ(c->param, d.vol);
  EXPECT_EQ(c->outForm, d.volForm);
  EXPECT_EQ(c->table, d.onoff);
  EXPECT_EQ(s(c->element), "2");
  EXPECT_EQ(s(c->low), "-5");
  EXPECT_EQ(s(c->high), "5");
  EXPECT_EQ(s(c->offset1), "ofs.n");
  EXPECT_EQ(s(c->offset2), "64");
  b.low = "changed";
  EXPECT_EQ(s(c->low), "-5");

  mdefItemBinding item;
  // A binding of another class is refused, and the target keeps its values.
  EXPECT_FALSE(c->assign(item));
  EXPECT_EQ(c->segment, d.part);
  EXPECT_EQ(s(c->high), "5");
}

TEST(mdefItemBinding, KeywordsAndCopies) {
  struct {
    const char* word;
    int type;
  } words[] = {{"knob", 1}, {"table", 1}, {"dial", 1}, {"", 1}, {"fade", 2}, {"sw", 3}};
  // Any word other than fade and sw counts as a knob here, even an empty one, whereas a value
  // binding is not made at all from an unknown word.
  for (const auto& w : words) EXPECT_EQ(mdefItemBinding::controlTypeOfKeyword(w.word), w.type) << w.word;

  // Declared before the bindings that point to them, so they are destroyed after them.
  mdefListItem listItem("fx", "05.2", "Depth", "74");
  mdefTable table("rate");
  mdefItemBinding b;
  EXPECT_EQ(b.kind, 4);
  b.controlType = 2;
  b.item = &listItem;
  b.text = "t";
  b.low = "0";
  b.high = "127";
  b.offset1 = "ofs.n";
  b.offset2 = "3";
  b.table = &table;
  std::unique_ptr<mdefKind> k(b.clone());
  auto* c = dynamic_cast<mdefItemBinding*>(k.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->controlType, 2);
  EXPECT_EQ(c->item, &listItem);
  EXPECT_EQ(c->table, &table);
  // Joined in field order, so that one comparison catches a text that is lost or swapped.
  EXPECT_EQ(s(c->text) + s(c->low) + s(c->high) + s(c->offset1) + s(c->offset2), "t0127ofs.n3");

  // It refers to no segment: removals leave it as it is.
  mdefSegment seg;
  mdefParam param;
  EXPECT_TRUE(c->forgetPrimary(&seg));
  EXPECT_TRUE(c->forgetSecondary(&param));
  EXPECT_EQ(c->item, &listItem);
  EXPECT_EQ(c->table, &table);
}

TEST(mdefInstBinding, TakesTheFirstProgramAndBankCommands) {
  mdefChCommandList commands;
  // Appends a command with the given id and returns it, so that the test can compare pointers
  // later.
  auto add = [&](int id) {
    mdefChCommand* c = new mdefChCommand();
    c->id = id;
    return commands.append(c);
  };
  add(11);
  mdefChCommand* msb = add(1);
  mdefChCommand* pc = add(3);
  add(3);
  add(1);
  // Id 1 is taken as the bank MSB and 3 as the program change, each at its first place in the
  // list; the later 3 and 1 are ignored, as is 11. No command for the LSB is present, so that
  // pointer stays null.
  std::unique_ptr<mdefInstBinding> b(mdefInstBinding::fromChannelCommands(commands));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->kind, 2);
  EXPECT_EQ(b->pcCommand, pc);
  EXPECT_EQ(b->bankMsbCommand, msb);
  EXPECT_EQ(b->bankLsbCommand, nullptr);

  mdefChCommandList none;
  std::unique_ptr<mdefInstBinding> empty(mdefInstBinding::fromChannelCommands(none));
  // Even an empty list gives a binding, so its users must check each command for null, not just
  // the binding.
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->pcCommand, nullptr);
  EXPECT_EQ(empty->bankMsbCommand, nullptr);
}

// The channel and instrument columns cannot be cloned: a copied cell
// holding one has no binding.
TEST(mdefInstBinding, ChannelAndInstrumentBindingsAreNotCopied) {
  // Lives on the stack and is shared by several bindings, which therefore must not delete it.
  mdefChCommand pc;
  std::unique_ptr<mdefKind> bindings[] = {std::unique_ptr<mdefKind>(new mdefChannelBinding()),
                                          std::unique_ptr<mdefKind>(new mdefInstBinding(&pc, nullptr, nullptr))};
  EXPECT_EQ(bindings[0]->kind, 1);
  for (auto& b : bindings) {
    EXPECT_EQ(b->clone(), nullptr) << b->kind;
    // The array still owns its binding, so the cell gets a new one of the same kind instead of
    // sharing it.
    mdefKind* held =
        b->kind == 1 ? static_cast<mdefKind*>(new mdefChannelBinding()) : new mdefInstBinding(&pc, &pc, &pc);
    mdefCell cell("c", nullptr, held);
    std::unique_ptr<mdefCell> copy(cell.clone());
    ASSERT_NE(copy, nullptr);
    // The cell itself is still copied; only its binding is missing, so code that reads a copied
    // cell has to expect null.
    EXPECT_EQ(copy->binding, nullptr) << b->kind;
    EXPECT_NE(cell.binding, nullptr);
  }
}

}  // namespace mdefValueBindingTest
