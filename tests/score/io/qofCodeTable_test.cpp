#include <gtest/gtest.h>

#include "qofCodeTable.h"

namespace {

TEST(qofCodeTable, ItemIndexesAndTypesAreInverses) {
  qofCodeTable table;
  const int pairs[][2] = {{1, 23}, {2, 57}, {7, 67}, {13, 37}, {33, 43}, {35, 41}, {45, 25},
                          {46, 26}, {49, 9},  {52, 55}, {53, 56}, {54, 40}};
  for (const auto& p : pairs) {
    EXPECT_EQ(table.indexToItemType(p[0]), p[1]) << p[0];
    EXPECT_EQ(table.itemTypeToIndex(p[1]), p[0]) << p[1];
  }
  int known = 0;
  for (int index = -2; index <= 60; ++index) {
    int type = table.indexToItemType(index);
    if (type == 0) continue;
    ++known;
    EXPECT_EQ(table.itemTypeToIndex(type), index);
  }
  EXPECT_EQ(known, 53);  // 1..54 without 34
}

TEST(qofCodeTable, CodesWithoutAPartner) {
  qofCodeTable table;
  for (int index : {0, 34, 55, -1, 1000}) EXPECT_EQ(table.indexToItemType(index), 0) << index;
  for (int type : {3, 4, 5, 7, 22, 24, 44, 48, 50, 64, 65, 34, 0, 68})
    EXPECT_EQ(table.itemTypeToIndex(type), 0) << type;
}

// The older part presets' staff kinds and clefs.
TEST(qofCodeTable, StaffKindsShiftUpAndClefsKeepZeroToFour) {
  qofCodeTable table;
  const int shifted[][2] = {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {0, 0}, {5, 0}, {-1, 0}};
  for (const auto& p : shifted) EXPECT_EQ(table.shiftUp4(p[0]), p[1]) << p[0];
  const int clefs[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 1}, {8, 1}, {-1, 1}, {255, 1}};
  for (const auto& p : clefs) EXPECT_EQ(table.keep0to4B(p[0]), p[1]) << p[0];
}

}  // namespace
