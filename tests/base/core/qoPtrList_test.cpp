/*
 * Checks a growing array, the list handle built for everyday use on top of the same operations,
 * and the helper that deletes the objects a list points to. Most tests run an operation on a short
 * known list and compare the whole content afterwards. Copies of a list own separate storage, so a
 * change to one must not reach another. Sorting and searching take a comparison function that
 * receives addresses of elements, and a search relies on the list being in that function's order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "qoPtrList.h"

namespace {

typedef qoPtrList<int> IntList;
typedef qoPtrArray<int> IntArray;

// Returned by value, so every case starts from a list of its own.
IntList listOf(std::initializer_list<int> values) {
  IntList list;
  for (int v : values) list.append(v);
  return list;
}

std::vector<int> valuesOf(const IntList& list) {
  std::vector<int> values;
  for (int i = 0; i < list.count(); ++i) values.push_back(list.get(i));
  return values;
}

std::vector<int> valuesOf(const IntArray& array) {
  std::vector<int> values;
  for (int i = 0; i < array.count(); ++i) values.push_back(array.get(i));
  return values;
}

// Comparing twice avoids x - y, which overflows for ints that lie far apart, such as INT_MIN and
// 1.
int compareInt(const void* a, const void* b) {
  int x = *static_cast<const int*>(a);
  int y = *static_cast<const int*>(b);
  return (x > y) - (x < y);
}

// The arguments are addresses of elements, and the elements are pointers themselves, hence the
// double indirection. Returning the difference as an int would drop the bits above 31.
int comparePtr(const void* a, const void* b) {
  uintptr_t x = reinterpret_cast<uintptr_t>(*static_cast<char* const*>(a));
  uintptr_t y = reinterpret_cast<uintptr_t>(*static_cast<char* const*>(b));
  return (x > y) - (x < y);
}

// A simple deterministic sequence, so failures repeat.
std::vector<int> scrambled(int n) {
  std::vector<int> values;
  unsigned state = 12345;
  for (int i = 0; i < n; ++i) {
    // Unsigned arithmetic wraps without undefined behaviour. The shift below discards the lowest
    // bits, which repeat after short periods in such a generator, and the remainder is moved to
    // -50000 to 49999 so that negative values are sorted too.
    state = state * 1103515245u + 12345u;
    values.push_back((int)((state >> 8) % 100000) - 50000);
  }
  return values;
}

}  // namespace

// --- Storage growth -------------------------------------------------------

TEST(qoPtrArray, NewStorageIsEmptyWithoutBlock) {
  IntArray array;
  EXPECT_EQ(array.count(), 0);
  EXPECT_EQ(array.capacity(), 0);
}

TEST(qoPtrArray, AppendsGrowByCountPlusTwiceTheCapacity) {
  // After the k-th append: 1 -> 1, 2 -> 2 + 2, 5 -> 5 + 8, 14 -> 14 + 26.
  const struct {
    int appends;
    int capacity;
  } cases[] = {{1, 1}, {2, 4}, {3, 4}, {4, 4}, {5, 13}, {13, 13}, {14, 40}};
  // One array goes through all the cases, so their append counts must not decrease.
  IntArray array;
  int appended = 0;
  for (const auto& c : cases) {
    while (appended < c.appends) ASSERT_TRUE(array.append(appended++));
    EXPECT_EQ(array.count(), c.appends);
    EXPECT_EQ(array.capacity(), c.capacity) << "after " << c.appends << " appends";
  }
  for (int i = 0; i < array.count(); ++i) EXPECT_EQ(array.get(i), i);
}

TEST(qoPtrArray, SetCountGrowsOnlyBeyondTheCapacity) {
  IntArray array;
  ASSERT_TRUE(array.setCount(10));
  EXPECT_EQ(array.capacity(), 10);  // no block before: exactly n
  ASSERT_TRUE(array.setCount(11));
  EXPECT_EQ(array.capacity(), 31);  // 11 + 2 * 10
  ASSERT_TRUE(array.setCount(2));
  EXPECT_EQ(array.count(), 2);
  EXPECT_EQ(array.capacity(), 31);  // lowering keeps the block
  ASSERT_TRUE(array.resize(31));
  EXPECT_EQ(array.capacity(), 31);
}

TEST(qoPtrArray, GrowingKeepsTheElementsInUse) {
  IntArray array;
  for (int v : {10, 20, 30}) array.append(v);
  ASSERT_TRUE(array.setCount(100));
  EXPECT_EQ(array.get(0), 10);
  EXPECT_EQ(array.get(1), 20);
  EXPECT_EQ(array.get(2), 30);
}

// Lowering the count neither frees nor clears the elements behind it. Code that lowers and raises
// the count again must not expect zeros there.
TEST(qoPtrArray, LoweredCountReexposesOldValuesWithinTheBlock) {
  IntArray array;
  for (int v : {1, 2, 3, 4}) array.append(v);
  array.setCount(1);
  array.setCount(4);
  EXPECT_EQ(valuesOf(array), (std::vector<int>{1, 2, 3, 4}));
}

TEST(qoPtrArray, ClearFreesTheBlock) {
  IntArray array;
  for (int i = 0; i < 5; ++i) array.append(i);
  // Unlike setCount, clear gives up the block, so growth starts again at a capacity of 1.
  EXPECT_TRUE(array.clear());
  EXPECT_EQ(array.count(), 0);
  EXPECT_EQ(array.capacity(), 0);
  array.append(7);
  EXPECT_EQ(array.capacity(), 1);
  EXPECT_EQ(array.get(0), 7);
}

TEST(qoPtrArray, ThousandsOfAppendsReallocateRarely) {
  IntArray array;
  std::set<int> capacities;
  for (int i = 0; i < 20000; ++i) {
    ASSERT_TRUE(array.append(i * 3));
    capacities.insert(array.capacity());
  }
  ASSERT_EQ(array.count(), 20000);
  for (int i = 0; i < 20000; ++i) ASSERT_EQ(array.get(i), i * 3) << i;
  // The block roughly triples each time: 1, 4, 13, 40, ... 29524.
  EXPECT_EQ(capacities.size(), 10u);
  // 29524 is 9842 + 2 * 9841: the append that no longer fitted plus twice the old capacity.
  EXPECT_EQ(array.capacity(), 29524);
}

// --- Storage moves ----------------------------------------------------------

TEST(qoPtrArray, KeepAndDropOperations) {
  const struct {
    const char* name;
    std::function<bool(IntArray&)> op;
    std::vector<int> expected;
  } cases[] = {
      {"keepLast(2)", [](IntArray& a) { return a.keepLast(2); }, {3, 4}},
      {"keepLast(4)", [](IntArray& a) { return a.keepLast(4); }, {1, 2, 3, 4}},
      {"keepLast(0)", [](IntArray& a) { return a.keepLast(0); }, {}},
      {"keepRange(1, 2)", [](IntArray& a) { return a.keepRange(1, 2); }, {2, 3}},
      {"keepRange(0, 4)", [](IntArray& a) { return a.keepRange(0, 4); }, {1, 2, 3, 4}},
      {"keepRange(4, 0)", [](IntArray& a) { return a.keepRange(4, 0); }, {}},
      {"dropFirst(3)", [](IntArray& a) { return a.dropFirst(3); }, {4}},
      {"dropFirst(0)", [](IntArray& a) { return a.dropFirst(0); }, {1, 2, 3, 4}},
      {"dropFirst(4)", [](IntArray& a) { return a.dropFirst(4); }, {}},
      {"removeRange(1, 2)", [](IntArray& a) { return a.removeRange(1, 2); }, {1, 4}},
      {"removeRange(0, 4)", [](IntArray& a) { return a.removeRange(0, 4); }, {}},
      {"removeRange(2, 0)", [](IntArray& a) { return a.removeRange(2, 0); }, {1, 2, 3, 4}},
      {"insert(0, 9)", [](IntArray& a) { return a.insert(0, 9); }, {9, 1, 2, 3, 4}},
      {"insert(4, 9)", [](IntArray& a) { return a.insert(4, 9); }, {1, 2, 3, 4, 9}},
      {"insert(2, 9)", [](IntArray& a) { return a.insert(2, 9); }, {1, 2, 9, 3, 4}},
      {"insertAll(1, self)", [](IntArray& a) { return a.insertAll(1, a); }, {1, 1, 2, 3, 4, 2, 3, 4}},
      {"appendAll(self)", [](IntArray& a) { return a.appendAll(a); }, {1, 2, 3, 4, 1, 2, 3, 4}},
      {"assign(self)", [](IntArray& a) { return a.assign(a); }, {1, 2, 3, 4}},
  };
  // Each operation gets a fresh 1, 2, 3, 4. In the range operations the arguments are a start
  // index and a number of elements, not an end index, and a start equal to the count is allowed
  // when the number is 0. In the cases that pass the array to itself, the source grows along with
  // the target, yet its old content has to arrive complete.
  for (const auto& c : cases) {
    IntArray array;
    for (int v : {1, 2, 3, 4}) array.append(v);
    EXPECT_TRUE(c.op(array)) << c.name;
    EXPECT_EQ(valuesOf(array), c.expected) << c.name;
  }
}

TEST(qoPtrArray, InsertAllAndAssignFromAnotherStorage) {
  IntArray a, b;
  for (int v : {1, 2, 3}) a.append(v);
  for (int v : {7, 8}) b.append(v);
  ASSERT_TRUE(a.insertAll(1, b));
  EXPECT_EQ(valuesOf(a), (std::vector<int>{1, 7, 8, 2, 3}));
  ASSERT_TRUE(a.appendAll(b));
  EXPECT_EQ(valuesOf(a), (std::vector<int>{1, 7, 8, 2, 3, 7, 8}));
  ASSERT_TRUE(a.assign(b));
  EXPECT_EQ(valuesOf(a), (std::vector<int>{7, 8}));
  EXPECT_EQ(valuesOf(b), (std::vector<int>{7, 8}));
}

TEST(qoPtrArray, RemoveAtAnswersTheRemovedElement) {
  IntArray array;
  for (int v : {5, 6, 7}) array.append(v);
  EXPECT_EQ(array.removeAt(1), 6);
  EXPECT_EQ(valuesOf(array), (std::vector<int>{5, 7}));
  // The last element can be removed as well, which leaves nothing behind it to move down.
  EXPECT_EQ(array.removeAt(1), 7);
  EXPECT_EQ(array.removeAt(0), 5);
  EXPECT_EQ(array.count(), 0);
}

// --- List handle ------------------------------------------------------------

TEST(qoPtrList, NewListIsEmpty) {
  IntList list;
  EXPECT_EQ(list.count(), 0);
}

TEST(qoPtrList, ElementAccess) {
  IntList list = listOf({4, 5, 6});
  EXPECT_EQ(list.count(), 3);
  EXPECT_EQ(list.first(), 4);
  EXPECT_EQ(list.last(), 6);
  EXPECT_EQ(list.get(1), 5);
  *list.at(1) = 50;
  EXPECT_EQ(list.get(1), 50);
  // last follows the count, so it now answers the changed middle element.
  EXPECT_TRUE(list.setCount(2));
  EXPECT_EQ(list.last(), 50);
  EXPECT_TRUE(list.clear());
  EXPECT_EQ(list.count(), 0);
}

TEST(qoPtrList, ChangingOperations) {
  const struct {
    const char* name;
    std::function<void(IntList&)> op;
    std::vector<int> expected;
  } cases[] = {
      {"insert at the count appends", [](IntList& l) { l.insert(3, 9); }, {1, 2, 3, 9}},
      {"insert at 0 shifts all up", [](IntList& l) { l.insert(0, 9); }, {9, 1, 2, 3}},
      {"insertAll", [](IntList& l) { l.insertAll(1, listOf({7, 8})); }, {1, 7, 8, 2, 3}},
      {"insertAll itself", [](IntList& l) { l.insertAll(3, l); }, {1, 2, 3, 1, 2, 3}},
      {"insertAll empty", [](IntList& l) { l.insertAll(1, IntList()); }, {1, 2, 3}},
      {"removeRange(1, 2)", [](IntList& l) { l.removeRange(1, 2); }, {1}},
      {"removeRange(0, 1)", [](IntList& l) { l.removeRange(0, 1); }, {2, 3}},
      {"append", [](IntList& l) { l.append(4); }, {1, 2, 3, 4}},
      {"appendAll", [](IntList& l) { l.appendAll(listOf({4, 5})); }, {1, 2, 3, 4, 5}},
      {"appendAll itself", [](IntList& l) { l.appendAll(l); }, {1, 2, 3, 1, 2, 3}},
      {"assign", [](IntList& l) { l.assign(listOf({8})); }, {8}},
      {"assign empty", [](IntList& l) { l.assign(IntList()); }, {}},
      {"assign itself", [](IntList& l) { l.assign(l); }, {1, 2, 3}},
      {"operator=", [](IntList& l) { l = listOf({6, 7}); }, {6, 7}},
  };
  // The list is passed by reference, so the operation works on this very object. The self cases
  // check that reading the source and changing the target do not disturb each other.
  for (const auto& c : cases) {
    IntList list = listOf({1, 2, 3});
    c.op(list);
    EXPECT_EQ(valuesOf(list), c.expected) << c.name;
  }
}

TEST(qoPtrList, RemoveAtFirstOfThree) {
  IntList list = listOf({1, 2, 3});
  EXPECT_EQ(list.removeAt(0), 1);
  EXPECT_EQ(valuesOf(list), (std::vector<int>{2, 3}));
}

TEST(qoPtrList, RemoveRangeInTheMiddle) {
  IntList list = listOf({1, 2, 3, 4});
  EXPECT_TRUE(list.removeRange(1, 2));
  EXPECT_EQ(valuesOf(list), (std::vector<int>{1, 4}));
}

TEST(qoPtrList, AppendsChainOnTheListItself) {
  IntList list;
  // append and appendAll answer the list itself, not a copy; otherwise 2 and 3 would go into a
  // temporary and be lost.
  list.append(1).append(2).appendAll(listOf({3}));
  EXPECT_EQ(valuesOf(list), (std::vector<int>{1, 2, 3}));
  // A kept result is a copy with its own storage.
  IntList kept = list.append(4);
  kept.append(5);
  *kept.at(0) = 100;
  EXPECT_EQ(valuesOf(list), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(valuesOf(kept), (std::vector<int>{100, 2, 3, 4, 5}));
}

TEST(qoPtrList, NewListOperationsLeaveTheListUnchanged) {
  const struct {
    const char* name;
    std::function<IntList(const IntList&)> op;
    std::vector<int> expected;
  } cases[] = {
      {"concatenated", [](const IntList& l) { return l.concatenated(listOf({7, 8})); }, {1, 2, 3, 7, 8}},
      {"concatenated itself", [](const IntList& l) { return l.concatenated(l); }, {1, 2, 3, 1, 2, 3}},
      {"appended", [](const IntList& l) { return l.appended(9); }, {1, 2, 3, 9}},
      {"insertedAll", [](const IntList& l) { return l.insertedAll(1, listOf({7, 8})); }, {1, 7, 8, 2, 3}},
      {"inserted at 0", [](const IntList& l) { return l.inserted(0, 9); }, {9, 1, 2, 3}},
      {"inserted at the count", [](const IntList& l) { return l.inserted(3, 9); }, {1, 2, 3, 9}},
      {"removedRange", [](const IntList& l) { return l.removedRange(0, 2); }, {3}},
      {"resized(2)", [](const IntList& l) { return l.resized(2); }, {1, 2}},
      {"resized(0)", [](const IntList& l) { return l.resized(0); }, {}},
      {"resized(5)", [](const IntList& l) { return l.resized(5); }, {1, 2, 3, 0, 0}},
      {"lastN(2)", [](const IntList& l) { return l.lastN(2); }, {2, 3}},
      {"range(1, 1)", [](const IntList& l) { return l.range(1, 1); }, {2}},
      {"fromIndex(1)", [](const IntList& l) { return l.fromIndex(1); }, {2, 3}},
      {"fromIndex(3)", [](const IntList& l) { return l.fromIndex(3); }, {}},
  };
  for (const auto& c : cases) {
    IntList list = listOf({1, 2, 3});
    // Raising the count in resized(5) fills the new places with zero, as its expected 0, 0 shows.
    IntList result = c.op(list);
    EXPECT_EQ(valuesOf(result), c.expected) << c.name;
    EXPECT_EQ(valuesOf(list), (std::vector<int>{1, 2, 3})) << c.name;
    // The result has storage of its own.
    if (result.count() > 0) {
      *result.at(0) = -1;
      EXPECT_EQ(list.get(0), 1) << c.name;
    }
  }
}

// The parameter is a copy. From 1, 2, 3 it becomes -5, 2, 3, 99 and then -5, 3, 99, so 3 is
// returned and the caller's list stays as it was.
static int changeByValue(IntList list) {
  list.append(99);
  *list.at(0) = -5;
  list.removeRange(1, 1);
  return list.count();
}

TEST(qoPtrList, ListPassedByValueLeavesTheCallersList) {
  IntList list = listOf({1, 2, 3});
  EXPECT_EQ(changeByValue(list), 3);
  EXPECT_EQ(valuesOf(list), (std::vector<int>{1, 2, 3}));
}

// Covers both ways to copy, the constructor and the assignment, and then changes each of the three
// lists differently: one grows, one is written through at, one is emptied.
TEST(qoPtrList, CopiesAreIndependent) {
  IntList a = listOf({1, 2});
  IntList b(a);
  IntList c;
  c = a;
  a.append(3);
  *b.at(0) = 10;
  c.clear();
  EXPECT_EQ(valuesOf(a), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(valuesOf(b), (std::vector<int>{10, 2}));
  EXPECT_EQ(c.count(), 0);
}

// --- Sorting and searching -------------------------------------------------------

TEST(qoPtrList, SortsThousandsOfInts) {
  std::vector<int> values = scrambled(5000);
  IntList list;
  for (int v : values) list.append(v);
  EXPECT_TRUE(list.sort(compareInt));
  // std::sort serves as the independent reference for the expected order.
  std::sort(values.begin(), values.end());
  EXPECT_EQ(valuesOf(list), values);
}

TEST(qoPtrList, SortOfEmptyAndSingleLists) {
  IntList empty;
  EXPECT_TRUE(empty.sort(compareInt));
  EXPECT_EQ(empty.count(), 0);
  IntList one = listOf({4});
  EXPECT_TRUE(one.sort(compareInt));
  EXPECT_EQ(valuesOf(one), (std::vector<int>{4}));
}

TEST(qoPtrList, BsearchHitsAndMisses) {
  IntList list;
  for (int i = 0; i < 1000; ++i) list.append(i * 2);  // even numbers, sorted
  // The keys run past both ends of the list, and each odd key falls between two elements or
  // outside. Only even keys from 0 to 1998 exist, and key 10 must be found at index 5.
  for (int key = -3; key < 2003; ++key) {
    int* found = list.bsearch(key, compareInt);
    if (key % 2 == 0 && key >= 0 && key < 2000) {
      ASSERT_NE(found, nullptr) << key;
      EXPECT_EQ(found, list.at(key / 2)) << "the element's own address";
    } else {
      EXPECT_EQ(found, nullptr) << key;
    }
  }
}

TEST(qoPtrList, FindSortedCopiesTheHitOut) {
  IntList list = listOf({3, 7, 9});
  int out = -1;
  EXPECT_TRUE(list.findSorted(&out, 7, compareInt));
  EXPECT_EQ(out, 7);
  // Set back, so the check below shows that a miss does not write to the out parameter.
  out = -1;
  EXPECT_FALSE(list.findSorted(&out, 8, compareInt));
  EXPECT_EQ(out, -1);
}

TEST(qoPtrList, FindSortedOnEmptyListLeavesTheOutParameter) {
  IntList list;
  // The same number as the key, so the variable looks like a hit from the start. Callers have to
  // go by the returned bool, not by the value.
  int out = 1234;
  EXPECT_FALSE(list.findSorted(&out, 1234, compareInt));
  EXPECT_EQ(out, 1234);
  EXPECT_EQ(list.bsearch(1234, compareInt), nullptr);
}

// --- Pointer-sized elements ------------------------------------------------------

TEST(qoPtrList, PointerElementsKeepAllSixtyFourBits) {
  // Never dereferenced: only the pointer values matter.
  const uintptr_t bases[] = {0x7FFF00000010ull, 0x100000000ull, 0xFFFFFFFFull, 0x123456789ABCull};
  qoPtrList<char*> list;
  for (uintptr_t b : bases) list.append(reinterpret_cast<char*>(b));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(reinterpret_cast<uintptr_t>(list.get(i)), bases[i]) << i;
  // Measured in bytes: neighbouring elements are one full pointer apart.
  EXPECT_EQ(reinterpret_cast<char*>(list.at(1)) - reinterpret_cast<char*>(list.at(0)),
            (ptrdiff_t)sizeof(char*));

  ASSERT_TRUE(list.sort(comparePtr));
  const uintptr_t sorted[] = {0xFFFFFFFFull, 0x100000000ull, 0x123456789ABCull, 0x7FFF00000010ull};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(reinterpret_cast<uintptr_t>(list.get(i)), sorted[i]) << i;

  // Keys differing only above bit 31 must not be confused.
  char* hit = nullptr;
  EXPECT_TRUE(list.findSorted(&hit, reinterpret_cast<char*>(0x100000000ull), comparePtr));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(hit), 0x100000000ull);
  // This key and the next one share their low 32 bits, all zero, with the stored 0x100000000. A
  // comparison limited to 32 bits would report a hit.
  EXPECT_EQ(list.bsearch(reinterpret_cast<char*>(0x200000000ull), comparePtr), nullptr);
  EXPECT_EQ(list.bsearch(reinterpret_cast<char*>(0x0ull), comparePtr), nullptr);
}

TEST(qoPtrList, IntegerElementsOfPointerWidth) {
  qoPtrList<intptr_t> list;
  // Cut to 32 bits, this would read as 1.
  list.append((intptr_t)0x7FFFFFFF00000001ll);
  list.append(-2);
  list.insert(1, (intptr_t)0x100000000ll);
  EXPECT_EQ(list.get(0), (intptr_t)0x7FFFFFFF00000001ll);
  EXPECT_EQ(list.get(1), (intptr_t)0x100000000ll);
  EXPECT_EQ(list.removeAt(2), -2);
  EXPECT_EQ(list.last(), (intptr_t)0x100000000ll);
}

// --- Owned elements -------------------------------------------------------

namespace {

// Counts deletions. The destructor is virtual because objects are deleted through Counted
// pointers, and a derived object still counts once, since the base destructor runs once for it.
// The counter is shared by the tests, so each of them sets it to 0 first.
struct Counted {
  static int destroyed;
  virtual ~Counted() { ++destroyed; }
};
int Counted::destroyed = 0;

// Adds a new element to its owner's list when deleted.
struct Spawning : Counted {
  // Not owned. The list must still exist when this object is deleted, because the destructor
  // appends to it.
  qoPtrList<Counted*>* owner;
  explicit Spawning(qoPtrList<Counted*>* owner) : owner(owner) {}
  ~Spawning() override { owner->append(new Counted()); }
};

// The shape of an owning class: its own virtual deleteOwnedItems.
class Owner {
public:
  qoPtrList<Counted*> items;
  // Inside a destructor a virtual call reaches the version of the class being destroyed, so a
  // class derived from this one has to delete its own items itself.
  virtual ~Owner() { deleteOwnedItems(); }
  // The leading :: is needed: the member hides the free function of the same name, and without it
  // the call would look for a member taking a list.
  virtual bool deleteOwnedItems() { return ::deleteOwnedItems(items); }
};

}  // namespace

TEST(deleteOwnedItems, SkipsNullElementsAndClears) {
  Counted::destroyed = 0;
  qoPtrList<Counted*> list;
  list.append(new Counted());
  list.append(nullptr);
  list.append(new Counted());
  list.append(nullptr);
  EXPECT_TRUE(deleteOwnedItems(list));
  // Four elements, but only the two real objects count.
  EXPECT_EQ(Counted::destroyed, 2);
  EXPECT_EQ(list.count(), 0);
}

TEST(deleteOwnedItems, ReadsTheCountOnEveryStep) {
  Counted::destroyed = 0;
  qoPtrList<Counted*> list;
  list.append(new Counted());
  // Its deletion appends to the list while that list is being worked through. A count or block
  // address remembered from the start would miss the new element or point to a block that growth
  // has replaced.
  list.append(new Spawning(&list));
  EXPECT_TRUE(deleteOwnedItems(list));
  EXPECT_EQ(Counted::destroyed, 3);  // the element added while deleting too
  EXPECT_EQ(list.count(), 0);
}

TEST(deleteOwnedItems, OwningClassDeletesThroughItsOwnMember) {
  Counted::destroyed = 0;
  {
    Owner owner;
    for (int i = 0; i < 3; ++i) owner.items.append(new Counted());
    EXPECT_TRUE(owner.deleteOwnedItems());
    EXPECT_EQ(Counted::destroyed, 3);
    // Added after the first clean-up, so only the destructor at the end of the block can delete
    // it. The total of 4 also shows that the first three are not deleted twice, because the list
    // was emptied.
    owner.items.append(new Counted());
  }
  EXPECT_EQ(Counted::destroyed, 4);
}
