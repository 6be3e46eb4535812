/*
 * Checks the records that describe a chosen sound device: comparing, copying and resetting them.
 * Output and input records are mixed on purpose, since each can be compared with, and the input
 * one filled from, the other.
 */
#include "muiSelOutInfo.h"

#include <gtest/gtest.h>

namespace {

// One pair of records and the answer expected from comparing them; the display names are set so
// that a comparison using them would fail the second row.
struct SelInfoRow {
  int kindA;
  const char* displayA;
  const char* deviceA;
  int kindB;
  const char* displayB;
  const char* deviceB;
  bool equal;
};

}  // namespace

// The same device is the same kind and device name; what lists show does
// not count, letter case does.
TEST(muiSelOutInfo, EqualsComparesKindAndDeviceNameOnly) {
  const SelInfoRow rows[] = {
      {1, "WAVE - A", "A", 1, "WAVE - A", "A", true},
      {1, "WAVE - A", "A", 1, "Renamed", "A", true},
      {1, "WAVE - A", "A", 1, "WAVE - A", "B", false},
      {1, "WAVE - A", "A", 0, "WAVE - A", "A", false},
      {1, "", "Speaker", 1, "", "speaker", false},
      {0, "", "", 0, "", "", true},
  };
  for (const SelInfoRow& row : rows) {
    muiSelOutInfo a;
    muiSelInInfo b;
    a.kind = row.kindA;
    a.displayName = row.displayA;
    a.deviceName = row.deviceA;
    b.kind = row.kindB;
    b.displayName = row.displayB;
    b.deviceName = row.deviceB;
    EXPECT_EQ(a.equals(b), row.equal) << row.deviceA << " / " << row.deviceB;
    // Asked from the other side as well, because the answer must not depend on which record is the
    // receiver.
    EXPECT_EQ(b.equals(a), row.equal) << row.deviceA << " / " << row.deviceB;
  }
}

TEST(muiSelOutInfo, NewResetAndAssign) {
  muiSelInInfo record;
  EXPECT_EQ(record.kind, 0);
  EXPECT_STREQ(record.displayName.text(), "");
  EXPECT_STREQ(record.deviceName.text(), "");

  muiSelOutInfo source;
  source.kind = 1;
  source.displayName = "WAVE - Speaker";
  source.deviceName = "Speaker";
  EXPECT_TRUE(record.assign(source));
  EXPECT_EQ(record.kind, 1);
  EXPECT_STREQ(record.displayName.text(), "WAVE - Speaker");
  EXPECT_STREQ(record.deviceName.text(), "Speaker");
  // A copy, not a share: changing the source leaves the record.
  source.deviceName = "Other";
  EXPECT_STREQ(record.deviceName.text(), "Speaker");

  // Reset must bring back the same values a new record starts with: kind 0 and two empty names.
  EXPECT_TRUE(record.reset());
  EXPECT_EQ(record.kind, 0);
  EXPECT_STREQ(record.displayName.text(), "");
  EXPECT_STREQ(record.deviceName.text(), "");
}
