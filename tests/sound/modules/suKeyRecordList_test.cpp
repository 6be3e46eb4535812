#include "suKeyRecordList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace keylisttest {

// A record that counts its destructions, so the tests see what the list
// deletes and what it hands out.
class CountedRecord : public suKeyRecord {
public:
  CountedRecord(int32_t k1, int32_t k2, int32_t k3, int32_t k4, const char* name, int* deaths)
      : suKeyRecord(k1, k2, k3, k4, name), deaths(deaths) {}
  ~CountedRecord() override { ++*deaths; }
  int* deaths;
};

std::vector<std::string> names(const suKeyRecordList& list) {
  std::vector<std::string> found;
  for (int i = 0; i < list.count(); ++i) found.push_back(list.at(i)->name.text());
  return found;
}

// a and b share all four keys; c differs in the last.
class KeyListTest : public ::testing::Test {
protected:
  void SetUp() override {
    a = list.append(new CountedRecord(1, 2, 3, 4, "a", &deaths));
    b = list.append(new CountedRecord(1, 2, 3, 4, "b", &deaths));
    c = list.append(new CountedRecord(1, 2, 3, 5, "c", &deaths));
    ASSERT_EQ(list.count(), 3);
  }
  int deaths = 0;
  suKeyRecordList list;
  suKeyRecord* a = nullptr;
  suKeyRecord* b = nullptr;
  suKeyRecord* c = nullptr;
};

TEST_F(KeyListTest, FindAnswersTheFirstAndFindLastIndexTheLastOfEqualKeys) {
  struct Case {
    int32_t k1, k2, k3, k4;
    int lastIndex;
    const char* first;  // null for none
  };
  const Case cases[] = {
      {1, 2, 3, 4, 1, "a"},        // two records: the later index, the earlier record
      {1, 2, 3, 5, 2, "c"},        // one record
      {0, 2, 3, 4, -1, nullptr},   // each key must match:
      {1, 0, 3, 4, -1, nullptr},
      {1, 2, 0, 4, -1, nullptr},
      {1, 2, 3, 0, -1, nullptr},
      {4, 3, 2, 1, -1, nullptr},   // the same keys in another order
  };
  for (const Case& k : cases) {
    EXPECT_EQ(list.findLastIndex(k.k1, k.k2, k.k3, k.k4), k.lastIndex)
        << k.k1 << k.k2 << k.k3 << k.k4;
    suKeyRecord* found = list.find(k.k1, k.k2, k.k3, k.k4);
    if (!k.first) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      EXPECT_STREQ(found->name.text(), k.first);
    }
  }
  EXPECT_EQ(list.find(1, 2, 3, 4), a);
  EXPECT_EQ(list.at(list.findLastIndex(1, 2, 3, 4)), b);
}

TEST(suKeyRecordList, AnEmptyListFindsNothing) {
  suKeyRecordList list;
  EXPECT_EQ(list.findLastIndex(0, 0, 0, 0), -1);
  EXPECT_EQ(list.find(0, 0, 0, 0), nullptr);
  EXPECT_EQ(list.detachAt(0), nullptr);
  EXPECT_TRUE(list.sortByKeys());
}

