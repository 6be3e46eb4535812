/*
 * Checks the records that carry a drawing request, qocDrawParams and qocPagePartRef, against a
 * small global score. The fixture builds four bars and one part in the global qocScore, which the
 * records consult when they trim a bar range or look up a part or bar. The score therefore has to
 * exist before set is called, and it is destroyed after each test.
 */
#include <gtest/gtest.h>

#include "qocBar.h"
#include "qocDrawData.h"
#include "qocDrawFontBase.h"
#include "qocDrawParams.h"
#include "qocPagePartRef.h"
#include "qocPart.h"
#include "qocScore.h"

namespace {

class DrawRecordsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qocScore::createGlobal());
    // Bar 0 gets kind 1 and bar 3 kind 2, with two plain bars between them. A range of 0 to 3 is
    // therefore trimmed to 1 to 2, while a range of 1 to 2 stays as it is.
    const int kinds[] = {1, 0, 0, 2};
    for (int kind : kinds) {
      qocBar* bar = new qocBar();
      bar->kind = kind;
      qocScore::instance()->bars.append(bar);
    }
    qocScore::instance()->parts.append(new qocPart());
  }
  void TearDown() override { qocScore::destroyGlobal(); }
};

TEST_F(DrawRecordsTest, RangeStepsOverSectionHeadAndEnd) {
  qocDrawParams params;
  EXPECT_TRUE(params.set(nullptr, nullptr, 1, 2, 3, 4, 0, 0, 3));
  EXPECT_EQ(params.firstBar, 1);
  EXPECT_EQ(params.lastBar, 2);
  EXPECT_EQ(params.x0, 1);
  EXPECT_EQ(params.height, 4);
  params.set(nullptr, nullptr, 0, 0, 0, 0, 0, 1, 2);
  EXPECT_EQ(params.firstBar, 1);
  EXPECT_EQ(params.lastBar, 2);
}

TEST_F(DrawRecordsTest, LookUpsOutsideTheScoreFindNothing) {
  qocDrawParams params;
  // Index 1 is the first past the single part, as bar 4 below is past bars 0 to 3. A tick in an
  // unknown bar comes back as given, here 7.
  params.partNumber = 1;
  EXPECT_EQ(params.part(), nullptr);
  EXPECT_EQ(params.barX(9), 0);
  EXPECT_EQ(params.barTick(9, 7), 7);
  qocPagePartRef ref;
  EXPECT_NE(ref.part(), nullptr);
  ref.barIndex = 4;
  EXPECT_EQ(ref.bar(), nullptr);
  // Bar 0 existed until now, so the null answer below comes from the missing score and not from
  // the index.
  qocScore::destroyGlobal();
  ref.barIndex = 0;
  EXPECT_EQ(ref.bar(), nullptr);
}

TEST_F(DrawRecordsTest, SetKeepsTheFontAndTheDrawingData) {
  qocDrawParams params;
  EXPECT_EQ(params.data, nullptr);
  EXPECT_EQ(params.overrideFlag, 0);
  for (int r : params.results) EXPECT_EQ(r, 0);
  for (unsigned char f : params.resultFlags) EXPECT_EQ(f, 0);
  qocDrawFontBase font;
  qocDrawData data;
  // Bar 5 lies past the bar list: nothing to step over at that end.
  ASSERT_TRUE(params.set(&font, &data, 10, 20, 300, 400, 0, 0, 5));
  EXPECT_EQ(params.font, &font);
  EXPECT_EQ(params.data, &data);
  EXPECT_EQ(params.y0, 20);
  EXPECT_EQ(params.width, 300);
  EXPECT_EQ(params.partNumber, 0);
  EXPECT_EQ(params.firstBar, 1);
  EXPECT_EQ(params.lastBar, 5);
}

TEST_F(DrawRecordsTest, ClearingTheOverrideKeepsItsBytes) {
  qocDrawParams params;
  ASSERT_TRUE(params.setOverride(1, 2));
  EXPECT_EQ(params.overrideFlag, 1);
  EXPECT_EQ(params.overrideA, 1);
  EXPECT_EQ(params.overrideB, 2);
  ASSERT_TRUE(params.clearOverride());
  EXPECT_EQ(params.overrideFlag, 0);
  EXPECT_EQ(params.overrideA, 1);
  EXPECT_EQ(params.overrideB, 2);
}

}  // namespace
