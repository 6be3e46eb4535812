/*
 * Checks a counter that gives each distinct name an index in order of first appearance and counts
 * how often it was added. Lookup is by exact text, so "GS" and "gs" are two entries, and a missing
 * name answers -1 or null.
 */
#include "qoNameCounter.h"

#include <gtest/gtest.h>

// Names in the order of their first appearance, each counted.
TEST(qoNameCounter, CountsDistinctNamesInOrder) {
  qoNameCounter names;
  EXPECT_EQ(names.count(), 0);
  EXPECT_EQ(names.indexOf("GS"), -1);
  EXPECT_EQ(names.find("GS"), nullptr);
  // Adding a known name also succeeds; it raises the count and leaves the index alone.
  for (const char* n : {"GS", "XG", "GS", "gs", "GS"}) EXPECT_TRUE(names.add(n));
  ASSERT_EQ(names.count(), 3);
  struct Expect {
    const char* name;
    int count;
  };
  const Expect expected[] = {{"GS", 3}, {"XG", 1}, {"gs", 1}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(names.indexOf(expected[i].name), i);
    qoNameCount* entry = names.find(expected[i].name);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->index, i);
    EXPECT_EQ(entry->count, expected[i].count);
  }
  EXPECT_TRUE(names.clear());
  EXPECT_EQ(names.count(), 0);
  EXPECT_TRUE(names.add("XG"));
  // Indexes start again from 0 after clear.
  EXPECT_EQ(names.find("XG")->index, 0);
}

TEST(qoNameCounter, CreateEntryIsNotAdded) {
  qoNameCounter names;
  qoNameCount* entry = names.createEntry(7, "GS");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->index, 7);
  EXPECT_STREQ(entry->name.text(), "GS");
  EXPECT_EQ(entry->count, 0);
  EXPECT_EQ(names.count(), 0);
  // The counter did not take the entry, so the caller has to delete it.
  delete entry;
}

// The empty name is a name like any other.
TEST(qoNameCounter, EmptyName) {
  qoNameCounter names;
  EXPECT_TRUE(names.add(""));
  EXPECT_EQ(names.indexOf(""), 0);
}
