/*
 * Checks a record of three small numbers that are reached by kind: 3, 4 and 5 stand for first,
 * second and third. Values too large for a field are held at its limit instead of wrapping round.
 * The record can also be filled from the typed record, with which it shares a base.
 */
#include "qocKindValues.h"

#include <gtest/gtest.h>

#include "qocTypedValues.h"

namespace {

TEST(qocKindValues, KindsThreeToFiveKeepTheirWidthsAndTheRateItsByte) {
  qocKindValues record;
  EXPECT_EQ(record.get(3), 0);
  EXPECT_EQ(record.get(4), 0);
  EXPECT_EQ(record.get(5), 0);
  // Kind 5 holds a signed byte, so 200 reads back as 127 and -200 as -128. Kinds 3 and 4 hold 16
  // bits, so 70000 becomes 32767 while -300 fits.
  const struct {
    int kind, value, read;
  } cases[] = {{5, 200, 127},      {5, -200, -128},   {3, 70000, 32767},
               {4, -300, -300},    {4, 40000, 32767}, {5, -100, -100}};
  for (const auto& c : cases) {
    EXPECT_TRUE(record.set(c.kind, c.value));
    EXPECT_EQ(record.get(c.kind), c.read) << c.kind << " " << c.value;
  }
  // What remains is the last value set for each kind.
  EXPECT_EQ(record.first(), 32767);
  EXPECT_EQ(record.second(), 32767);
  EXPECT_EQ(record.third(), -100);
}

TEST(qocKindValues, OtherKindsChangeAndReportNothing) {
  qocKindValues record;
  record.set(3, 11);
  record.set(4, 22);
  record.set(5, 33);
  for (int kind : {1, 2, 6, 0, -1}) {
    // set returns true even for a kind it ignores, so success does not mean that something was
    // stored.
    EXPECT_TRUE(record.set(kind, 99)) << kind;
    EXPECT_EQ(record.get(kind), 0) << kind;
    EXPECT_EQ(record.first(), 11) << kind;
    EXPECT_EQ(record.second(), 22) << kind;
    EXPECT_EQ(record.third(), 33) << kind;
  }
}

TEST(qocKindValues, InitClearAndAssign) {
  qocKindValues record;
  record.set(5, 40);
  // init puts its argument in the first two fields, each limited to 32767, and clears the third,
  // which held 40.
  EXPECT_TRUE(record.init(70000));
  EXPECT_EQ(record.get(3), 32767);
  EXPECT_EQ(record.get(4), 32767);
  EXPECT_EQ(record.get(5), 0);

  record.set(3, -7);
  record.set(5, 12);
  qocKindValues copy;
  EXPECT_TRUE(copy.assign(record));
  EXPECT_EQ(copy.get(3), -7);
  EXPECT_EQ(copy.get(4), 32767);
  EXPECT_EQ(copy.get(5), 12);

  EXPECT_TRUE(record.clear());
  EXPECT_EQ(record.get(3), 0);
  EXPECT_EQ(record.get(4), 0);
  EXPECT_EQ(record.get(5), 0);
}

// The one-sided record shares the clear, copy and second-value slots: a
// caller holding either record through the shared base reaches the same
// three fields.
TEST(qocKindValues, SharesClearCopyAndSecondValueWithTheTypedRecord) {
  qocTypedValues typed;
  typed.set(1, 48);
  typed.set(2, -40);
  typed.set(5, 3);
  qocKindValues record;
  // The typed record's kinds 1, 2 and 5 arrive as first, second and third.
  EXPECT_TRUE(record.assign(typed));
  EXPECT_EQ(record.first(), 48);
  EXPECT_EQ(record.second(), -40);
  EXPECT_EQ(record.third(), 3);
  qocRampValues& shared = typed;
  EXPECT_EQ(shared.endValue(), typed.value());
  // Called through the base reference, reset must still clear the typed record's own fields.
  EXPECT_TRUE(shared.reset());
  EXPECT_EQ(typed.time(), 0);
  EXPECT_EQ(typed.value(), 0);
}

}  // namespace
