// The label table over a rack of hand-labelled slots: automatic labels are
// numbered in rack order after the manual ones, a refused manual label
// writes nothing, and a slot on its way out loses its label.
#include "muiLabelTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "suModuleInstanceName.h"
#include "suRack.h"
#include "muiSlotMidi.h"

namespace muiLabelTableTest {

struct SlotSpec {
  const char* shortName;
  const char* label;
  int autoLabel;
};

// A rack whose slots carry exactly the given labels (appended as they
// are, not labelled by the rack).
struct LabelRack {
  suRack rack;
  explicit LabelRack(std::vector<SlotSpec> specs) {
    for (const SlotSpec& s : specs) {
      muiSlotMidi* slot = new muiSlotMidi(1, s.label);
      slot->moduleDefinition().info.label = s.shortName;
      slot->label.autoLabel = (unsigned char)s.autoLabel;
      rack.addModule(slot);
    }
  }
  muiSlotMidi* at(int i) { return rack.moduleSlotAt(i); }
  std::vector<std::string> labels() {
    std::vector<std::string> out;
    for (int i = 0; i < rack.moduleCount(); ++i) out.push_back(at(i)->label.text.text());
    return out;
  }
  std::vector<int> flags() {
    std::vector<int> out;
    for (int i = 0; i < rack.moduleCount(); ++i) out.push_back(at(i)->label.autoLabel);
    return out;
  }
};

typedef std::vector<std::string> Labels;

// One body numbers labels for the table, the rack and the score reader.
TEST(muiLabelTable, NumberedLabelIsTheModuleInstanceName) {
  muiLabelTable table;
  for (int n : {-1, 0, 1, 2, 3, 12}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(table.numberedLabel("SC", n), moduleInstanceName("SC", n));
    EXPECT_EQ(suRack::numberedLabel("SC", n), moduleInstanceName("SC", n));
  }
  EXPECT_EQ(table.numberedLabel("SC", 1), qoStr("SC"));  // never "SC '1"
  EXPECT_EQ(table.numberedLabel("SC", 2), qoStr("SC '2"));
}

// Automatic labels of one short name: SC, SC '2, SC '3 in rack order; a
// manual label keeps its text (even SC), and the automatic slots are
// numbered around it; other short names are numbered on their own.
TEST(muiLabelTable, ReassignAllNumbersAutomaticLabelsAfterManualOnes) {
  struct Case {
    const char* name;
    std::vector<SlotSpec> slots;
    Labels expected;
    std::vector<int> flags;
  } cases[] = {
      {"three automatic",
       {{"SC", "x", 1}, {"SC", "y", 1}, {"SC", "z", 1}},
       {"SC", "SC '2", "SC '3"},
       {1, 1, 1}},
      {"manual SC kept",
       {{"SC", "SC '9", 1}, {"SC", "SC", 0}, {"SC", "", 1}},
       {"SC '2", "SC", "SC '3"},
       {1, 0, 1}},
      {"manual numbered label taken",
       {{"SC", "a", 1}, {"SC", "SC '2", 0}, {"SC", "b", 1}},
       {"SC", "SC '2", "SC '3"},
       {1, 0, 1}},
      {"two short names",
       {{"GS", "", 1}, {"SC", "", 1}, {"GS", "", 1}, {"XG", "Piano", 0}},
       {"GS", "SC", "GS '2", "Piano"},
       {1, 1, 1, 0}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    LabelRack r(c.slots);
    muiLabelTable table(&r.rack);
    EXPECT_TRUE(table.reassignAll());
    EXPECT_EQ(r.labels(), c.expected);
    EXPECT_EQ(r.flags(), c.flags);
    EXPECT_EQ(table.entries.count(), (int)c.slots.size());
  }
}

// Only changed labels are written: an entry whose label stays is not
// touched, not even its flag.
TEST(muiLabelTable, WriteBackLeavesUnchangedLabelsAlone) {
  LabelRack r({{"SC", "SC", 1}, {"SC", "old", 1}});
  muiLabelTable table(&r.rack);
  ASSERT_TRUE(table.rebuild());
  ASSERT_EQ(table.entries.count(), 2);
  table.entries.get(0)->newLabel = "SC";
  table.entries.get(0)->newAutoLabel = 0;
  table.entries.get(1)->newLabel = "new";
  table.entries.get(1)->newAutoLabel = 0;
  EXPECT_TRUE(table.writeBack());
  EXPECT_EQ(r.labels(), (Labels{"SC", "new"}));
  EXPECT_EQ(r.flags(), (std::vector<int>{1, 0}));
}

// A manual label another slot holds is refused with the message and
// nothing is written, not even the renumbering the other slots would get.
// The slot's own label counts too once it is manual; an unknown current
// label is refused without a message.
TEST(muiLabelTable, ApplyLabelRefusesDuplicatesAndWritesNothing) {
  struct Case {
    const char* name;
    const char* current;
    const char* desired;
    const char* message;
  } cases[] = {
      {"another manual label", "SC '7", "GS", "「 GS 」は、既に他で使用されています。"},
      {"own manual label", "GS", "GS", "「 GS 」は、既に他で使用されています。"},
      {"no slot of that label", "nobody", "Free", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The automatic slots would be renumbered if anything were written.
    LabelRack r({{"SC", "SC '7", 1}, {"GS", "GS", 0}, {"SC", "SC '5", 1}});
    muiLabelTable table(&r.rack);
    Labels before = r.labels();
    std::vector<int> flagsBefore = r.flags();
    EXPECT_FALSE(table.applyLabel(c.current, c.desired, false));
    EXPECT_STREQ(table.message.text(), c.message);
    EXPECT_EQ(r.labels(), before);
    EXPECT_EQ(r.flags(), flagsBefore);
  }
}

// A free manual label is given to the slot; the automatic slots are then
// numbered again around it. An automatic slot's label does not block a
// manual one: that slot is numbered anew. With the automatic flag the slot
// takes its short name, numbered.
TEST(muiLabelTable, ApplyLabelAssignsAndRenumbers) {
  {
    LabelRack r({{"SC", "SC", 1}, {"SC", "SC '2", 1}});
    muiLabelTable table(&r.rack);
    EXPECT_TRUE(table.applyLabel("SC '2", "SC", false));
    EXPECT_EQ(r.labels(), (Labels{"SC '2", "SC"}));
    EXPECT_EQ(r.flags(), (std::vector<int>{1, 0}));
  }
  {
    LabelRack r({{"SC", "SC", 1}, {"SC", "SC '2", 1}, {"SC", "SC '3", 1}});
    muiLabelTable table(&r.rack);
    EXPECT_TRUE(table.applyLabel("SC", "Piano", false));
    EXPECT_EQ(r.labels(), (Labels{"Piano", "SC", "SC '2"}));
    EXPECT_EQ(r.flags(), (std::vector<int>{0, 1, 1}));
    EXPECT_STREQ(table.message.text(), "");
  }
  {
    LabelRack r({{"SC", "SC", 1}, {"SC", "Strings", 1}});
    muiLabelTable table(&r.rack);
    EXPECT_TRUE(table.applyLabel("Strings", "ignored", true));
    EXPECT_EQ(r.labels(), (Labels{"SC", "SC '2"}));
    EXPECT_EQ(r.flags(), (std::vector<int>{1, 1}));
  }
}

// The slot being removed gets an empty label; the others are numbered
// without it.
TEST(muiLabelTable, ReassignExceptEmptiesTheRemovedSlotsLabel) {
  LabelRack r({{"SC", "SC", 1}, {"SC", "SC '2", 1}, {"GS", "Mine", 0}, {"SC", "SC '3", 1}});
  muiSlotMidi* leaving = r.at(0);
  muiLabelTable table(&r.rack);
  EXPECT_TRUE(table.reassignExcept(leaving));
  EXPECT_EQ(r.labels(), (Labels{"", "SC", "Mine", "SC '2"}));
  ASSERT_NE(table.findBySlot(leaving), nullptr);
  EXPECT_EQ(table.findBySlot(leaving)->newSlot, nullptr);
  EXPECT_EQ(table.findByNewSlot(r.at(1)), table.findBySlot(r.at(1)));
}

// A new module's label is the first numbering of its short name that no
// slot holds, manual or automatic; the table then mirrors every slot.
TEST(muiLabelTable, LabelForNewModuleAvoidsEveryLabel) {
  LabelRack r({{"SC", "SC", 1}, {"XG", "SC '2", 0}});
  muiLabelTable table(&r.rack);
  table.message = "stale";
  EXPECT_EQ(table.labelForNewModule("SC"), qoStr("SC '3"));
  EXPECT_EQ(table.labelForNewModule("GS"), qoStr("GS"));
  EXPECT_STREQ(table.message.text(), "");
  ASSERT_EQ(table.entries.count(), 2);
  EXPECT_EQ(table.findByNewLabel("SC '2"), table.findByLabel("SC '2"));
  EXPECT_EQ(table.findByNewLabel("SC '2")->newAutoLabel, 0);
  EXPECT_EQ(r.labels(), (Labels{"SC", "SC '2"}));  // nothing written

  // The rack labels the modules it inserts through the table.
  muiSlotMidi* module = new muiSlotMidi(1, "");
  module->moduleDefinition().info.label = "SC";
  ASSERT_NE(r.rack.insertModule(0, module), nullptr);
  EXPECT_EQ(r.labels(), (Labels{"SC '3", "SC", "SC '2"}));
}

// Without a rack of its own the table reads the program-wide one; with
// none it is empty.
TEST(muiLabelTable, TheProgramWideRackIsTheDefault) {
  muiLabelTable table;
  suRack::destroyGlobal();
  EXPECT_TRUE(table.rebuild());
  EXPECT_EQ(table.entries.count(), 0);
  ASSERT_TRUE(suRack::createGlobal());
  muiSlotMidi* slot = new muiSlotMidi(1, "A");
  slot->moduleDefinition().info.label = "A";
  suRack::instance()->addModule(slot);
  EXPECT_TRUE(table.rebuild());
  ASSERT_EQ(table.entries.count(), 1);
  EXPECT_EQ(table.entries.get(0)->slot, slot);
  EXPECT_STREQ(table.entries.get(0)->shortName.text(), "A");
  EXPECT_TRUE(table.clear());
  EXPECT_EQ(table.entries.count(), 0);
  suRack::destroyGlobal();
}

}  // namespace muiLabelTableTest
