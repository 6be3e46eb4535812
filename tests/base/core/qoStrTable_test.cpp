/*
 * Checks a table of texts addressed by index, whose size comes from setCount and whose former
 * values are dropped on resizing. Outside the range, reading gives an empty text while writing
 * answers false, so a bad index shows up in set but not in get. join turns the table into one text
 * of "index.value;" entries, starting at index 1 and leaving empty values out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qoStr.h"
#include "qoStrTable.h"

namespace {

TEST(qoStrTable, NewTableIsEmpty) {
  qoStrTable t;
  EXPECT_FALSE(t.set(0, "a"));
  EXPECT_EQ(t.get(0), "");
  EXPECT_EQ(t.join(), "");
}

TEST(qoStrTable, SetCountMakesNullValuesAddressedByIndex) {
  qoStrTable t;
  EXPECT_TRUE(t.setCount(3));
  EXPECT_EQ(t.get(2), "");
  EXPECT_TRUE(t.set(0, "zero"));
  EXPECT_TRUE(t.set(2, "two"));
  EXPECT_EQ(t.get(0), "zero");
  EXPECT_EQ(t.get(2), "two");
  // Resizing clears.
  EXPECT_TRUE(t.setCount(4));
  EXPECT_EQ(t.get(0), "");
  EXPECT_TRUE(t.set(3, "three"));
}

TEST(qoStrTable, OutsideTheRangeGetIsEmptyAndSetRefuses) {
  qoStrTable t;
  t.setCount(2);
  t.set(1, "one");
  for (int index : {-1, 2, 1000}) {
    SCOPED_TRACE(index);
    qoStr v = t.get(index);
    // The answer for a bad index is empty but not null, so isNull() cannot be used to detect one.
    EXPECT_FALSE(v.isNull());
    EXPECT_EQ(v.length(), 0);
    EXPECT_FALSE(t.set(index, "x"));
  }
  EXPECT_EQ(t.get(1), "one");
  EXPECT_EQ(t.join(), "1.one;");
}

TEST(qoStrTable, GetAnswersACopy) {
  qoStrTable t;
  t.setCount(1);
  t.set(0, "a");
  qoStr v = t.get(0);
  v += "b";
  EXPECT_EQ(t.get(0), "a");
}

TEST(qoStrTable, ClearAndNegativeCountsLeaveItEmpty) {
  qoStrTable t;
  t.setCount(2);
  t.set(1, "x");
  EXPECT_TRUE(t.clear());
  EXPECT_FALSE(t.set(0, "x"));
  EXPECT_EQ(t.join(), "");
  // A negative count is accepted and acts like 0: the call answers true and leaves no index to
  // set.
  EXPECT_TRUE(t.setCount(-5));
  EXPECT_FALSE(t.set(0, "x"));
  EXPECT_TRUE(t.setCount(0));
  EXPECT_FALSE(t.set(0, "x"));
}

TEST(qoStrTable, JoinListsNonEmptyValuesFromIndexOne) {
  struct Case {
    std::vector<const char*> values;  // null: left as set by setCount
    const char* joined;
  };
  // The numbers are the table's own indexes, not a running count: with index 3 left null, "b" at 2
  // is followed directly by 4.
  const Case cases[] = {
      {{"x", "", "z"}, "2.z;"},
      {{"x", nullptr, "z"}, "2.z;"},
      {{"only index 0"}, ""},
      {{"", "", ""}, ""},
      {{nullptr, "a", "b", nullptr, "表"}, "1.a;2.b;4.表;"},
      {{"", "1-2", "", "", "", "", "", "", "", "", "", "12"}, "1.1-2;11.12;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.joined);
    qoStrTable t;
    t.setCount((int)c.values.size());
    for (size_t i = 0; i < c.values.size(); ++i) {
      if (c.values[i]) t.set((int)i, c.values[i]);
    }
    EXPECT_EQ(t.join(), c.joined);
    EXPECT_FALSE(t.join().isNull());
  }
}

TEST(qoStrTable, JoinKeepsLongValuesWhole) {
  const std::string big(5000, 'v');
  qoStrTable t;
  t.setCount(2);
  t.set(1, big.c_str());
  EXPECT_EQ(std::string(t.join().text()), "1." + big + ";");
}

}  // namespace
