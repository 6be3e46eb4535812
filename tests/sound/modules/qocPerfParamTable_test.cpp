/*
 * Checks a lookup table that gives each numbered kind a name, a value range and an initial value,
 * and that can also fill a choice list for a cell. Lookups go straight by kind number, while the
 * choice list pairs a value text with a label at the same index.
 */
#include "qocPerfParamTable.h"

#include <gtest/gtest.h>

#include <string>

#include "qoCellKinds.h"

TEST(qocPerfParamTable, KindsAndTheirRanges) {
  const struct {
    int kind;
    const char* name;
    int minimum, maximum, initial;
  } cases[] = {
      {1, "ALL", 0, 0, 0},           {9, "ﾌｪｰﾀﾞ", 0, 100, 100},        {16, "ﾊﾟﾝﾎﾟｯﾄ", -63, 63, 0},
      {17, "音量", 0, 127, 100},     {22, "ﾍﾞﾝﾄﾞ", -8191, 8191, 0},    {24, "ﾓｼﾞｭﾚｰｼｮﾝ", 0, 127, 0},
      {25, "ｴｸｽﾌﾟﾚｯｼｮﾝ", 0, 127, 100}, {26, "ｶｯﾄｵﾌ", -63, 63, 0},   {27, "ﾚｿﾞﾅﾝｽ", -63, 63, 0},
      {50, "MOD遅延", -63, 63, 0},
  };
  qocPerfParamTable table;
  for (const auto& c : cases) {
    ASSERT_NE(table.name(c.kind), nullptr) << c.kind;
    EXPECT_STREQ(table.name(c.kind), c.name) << c.kind;
    EXPECT_EQ(table.minimum(c.kind), c.minimum) << c.kind;
    EXPECT_EQ(table.maximum(c.kind), c.maximum) << c.kind;
    EXPECT_EQ(table.initial(c.kind), c.initial) << c.kind;
  }
  // A zero range does not mark an unknown kind, since kind 1 has one too; the null name tells them
  // apart.
  for (int kind : {0, 51, -1}) {
    EXPECT_EQ(table.name(kind), nullptr) << kind;
    EXPECT_EQ(table.minimum(kind), 0);
    EXPECT_EQ(table.maximum(kind), 0);
    EXPECT_EQ(table.initial(kind), 0);
  }
}

TEST(qocPerfParamTable, ChoicesReplaceWhatTheListHeld) {
  qocPerfParamTable table;
  qoCellChoice choice;
  // Were this entry kept, the count would be 38, not 37.
  choice.addEntry("99", "old");
  EXPECT_TRUE(table.fillChoices(&choice));
  ASSERT_EQ(choice.entryCount(), 37);
  EXPECT_STREQ(choice.values.get(0).text(), "17");
  EXPECT_STREQ(choice.labels.get(0).text(), "音量");
  EXPECT_STREQ(choice.values.get(36).text(), "50");
  EXPECT_STREQ(choice.labels.get(36).text(), "VIB遅延");
  EXPECT_FALSE(table.fillChoices(nullptr));
}
