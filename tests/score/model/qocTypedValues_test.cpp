/*
 * Checks the record's numbered access, where 1 is the time, 2 the value and 5 a third small
 * number, and then the calls it shares with its base.
 */
#include <gtest/gtest.h>

#include "qocTypedValues.h"

namespace {

TEST(qocTypedValues, IndexesOneTwoAndFive) {
  qocTypedValues record;
  const struct {
    // Out-of-range values stop at the nearest limit and do not wrap: at index 5, 300 reads 127 and
    // -129 reads -128; at index 2, 65537 reads 32767, not 1. Unused indexes still answer true.
    int index, value, read;
  } cases[] = {{1, 96, 96}, {2, -30, -30}, {5, 300, 127}, {5, 156, 127}, {5, -129, -128}, {2, 65537, 32767},
               // The two-sided points 3 and 4 mean nothing here.
               {3, 7, 0}, {4, 7, 0}, {0, 7, 0}};
  for (const auto& c : cases) {
    EXPECT_TRUE(record.set(c.index, c.value));
    EXPECT_EQ(record.get(c.index), c.read) << c.index << " " << c.value;
  }
  EXPECT_EQ(record.get(1), 96);
  EXPECT_EQ(record.value(), 32767);
}

TEST(qocTypedValues, SetValueOnlyKeepsTheTime) {
  qocTypedValues record;
  record.set(1, 48);
  record.set(5, -20);
  // Besides keeping the time, this clears index 5, so the earlier -20 reads 0.
  EXPECT_TRUE(record.setValueOnly(100));
  EXPECT_EQ(record.get(1), 48);
  EXPECT_EQ(record.value(), 100);
  EXPECT_EQ(record.get(5), 0);
  // Through the shared slot, as a curve field holding the two-sided record
  // would call it.
  qocRampValues& shared = record;
  shared.setBoth(7);
  EXPECT_EQ(record.get(1), 48);
  EXPECT_EQ(record.value(), 7);
}

TEST(qocTypedValues, SharesResetAndCopy) {
  qocTypedValues record;
  record.set(1, 12);
  record.set(2, 34);
  record.set(5, 56);
  qocTypedValues copy;
  EXPECT_TRUE(copy.copyFrom(record));
  EXPECT_EQ(copy.get(1), 12);
  EXPECT_EQ(copy.value(), 34);
  EXPECT_EQ(copy.get(5), 56);
  EXPECT_TRUE(record.reset());
  EXPECT_EQ(record.get(1), 0);
  EXPECT_EQ(record.get(2), 0);
  EXPECT_EQ(record.get(5), 0);
}

}  // namespace
