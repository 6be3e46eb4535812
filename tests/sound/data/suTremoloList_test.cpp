/*
 * Checks the naming, the choice entries and the ownership rules of the tremolo and vibrato lists
 * with one set of typed tests. Each test fills the fixture's list with counted settings that the
 * list then owns. The live counter is zeroed before a test, and afterwards the list is cleared and
 * the counter must be back at 0, so leaks and double deletes both show.
 */
#include "suTremoloList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoChoiceList.h"
#include "suCountedTestUtil.h"
#include "suModTestUtil.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suVibratoList.h"

namespace {

// Both lists behave alike: every test runs on each.
template <class List, class Item>
struct suModListTestKind {
  using ListType = List;
  using ItemType = Item;
};

// K supplies the list and its counted item type. The base depends on K, so the tests reach its
// members through this->.
template <class K>
class suModListTest : public ::testing::Test {
protected:
  using List = typename K::ListType;
  using Item = typename K::ItemType;
  void SetUp() override { Item::live() = 0; }
  void TearDown() override {
    list.clear();
    EXPECT_EQ(0, Item::live());
  }
  void fill(std::initializer_list<const char*> names) {
    for (const char* n : names) list.append(new Item(n));
  }
  List list;
};

using suModListTestKinds =
    ::testing::Types<suModListTestKind<suTremoloList, suCountedTremolo>,
                     suModListTestKind<suVibratoList, suCountedVibrato>>;
TYPED_TEST_SUITE(suModListTest, suModListTestKinds);

}  // namespace

// Counting starts at 1 and the first gap wins: with 05, 02 and 01 taken the answer is Tr03, not
// Tr06. Names with another prefix or with text before it are ignored. The vibrato list hands out
// Tr names as well.
TYPED_TEST(suModListTest, UniqueNameTakesTheFirstFreeNumber) {
  const struct {
    std::vector<const char*> names;
    const char* want;
  } cases[] = {
      {{}, "Tr01"},
      {{"Tr01", "Tr02"}, "Tr03"},
      {{"Tr05", "Tr02", "Tr01"}, "Tr03"},
      {{"Vb01", "01", "xTr01"}, "Tr01"},
      {{"Tr02"}, "Tr01"},
      {{"Tr01", "Tr01"}, "Tr02"},
  };
  for (const auto& c : cases) {
    this->list.clear();
    for (const char* n : c.names) this->list.append(new typename TestFixture::Item(n));
    EXPECT_STREQ(c.want, this->list.uniqueName().text());
  }
  // Past 99 the numbers still compare as numbers: Tr100 is not taken twice.
  this->list.clear();
  // %02d pads to two digits only, so the last name is Tr100, which as text sorts before Tr11.
  for (int i = 1; i <= 100; ++i) {
    typename TestFixture::Item* item = new typename TestFixture::Item();
    item->name = strFormat("Tr%02d", i);
    this->list.append(item);
  }
  EXPECT_STREQ("Tr101", this->list.uniqueName().text());
}

TYPED_TEST(suModListTest, ChoicesStartWithOff) {
  qoChoiceList sink;
  // A leftover entry, which fillChoices has to remove before it adds its own.
  sink.add("stale", "9", 0);
  this->list.fillChoices(sink);
  ASSERT_EQ(1, sink.count());
  EXPECT_STREQ("0", sink.valueAt(0).text());
  EXPECT_STREQ("OFF", sink.labelAt(0).text());
  this->fill({"Tr01", "slow"});
  this->list.fillChoices(sink);
  ASSERT_EQ(3, sink.count());
  // An entry's value is its position plus one, as 0 is taken by OFF.
  EXPECT_STREQ("1", sink.valueAt(1).text());
  EXPECT_STREQ("Tr01", sink.labelAt(1).text());
  EXPECT_STREQ("2", sink.valueAt(2).text());
  EXPECT_STREQ("slow", sink.labelAt(2).text());
}

TYPED_TEST(suModListTest, InsertRemoveAndCopyOwnTheirSettings) {
  using Item = typename TestFixture::Item;
  this->fill({"a", "c"});
  EXPECT_NE(nullptr, this->list.insertAt(1, new Item("b")));
  // Outside 0 .. count the setting is deleted, not leaked.
  EXPECT_EQ(nullptr, this->list.insertAt(4, new Item("x")));
  EXPECT_EQ(nullptr, this->list.insertAt(-1, new Item("y")));
  // Only a, b and c are left alive; x and y were deleted by the refused inserts.
  EXPECT_EQ(3, Item::live());
  EXPECT_STREQ("b", this->list.at(1)->name.text());
  EXPECT_EQ(nullptr, this->list.at(3));
  EXPECT_EQ(nullptr, this->list.at(-1));
  EXPECT_EQ(2, this->list.indexOf(this->list.at(2)));
  EXPECT_EQ(-1, this->list.indexOf(nullptr));

  typename TestFixture::List copy;
  ASSERT_TRUE(copy.copyFrom(this->list));
  ASSERT_EQ(3, copy.count());
  EXPECT_EQ(6, Item::live());
  for (int i = 0; i < 3; ++i) {
    // The copy holds new objects with equal names, so renaming one below does not touch the
    // original.
    EXPECT_NE(this->list.at(i), copy.at(i));
    EXPECT_STREQ(this->list.at(i)->name.text(), copy.at(i)->name.text());
  }
  copy.at(0)->name = "changed";
  EXPECT_STREQ("a", this->list.at(0)->name.text());
  EXPECT_TRUE(copy.copyFrom(copy));  // copying itself keeps everything
  EXPECT_EQ(3, copy.count());

  EXPECT_FALSE(copy.removeAt(3));
  EXPECT_TRUE(copy.removeAt(0));
  // Refused without deleting, since the setting belongs to the other list.
  EXPECT_FALSE(copy.remove(this->list.at(0)));  // not in this list
  EXPECT_TRUE(copy.remove(copy.at(0)));
  // Six settings less the two removed from the copy; clearing it leaves the original's three.
  EXPECT_EQ(4, Item::live());
  copy.clear();
  EXPECT_EQ(0, copy.count());
  EXPECT_EQ(3, Item::live());
}