TEST_F(KeyListTest, DetachOutsideTheListAnswersNoneAndChangesNothing) {
  for (int index : {-1, 3, 4, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(list.detachAt(index), nullptr) << index;
    EXPECT_EQ(names(list), (std::vector<std::string>{"a", "b", "c"})) << index;
    EXPECT_EQ(deaths, 0) << index;
  }
}

TEST_F(KeyListTest, DetachHandsTheRecordOutUndeleted) {
  suKeyRecord* out = list.detachAt(1);
  EXPECT_EQ(out, b);
  EXPECT_EQ(names(list), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(deaths, 0);
  EXPECT_EQ(list.indexOf(out), -1);
  // The equal-keyed record left is now both the first and the last.
  EXPECT_EQ(list.findLastIndex(1, 2, 3, 4), 0);
  delete out;
  EXPECT_EQ(deaths, 1);
}

TEST_F(KeyListTest, TheListDeletesWhatItHoldsAndNothingItGaveAway) {
  // Outside 0 .. count the record handed in is deleted.
  EXPECT_EQ(list.insertAt(-1, new CountedRecord(0, 0, 0, 0, "x", &deaths)), nullptr);
  EXPECT_EQ(list.insertAt(4, new CountedRecord(0, 0, 0, 0, "y", &deaths)), nullptr);
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(list.insertAt(0, nullptr), nullptr);
  EXPECT_EQ(names(list), (std::vector<std::string>{"a", "b", "c"}));
  // At the end and in front it is taken.
  suKeyRecord* z = new CountedRecord(0, 0, 0, 0, "z", &deaths);
  EXPECT_EQ(list.insertAt(0, z), z);
  EXPECT_EQ(names(list), (std::vector<std::string>{"z", "a", "b", "c"}));
  // replaceAt answers the old one, not deleted; outside, nothing is taken.
  suKeyRecord* r = new CountedRecord(7, 7, 7, 7, "r", &deaths);
  EXPECT_EQ(list.replaceAt(0, r), z);
  EXPECT_EQ(deaths, 2);
  delete z;
  EXPECT_EQ(list.replaceAt(4, r), nullptr);
  EXPECT_EQ(list.replaceAt(-1, r), nullptr);
  EXPECT_EQ(list.at(0), r);
  EXPECT_EQ(list.at(-1), nullptr);
  EXPECT_EQ(list.at(4), nullptr);
  EXPECT_EQ(deaths, 3);
  // removeAt deletes; outside it answers false.
  EXPECT_TRUE(list.removeAt(0));
  EXPECT_FALSE(list.removeAt(3));
  EXPECT_EQ(deaths, 4);
  EXPECT_TRUE(list.clear());
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(deaths, 7);
}

TEST(suKeyRecordList, DestroyingTheListDeletesItsRecords) {
  int deaths = 0;
  {
    suKeyRecordList list;
    list.append(new CountedRecord(1, 1, 1, 1, "p", &deaths));
    list.append(new CountedRecord(2, 2, 2, 2, "q", &deaths));
  }
  EXPECT_EQ(deaths, 2);
}

TEST_F(KeyListTest, CopyingClonesEveryRecord) {
  suKeyRecordList copy;
  copy.append(new suKeyRecord(9, 9, 9, 9, "old"));
  EXPECT_TRUE(copy.copyFrom(list));
  ASSERT_EQ(names(copy), (std::vector<std::string>{"a", "b", "c"}));
  for (int i = 0; i < 3; ++i) {
    EXPECT_NE(copy.at(i), list.at(i));
    EXPECT_TRUE(copy.at(i)->hasKeys(list.at(i)->key1, list.at(i)->key2, list.at(i)->key3,
                                    list.at(i)->key4));
  }
  copy.at(0)->name = "changed";
  EXPECT_STREQ(a->name.text(), "a");
  EXPECT_TRUE(list.copyFrom(list));
  EXPECT_EQ(names(list), (std::vector<std::string>{"a", "b", "c"}));
}

// Keys ascending one after the other, then the name as unsigned bytes; the
// extreme keys must not wrap as a difference would.
TEST(suKeyRecordList, SortByKeysOrdersKeyByKeyThenByName) {
  struct Rec {
    int32_t k1, k2, k3, k4;
    const char* name;
  };
  struct Case {
    const char* what;
    std::vector<Rec> records;
    std::vector<std::string> sorted;
  };
  const Case cases[] = {
      {"first key first", {{2, 0, 0, 0, "x"}, {1, 9, 9, 9, "y"}}, {"y", "x"}},
      {"second key", {{1, 2, 0, 0, "x"}, {1, 1, 9, 9, "y"}}, {"y", "x"}},
      {"third key", {{1, 1, 2, 0, "x"}, {1, 1, 1, 9, "y"}}, {"y", "x"}},
      {"fourth key", {{1, 1, 1, 2, "x"}, {1, 1, 1, 1, "y"}}, {"y", "x"}},
      {"name last", {{1, 1, 1, 1, "b"}, {1, 1, 1, 1, "a"}}, {"a", "b"}},
      {"shorter name first", {{0, 0, 0, 0, "ab"}, {0, 0, 0, 0, "a"}}, {"a", "ab"}},
      // 0xB1 ('ｱ') above 'z' only as an unsigned byte.
      {"names unsigned", {{0, 0, 0, 0, "ｱ"}, {0, 0, 0, 0, "z"}}, {"z", "ｱ"}},
      {"extremes", {{INT32_MAX, 0, 0, 0, "max"}, {1, 0, 0, 0, "one"}, {INT32_MIN, 0, 0, 0, "min"}},
       {"min", "one", "max"}},
      {"extremes in the last key",
       {{0, 0, 0, 1, "one"}, {0, 0, 0, INT32_MIN, "min"}, {0, 0, 0, INT32_MAX, "max"}},
       {"min", "one", "max"}},
      {"negative", {{0, -1, 0, 0, "neg"}, {0, -2, 0, 0, "neg2"}, {0, 0, 0, 0, "zero"}},
       {"neg2", "neg", "zero"}},
  };
  for (const Case& c : cases) {
    suKeyRecordList list;
    for (const Rec& r : c.records) list.append(new suKeyRecord(r.k1, r.k2, r.k3, r.k4, r.name));
    EXPECT_TRUE(list.sortByKeys());
    EXPECT_EQ(names(list), c.sorted) << c.what;
  }
}

// Records equal in every key and name keep their order.
TEST(suKeyRecordList, SortKeepsTheOrderOfEqualRecords) {
  suKeyRecordList list;
  suKeyRecord* first = list.append(new suKeyRecord(5, 5, 5, 5, "same"));
  list.append(new suKeyRecord(1, 1, 1, 1, "low"));
  suKeyRecord* second = list.append(new suKeyRecord(5, 5, 5, 5, "same"));
  list.sortByKeys();
  EXPECT_EQ(list.at(1), first);
  EXPECT_EQ(list.at(2), second);
  EXPECT_EQ(list.find(5, 5, 5, 5), first);
  EXPECT_EQ(list.findLastIndex(5, 5, 5, 5), 2);
}

}  // namespace keylisttest
