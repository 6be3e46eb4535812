/*
 * Exercises an owning list of effect-set items with an item subclass that counts its live
 * instances and keeps the last broadcast it received. Ownership is judged by that count: it rises
 * with each item made and falls when the list or the test deletes one. The checks go from
 * numbering and choice filling through insertion, removal and lookup to copying and broadcasting.
 */
#include "suFxEntryList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qoChoiceList.h"
#include "suCountedTestUtil.h"
#include "suFxSetItem.h"
#include "suTestText.h"

namespace {

// An item that records the broadcasts it got.
class suCountedFxItem : public suFxSetItem, public suLiveCount<suCountedFxItem> {
public:
  explicit suCountedFxItem(const char* name = "") { setName(name); }
  suFxSetItem* clone() const override {
    // The clone has to be of the counted type, or copies made by the list would be missing from
    // the live count.
    suCountedFxItem* copy = new suCountedFxItem();
    copy->copyFrom(*this);
    return copy;
  }
  bool broadcast3(int32_t a, int32_t b, int32_t c) override {
    got = {a, b, c};
    return true;
  }
  std::vector<int32_t> got;
};

class suFxEntryListTest : public suOwnedListTest<suFxEntryList, suCountedFxItem> {
protected:
  std::vector<std::string> names(const suFxEntryList& l) {
    std::vector<std::string> out;
    for (int i = 0; i < l.count(); ++i) out.push_back(str(l.at(i)->name()));
    return out;
  }
};

TEST_F(suFxEntryListTest, RenumberAndFillChoicesGiveOffThenFx01ToFx03) {
  for (const char* n : {"Hall", "Room", ""}) list.append(new suCountedFxItem(n));
  EXPECT_TRUE(list.renumber());
  EXPECT_EQ((std::vector<std::string>{"FX01", "FX02", "FX03"}), names(list));

  qoChoiceList choices;
  // A leftover entry: the count of four below holds only if filling drops it first.
  choices.add("stale", "9", 1);
  EXPECT_TRUE(list.fillChoices(choices));
  ASSERT_EQ(4, choices.count());
  const char* labels[] = {"OFF", "FX01", "FX02", "FX03"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(labels[i], str(choices.labelAt(i))) << i;
    // The value is the list index plus one, since OFF takes 0: the item at index 0 has the value
    // "1".
    EXPECT_EQ(std::to_string(i), str(choices.valueAt(i))) << i;
    EXPECT_EQ(0, choices.entries.get(i)->selected) << i;
  }
  // Past ten the number keeps two digits at least.
  for (int i = 3; i < 12; ++i) list.append(new suCountedFxItem());
  list.renumber();
  EXPECT_EQ("FX12", str(list.at(11)->name()));
}

TEST_F(suFxEntryListTest, FillChoicesOfAnEmptyListHoldsOnlyOff) {
  qoChoiceList choices;
  list.fillChoices(choices);
  ASSERT_EQ(1, choices.count());
  EXPECT_EQ("OFF", str(choices.labelAt(0)));
  EXPECT_EQ("0", str(choices.valueAt(0)));
}

// Which items an operation keeps, hands out or deletes, by index.
TEST_F(suFxEntryListTest, InsertTakeAndDeleteKeepOwnershipStraight) {
  suFxSetItem* a = list.append(new suCountedFxItem("a"));
  suFxSetItem* c = list.append(new suCountedFxItem("c"));
  // Inserting at 1 moves "c" from index 1 to 2.
  suFxSetItem* b = list.insertAt(1, new suCountedFxItem("b"));
  EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), names(list));
  EXPECT_EQ(3, suCountedFxItem::live());

  // Out of range: the item handed in is deleted, null answered.
  EXPECT_EQ(nullptr, list.insertAt(4, new suCountedFxItem("x")));
  EXPECT_EQ(nullptr, list.insertAt(-1, new suCountedFxItem("y")));
  EXPECT_EQ(nullptr, list.append(nullptr));
  EXPECT_EQ(3, suCountedFxItem::live());

  EXPECT_EQ(nullptr, list.at(3));
  EXPECT_EQ(nullptr, list.at(-1));
  EXPECT_EQ(nullptr, list.take(3));
  EXPECT_EQ(2, list.indexOf(c));

  // Taking passes ownership to the caller, so the smart pointer has to delete this item.
  std::unique_ptr<suFxSetItem> taken(list.take(1));
  EXPECT_EQ(b, taken.get());
  EXPECT_EQ(-1, list.indexOf(b));
  EXPECT_EQ(3, suCountedFxItem::live());  // handed out, still alive

  // An item no longer in the list is refused and left alone; deleting it here would make the smart
  // pointer free it twice.
  EXPECT_FALSE(list.deleteEntry(taken.get()));
  // Only "a" and "c" remain, so index 2 is one past the last.
  EXPECT_FALSE(list.deleteAt(2));
  EXPECT_TRUE(list.deleteEntry(a));
  // The two alive are "c" in the list and the taken "b".
  EXPECT_EQ(2, suCountedFxItem::live());
  EXPECT_TRUE(list.deleteAt(0));
  EXPECT_EQ(0, list.count());
  EXPECT_EQ(1, suCountedFxItem::live());
}

TEST_F(suFxEntryListTest, IndexOfMemberFindsTheItemByItsEffectSetsAddress) {
  list.append(new suCountedFxItem("a"));
  list.append(new suCountedFxItem("b"));
  // The lookup gets the address of the member inside the item, not of the item itself.
  EXPECT_EQ(1, list.indexOfMember(&list.at(1)->effects));
  EXPECT_EQ(0, list.indexOfMember(&list.at(0)->effects));
  suFxSetItem elsewhere;
  EXPECT_EQ(-1, list.indexOfMember(&elsewhere.effects));
  EXPECT_EQ(-1, list.indexOfMember(nullptr));
}

TEST_F(suFxEntryListTest, CopyFromReplacesEveryItemWithClonesInOrder) {
  list.append(new suCountedFxItem("old"));
  suFxEntryList source;
  for (const char* n : {"x", "y"}) source.append(new suCountedFxItem(n));
  EXPECT_TRUE(list.copyFrom(source));
  EXPECT_EQ((std::vector<std::string>{"x", "y"}), names(list));
  EXPECT_NE(source.at(0), list.at(0));
  // Two source items and their two clones; "old" is gone.
  EXPECT_EQ(4, suCountedFxItem::live());
  // The list copied onto itself keeps its items.
  suFxSetItem* first = list.at(0);
  EXPECT_TRUE(list.copyFrom(list));
  EXPECT_EQ(first, list.at(0));
  EXPECT_EQ(2, list.count());
}

TEST_F(suFxEntryListTest, Broadcast3ReachesEveryItem) {
  // The cast back is valid because the appended object is of the counted type.
  suCountedFxItem* a = static_cast<suCountedFxItem*>(list.append(new suCountedFxItem()));
  suCountedFxItem* b = static_cast<suCountedFxItem*>(list.append(new suCountedFxItem()));
  EXPECT_TRUE(list.broadcast3(7, -2, 40));
  EXPECT_EQ((std::vector<int32_t>{7, -2, 40}), a->got);
  EXPECT_EQ((std::vector<int32_t>{7, -2, 40}), b->got);
}

}  // namespace
