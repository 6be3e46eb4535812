/*
 * Translates small integer codes through fixed tables and range rules; the object holds no state,
 * so a result depends on the argument alone. A code outside a mapping is no error but gives that
 * mapping's fallback: often 0, elsewhere 1, 2, 4, 7 or -1. Methods that differ only in a final
 * letter share one rule, yet stay separate so that one translation can change without the others.
 */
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

// Searches the table from the start. 0 means no index, which is unambiguous because the indexes
// begin at 1.
int qofCodeTable::itemTypeToIndex(int typeCode) {
  for (const auto& entry : kItemIndexes)
    if (entry.typeCode == typeCode) return entry.index;
  return 0;
}

// The same table read the other way: index 4 gives type 6. Index 34 has no entry and gives 0.
int qofCodeTable::indexToItemType(int index) {
  for (const auto& entry : kItemIndexes)
    if (entry.index == index) return entry.typeCode;
  return 0;
}

// The shared mappings; each translation of the table names its own.
static int codeKeepRange(int code, int low, int high, int otherwise) {
  return code >= low && code <= high ? code : otherwise;
}

// Code 1 and every unknown code both end as 1.
static int codeKeepZeroOr2to4(int code) {
  return code == 0 || code == 2 || code == 3 || code == 4 ? code : 1;
}

// Position 0 is a filler so that codes 1 to 11 index directly: code 3 gives 9. The value 7 is left
// out because toOrder11 uses it for unknown codes.
static const int kToOrder11[] = {-1, 0, 1, 9, 10, 2, 3, 4, 5, 6, 11, 8};

int qofCodeTable::toOrder11(int code) {
  return code >= 1 && code <= 11 ? kToOrder11[code] : 7;
}

// The search starts at 1 to pass over the filler, so -1 gives 0, as does 7.
int qofCodeTable::fromOrder11(int code) {
  for (int i = 1; i <= 11; ++i)
    if (kToOrder11[i] == code) return i;
  return 0;
}

int qofCodeTable::keep0to4(int code) {
  return codeKeepZeroOr2to4(code);
}

int qofCodeTable::keep0to4B(int code) {
  return codeKeepZeroOr2to4(code);
}

int qofCodeTable::keep12(int code) {
  return codeKeepRange(code, 1, 2, 0);
}

int qofCodeTable::keep12B(int code) {
  return codeKeepRange(code, 1, 2, 0);
}

int qofCodeTable::keep123(int code) {
  return codeKeepRange(code, 1, 3, 0);
}

int qofCodeTable::keep123B(int code) {
  return codeKeepRange(code, 1, 3, 0);
}

// Rotates 1 to 4 down by one, with 1 wrapping to 4; shiftUp4 undoes it.
int qofCodeTable::shiftDown4(int code) {
  return code == 1 ? 4 : code >= 2 && code <= 4 ? code - 1 : 0;
}

int qofCodeTable::shiftUp4(int code) {
  return code >= 1 && code <= 3 ? code + 1 : code == 4 ? 1 : 0;
}

int qofCodeTable::keep12C(int code) {
  return codeKeepRange(code, 1, 2, 0);
}

// Here 0 is a real result, so anything other than 0 and 2 is told apart by -1.
int qofCodeTable::from02To01(int code) {
  return code == 0 ? 0 : code == 2 ? 1 : -1;
}

int qofCodeTable::keep345(int code) {
  return codeKeepRange(code, 3, 5, 2);
}

int qofCodeTable::keep123C(int code) {
  return codeKeepRange(code, 1, 3, 0);
}

int qofCodeTable::keep12D(int code) {
  return codeKeepRange(code, 1, 2, 0);
}

int qofCodeTable::keep123D(int code) {
  return codeKeepRange(code, 1, 3, 0);
}

int qofCodeTable::keep023(int code) {
  return code == 0 || code == 2 || code == 3 ? code : 1;
}

int qofCodeTable::isOne(int code) {
  return code == 1 ? 1 : 0;
}

// Reorders 1 to 17 without collisions: 9 to 15 move up to 11 to 17, and 16 and 17 fill the gap at
// 9 and 10.
int qofCodeTable::oldSymbolCode(int code) {
  if (code >= 1 && code <= 8) return code;
  if (code >= 9 && code <= 15) return code + 2;
  if (code == 16 || code == 17) return code - 7;
  return 0;
}

int qofCodeTable::keep123E(int code) {
  return codeKeepRange(code, 1, 3, 0);
}

int qofCodeTable::keep123F(int code) {
  return codeKeepRange(code, 1, 3, 0);
}

// Rotates 1 to 9 up by two: 7 gives 9, while 8 and 9 wrap to 1 and 2.
int qofCodeTable::shift9(int code) {
  if (code >= 1 && code <= 7) return code + 2;
  if (code == 8 || code == 9) return code - 7;
  return 0;
}

int qofCodeTable::keep12Else4(int code) {
  return codeKeepRange(code, 1, 2, 4);
}

int qofCodeTable::keep12E(int code) {
  return codeKeepRange(code, 1, 2, 0);
}

int qofCodeTable::keep1to4(int code) {
  return codeKeepRange(code, 1, 4, 0);
}

int qofCodeTable::keep12F(int code) {
  return codeKeepRange(code, 1, 2, 0);
}

int qofCodeTable::isOneB(int code) {
  return code == 1 ? 1 : 0;
}

int qofCodeTable::keep12G(int code) {
  return codeKeepRange(code, 1, 2, 0);
}
