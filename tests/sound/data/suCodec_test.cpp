#include "suCodec.h"

#include <gtest/gtest.h>

namespace {

// Writing swaps 3, 4 and 5 round (3 -> 5, 4 -> 3, 5 -> 4); reading undoes
// it; everything outside 1..5 is 0 both ways.
TEST(suCodec, Swap345MapsEveryCodeAndZeroOutside) {
  suCodec codec;
  const int cases[][3] = {  // value, stored, read back from value taken as stored
      {1, 1, 1}, {2, 2, 2}, {3, 5, 4}, {4, 3, 5}, {5, 4, 3},
      {0, 0, 0}, {6, 0, 0}, {-1, 0, 0}, {255, 0, 0}, {-2147483647 - 1, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(codec.toStoredSwap345(c[0]), c[1]) << c[0];
    EXPECT_EQ(codec.fromStoredSwap345(c[0]), c[2]) << c[0];
  }
  for (int v = 1; v <= 5; ++v) EXPECT_EQ(codec.fromStoredSwap345(codec.toStoredSwap345(v)), v) << v;
}

// A derived codec that changes a stored form is heard through the base.
TEST(suCodec, ThePairIsVirtual) {
  struct keepAll : suCodec {
    int toStoredSwap345(int value) const override { return value; }
  } derived;
  const suCodec& base = derived;
  EXPECT_EQ(base.toStoredSwap345(3), 3);
  EXPECT_EQ(base.fromStoredSwap345(3), 4);
}

}  // namespace
