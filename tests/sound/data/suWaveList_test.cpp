/*
 * Checks the list that owns wave items: insertion, removal, copying, the choice of a free name and
 * the filling of a choice list. The items are a subclass that counts its live instances, so each
 * test can tell an item that was destroyed from one that was merely unlinked. Items go in as raw
 * pointers that the list takes over, even when it refuses the index, and takeAt is the way to get
 * one back alive. Names are compared as whole vectors, which checks order and count together.
 */
#include "suWaveList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qoChoiceList.h"
#include "suCountedTestUtil.h"
#include "suTestText.h"
#include "suWaveItem.h"
#include "waveOpContext.h"

namespace {

// Stands in for a plain wave item wherever a test has to know how many objects exist.
class suCountedWave : public suWaveItem, public suLiveCount<suCountedWave> {
public:
  explicit suCountedWave(const char* n = "") { name = n; }
  // Overridden so that clones made by the list are of this type too and enter the live count; the
  // copy test relies on this when it expects four.
  suWaveItem* clone() const override {
    suCountedWave* copy = new suCountedWave();
    waveOpContext ctx;
    copy->copyFrom(ctx, *this);
    return copy;
  }
};

class suWaveListTest : public suOwnedListTest<suWaveList, suCountedWave> {
protected:
  std::vector<std::string> names(const suWaveList& l) {
    std::vector<std::string> out;
    for (int i = 0; i < l.count(); ++i) out.push_back(str(l.at(i)->name));
    return out;
  }
};

// The list grows as b, then a b, then a b d, and c at index 2 pushes d back. The index equal to
// the count is still valid for inserting, so with four items 5 is the first one refused.
TEST_F(suWaveListTest, InsertAndAppendKeepTheOrderOfInsertion) {
  list.append(new suCountedWave("b"));
  list.insertAt(0, new suCountedWave("a"));
  list.append(new suCountedWave("d"));
  suWaveItem* c = list.insertAt(2, new suCountedWave("c"));
  EXPECT_EQ((std::vector<std::string>{"a", "b", "c", "d"}), names(list));
  EXPECT_EQ(2, list.indexOf(c));
  // Outside 0 .. count the item handed in is destroyed and none answered.
  EXPECT_EQ(nullptr, list.insertAt(5, new suCountedWave("x")));
  EXPECT_EQ(nullptr, list.insertAt(-1, new suCountedWave("y")));
  EXPECT_EQ(nullptr, list.append(nullptr));
  EXPECT_EQ(4, suCountedWave::live());
  EXPECT_EQ(4, list.count());
}

// Which index answers what, for at, takeAt and deleteAt.
TEST_F(suWaveListTest, OutOfRangeIndexesAnswerNoneAndLeaveTheList) {
  list.append(new suCountedWave("a"));
  list.append(new suCountedWave("b"));
  // With two items, 2 is the index just past the end: insertAt would accept it, but there is no
  // item there to answer, take or delete.
  for (int index : {-1, 2, 100}) {
    EXPECT_EQ(nullptr, list.at(index)) << index;
    EXPECT_EQ(nullptr, list.takeAt(index)) << index;
    EXPECT_FALSE(list.deleteAt(index)) << index;
  }
  EXPECT_EQ((std::vector<std::string>{"a", "b"}), names(list));
  EXPECT_EQ(2, suCountedWave::live());
}

TEST_F(suWaveListTest, TakeAtHandsTheItemOutAliveDeleteDestroysIt) {
  suWaveItem* a = list.append(new suCountedWave("a"));
  suWaveItem* b = list.append(new suCountedWave("b"));
  list.append(new suCountedWave("c"));
  // Ownership passes to the unique_ptr. The live count stays at 3 because the item left the list
  // without being destroyed.
  std::unique_ptr<suWaveItem> taken(list.takeAt(1));
  EXPECT_EQ(b, taken.get());
  EXPECT_EQ(-1, list.indexOf(b));
  EXPECT_EQ(3, suCountedWave::live());
  EXPECT_EQ("b", str(taken->name));  // still alive and whole

  // An item not in the list is not deleted through it.
  EXPECT_FALSE(list.deleteItem(taken.get()));
  EXPECT_EQ(3, suCountedWave::live());
  EXPECT_TRUE(list.deleteItem(a));
  EXPECT_EQ(2, suCountedWave::live());
  // With b taken and a deleted, index 0 is now c. The one object still alive afterwards is the
  // taken b.
  EXPECT_TRUE(list.deleteAt(0));
  EXPECT_EQ(0, list.count());
  EXPECT_EQ(1, suCountedWave::live());
}

TEST_F(suWaveListTest, CopyFromReplacesTheItemsWithIndependentClones) {
  list.append(new suCountedWave("old"));
  suWaveList source;
  waveOpContext ctx;
  suWaveItem* one = source.append(new suCountedWave());
  // Real frames are needed here, since the later check that both sides have separate sample
  // storage would mean nothing on an empty wave.
  ASSERT_TRUE(one->setup(ctx, "Wave01", 8000.0));
  one->keyInfo.rootKey = 60;
  source.append(new suCountedWave("Wave02"));
  EXPECT_TRUE(list.copyFrom(source));
  EXPECT_EQ((std::vector<std::string>{"Wave01", "Wave02"}), names(list));
  // Two source items and their two clones; a fifth would mean that the replaced "old" item was
  // leaked.
  EXPECT_EQ(4, suCountedWave::live());
  suWaveItem* copy = list.at(0);
  EXPECT_NE(one, copy);
  EXPECT_EQ(8000, copy->data.frameCount);
  EXPECT_EQ(60, copy->keyInfo.rootKey);
  ASSERT_NE(nullptr, copy->data.data);
  EXPECT_NE(one->data.data, copy->data.data);
  // The copies outlive their source.
  source.deleteAll();
  EXPECT_EQ(2, suCountedWave::live());
  EXPECT_EQ(8000, list.at(0)->data.frameCount);
}

// Emptying the target before cloning would destroy the source as well when both are the same list.
// The unchanged pointer shows that the item was kept, not cloned and replaced.
TEST_F(suWaveListTest, CopyFromItselfKeepsTheItems) {
  suWaveItem* a = list.append(new suCountedWave("a"));
  EXPECT_TRUE(list.copyFrom(list));
  EXPECT_EQ(1, list.count());
  EXPECT_EQ(a, list.at(0));
}

struct suWaveNameCase {
  std::vector<const char*> names;
  const char* expected;
};

// The rows agree with this walk: names that spell "Wave" once their digits are removed give their
// numbers, taken in rising order, and a candidate starts at 1. A number not above the candidate
// moves it on by one, and the first one above it ends the walk. So 1, 2, 4 stops at 3, a lone 2
// stops at 1, and 1, 1 moves on twice to 3. The result has at least two digits.
TEST_F(suWaveListTest, NewWaveNameTakesTheFirstFreeNumber) {
  const suWaveNameCase cases[] = {
      {{}, "Wave01"},
      {{"Piano", "wave01", "WAVE01"}, "Wave01"},  // letters compare exactly
      {{"Wave01", "Wave02", "Wave04"}, "Wave03"},
      {{"Wave04", "Wave01", "Wave02"}, "Wave03"},  // order of the list is no matter
      {{"Wave02"}, "Wave01"},
      {{"Wave01", "Wave01"}, "Wave03"},  // a repeated number moves on too
      {{"Wave 7", "Wave01"}, "Wave02"},  // "Wave " is another prefix
      {{"1Wave", "Wave02"}, "Wave03"},   // digits count wherever they stand
      {{"Wa1ve", "W2ave"}, "Wave03"},
      {{"Wave"}, "Wave02"},  // no digits reads as 0
      {{"Wave0"}, "Wave02"},
      {{"Wave99999999999999", "Wave01"}, "Wave02"},  // a huge number is far above
      {{"Wave01", "Wave02", "Wave03", "Wave04", "Wave05", "Wave06", "Wave07", "Wave08", "Wave09",
        "Wave10", "Wave11", "Wave12", "Wave13", "Wave14", "Wave15", "Wave16", "Wave17", "Wave18",
        "Wave19", "Wave20", "Wave21", "Wave22", "Wave23", "Wave24", "Wave25", "Wave26", "Wave27",
        "Wave28", "Wave29", "Wave30", "Wave31", "Wave32", "Wave33", "Wave34", "Wave35", "Wave36",
        "Wave37", "Wave38", "Wave39", "Wave40", "Wave41", "Wave42", "Wave43", "Wave44", "Wave45",
        "Wave46", "Wave47", "Wave48", "Wave49", "Wave50", "Wave51", "Wave52", "Wave53", "Wave54",
        "Wave55", "Wave56", "Wave57", "Wave58", "Wave59", "Wave60", "Wave61", "Wave62", "Wave63",
        "Wave64", "Wave65", "Wave66", "Wave67", "Wave68", "Wave69", "Wave70", "Wave71", "Wave72",
        "Wave73", "Wave74", "Wave75", "Wave76", "Wave77", "Wave78", "Wave79", "Wave80", "Wave81",
        "Wave82", "Wave83", "Wave84", "Wave85", "Wave86", "Wave87", "Wave88", "Wave89", "Wave90",
        "Wave91", "Wave92", "Wave93", "Wave94", "Wave95", "Wave96", "Wave97", "Wave98", "Wave99"},
       "Wave100"},
  };
  for (const suWaveNameCase& c : cases) {
    // A new list for each row, because the answer depends on every name already held.
    suWaveList waves;
    for (const char* n : c.names) waves.append(new suCountedWave(n));
    EXPECT_EQ(c.expected, str(waves.newWaveName())) << ::testing::PrintToString(c.names);
  }
}

// "Wave100" sorts between "Wave10" and "Wave11" by its bytes; ordered so it
// would end the search at "Wave11", a name already taken.
TEST_F(suWaveListTest, NewWaveNameNeverRepeatsATakenName) {
  // Fills 1 to 11 without a gap, so by number the walk must reach 12 before it meets 100.
  for (int i = 1; i <= 11; ++i)
    list.append(new suCountedWave(str(strFormat("Wave%02d", i)).c_str()));
  list.append(new suCountedWave("Wave100"));
  qoStr made = list.newWaveName();
  EXPECT_EQ("Wave12", str(made));
  for (int i = 0; i < list.count(); ++i) EXPECT_NE(str(made), str(list.at(i)->name));
  // Names made one after another stay distinct.
  for (int round = 0; round < 3; ++round)
    list.append(new suCountedWave(str(list.newWaveName()).c_str()));
  // The list held twelve items before the three rounds, so the new names sit at 12 to 14, behind
  // "Wave100".
  EXPECT_EQ((std::vector<std::string>{"Wave12", "Wave13", "Wave14"}),
            (std::vector<std::string>{str(list.at(12)->name), str(list.at(13)->name),
                                      str(list.at(14)->name)}));
}

TEST_F(suWaveListTest, FillChoicesNumbersTheWavesAfterTheNoneEntry) {
  qoChoiceList choices;
  // An entry from before, which filling has to remove: the count of 4 below leaves no room for it.
  choices.add("stale", "9", 1);
  list.append(new suCountedWave("Wave01"));
  list.append(new suCountedWave("Bass"));
  list.append(new suCountedWave(""));
  struct Row {
    const char* none;
    const char* shown;
  };
  // An empty text for the none entry falls back to "OFF". The second row fills the same choices
  // again, so entries that piled up would show as well.
  for (Row row : {Row{"", "OFF"}, Row{"(none)", "(none)"}}) {
    EXPECT_TRUE(list.fillChoices(choices, row.none));
    ASSERT_EQ(4, choices.count()) << row.none;
    const char* labels[] = {row.shown, "0001 Wave01", "0002 Bass", "0003 "};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(labels[i], str(choices.labelAt(i))) << i;
      // The value is the entry's position as text, with 0 for none, so value 2 stands for the wave
      // at list index 1.
      EXPECT_EQ(std::to_string(i), str(choices.valueAt(i))) << i;
    }
    EXPECT_EQ(-1, choices.selectedIndex());
  }
  // Without waves the none entry remains, and the four entries of the last fill are gone.
  suWaveList empty;
  EXPECT_TRUE(empty.fillChoices(choices, ""));
  ASSERT_EQ(1, choices.count());
  EXPECT_EQ("OFF", str(choices.labelAt(0)));
}

}  // namespace
