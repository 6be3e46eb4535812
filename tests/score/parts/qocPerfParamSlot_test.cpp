/*
 * Checks that a parameter slot starts zeroed with an empty name, and that copyFrom overwrites a
 * used slot and reports true. Names are compared by content, and once by address to show separate
 * storage. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "qocPerfParamSlot.h"

namespace {

TEST(qocPerfParamSlot, CopyFromCopiesEveryFieldAndAnOwnName) {
  qocPerfParamSlot source;
  source.number = 17;
  source.name = "ﾎﾞﾘｭｰﾑ";
  source.minimum = -63;
  source.maximum = 127;
  source.workValue1 = 100;
  source.workValue2 = -5;
  source.workFlag = 1;

  qocPerfParamSlot copy;
  // Stale values go in first, so the checks on name and workFlag also show that old contents are
  // replaced.
  copy.name = "old";
  copy.workFlag = 7;
  EXPECT_TRUE(copy.copyFrom(source));
  EXPECT_EQ(copy.number, 17);
  EXPECT_STREQ(copy.name.text(), "ﾎﾞﾘｭｰﾑ");
  EXPECT_EQ(copy.minimum, -63);
  EXPECT_EQ(copy.maximum, 127);
  EXPECT_EQ(copy.workValue1, 100);
  EXPECT_EQ(copy.workValue2, -5);
  EXPECT_EQ(copy.workFlag, 1);

  // The name is a text of its own: changing or dropping the source's
  // leaves the copy's.
  EXPECT_NE(copy.name.text(), source.name.text());
  source.name = "PAN";
  EXPECT_STREQ(copy.name.text(), "ﾎﾞﾘｭｰﾑ");
  source.name.clear();
  EXPECT_STREQ(copy.name.text(), "ﾎﾞﾘｭｰﾑ");
}

TEST(qocPerfParamSlot, CopyFromAnEmptySlotEmptiesTheName) {
  qocPerfParamSlot empty;
  qocPerfParamSlot copy;
  // Nonzero beforehand, so the zeros below can only come from the copy.
  copy.number = 3;
  copy.name = "ﾃﾝﾎﾟ補正";
  copy.workValue2 = 9;
  EXPECT_TRUE(copy.copyFrom(empty));
  EXPECT_EQ(copy.number, 0);
  EXPECT_STREQ(copy.name.text(), "");
  EXPECT_EQ(copy.workValue2, 0);
}

// Playback keeps one slot per kind 0..50, built element by element.
TEST(qocPerfParamSlot, ArrayOf51SlotsStartsEmpty) {
  // No initializer is given, so the zeros checked below depend on the slot's own default
  // construction.
  qocPerfParamSlot* slots = new qocPerfParamSlot[51];
  for (int k = 0; k < 51; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(slots[k].number, 0);
    EXPECT_STREQ(slots[k].name.text(), "");
    EXPECT_EQ(slots[k].minimum, 0);
    EXPECT_EQ(slots[k].maximum, 0);
    EXPECT_EQ(slots[k].workValue1, 0);
    EXPECT_EQ(slots[k].workValue2, 0);
    EXPECT_EQ(slots[k].workFlag, 0);
  }
  // Gives delete[] one slot holding a text among 50 empty ones.
  slots[50].name = "MOD遅延";
  delete[] slots;
}

}  // namespace
