#include "qofCodec.h"

#include <new>

#include "qocScorePosition.h"

// Item type code and its stored kind. Type codes 1, 2 and 34 are not
// stored; stored kind 34 names no type.
static const struct {
  int typeCode;
  int kind;
} kItemKinds[] = {
    {3, 60},  {4, 61},  {5, 62},  {6, 4},   {7, 64},  {8, 17},  {9, 49},  {10, 48}, {11, 40},
    {12, 41}, {13, 20}, {14, 19}, {15, 21}, {16, 22}, {17, 23}, {18, 24}, {19, 18}, {20, 42},
    {21, 39}, {22, 56}, {23, 1},  {24, 57}, {25, 45}, {26, 46}, {27, 8},  {28, 29}, {29, 30},
    {30, 28}, {31, 27}, {32, 25}, {33, 26}, {35, 12}, {36, 32}, {37, 13}, {38, 14}, {39, 15},
    {40, 54}, {41, 35}, {42, 36}, {43, 33}, {44, 65}, {45, 31}, {46, 11}, {47, 10}, {48, 58},
    {49, 16}, {50, 63}, {51, 43}, {52, 44}, {53, 50}, {54, 51}, {55, 52}, {56, 53}, {57, 2},
    {58, 3},  {59, 6},  {60, 9},  {61, 37}, {62, 38}, {63, 47}, {64, 55}, {65, 59}, {66, 5},
    {67, 7},
};

qofCodec::qofCodec() {}

qofCodec::~qofCodec() {}

qocScorePositionBase* qofCodec::createRecord(int kind) {
  if (kind != 1) return nullptr;
  return new (std::nothrow) qocScorePosition();
}

int qofCodec::encodeItemKind(int typeCode) {
  for (const auto& entry : kItemKinds)
    if (entry.typeCode == typeCode) return entry.kind;
  return 0;
}

int qofCodec::decodeItemKind(int kind) {
  for (const auto& entry : kItemKinds)
    if (entry.kind == kind) return entry.typeCode;
  return 0;
}

int qofCodec::mapIsOne(int value) {
  return value == 1 ? 1 : 0;
}
