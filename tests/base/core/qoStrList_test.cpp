/*
 * Exercises the growing lists and arrays, both with strings and with an element that counts its
 * live objects. Count and capacity are separate: every slot up to the capacity holds a constructed
 * value, lowering the count destroys nothing, and clear destroys them all. String contents are
 * compared as vectors of std::string, while Tracked::live shows whether constructions and
 * destructions balance. Sorting and searching take the same kind of compare function, and a search
 * needs a list already in that function's order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "qoStrList.h"

namespace {

qoStrList strListOf(std::initializer_list<const char*> texts) {
  qoStrList list;
  for (const char* t : texts) list.append(qoStr(t));
  return list;
}

std::vector<std::string> textsOfStrList(const qoStrList& list) {
  std::vector<std::string> texts;
  for (int i = 0; i < list.count(); ++i) texts.push_back(list.get(i).text());
  return texts;
}

std::vector<std::string> textsOfStrList(const qoStrArray& array) {
  std::vector<std::string> texts;
  for (int i = 0; i < array.count(); ++i) texts.push_back(array.get(i).text());
  return texts;
}

// The pointers lead to the qoStr elements, not to their characters. strcmp compares bytes as
// unsigned, the same order std::string uses, which the sort test relies on.
int compareStr(const void* a, const void* b) {
  return std::strcmp(static_cast<const qoStr*>(a)->text(), static_cast<const qoStr*>(b)->text());
}

// A value element that counts its live objects.
struct Tracked {
  static int live;
  int value;
  Tracked() : value(0) { ++live; }
  Tracked(int v) : value(v) { ++live; }
  Tracked(const Tracked& other) : value(other.value) { ++live; }
  // Assignment creates no object, so live stays as it is.
  Tracked& operator=(const Tracked& other) {
    value = other.value;
    return *this;
  }
  ~Tracked() { --live; }
};
int Tracked::live = 0;

int compareTracked(const void* a, const void* b) {
  int x = static_cast<const Tracked*>(a)->value;
  int y = static_cast<const Tracked*>(b)->value;
  // Gives -1, 0 or 1 without the overflow that x - y could run into.
  return (x > y) - (x < y);
}

// Answers anything: sorting must still stay inside the block and keep
// every value.
int compareInconsistent(const void* a, const void* b) {
  static unsigned state = 1;
  (void)a;
  (void)b;
  // Steps a fixed sequence and ignores both arguments; the remainder 0 to 2, less 1, gives -1, 0
  // or 1.
  state = state * 1103515245u + 12345u;
  return (int)((state >> 16) % 3) - 1;
}

}  // namespace

// --- Slots and growth -------------------------------------------------------

// Slots are looked at in place: get answers a copy, and a copy of a null
// value is empty but not null.
TEST(qoStrList, NewSlotsAreNullValues) {
  qoStrList list;
  ASSERT_TRUE(list.setCount(3));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(list.at(i)->isNull()) << i;
}

TEST(qoStrList, GrowthKeepsTheValuesAndFollowsTheCapacityRule) {
  // A full array grows to three times its capacity plus one: 0, 1, 4, 13. The rows share one
  // array, and appended carries on from row to row.
  const struct {
    int appends;
    int capacity;
  } cases[] = {{1, 1}, {2, 4}, {4, 4}, {5, 13}};
  qoStrArray array;
  int appended = 0;
  for (const auto& c : cases) {
    while (appended < c.appends) ASSERT_TRUE(array.append(qoStr(appended++)));
    EXPECT_EQ(array.capacity(), c.capacity) << "after " << c.appends << " appends";
  }
  EXPECT_EQ(textsOfStrList(array), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
}

TEST(qoStrList, EveryCapacitySlotIsAConstructedValue) {
  // The counter is static, so it is set to zero in case another test has changed it.
  Tracked::live = 0;
  {
    qoPtrArray<Tracked> array;
    for (int i = 0; i < 5; ++i) array.append(Tracked(i));
    EXPECT_EQ(array.capacity(), 13);
    // Five values are in use, but all 13 slots are constructed; the temporaries passed to append
    // are gone again.
    EXPECT_EQ(Tracked::live, 13);
    array.removeRange(0, 5);
    EXPECT_EQ(Tracked::live, 13);  // removing only lowers the count
    EXPECT_TRUE(array.clear());
    EXPECT_EQ(Tracked::live, 0);  // clear destroys every value
    array.append(Tracked(7));
    // clear gave up the capacity as well, so the first append starts again with one slot.
    EXPECT_EQ(Tracked::live, 1);
  }
  EXPECT_EQ(Tracked::live, 0);
}

TEST(qoStrList, ReexposedSlotsShowTheirOldValues) {
  qoStrList list = strListOf({"a", "b", "c"});
  // Lowering the count keeps the values in their slots, and raising it within the capacity shows
  // them again.
  ASSERT_TRUE(list.setCount(1));
  ASSERT_TRUE(list.setCount(3));
  EXPECT_EQ(textsOfStrList(list), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(qoStrList, ClearDestroysTheValuesAndNewSlotsStartNull) {
  qoStrList list = strListOf({"a", "b"});
  EXPECT_TRUE(list.clear());
  EXPECT_EQ(list.count(), 0);
  ASSERT_TRUE(list.setCount(2));
  EXPECT_TRUE(list.at(0)->isNull());
  EXPECT_TRUE(list.at(1)->isNull());
  list.clear();
  list.append(qoStr("x"));
  list.setCount(2);
  EXPECT_TRUE(list.at(1)->isNull());
}

TEST(qoStrList, GetAnswersACopyAndAtTheElement) {
  qoStrList list = strListOf({"a", "b"});
  qoStr copy = list.get(0);
  copy = "changed";
  EXPECT_STREQ(list.get(0).text(), "a");
  EXPECT_STREQ(list.first().text(), "a");
  EXPECT_STREQ(list.last().text(), "b");
  *list.at(1) = "B";
  // at gives the element itself, so writing through it changes the list, unlike the copy from get
  // above.
  EXPECT_STREQ(list.get(1).text(), "B");
  EXPECT_EQ(reinterpret_cast<char*>(list.at(1)) - reinterpret_cast<char*>(list.at(0)),
            (ptrdiff_t)sizeof(qoStr));
}

// --- Moves --------------------------------------------------------------------

TEST(qoStrList, InsertRemoveAndKeepMoveWholeValues) {
  // Four appends fill the capacity of 4, so every inserting row also has to grow. Where the array
  // is given its own element or itself, the source lies in the storage being moved: insertAll(2,
  // self) must insert the old a, b, c, d between b and c.
  const struct {
    const char* name;
    std::function<void(qoStrArray&)> op;
    std::vector<std::string> expected;
  } cases[] = {
      {"insert(0)", [](qoStrArray& a) { a.insert(0, qoStr("x")); }, {"x", "a", "b", "c", "d"}},
      {"insert(4)", [](qoStrArray& a) { a.insert(4, qoStr("x")); }, {"a", "b", "c", "d", "x"}},
      {"insert own element", [](qoStrArray& a) { a.insert(0, *a.at(3)); }, {"d", "a", "b", "c", "d"}},
      {"append own element", [](qoStrArray& a) { a.append(*a.at(0)); }, {"a", "b", "c", "d", "a"}},
      {"insertAll(2, self)", [](qoStrArray& a) { a.insertAll(2, a); }, {"a", "b", "a", "b", "c", "d", "c", "d"}},
      {"appendAll(self)", [](qoStrArray& a) { a.appendAll(a); }, {"a", "b", "c", "d", "a", "b", "c", "d"}},
      {"removeRange(1, 2)", [](qoStrArray& a) { a.removeRange(1, 2); }, {"a", "d"}},
      {"keepLast(2)", [](qoStrArray& a) { a.keepLast(2); }, {"c", "d"}},
      {"keepRange(1, 2)", [](qoStrArray& a) { a.keepRange(1, 2); }, {"b", "c"}},
      {"dropFirst(3)", [](qoStrArray& a) { a.dropFirst(3); }, {"d"}},
  };
  for (const auto& c : cases) {
    // Each row starts from a new array, so no operation sees the result of another.
    qoStrArray array;
    for (const char* t : {"a", "b", "c", "d"}) array.append(qoStr(t));
    c.op(array);
    EXPECT_EQ(textsOfStrList(array), c.expected) << c.name;
  }
}

TEST(qoStrList, RemoveAtAnswersTheRemovedValue) {
  qoStrList list = strListOf({"a", "b", "c"});
  qoStr removed = list.removeAt(0);
  EXPECT_STREQ(removed.text(), "a");
  EXPECT_EQ(textsOfStrList(list), (std::vector<std::string>{"b", "c"}));
}

TEST(qoStrList, ResizedIsANewList) {
  qoStrList list = strListOf({"a", "b", "c"});
  qoStrList shorter = list.resized(2);
  EXPECT_EQ(textsOfStrList(shorter), (std::vector<std::string>{"a", "b"}));
  qoStrList longer = list.resized(4);
  EXPECT_EQ(longer.count(), 4);
  // The slot beyond the old values is a null value, as with setCount on a new list.
  EXPECT_TRUE(longer.at(3)->isNull());
  EXPECT_EQ(textsOfStrList(list), (std::vector<std::string>{"a", "b", "c"}));
}

static void changeByValue(qoStrList list) {
  *list.at(0) = "changed";
  list.append(qoStr("more"));
}

TEST(qoStrList, ListPassedByValueLeavesTheCallersList) {
  qoStrList list = strListOf({"a", "b"});
  // The parameter is a full copy: neither the write through at nor the append may reach the
  // caller's list.
  changeByValue(list);
  EXPECT_EQ(textsOfStrList(list), (std::vector<std::string>{"a", "b"}));
}

// --- Sorting and searching -------------------------------------------------------

TEST(qoStrList, SortsThousandsOfStrings) {
  std::vector<std::string> texts;
  unsigned state = 99;
  for (int i = 0; i < 3000; ++i) {
    state = state * 1103515245u + 12345u;
    std::string t = "k" + std::to_string((state >> 8) % 700);  // with duplicates
    if (i % 5 == 0) t = "表" + t;  // lead byte 0x95: after every ASCII text
    texts.push_back(t);
  }
  qoStrList list;
  for (const std::string& t : texts) list.append(qoStr(t.c_str()));
  list.append(qoStr());  // a null value sorts as the empty text

  EXPECT_TRUE(list.sort(compareStr));
  texts.push_back("");
  // Duplicates are equal byte for byte, so their order among themselves cannot make the lists
  // differ.
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(textsOfStrList(list), texts);
}

TEST(qoStrList, SortExchangesOwningValuesWithoutLosingAny) {
  Tracked::live = 0;
  {
    qoPtrList<Tracked> list;
    // 7919 shares no factor with 1000, so the remainders take each value from 0 to 999 exactly
    // once, and after sorting value i must stand at index i.
    for (int i = 0; i < 1000; ++i) list.append(Tracked((i * 7919) % 1000));
    // This includes the unused slots of the capacity. Sorting may use temporaries but must leave
    // the same number alive.
    const int constructed = Tracked::live;
    ASSERT_TRUE(list.sort(compareTracked));
    EXPECT_EQ(Tracked::live, constructed);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(list.at(i)->value, i);
  }
  EXPECT_EQ(Tracked::live, 0);
}

TEST(qoStrList, SortWithAnInconsistentCompareKeepsEveryValue) {
  qoStrList list;
  for (int i = 0; i < 500; ++i) list.append(qoStr(i));
  EXPECT_TRUE(list.sort(compareInconsistent));
  ASSERT_EQ(list.count(), 500);
  std::vector<int> seen;
  // The order after such a sort is arbitrary, so the numbers are sorted again and each must appear
  // exactly once.
  for (int i = 0; i < list.count(); ++i) seen.push_back(list.get(i).toInt());
  std::sort(seen.begin(), seen.end());
  for (int i = 0; i < 500; ++i) ASSERT_EQ(seen[i], i);
}

TEST(qoStrList, BsearchHitsAndMisses) {
  // The texts are given in compareStr order, since 表 starts with a byte above all ASCII letters.
  // The key 表示 begins with a stored text but is longer, and so must miss.
  qoStrList list = strListOf({"apple", "banana", "cherry", "表"});
  const struct {
    const char* key;
    int index;  // -1: not found
  } cases[] = {{"apple", 0}, {"banana", 1}, {"cherry", 2}, {"表", 3},
               {"", -1},     {"b", -1},     {"zzz", -1},   {"表示", -1}};
  for (const auto& c : cases) {
    qoStr* found = list.bsearch(qoStr(c.key), compareStr);
    if (c.index < 0) {
      EXPECT_EQ(found, nullptr) << c.key;
    } else {
      // Comparing addresses shows that the search answers the element in the list, not a copy.
      EXPECT_EQ(found, list.at(c.index)) << c.key;
    }
  }
}

TEST(qoStrList, FindSortedAssignsTheOutValue) {
  qoStrList list = strListOf({"a", "b", "c"});
  qoStr out("keep");
  // The out value is assigned only on a hit; a miss, or an empty list, leaves it as it was.
  EXPECT_TRUE(list.findSorted(&out, qoStr("b"), compareStr));
  EXPECT_STREQ(out.text(), "b");
  out = "keep";
  EXPECT_FALSE(list.findSorted(&out, qoStr("x"), compareStr));
  EXPECT_STREQ(out.text(), "keep");

  qoStrList empty;
  EXPECT_FALSE(empty.findSorted(&out, qoStr("keep"), compareStr));
  EXPECT_STREQ(out.text(), "keep");
}
