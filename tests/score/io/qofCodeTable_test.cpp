#include <gtest/gtest.h>

#include <functional>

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

namespace {

// Every translation of the table over the codes -2 to 20: each keeps what
// it knows and answers its default for everything else.
TEST(qofCodeTable, EveryTranslationOverItsCodes) {
  typedef int (qofCodeTable::*Op)(int);
  const int order11[] = {7, 0, 1, 9, 10, 2, 3, 4, 5, 6, 11, 8};  // input 0..11
  const int symbols[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17, 9, 10};  // input 0..17
  const struct {
    const char* name;
    Op op;
    std::function<int(int)> expected;
  } rows[] = {
      {"toOrder11", &qofCodeTable::toOrder11, [&](int c) { return c >= 1 && c <= 11 ? order11[c] : 7; }},
      {"fromOrder11", &qofCodeTable::fromOrder11,
       [&](int c) {
         for (int i = 1; i <= 11; ++i)
           if (order11[i] == c) return i;
         return 0;
       }},
      {"keep0to4", &qofCodeTable::keep0to4, [](int c) { return c == 0 || (c >= 2 && c <= 4) ? c : 1; }},
      {"keep0to4B", &qofCodeTable::keep0to4B, [](int c) { return c == 0 || (c >= 2 && c <= 4) ? c : 1; }},
      {"keep12", &qofCodeTable::keep12, [](int c) { return c == 1 || c == 2 ? c : 0; }},
      {"keep12B", &qofCodeTable::keep12B, [](int c) { return c == 1 || c == 2 ? c : 0; }},
      {"keep123", &qofCodeTable::keep123, [](int c) { return c >= 1 && c <= 3 ? c : 0; }},
      {"keep123B", &qofCodeTable::keep123B, [](int c) { return c >= 1 && c <= 3 ? c : 0; }},
      {"shiftDown4", &qofCodeTable::shiftDown4, [](int c) { return c == 1 ? 4 : c >= 2 && c <= 4 ? c - 1 : 0; }},
      {"shiftUp4", &qofCodeTable::shiftUp4, [](int c) { return c == 4 ? 1 : c >= 1 && c <= 3 ? c + 1 : 0; }},
      {"keep12C", &qofCodeTable::keep12C, [](int c) { return c == 1 || c == 2 ? c : 0; }},
      {"from02To01", &qofCodeTable::from02To01, [](int c) { return c == 0 ? 0 : c == 2 ? 1 : -1; }},
      {"keep345", &qofCodeTable::keep345, [](int c) { return c >= 3 && c <= 5 ? c : 2; }},
      {"keep123C", &qofCodeTable::keep123C, [](int c) { return c >= 1 && c <= 3 ? c : 0; }},
      {"keep12D", &qofCodeTable::keep12D, [](int c) { return c == 1 || c == 2 ? c : 0; }},
      {"keep123D", &qofCodeTable::keep123D, [](int c) { return c >= 1 && c <= 3 ? c : 0; }},
      {"keep023", &qofCodeTable::keep023, [](int c) { return c == 0 || c == 2 || c == 3 ? c : 1; }},
      {"isOne", &qofCodeTable::isOne, [](int c) { return c == 1 ? 1 : 0; }},
      {"oldSymbolCode", &qofCodeTable::oldSymbolCode, [&](int c) { return c >= 1 && c <= 17 ? symbols[c] : 0; }},
      {"keep123E", &qofCodeTable::keep123E, [](int c) { return c >= 1 && c <= 3 ? c : 0; }},
      {"keep123F", &qofCodeTable::keep123F, [](int c) { return c >= 1 && c <= 3 ? c : 0; }},
      {"shift9", &qofCodeTable::shift9, [](int c) { return c >= 1 && c <= 7 ? c + 2 : c == 8 || c == 9 ? c - 7 : 0; }},
      {"keep12Else4", &qofCodeTable::keep12Else4, [](int c) { return c == 1 || c == 2 ? c : 4; }},
      {"keep12E", &qofCodeTable::keep12E, [](int c) { return c == 1 || c == 2 ? c : 0; }},
      {"keep1to4", &qofCodeTable::keep1to4, [](int c) { return c >= 1 && c <= 4 ? c : 0; }},
      {"keep12F", &qofCodeTable::keep12F, [](int c) { return c == 1 || c == 2 ? c : 0; }},
      {"isOneB", &qofCodeTable::isOneB, [](int c) { return c == 1 ? 1 : 0; }},
      {"keep12G", &qofCodeTable::keep12G, [](int c) { return c == 1 || c == 2 ? c : 0; }},
  };
  qofCodeTable table;
  for (const auto& row : rows)
    for (int c = -2; c <= 20; ++c) EXPECT_EQ((table.*row.op)(c), row.expected(c)) << row.name << "(" << c << ")";
}

TEST(qofCodeTable, InversePairsAndNamedDefaults) {
  qofCodeTable table;
  for (int c = 1; c <= 11; ++c) EXPECT_EQ(table.fromOrder11(table.toOrder11(c)), c) << c;
  for (int c = 1; c <= 4; ++c) EXPECT_EQ(table.shiftUp4(table.shiftDown4(c)), c) << c;
  EXPECT_EQ(table.toOrder11(0), 7);
  EXPECT_EQ(table.fromOrder11(7), 0);
  EXPECT_EQ(table.keep345(2), 2);
  EXPECT_EQ(table.from02To01(1), -1);
  EXPECT_EQ(table.oldSymbolCode(16), 9);
  EXPECT_EQ(table.oldSymbolCode(9), 11);
}

}  // namespace
