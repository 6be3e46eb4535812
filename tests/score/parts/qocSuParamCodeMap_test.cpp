#include <gtest/gtest.h>

#include "qocSuParamCodeMap.h"

namespace {

// Every sound parameter kind, and the kinds just outside, against the
// built-in controller code it must reach; 0 where the built-in source
// offers nothing.
TEST(qocSuParamCodeMap, ParamCodeOfEveryKind) {
  const int expected[41] = {
      0,                                // 0: outside
      4, 7, 8, 9, 0, 10, 5, 6,          // 1..8
      0, 0, 0, 12, 11, 13, 17, 0,       // 9..16
      0, 14, 0, 0, 0, 0, 18, 19,        // 17..24
      0, 0, 20, 0, 0, 0, 0, 0,          // 25..32
      0, 0, 0, 0, 0, 25, 26, 28,        // 33..40
  };
  qocSuParamCodeMap map;
  for (int kind = 0; kind <= 40; ++kind) EXPECT_EQ(map.paramCode(kind), expected[kind]) << "kind " << kind;
  for (int kind : {-1, 41, 1000, INT32_MIN, INT32_MAX}) EXPECT_EQ(map.paramCode(kind), 0) << "kind " << kind;
}

TEST(qocSuParamCodeMap, EventCodeOfEveryCode) {
  const struct {
    int code;
    int expected;
  } cases[] = {
      {1, 3}, {2, 1}, {3, 2}, {4, 4}, {5, 5}, {6, 10},
      {7, 0}, {12, 0}, {22, 0},
      {0, 0}, {-1, 0}, {23, 0}, {INT32_MAX, 0}, {INT32_MIN, 0},
  };
  qocSuParamCodeMap map;
  for (const auto& c : cases) EXPECT_EQ(map.eventCode(c.code), c.expected) << "code " << c.code;
}

}  // namespace
