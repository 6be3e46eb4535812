#include <gtest/gtest.h>

#include "qocBar.h"
#include "qocDrawParams.h"
#include "qocPagePartRef.h"
#include "qocPart.h"
#include "qocScore.h"

namespace {

class DrawRecordsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qocScore::createGlobal());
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
  EXPECT_TRUE(params.set(nullptr, 1, 2, 3, 4, 0, 0, 3));
  EXPECT_EQ(params.firstBar, 1);
  EXPECT_EQ(params.lastBar, 2);
  EXPECT_EQ(params.x0, 1);
  EXPECT_EQ(params.height, 4);
  params.set(nullptr, 0, 0, 0, 0, 0, 1, 2);
  EXPECT_EQ(params.firstBar, 1);
  EXPECT_EQ(params.lastBar, 2);
}

TEST_F(DrawRecordsTest, LookUpsOutsideTheScoreFindNothing) {
  qocDrawParams params;
  params.partNumber = 1;
  EXPECT_EQ(params.part(), nullptr);
  EXPECT_EQ(params.barX(9), 0);
  EXPECT_EQ(params.barTick(9, 7), 7);
  qocPagePartRef ref;
  EXPECT_NE(ref.part(), nullptr);
  ref.barIndex = 4;
  EXPECT_EQ(ref.bar(), nullptr);
  qocScore::destroyGlobal();
  ref.barIndex = 0;
  EXPECT_EQ(ref.bar(), nullptr);
}

}  // namespace
