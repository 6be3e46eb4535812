/*
 * Checks a table of numbered texts: its items are made from tab-separated source lines or added
 * directly, then read by position, sorted, found by number, removed and copied. Two helpers
 * flatten a table into plain vectors, so that one comparison covers both order and content. The
 * ownership tests put counting items straight into a table's item list and read the counter once
 * the table has let them go. Each test builds its own tables, so the tests may run in any order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "mdefTable.h"

namespace mdefTableTest {

// An item that counts its deletions, to show which items a table let go.
class CountedItem : public mdefTableItem {
public:
  // The counter belongs to the test and is written when the item dies, so it must outlive the
  // item. Where an item is still in a table when a scope ends, the counter has to be declared
  // before that table.
  CountedItem(int number, const char* text, int* deaths) : mdefTableItem(number, text), deaths(deaths) {}
  // The base destructor is virtual, so a delete through a plain mdefTableItem pointer is counted
  // here too.
  ~CountedItem() override { ++*deaths; }
  int* deaths;
};

// The texts are copied, so the result stays valid after the table changes or dies.
std::vector<std::string> textsOf(const mdefTable& table) {
  std::vector<std::string> out;
  for (int i = 0; i < table.items.count(); ++i) out.push_back(table.items.get(i)->text.text());
  return out;
}

std::vector<int> numbersOf(const mdefTable& table) {
  std::vector<int> out;
  for (int i = 0; i < table.items.count(); ++i) out.push_back(table.items.get(i)->number);
  return out;
}

// One source line of a table block makes exactly one item.
TEST(mdefTable, MakesOneItemFromEachSourceLine) {
  struct Case {
    const char* line;
    int number;
    const char* text;
  } cases[] = {
      {"5\tfive", 5, "five"},
      {"-3\tminus", -3, "minus"},
      {"", 0, ""},  // a blank line is an item too
      {"12", 12, ""},
      {"x\ty", 0, "y"},  // no number reads as 0
      {"\t\t7\t\tseven", 7, "seven"},  // leading tabs are skipped
      {"9\tnine\r\n", 9, "nine"},
      {"1\t\x95\x5c\x8e\xa6", 1, "\x95\x5c\x8e\xa6"},  // a 0x5C trail byte stays in its character
      {"2\tfirst\tignored", 2, "first"},
  };
  mdefTable table("t");
  for (const Case& c : cases) {
    // All lines go into the same table, so the count is compared with its value just before the
    // call: the blank third line must still take it from 2 to 3.
    int before = table.items.count();
    mdefTableItem* item = table.appendSourceLine(c.line);
    // Stops the test here, because the item is dereferenced below.
    ASSERT_NE(item, nullptr) << c.line;
    EXPECT_EQ(table.items.count(), before + 1) << c.line;
    EXPECT_EQ(table.items.last(), item) << c.line;
    EXPECT_EQ(item->number, c.number) << c.line;
    EXPECT_EQ(std::string(item->text.text()), c.text) << c.line;
  }
}

// textAt takes a position, not a value; outside the list it is empty.
TEST(mdefTable, TextAtAnswersEmptyOutsideTheList) {
  mdefTable empty;
  EXPECT_EQ(std::string(empty.textAt(0).text()), "");
  EXPECT_EQ(std::string(empty.textAt(-1).text()), "");

  mdefTable table;
  table.appendNew(10, "ten");
  table.appendNew(20, "twenty");
  struct Case {
    int index;
    const char* text;
  } cases[] = {{-1, ""}, {0, "ten"}, {1, "twenty"}, {2, ""}, {10, ""}, {INT_MIN, ""}};
  // Index 10 is the first item's number but lies past the two positions, so its empty answer rules
  // out a lookup by number.
  for (const Case& c : cases) EXPECT_EQ(std::string(table.textAt(c.index).text()), c.text) << c.index;
}

// Source order holds until sortItems; then numbers as signed values, then
// texts as unsigned bytes with a prefix first.
TEST(mdefTable, KeepsSourceOrderUntilSorted) {
  mdefTable table;
  table.appendSourceLine("2\ttwo");
  table.appendSourceLine("0\tzero");
  table.appendSourceLine("1\tone");
  EXPECT_EQ(std::string(table.textAt(0).text()), "two");
  EXPECT_TRUE(table.sortItems());
  EXPECT_EQ(std::string(table.textAt(0).text()), "zero");
  EXPECT_EQ(textsOf(table), (std::vector<std::string>{"zero", "one", "two"}));

  mdefTable mixed;
  mixed.appendNew(1, "abc");
  mixed.appendNew(1, "\x82\xa0");  // a lead byte sorts above ASCII
  mixed.appendNew(-1, "neg");
  mixed.appendNew(1, "ab");
  mixed.appendNew(1, "Abc");
  mixed.appendNew(INT_MIN, "min");
  mixed.appendNew(INT_MAX, "max");
  EXPECT_TRUE(mixed.sortItems());
  // The two extremes would catch a comparison done by subtraction, which overflows for INT_MIN and
  // 1.
  EXPECT_EQ(numbersOf(mixed), (std::vector<int>{INT_MIN, -1, 1, 1, 1, 1, INT_MAX}));
  // The four items numbered 1 are ordered by their bytes: 'A' (0x41) comes before 'a' (0x61), "ab"
  // before the longer "abc", and 0x82 last. Compared as signed chars, 0x82 would be negative and
  // come first.
  EXPECT_EQ(textsOf(mixed), (std::vector<std::string>{"min", "neg", "Abc", "ab", "abc", "\x82\xa0", "max"}));

  mdefTable none;
  EXPECT_TRUE(none.sortItems());
  EXPECT_EQ(none.items.count(), 0);
}

// For 3, -7, 9, 2 the largest is 9, which gives 10. For -5 alone, one above would be -4, so the
// answer is raised to 0, the same as for an empty table.
TEST(mdefTable, NextNumberIsOneAboveTheLargestAndNeverBelowZero) {
  struct Case {
    std::vector<int> numbers;
    int next;
  } cases[] = {
      {{}, 0},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 16},
      {{-5}, 0},
      {{3, -7, 9, 2}, 10},
      {{-1}, 0},
      {{0}, 1},
  };
  for (const Case& c : cases) {
    mdefTable table;
    for (int n : c.numbers) table.appendNew(n, "");
    EXPECT_EQ(table.nextNumber(), c.next) << c.numbers.size();
  }
}

TEST(mdefTable, FindsTheFirstItemOfANumber) {
  mdefTable table;
  mdefTableItem* a = table.appendNew(4, "first");
  mdefTableItem* b = table.appendNew(4, "second");
  table.appendNew(5, "five");
  EXPECT_EQ(table.findByNumber(4), a);
  EXPECT_NE(table.findByNumber(4), b);
  EXPECT_EQ(table.findByNumber(6), nullptr);
  EXPECT_EQ(table.indexOf(b), 1);
  EXPECT_EQ(table.indexOf(nullptr), -1);
  // Has the same number and text as the first item but is not in the table: indexOf goes by the
  // object's identity, not its content.
  mdefTableItem stranger(4, "first");
  EXPECT_EQ(table.indexOf(&stranger), -1);
}

// Positions outside the list change nothing; inside, the item is deleted.
TEST(mdefTable, InsertsGetsAndRemovesByPosition) {
  mdefTable table;
  // An insert position may equal the count, which appends. The list grows as b; a b; a b d; and
  // the last call puts c in front of d. With four items, 5 is therefore out of range below, while
  // reading and removing already refuse 4.
  EXPECT_NE(table.insertNew(0, 2, "b"), nullptr);
  EXPECT_NE(table.insertNew(0, 1, "a"), nullptr);
  EXPECT_NE(table.insertNew(2, 4, "d"), nullptr);
  EXPECT_NE(table.insertNew(2, 3, "c"), nullptr);
  EXPECT_EQ(textsOf(table), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(table.insertNew(-1, 9, "x"), nullptr);
  EXPECT_EQ(table.insertNew(5, 9, "x"), nullptr);
  EXPECT_EQ(table.items.count(), 4);

  for (int index : {-1, 4, 100}) {
    EXPECT_EQ(table.get(index), nullptr) << index;
    EXPECT_FALSE(table.removeAt(index)) << index;
  }
  EXPECT_EQ(table.items.count(), 4);

  int deaths = 0;
  // Goes through the item list because insertNew makes the item itself and could not place a
  // counting one.
  ASSERT_TRUE(table.items.insert(1, new CountedItem(7, "counted", &deaths)));
  EXPECT_EQ(table.get(1)->number, 7);
  EXPECT_TRUE(table.removeAt(1));
  // Removing also deletes the item; it is not merely taken off the list.
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(textsOf(table), (std::vector<std::string>{"a", "b", "c", "d"}));
}

// assign leaves none of the earlier items alive and copies the other's
// items into items of its own.
TEST(mdefTable, AssignReplacesTheItemsWithIndependentCopies) {
  int deaths = 0;
  mdefTable target("old");
  target.items.insert(0, new CountedItem(1, "one", &deaths));
  target.items.insert(1, new CountedItem(2, "two", &deaths));

  mdefTable source("new");
  source.appendNew(5, "five");
  source.appendNew(-2, "minus two");

  EXPECT_TRUE(target.assign(source));
  // Both earlier items were deleted by assign itself, not later by the table's destructor.
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(std::string(target.name.text()), "new");
  ASSERT_EQ(target.items.count(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NE(target.items.get(i), source.items.get(i)) << i;
    EXPECT_EQ(target.items.get(i)->number, source.items.get(i)->number) << i;
    EXPECT_EQ(target.items.get(i)->text, source.items.get(i)->text) << i;
  }
  // Changes the source after the copy; a shared item or name would show through in the target.
  source.items.get(0)->text = "changed";
  source.name = "renamed";
  EXPECT_EQ(std::string(target.items.get(0)->text.text()), "five");
  EXPECT_EQ(std::string(target.name.text()), "new");

  mdefTable empty;
  EXPECT_TRUE(target.assign(empty));
  EXPECT_EQ(target.items.count(), 0);
  EXPECT_EQ(std::string(target.name.text()), "");
}

TEST(mdefTable, DestroyingTheTableDeletesEachItemOnce) {
  int deaths = 0;
  {
    mdefTable table;
    table.items.insert(0, new CountedItem(1, "a", &deaths));
    table.items.insert(1, new CountedItem(2, "b", &deaths));
    EXPECT_TRUE(table.deleteAll());
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(table.items.count(), 0);
    // The table stays usable after deleteAll, and this item is left for the destructor.
    table.items.insert(0, new CountedItem(3, "c", &deaths));
  }
  // Two deaths come from deleteAll and one from the destructor at the closing brace; the first two
  // items must not be deleted again.
  EXPECT_EQ(deaths, 3);
}

TEST(mdefTableItem, CloneHoldsItsOwnText) {
  mdefTableItem item(-8, "\x83\x65\x83\x58\x83\x67");
  // The caller owns the clone and deletes it at the end.
  mdefTableItem* copy = item.clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &item);
  EXPECT_EQ(copy->number, -8);
  EXPECT_EQ(copy->text, item.text);
  item.text = "other";
  item.number = 3;
  EXPECT_EQ(std::string(copy->text.text()), "\x83\x65\x83\x58\x83\x67");
  EXPECT_EQ(copy->number, -8);
  delete copy;
}

}  // namespace mdefTableTest
