/*
 * Checks how set-up blocks and their steps are read from tab-separated source rows and tied to a
 * definition's segments, parameters and output forms. A header row gives a block its kind, name
 * and text; the kind decides through scope() whether the rows below it look among the system or
 * the channel segments. The fixture therefore fills both segment lists before a step row is read,
 * since a step keeps pointers into them. The remaining cases cover copying a block, index handling
 * and lookup by name in a definition's command lists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mdefDef.h"
#include "mdefOutForm.h"
#include "mdefParam.h"
#include "mdefSegment.h"
#include "mdefSetupBlock.h"

namespace mdefSetupBlockTest {

std::string str(const qoStr& text) {
  return std::string(text.text(), text.length());
}

// Kinds 1 and 2 give scope 1 (system), 3 to 6 give scope 2 (channel), and a kind outside 1 to 6,
// negative ones included, gives 0.
TEST(mdefSetupBlock, ScopeOfEveryKind) {
  const struct {
    int kind;
    int scope;
  } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 0}, {-1, 0}, {100, 0}};
  for (const auto& c : cases) EXPECT_EQ(mdefSetupBlock(c.kind, "", "").scope(), c.scope) << c.kind;
}

TEST(mdefSetupBlock, HeaderLines) {
  // The whole first column must match, case included: "sys.Reset" and the segment keyword "ch"
  // give no block, and "ch.fx.extend" is kind 6 although it begins with the keyword of kind 5.
  const struct {
    const char* line;
    int kind;
  } cases[] = {
      {"sys.reset\tgs\tGS Reset", 1}, {"sys.fx\tfx\tEffects", 2},   {"ch.basic\tbasic\tBasic", 3},
      {"ch.extend\text\tExtend", 4},  {"ch.fx\tchfx\tSends", 5},     {"ch.fx.extend\tchfx2\tMore", 6},
      {"sys.Reset\tgs\tx", 0},        {"ch\tpart\tPart", 0},         {"{", 0},
      {"", 0},                        {"// sys.reset\tgs\tx", 0},
  };
  for (const auto& c : cases) {
    std::unique_ptr<mdefSetupBlock> b(mdefSetupBlock::fromSourceLine(c.line));
    if (c.kind == 0) {
      EXPECT_EQ(b, nullptr) << c.line;
      // There is no block to look into here, so the checks below would dereference null.
      continue;
    }
    ASSERT_NE(b, nullptr) << c.line;
    EXPECT_EQ(b->kind, c.kind) << c.line;
    EXPECT_EQ(b->count(), 0);
  }
  std::unique_ptr<mdefSetupBlock> b(mdefSetupBlock::fromSourceLine("ch.fx\tsends\tチャンネル送り"));
  EXPECT_EQ(str(b->name), "sends");
  EXPECT_EQ(str(b->text), "チャンネル送り");
}

// A definition whose segments come from their source rows: a system
// segment whose "blank" parameter has the label "-", a channel segment, and
// output forms for some of their parameters.
class mdefSetupStepFixture : public ::testing::Test {
protected:
  // Parameters go in before the output forms because each form is read against its segment and
  // takes its label from the parameter there.
  mdefSetupStepFixture() {
    int scope = 0;
    sys = def.sysSegments.append(mdefSegment::fromSourceLine("sys\tmain\tMain", &scope));
    sys->append(mdefParam::fromSourceLine("vol\tn\t100\t音量"));
    sys->append(mdefParam::fromSourceLine("blank\tn\t-\t-"));
    // Has no output form, so a step on it finds its parameter but a null form.
    sys->append(mdefParam::fromSourceLine("noform\tn\t0\tNo Form"));
    sys->outForms.append(mdefOutForm::fromSourceLine("vol\tcc\t7", sys, formats, offsets));
    sys->outForms.append(mdefOutForm::fromSourceLine("blank\tcc\t8", sys, formats, offsets));
    // No parameter is called "ghost", which lets a step find a form without finding a parameter.
    sys->outForms.append(mdefOutForm::fromSourceLine("ghost\tcc\t9", sys, formats, offsets));
    // a later segment of the same name is never found
    def.sysSegments.append(mdefSegment::fromSourceLine("sys\tmain\tShadow", &scope))
        ->append(mdefParam::fromSourceLine("gone\tn\t0\tGone"));
    ch = def.chSegments.append(mdefSegment::fromSourceLine("ch\tpart\tPart", &scope));
    ch->append(mdefParam::fromSourceLine("pan\tn\t64\tﾊﾟﾝ"));
    ch->outForms.append(mdefOutForm::fromSourceLine("pan\tcc\t10", ch, formats, offsets));
  }
  mdefSetupStep* step(mdefSetupBlock& block, const char* line) {
    return block.appendSourceLine(line, def.sysSegments, def.chSegments);
  }
  mdefDef def;
  qoPtrList<mdefExFormat*> formats;
  qoPtrList<mdefOffset*> offsets;
  // sys and ch are the first segments of their lists, the ones a lookup by name must return.
  mdefSegment* sys = nullptr;
  mdefSegment* ch = nullptr;
};

TEST_F(mdefSetupStepFixture, StepLines) {
  ASSERT_NE(sys, nullptr);
  ASSERT_EQ(sys->outForms.count(), 3);
  // Each row is segment, parameter, value. For "main\tghost\t3" the segment is found, the
  // parameter is not, the form is, and the label falls back to the written name "ghost". Without a
  // segment, neither parameter nor form can be found.
  const struct {
    int kind;
    const char* line;
    const char* segment;  // null: no segment found
    const char* param;
    const char* form;
    const char* label;
    const char* value;
  } cases[] = {
      {1, "main\tvol\t127", "main", "vol", "vol", "音量", "127"},
      {2, "main\tvol\t0", "main", "vol", "vol", "音量", "0"},
      // a parameter without label shows the empty label, not its name
      {1, "main\tblank\t5", "main", "blank", "blank", "", "5"},
      {1, "main\tnoform\t5", "main", "noform", nullptr, "No Form", "5"},
      // a missing parameter: the segment stays, the label is the name
      {1, "main\tmissing\t3", "main", nullptr, nullptr, "missing", "3"},
      // the form is looked up by the name written, parameter or not
      {1, "main\tghost\t3", "main", nullptr, "ghost", "ghost", "3"},
      {1, "nowhere\tvol\t9", nullptr, nullptr, nullptr, "vol", "9"},
      // channel blocks look among the channel segments only, and back
      {3, "part\tpan\t64", "part", "pan", "pan", "ﾊﾟﾝ", "64"},
      {6, "part\tpan\t0", "part", "pan", "pan", "ﾊﾟﾝ", "0"},
      {4, "main\tvol\t1", nullptr, nullptr, nullptr, "vol", "1"},
      {1, "part\tpan\t1", nullptr, nullptr, nullptr, "pan", "1"},
      // a block of no kind finds no segment
      {0, "main\tvol\t1", nullptr, nullptr, nullptr, "vol", "1"},
      {7, "part\tpan\t1", nullptr, nullptr, nullptr, "pan", "1"},
  };
  for (const auto& c : cases) {
    // A fresh block per row, so the step is expected at index 0 with a count of 1.
    mdefSetupBlock block(c.kind, "b", "");
    mdefSetupStep* s = step(block, c.line);
    ASSERT_NE(s, nullptr) << c.line;
    ASSERT_EQ(block.count(), 1);
    EXPECT_EQ(block.get(0), s);
    if (c.segment) {
      ASSERT_NE(s->segment, nullptr) << c.line;
      // Only rows of kinds 1, 2, 3 and 6 name a segment, so comparing with 2 is enough to tell
      // system from channel.
      EXPECT_EQ(s->segment, c.kind <= 2 ? sys : ch) << c.line;
    } else {
      EXPECT_EQ(s->segment, nullptr) << c.line;
    }
    if (c.param) {
      ASSERT_NE(s->param, nullptr) << c.line;
      EXPECT_EQ(str(s->param->name), c.param) << c.line;
    } else {
      EXPECT_EQ(s->param, nullptr) << c.line;
    }
    if (c.form) {
      ASSERT_NE(s->outForm, nullptr) << c.line;
      EXPECT_EQ(str(s->outForm->name), c.form) << c.line;
    } else {
      EXPECT_EQ(s->outForm, nullptr) << c.line;
    }
    EXPECT_EQ(str(s->label), c.label) << c.line;
    EXPECT_EQ(str(s->value), c.value) << c.line;
  }
}

TEST_F(mdefSetupStepFixture, SkippedRowsAddNoStep) {
  // Kind 1 would resolve main and vol, so the null for the second row comes from its comment mark
  // alone.
  mdefSetupBlock block(1, "b", "");
  EXPECT_EQ(step(block, ""), nullptr);
  EXPECT_EQ(step(block, "// main\tvol\t1"), nullptr);
  EXPECT_EQ(block.count(), 0);
  // the output form of a label-less parameter shows its empty label too
  EXPECT_EQ(sys->outForms.findByName("blank")->label.length(), 0);
}

TEST_F(mdefSetupStepFixture, AssignClonesStepsSharingReferences) {
  // Starts with another kind, other texts and one step, so a count of 2 after assign shows that
  // the old content is replaced, not added to.
  mdefSetupBlock copy(6, "old", "old");
  copy.append(new mdefSetupStep());
  const mdefSetupStep* first = nullptr;
  {
    // The source block ends with this scope; the checks after it show that the copy keeps its own
    // steps. first belongs to this block and is used only in here.
    mdefSetupBlock block(1, "gs", "GS Reset");
    first = step(block, "main\tvol\t127");
    step(block, "nowhere\tx\t1");
    ASSERT_TRUE(copy.assign(block));
    ASSERT_EQ(copy.count(), 2);
    EXPECT_NE(copy.get(0), first);
    EXPECT_EQ(copy.get(0)->param, first->param);
  }
  EXPECT_EQ(copy.kind, 1);
  EXPECT_EQ(copy.scope(), 1);
  EXPECT_EQ(str(copy.name), "gs");
  EXPECT_EQ(str(copy.text), "GS Reset");
  // Segment, parameter and form are shared rather than cloned. They belong to the fixture's
  // definition, which outlives both blocks.
  EXPECT_EQ(copy.get(0)->segment, sys);
  EXPECT_EQ(copy.get(0)->param, sys->get(0));
  EXPECT_EQ(copy.get(0)->outForm, sys->outForms.get(0));
  EXPECT_EQ(str(copy.get(0)->label), "音量");
  EXPECT_EQ(str(copy.get(0)->value), "127");
  // A step that found no segment is copied as it is, with its written name as label.
  EXPECT_EQ(copy.get(1)->segment, nullptr);
  EXPECT_EQ(str(copy.get(1)->label), "x");

  std::unique_ptr<mdefSetupStep> clone(copy.get(0)->clone());
  EXPECT_EQ(clone->outForm, sys->outForms.get(0));
  EXPECT_EQ(str(clone->value), "127");
}

TEST(mdefSetupBlock, ContainerEdges) {
  mdefSetupBlock block(3, "b", "");
  mdefSetupStep* a = block.append(new mdefSetupStep());
  // The order is now b, a; index 2 is one past the end, and an insert at 3 is refused with null.
  mdefSetupStep* b = block.insertAt(0, new mdefSetupStep());
  EXPECT_EQ(block.get(0), b);
  EXPECT_EQ(block.get(-1), nullptr);
  EXPECT_EQ(block.get(2), nullptr);
  EXPECT_EQ(block.insertAt(3, new mdefSetupStep()), nullptr);
  EXPECT_FALSE(block.removeAt(2));
  EXPECT_EQ(block.count(), 2);
  mdefSetupStep outside;
  EXPECT_EQ(block.indexOf(&outside), -1);
  EXPECT_EQ(block.indexOf(a), 1);
  EXPECT_TRUE(block.removeAt(0));
  // Removing b moves a from index 1 to 0.
  EXPECT_EQ(block.indexOf(a), 0);
}

TEST(mdefSetupBlockList, FindsTheEarlierOfOneName) {
  mdefDef def;
  // The two blocks share a name but differ in kind, so list order alone decides. The lookup
  // compares the name exactly and ignores the text, hence no match for "First" or "Init".
  mdefSetupBlock* first = def.commandLists.append(mdefSetupBlock::fromSourceLine("ch.basic\tinit\tFirst"));
  def.commandLists.append(mdefSetupBlock::fromSourceLine("sys.reset\tinit\tSecond"));
  EXPECT_EQ(def.commandLists.findByName("init"), first);
  EXPECT_EQ(def.commandLists.findByName("First"), nullptr);
  EXPECT_EQ(def.commandLists.findByName("Init"), nullptr);
}

}  // namespace mdefSetupBlockTest
