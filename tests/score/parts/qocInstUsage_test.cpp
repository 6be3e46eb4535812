/*
 * Checks a module's instrument usage table: it is sized first, then marked, then totalled by
 * finish, and clear empties it.
 */
#include "qocInstUsage.h"

#include <gtest/gtest.h>

#include "qocInstUsageEntry.h"

TEST(qocInstUsage, SizedMarkedAndFinished) {
  qocInstUsage usage;
  ASSERT_TRUE(usage.setSize(3));
  ASSERT_EQ(usage.count(), 3);
  EXPECT_EQ(usage.entry(2)->number, 2);
  EXPECT_EQ(usage.entry(3), nullptr);
  EXPECT_EQ(usage.entry(-1), nullptr);
  EXPECT_TRUE(usage.markUsed(1));
  EXPECT_FALSE(usage.markUsed(3));  // a stored number past the module's list
  usage.entry(0)->drum = 1;
  // The totals are separate: entry 1 counts as used, entry 0 only as a drum.
  EXPECT_TRUE(usage.finish());
  EXPECT_EQ(usage.usedCount, 1);
  EXPECT_EQ(usage.drumCount, 1);
  EXPECT_EQ(usage.finished, 1);
  EXPECT_TRUE(usage.clear());
  EXPECT_EQ(usage.count(), 0);
  EXPECT_EQ(usage.usedCount, 0);
  EXPECT_EQ(usage.finished, 0);
}
