/*
 * Pins down the integer translations of qofCodeTable by comparing them with tables spelled out
 * here. Item codes are checked in both directions from one list of pairs. The other translations
 * run from a list of member function pointers, each with its known codes and the single answer for
 * all others. The inputs reach well outside the known codes, so a newly accepted code or a changed
 * default fails a test.
 */
#include "qofCodeTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

namespace {

// Every pair of the item index table: index, type code.
const int kItemPairs[][2] = {
    {1, 23},  {2, 57},  {3, 58},  {4, 6},   {5, 66},  {6, 59},  {7, 67},  {8, 27},  {9, 60},  {10, 47}, {11, 46},
    {12, 35}, {13, 37}, {14, 38}, {15, 39}, {16, 49}, {17, 8},  {18, 19}, {19, 14}, {20, 13}, {21, 15}, {22, 16},
    {23, 17}, {24, 18}, {25, 32}, {26, 33}, {27, 31}, {28, 30}, {29, 28}, {30, 29}, {31, 45}, {32, 36}, {33, 43},
    {35, 41}, {36, 42}, {37, 61}, {38, 62}, {39, 21}, {40, 11}, {41, 12}, {42, 20}, {43, 51}, {44, 52}, {45, 25},
    {46, 26}, {47, 63}, {48, 10}, {49, 9},  {50, 53}, {51, 54}, {52, 55}, {53, 56}, {54, 40},
};

TEST(qofCodeTable, ItemIndexTableBothWays) {
  qofCodeTable table;
  std::map<int, int> byIndex, byType;
  for (const auto& p : kItemPairs) {
    // A duplicate on either side would overwrite an entry and leave fewer than 53, which the size
    // checks below catch.
    byIndex[p[0]] = p[1];
    byType[p[1]] = p[0];
  }
  ASSERT_EQ(byIndex.size(), 53u);  // 1..54 without 34
  ASSERT_EQ(byType.size(), 53u);   // no type code twice
  // Runs past both ends of the indexes (1 to 54) and of the type codes (6 to 67), so the holes and
  // the borders are covered too.
  for (int code = -2; code <= 80; ++code) {
    EXPECT_EQ(table.indexToItemType(code), byIndex.count(code) ? byIndex[code] : 0) << "index " << code;
    EXPECT_EQ(table.itemTypeToIndex(code), byType.count(code) ? byType[code] : 0) << "type " << code;
  }
}

TEST(qofCodeTable, ItemCodesWithoutAPartner) {
  qofCodeTable table;
  for (int index : {0, 34, 55, -1, 1000, INT_MIN}) EXPECT_EQ(table.indexToItemType(index), 0) << index;
  // Between 6 and 67 nine types have no index: 7, 22, 24, 34, 44, 48, 50, 64 and 65. The other
  // numbers here lie outside that range.
  for (int type : {3, 4, 5, 7, 22, 24, 44, 48, 50, 64, 65, 34, 0, 68})
    EXPECT_EQ(table.itemTypeToIndex(type), 0) << type;
  // Type 55 has an index although no item of it is ever made.
  EXPECT_EQ(table.itemTypeToIndex(55), 52);
  EXPECT_EQ(table.itemTypeToIndex(67), 7);
}

// One translation: the codes it knows and its answer for every other one.
struct CodeTableMapping {
  const char* name;
  // A member pointer lets one loop call every listed translation on the same table object.
  int (qofCodeTable::*op)(int);
  // A code equal to the default may be left out: keep0to4 lists 0, 2, 3 and 4, and 1 still gives 1
  // because that is its default.
  std::map<int, int> known;
  int otherwise;
};

// Maps each listed code to itself, for translations that pass some codes through unchanged:
// codesKept({1, 2}) holds 1 to 1 and 2 to 2.
std::map<int, int> codesKept(std::initializer_list<int> codes) {
  std::map<int, int> m;
  for (int c : codes) m[c] = c;
  return m;
}

// Methods with equal tables, such as keep12 and keep12B, have their own entries because each is a
// separate function that could change alone. Some defaults lie outside the known results:
// toOrder11 answers 7 and from02To01 answers -1, since 0 is already a real result there.
const CodeTableMapping kCodeTableMappings[] = {
    {"toOrder11",
     &qofCodeTable::toOrder11,
     {{1, 0}, {2, 1}, {3, 9}, {4, 10}, {5, 2}, {6, 3}, {7, 4}, {8, 5}, {9, 6}, {10, 11}, {11, 8}},
     7},
    {"fromOrder11",
     &qofCodeTable::fromOrder11,
     {{0, 1}, {1, 2}, {2, 5}, {3, 6}, {4, 7}, {5, 8}, {6, 9}, {8, 11}, {9, 3}, {10, 4}, {11, 10}},
     0},
    {"keep0to4", &qofCodeTable::keep0to4, codesKept({0, 2, 3, 4}), 1},
    {"keep0to4B", &qofCodeTable::keep0to4B, codesKept({0, 2, 3, 4}), 1},
    {"keep12", &qofCodeTable::keep12, codesKept({1, 2}), 0},
    {"keep12B", &qofCodeTable::keep12B, codesKept({1, 2}), 0},
    {"keep123", &qofCodeTable::keep123, codesKept({1, 2, 3}), 0},
    {"keep123B", &qofCodeTable::keep123B, codesKept({1, 2, 3}), 0},
    {"shiftDown4", &qofCodeTable::shiftDown4, {{1, 4}, {2, 1}, {3, 2}, {4, 3}}, 0},
    {"shiftUp4", &qofCodeTable::shiftUp4, {{1, 2}, {2, 3}, {3, 4}, {4, 1}}, 0},
    {"keep12C", &qofCodeTable::keep12C, codesKept({1, 2}), 0},
    {"from02To01", &qofCodeTable::from02To01, {{0, 0}, {2, 1}}, -1},
    {"keep345", &qofCodeTable::keep345, codesKept({3, 4, 5}), 2},
    {"keep123C", &qofCodeTable::keep123C, codesKept({1, 2, 3}), 0},
    {"keep12D", &qofCodeTable::keep12D, codesKept({1, 2}), 0},
    {"keep123D", &qofCodeTable::keep123D, codesKept({1, 2, 3}), 0},
    {"keep023", &qofCodeTable::keep023, codesKept({0, 2, 3}), 1},
    {"isOne", &qofCodeTable::isOne, {{1, 1}}, 0},
    {"oldSymbolCode",
     &qofCodeTable::oldSymbolCode,
     {{1, 1},
      {2, 2},
      {3, 3},
      {4, 4},
      {5, 5},
      {6, 6},
      {7, 7},
      {8, 8},
      {9, 11},
      {10, 12},
      {11, 13},
      {12, 14},
      {13, 15},
      {14, 16},
      {15, 17},
      {16, 9},
      {17, 10}},
     0},
    {"keep123E", &qofCodeTable::keep123E, codesKept({1, 2, 3}), 0},
    {"keep123F", &qofCodeTable::keep123F, codesKept({1, 2, 3}), 0},
    {"shift9", &qofCodeTable::shift9, {{1, 3}, {2, 4}, {3, 5}, {4, 6}, {5, 7}, {6, 8}, {7, 9}, {8, 1}, {9, 2}}, 0},
    {"keep12Else4", &qofCodeTable::keep12Else4, codesKept({1, 2}), 4},
    {"keep12E", &qofCodeTable::keep12E, codesKept({1, 2}), 0},
    {"keep1to4", &qofCodeTable::keep1to4, codesKept({1, 2, 3, 4}), 0},
    {"keep12F", &qofCodeTable::keep12F, codesKept({1, 2}), 0},
    {"isOneB", &qofCodeTable::isOneB, {{1, 1}}, 0},
    {"keep12G", &qofCodeTable::keep12G, codesKept({1, 2}), 0},
};

// Each translation over every small code, the byte values a stored field
// can hold and the extremes: the known codes map as listed, everything
// else (negative values included) to the default.
TEST(qofCodeTable, EveryTranslationKeepsItsCodesAndDefaultsTheRest) {
  qofCodeTable table;
  std::vector<int> inputs = {INT_MIN, -256, -128, 1000, INT_MAX};
  // Going past 255 catches a translation that looks at the low byte only: 257 would then pass as
  // 1.
  for (int code = -10; code <= 300; ++code) inputs.push_back(code);
  for (const CodeTableMapping& m : kCodeTableMappings) {
    for (int code : inputs) {
      auto found = m.known.find(code);
      int expected = found != m.known.end() ? found->second : m.otherwise;
      EXPECT_EQ((table.*m.op)(code), expected) << m.name << "(" << code << ")";
    }
  }
}

TEST(qofCodeTable, PairedTranslationsAreInverses) {
  qofCodeTable table;
  // Works for all eleven codes because none of them maps to 7, the default: 3 becomes 9, and 9
  // comes back as 3.
  for (int code = 1; code <= 11; ++code) EXPECT_EQ(table.fromOrder11(table.toOrder11(code)), code) << code;
  for (int code = 1; code <= 4; ++code) EXPECT_EQ(table.shiftUp4(table.shiftDown4(code)), code) << code;
}

TEST(qofCodeTable, NamedEdgeCases) {
  qofCodeTable table;
  EXPECT_EQ(table.toOrder11(0), 7);  // 0 is not a known input
  // An unknown code that toOrder11 turned into 7 therefore comes back as 0, not as its old value.
  EXPECT_EQ(table.fromOrder11(7), 0);
  EXPECT_EQ(table.keep345(2), 2);  // by its default
  EXPECT_EQ(table.from02To01(1), -1);
}

}  // namespace
