/*
 * Exercises the list of layer references that stands for a selection: ownership of its items,
 * lookup by bound partial or value, and the getters and setters that treat the selection as one
 * entry. The list tests share a fixture whose counted reference type shows through its live count
 * which items were deleted. The getter test builds selections from table rows, and the setter
 * tests write through the list, then read back both the common text and the partials and values
 * underneath. The list owns its references but merely borrows what they point at, so the partials
 * and values live in the tests or in a selection helper.
 */
#include "suLayerMultiEdit.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "suCountedTestUtil.h"
#include "suLayerRef.h"
#include "suLayerValue.h"
#include "suPartial.h"
#include "suTestText.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suTremoloList.h"
#include "suVibratoList.h"

namespace {

// A reference that counts its live instances, clones included, so a test
// sees which items the list deleted.
class MultiEditCountedRef : public suLayerRef, public suLiveCount<MultiEditCountedRef> {
public:
  MultiEditCountedRef() {}
  explicit MultiEditCountedRef(suPartial* n) : suLayerRef(n) {}
  // Makes the derived type, so that copies made while copying a list are counted too; the total of
  // 4 in the copy test depends on it.
  suLayerRef* clone() const override {
    MultiEditCountedRef* copy = new MultiEditCountedRef();
    copy->copyFrom(*this);
    return copy;
  }
};

class MultiEditListTest : public ::testing::Test {
protected:
  // The count belongs to the class and not to one test, so leftovers of a failed test would shift
  // the numbers of the next.
  void SetUp() override { MultiEditCountedRef::live() = 0; }
  void TearDown() override {
    // The locals of the test body are gone by now, so a count above 0 after this means a leaked
    // item. The partials the items were bound to are gone as well, so clearing has to delete the
    // items without following their pointers.
    edit.clear();
    EXPECT_EQ(0, MultiEditCountedRef::live());
  }
  suLayerMultiEdit edit;
};

TEST_F(MultiEditListTest, InsertFindAndRemoveKeepOrderAndDeleteItems) {
  suPartial p1, p2;
  suLayerValue v1;
  suLayerRef* a = edit.add(new MultiEditCountedRef(&p1));
  suLayerRef* b = edit.addLayerValue(&v1);
  // Inserting at 1 pushes b from index 1 to 2, which gives the order a, c, b.
  suLayerRef* c = edit.insertAt(1, new MultiEditCountedRef(&p2));
  ASSERT_TRUE(a && b && c);
  // The list itself made b as a plain reference, so the count covers a and c alone.
  EXPECT_EQ(2, MultiEditCountedRef::live());
  EXPECT_EQ(b->value, &v1);
  EXPECT_EQ(edit.itemAt(0), a);
  EXPECT_EQ(edit.itemAt(1), c);
  EXPECT_EQ(edit.itemAt(2), b);
  EXPECT_EQ(edit.itemAt(3), nullptr);
  EXPECT_EQ(edit.itemAt(-1), nullptr);
  EXPECT_EQ(edit.indexOf(b), 2);
  EXPECT_EQ(edit.findByNode(&p2), c);
  EXPECT_EQ(edit.findByValue(&v1), b);
  // Item b has no node and a has no value, so a bare pointer comparison would match them here. A
  // null key has to find nothing.
  EXPECT_EQ(edit.findByNode(nullptr), nullptr);
  EXPECT_EQ(edit.findByValue(nullptr), nullptr);

  // An index outside 0 .. count deletes the item handed over.
  EXPECT_EQ(edit.insertAt(4, new MultiEditCountedRef()), nullptr);
  EXPECT_EQ(edit.insertAt(-1, new MultiEditCountedRef()), nullptr);
  EXPECT_EQ(2, MultiEditCountedRef::live());
  // A null partial or value adds no item, so the count below stays at 3.
  EXPECT_EQ(edit.addNode(nullptr), nullptr);
  EXPECT_EQ(edit.addLayerValue(nullptr), nullptr);
  EXPECT_EQ(edit.count(), 3);

  EXPECT_FALSE(edit.removeAt(3));
  EXPECT_FALSE(edit.removeAt(-1));
  // Counts as a live instance, which raises the total to 3 until c is removed. It lives on the
  // stack, so a list that deleted an item it does not hold would break here.
  MultiEditCountedRef stranger;
  EXPECT_FALSE(edit.removeItem(&stranger));
  EXPECT_TRUE(edit.removeNode(&p2));
  EXPECT_EQ(2, MultiEditCountedRef::live());  // c deleted; the stranger lives
  EXPECT_FALSE(edit.removeNode(&p2));
  EXPECT_TRUE(edit.removeValue(&v1));
  EXPECT_FALSE(edit.removeValue(&v1));
  EXPECT_EQ(edit.count(), 1);
  EXPECT_TRUE(edit.removeAt(0));
  // The list is empty now; the one left is the stranger.
  EXPECT_EQ(1, MultiEditCountedRef::live());
}

TEST_F(MultiEditListTest, FindByNodeSeesEitherNodeOfAReference) {
  suPartial own, generated;
  suLayerRef* item = edit.add(new MultiEditCountedRef());
  // Leaves node null and binds the second pointer, so both the lookup and the removal must compare
  // node2 as well.
  item->node2 = &generated;
  EXPECT_EQ(edit.findByNode(&generated), item);
  EXPECT_EQ(edit.findByNode(&own), nullptr);
  EXPECT_TRUE(edit.removeNode(&generated));
  EXPECT_FALSE(edit.hasItems());
}

TEST_F(MultiEditListTest, CountQueries) {
  suPartial p;
  // The three answers differ in their bounds: has from 1 item, many from 2, one at exactly 1.
  const struct {
    int items;
    bool has, many, one;
  } cases[] = {{0, false, false, false}, {1, true, false, true}, {2, true, true, false},
               {3, true, true, false}};
  for (const auto& c : cases) {
    edit.clear();
    // The same partial is bound each time, so 3 references to p count as 3 items; duplicates are
    // not folded together.
    for (int i = 0; i < c.items; ++i) edit.add(new MultiEditCountedRef(&p));
    EXPECT_EQ(edit.hasItems(), c.has) << c.items;
    EXPECT_EQ(edit.isMany(), c.many) << c.items;
    EXPECT_EQ(edit.isOne(), c.one) << c.items;
  }
}

TEST_F(MultiEditListTest, CopyReplacesItemsWithIndependentCopiesOfTheSameBindings) {
  suPartial p1, p2, old;
  suLayerMultiEdit other;
  other.add(new MultiEditCountedRef(&p1));
  other.add(new MultiEditCountedRef(&p2));
  edit.add(new MultiEditCountedRef(&old));
  ASSERT_EQ(3, MultiEditCountedRef::live());
  EXPECT_TRUE(edit.copyFrom(other));
  EXPECT_EQ(4, MultiEditCountedRef::live());  // the old item went, two clones came
  ASSERT_EQ(edit.count(), 2);
  // Different reference objects bound to the same partials: the copy is deep for the items and
  // shallow for what they point at.
  EXPECT_NE(edit.itemAt(0), other.itemAt(0));
  EXPECT_EQ(edit.itemAt(0)->node, &p1);
  EXPECT_EQ(edit.itemAt(1)->node, &p2);
  EXPECT_EQ(edit.findByNode(&old), nullptr);
  // Deletes the source items, so what follows holds only if the copies stand on their own.
  other.clear();
  // The copies bind the same partials, so editing through them reaches p1.
  edit.setLevel(0.125);
  EXPECT_EQ(p1.level(), 0.125);
  // Copying a list onto itself must keep its items; clearing the target before reading the source
  // would leave 0 here.
  EXPECT_TRUE(edit.copyFrom(edit));
  EXPECT_EQ(edit.count(), 2);
}

// How one selected entry of a getter case is made.
struct MultiEditEntry {
  bool fixed;      // a layer value; else a partial
  double freq;
  double level;
  double width;    // partials only
  int tremolo;     // index into the case's settings, -1 none; partials only
  int vibrato;
  int kind;        // partials only
  const char* name;
};

// One selection and what each getter should answer for it. The texts are empty when nothing is
// selected and "any" when the entries that have the property disagree.
struct MultiEditGetterCase {
  const char* what;
  std::vector<MultiEditEntry> entries;
  const char* frequency;
  const char* ratio440;
  const char* name;
  const char* level;
  const char* width;
  const char* tremolo;
  const char* vibrato;
  const char* kind;
  // Position in the list of settings, or -1 for no setting, -2 for settings that differ and -3 for
  // an empty selection.
  int tremoloIndex;
  int vibratoIndex;
  // 0 stands both for no partial and for partials that disagree, as with kinds 3 and 4; the kind
  // text tells these apart.
  int commonKind;
  bool commonFixed;
  bool anyNode;
};

// Entries made from a case, alive as long as the edit that is bound to them.
class MultiEditSelection {
public:
  MultiEditSelection() {
    // Two settings of each sort give a case the indexes 0 and 1, enough to build a disagreement.
    for (const char* n : {"Tr01", "Tr02"}) {
      suToneTremolo* t = tremolos.append(new suToneTremolo());
      t->name = n;
    }
    for (const char* n : {"Vb01", "Vb02"}) {
      suToneVibrato* v = vibratos.append(new suToneVibrato());
      v->name = n;
    }
  }
  // Adds the entries to the edit in table order but stores values and partials apart, so
  // partials[1] is the second partial and not the second entry. The vectors hold pointers, so the
  // objects stay in place while the vectors grow and the edit's bindings remain valid.
  void bind(const std::vector<MultiEditEntry>& entries) {
    for (const MultiEditEntry& e : entries) {
      if (e.fixed) {
        values.emplace_back(new suLayerValue());
        suLayerValue* v = values.back().get();
        v->setFrequency(e.freq);
        v->setLevel(e.level);
        v->label = e.name;
        edit.addLayerValue(v);
        continue;
      }
      partials.emplace_back(new suPartial());
      suPartial* p = partials.back().get();
      p->setKind(e.kind);  // before the level: setKind sets it to 1.0
      p->setFrequency(e.freq);
      p->setLevel(e.level);
      p->setNoiseWidth(e.width);
      p->setAmpModRef(e.tremolo < 0 ? nullptr : tremolos.at(e.tremolo));
      p->setPitchModRef(e.vibrato < 0 ? nullptr : vibratos.at(e.vibrato));
      p->label = e.name;
      edit.addNode(p);
    }
  }
  // The order of these members matters, as they are destroyed from the last to the first: the edit
  // goes before the entries it is bound to, and the partials go before the settings they link to.
  suTremoloList tremolos;
  suVibratoList vibratos;
  std::vector<std::unique_ptr<suLayerValue>> values;
  std::vector<std::unique_ptr<suPartial>> partials;
  suLayerMultiEdit edit;
};

// Partial-only properties are compared among partials alone: a value beside a partial with Tr01
// still gives "Tr01" and index 0. With values alone, width reads "100.00" and tremolo "OFF".
TEST(suLayerMultiEdit, GettersAnswerTheCommonValueEmptyOrAny) {
  const MultiEditEntry value440 = {true, 440.0, 0.5, 0, -1, -1, 0, "v"};
  const MultiEditEntry node440 = {false, 440.0, 0.5, 100.0, -1, -1, 2, "v"};
  const MultiEditGetterCase cases[] = {
      {"nothing selected", {}, "", "", "", "", "", "", "", "", -3, -3, 0, false, false},
      {"two values of different levels",
       {value440, {true, 440.0, 0.25, 0, -1, -1, 0, "v"}},
       "440.00", "1.00", "v", "any", "100.00", "OFF", "OFF", "", -1, -1, 0, true, false},
      {"a value next to two partials sharing a vibrato",
       {value440, {false, 440.0, 0.5, 100.0, -1, 1, 2, "v"},
        {false, 440.0, 0.5, 100.0, -1, 1, 2, "v"}},
       "440.00", "1.00", "v", "0.5000", "100.00", "OFF", "Vb02", "BP", -1, 1, 2, false, true},
      {"partials of kinds 3 and 4",
       {{false, 440.0, 0.5, 100.0, -1, -1, 3, "v"}, {false, 440.0, 0.5, 100.0, -1, -1, 4, "v"}},
       "440.00", "1.00", "v", "0.5000", "100.00", "OFF", "OFF", "any", -1, -1, 0, false, true},
      {"partials with different tremolos and widths",
       {{false, 440.0, 0.5, 80.0, 0, -1, 2, "v"}, {false, 440.0, 0.5, 250.0, 1, -1, 2, "v"}},
       "440.00", "1.00", "v", "0.5000", "any", "any", "OFF", "BP", -2, -1, 2, false, true},
      {"a partial that a tremolo disagrees with only against a value",
       {{false, 880.0, 0.75, 250.0, 0, -1, 6, "lead"}, {true, 880.0, 0.75, 0, -1, -1, 0, "lead"}},
       "880.00", "2.00", "lead", "0.7500", "250.00", "Tr01", "OFF", "SP2", 0, -1, 6, false, true},
      {"frequencies and names that differ",
       {node440, {false, 660.0, 0.5, 100.0, -1, -1, 2, "w"}},
       "any", "any", "any", "0.5000", "100.00", "OFF", "OFF", "BP", -1, -1, 2, false, true},
      {"a kind the table does not name",
       {{false, 440.0, 0.5, 100.0, -1, -1, 9, ""}},
       "440.00", "1.00", "", "0.5000", "100.00", "OFF", "OFF", "", -1, -1, 9, false, true},
  };
  for (const MultiEditGetterCase& c : cases) {
    SCOPED_TRACE(c.what);
    MultiEditSelection s;
    s.bind(c.entries);
    ASSERT_EQ(s.edit.count(), int(c.entries.size()));
    EXPECT_EQ(str(s.edit.frequencyText()), c.frequency);
    // The ratio is the common frequency divided by the argument: 880 / 440 gives "2.00".
    EXPECT_EQ(str(s.edit.ratioText(440.0)), c.ratio440);
    EXPECT_EQ(str(s.edit.nameText()), c.name);
    EXPECT_EQ(str(s.edit.levelText()), c.level);
    EXPECT_EQ(str(s.edit.widthText()), c.width);
    EXPECT_EQ(str(s.edit.tremoloText()), c.tremolo);
    EXPECT_EQ(str(s.edit.vibratoText()), c.vibrato);
    EXPECT_EQ(str(s.edit.kindText()), c.kind);
    // The index is searched in the same list the partials were linked from, since settings are
    // matched by object and not by position.
    EXPECT_EQ(s.edit.commonTremoloIndex(s.tremolos), c.tremoloIndex);
    EXPECT_EQ(s.edit.commonVibratoIndex(s.vibratos), c.vibratoIndex);
    EXPECT_EQ(s.edit.commonKind(), c.commonKind);
    EXPECT_EQ(s.edit.commonFixed(), c.commonFixed);
    EXPECT_EQ(s.edit.anyNodeQuery(), c.anyNode);
  }
}

TEST(suLayerMultiEdit, ASettingTheListDoesNotHoldHasNoIndex) {
  MultiEditSelection s;
  suToneTremolo loose;
  loose.name = "loose";
  s.bind({{false, 440.0, 0.5, 100.0, -1, -1, 2, ""}});
  // The partial shows the setting's name, yet the index is -1 just as for no setting, so the index
  // alone cannot tell the two apart.
  s.edit.setTremolo(&loose);
  EXPECT_EQ(str(s.edit.tremoloText()), "loose");
  EXPECT_EQ(s.edit.commonTremoloIndex(s.tremolos), -1);
}

TEST(suLayerMultiEdit, SettersReachEveryItemThatHasTheProperty) {
  MultiEditSelection s;
  s.bind({{false, 440.0, 0.5, 100.0, -1, -1, 3, "a"},
          {false, 220.0, 0.25, 300.0, 0, 0, 4, "b"},
          {true, 330.0, 0.75, 0, -1, -1, 0, "c"}});
  // Values are stored apart from partials, so the third entry is values[0].
  suPartial& p0 = *s.partials[0];
  suPartial& p1 = *s.partials[1];
  suLayerValue& v = *s.values[0];

  // Two levels disagree, then one setter makes them agree.
  EXPECT_EQ(str(s.edit.levelText()), "any");
  EXPECT_TRUE(s.edit.setLevel(0.5));
  EXPECT_EQ(str(s.edit.levelText()), "0.5000");
  EXPECT_EQ(v.level, 0.5);
  // A value read from a file that is no number leaves every entry as it was.
  EXPECT_TRUE(s.edit.setLevel(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_EQ(str(s.edit.levelText()), "0.5000");

  EXPECT_TRUE(s.edit.setName(qoStr("pad")));
  EXPECT_EQ(str(s.edit.nameText()), "pad");
  EXPECT_EQ(str(v.label), "pad");

  // 2.0 x 250.0 = 500 lies within the layer value's limit, so all three entries agree afterwards.
  EXPECT_TRUE(s.edit.setFrequencyProduct(2.0, 250.0));
  EXPECT_EQ(str(s.edit.frequencyText()), "500.00");
  EXPECT_EQ(str(s.edit.ratioText(250.0)), "2.00");

  // A partial stores any frequency, a layer value keeps within 20000 Hz.
  EXPECT_TRUE(s.edit.setFrequency(30000.0));
  EXPECT_EQ(p0.frequency(), 30000.0);
  EXPECT_EQ(v.frequency, 20000.0);
  EXPECT_EQ(str(s.edit.frequencyText()), "any");

  // Width is limited to 20000 in the partials; the layer value has none and causes no
  // disagreement.
  EXPECT_TRUE(s.edit.setWidth(40000.0));
  EXPECT_EQ(str(s.edit.widthText()), "20000.00");
  EXPECT_EQ(p1.noiseWidth(), 20000.0);
  EXPECT_TRUE(s.edit.setWidth(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_EQ(str(s.edit.widthText()), "20000.00");

  // The first partial has no tremolo and the second has Tr01: none against one counts as a
  // difference.
  EXPECT_EQ(str(s.edit.tremoloText()), "any");
  EXPECT_TRUE(s.edit.setTremolo(s.tremolos.at(1)));
  // Null unlinks the vibrato, which the second partial had from its table row.
  EXPECT_TRUE(s.edit.setVibrato(nullptr));
  EXPECT_EQ(p0.ampModRef(), s.tremolos.at(1));
  EXPECT_EQ(p1.pitchModRef(), nullptr);
  EXPECT_EQ(s.edit.commonTremoloIndex(s.tremolos), 1);
  EXPECT_EQ(str(s.edit.tremoloText()), "Tr02");
  EXPECT_EQ(str(s.edit.vibratoText()), "OFF");

  // A partial's kind comes with level 1.0; the layer value keeps its own.
  EXPECT_EQ(str(s.edit.kindText()), "any");
  // Ends the disagreement between kinds 3 and 4 but starts one between levels: the partials go
  // from 0.5 to 1.0 while the layer value stays at 0.5.
  EXPECT_TRUE(s.edit.setNodeKind(1));
  EXPECT_EQ(str(s.edit.kindText()), "FL");
  EXPECT_EQ(s.edit.commonKind(), 1);
  EXPECT_EQ(p1.level(), 1.0);
  EXPECT_EQ(v.level, 0.5);
  EXPECT_EQ(str(s.edit.levelText()), "any");
}

// True from a setter therefore does not mean that something was changed.
TEST(suLayerMultiEdit, SettersOnAnEmptySelectionAnswerTrue) {
  suLayerMultiEdit edit;
  EXPECT_TRUE(edit.setLevel(0.5));
  EXPECT_TRUE(edit.setNodeKind(2));
  EXPECT_TRUE(edit.setTremolo(nullptr));
  EXPECT_EQ(str(edit.levelText()), "");
}

// An empty list answers false, although no item in it contradicts the condition, and one partial
// among values is enough for false.
TEST(suLayerMultiEdit, CommonFixedNeedsEveryItemFixed) {
  suPartial p;
  suLayerValue v1, v2;
  const struct {
    int nodes;
    int values;
    bool fixed;
  } cases[] = {{0, 0, false}, {1, 0, false}, {0, 1, true}, {0, 2, true}, {1, 2, false}};
  for (const auto& c : cases) {
    suLayerMultiEdit edit;
    // Binds v1 first and v2 after it, so a case can ask for two distinct values at most.
    for (int i = 0; i < c.values; ++i) edit.addLayerValue(i ? &v2 : &v1);
    for (int i = 0; i < c.nodes; ++i) edit.addNode(&p);
    EXPECT_EQ(edit.commonFixed(), c.fixed) << c.nodes << " " << c.values;
  }
}

}  // namespace
