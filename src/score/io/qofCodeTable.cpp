#include "qofCodeTable.h"

// Item index and type code. The types 3, 4, 5, 7, 22, 24, 44, 48, 50, 64
// and 65 have no index.
static const struct {
  int index;
  int typeCode;
} kItemIndexes[] = {
    {1, 23},  {2, 57},  {3, 58},  {4, 6},   {5, 66},  {6, 59},  {7, 67},  {8, 27},  {9, 60},
    {10, 47}, {11, 46}, {12, 35}, {13, 37}, {14, 38}, {15, 39}, {16, 49}, {17, 8},  {18, 19},
    {19, 14}, {20, 13}, {21, 15}, {22, 16}, {23, 17}, {24, 18}, {25, 32}, {26, 33}, {27, 31},
    {28, 30}, {29, 28}, {30, 29}, {31, 45}, {32, 36}, {33, 43}, {35, 41}, {36, 42}, {37, 61},
    {38, 62}, {39, 21}, {40, 11}, {41, 12}, {42, 20}, {43, 51}, {44, 52}, {45, 25}, {46, 26},
    {47, 63}, {48, 10}, {49, 9},  {50, 53}, {51, 54}, {52, 55}, {53, 56}, {54, 40},
};

qofCodeTable::qofCodeTable() {}

qofCodeTable::~qofCodeTable() {}

int qofCodeTable::itemTypeToIndex(int typeCode) {
  for (const auto& entry : kItemIndexes)
    if (entry.typeCode == typeCode) return entry.index;
  return 0;
}

int qofCodeTable::indexToItemType(int index) {
  for (const auto& entry : kItemIndexes)
    if (entry.index == index) return entry.typeCode;
  return 0;
}

int qofCodeTable::keep0to4B(int code) {
  return code == 0 || code == 2 || code == 3 || code == 4 ? code : 1;
}

int qofCodeTable::shiftUp4(int code) {
  return code >= 1 && code <= 3 ? code + 1 : code == 4 ? 1 : 0;
}
