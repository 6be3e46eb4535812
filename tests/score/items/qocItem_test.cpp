#include <gtest/gtest.h>

#include <vector>

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qocBar.h"
#include "qocDrawFontBmp.h"
#include "qocDrawParams.h"
#include "qocItem.h"
#include "qocScore.h"

namespace {

TEST(qocItem, BaseRecordIsItsVersionByte) {
  qocItem item;
  qoByteBuffer out;
  EXPECT_TRUE(item.writeBinary(out));
  EXPECT_EQ(out.size, 1);
  EXPECT_EQ(out.data[0], 0);
  qoMemReader in(out.data, out.size);
  EXPECT_TRUE(item.readBinary(in));
  EXPECT_EQ(in.position, 1);
}

TEST(qocItem, CloneKeepsThePlacement) {
  qocItem item;
  item.typeCode = 36;
  item.startPos = 3;
  item.startRow = -4;
  item.endBar = 7;
  item.spanUnits = 90;
  qocItem* copy = item.clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->typeCode, 36);
  EXPECT_EQ(copy->startPos, 3);
  EXPECT_EQ(copy->startRow, -4);
  EXPECT_EQ(copy->endBar, 7);
  EXPECT_EQ(copy->spanUnits, 90);
  EXPECT_FALSE(copy->isSpan());
  delete copy;
}

// Five bars of 50 units drawn 4 pixels a unit, side by side from x = 0.
class PlaceInLineTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(qocScore::createGlobal());
    for (int i = 0; i < 5; ++i) {
      qocBar* bar = new qocBar();
      bar->start = 50 * i;
      bar->end = 50 * i + 50;
      bar->layoutXStart = 200 * i;
      bar->layoutXEnd = 200 * i + 199;
      qocScore::instance()->bars.append(bar);
    }
  }
  void TearDown() override { qocScore::destroyGlobal(); }
  qocDrawFontBmp font;
};

TEST_F(PlaceInLineTest, SpanInsideTheLine) {
  qocItem item;
  item.startBar = 1;
  item.startPos = 10;
  item.endBar = 2;
  item.endPos = 20;
  item.spanUnits = 60;
  qocDrawParams params;
  params.set(&font, 0, 0, 1000, 100, 1, 0, 4);
  EXPECT_TRUE(item.placeInLine(params));
  EXPECT_EQ(params.results[0], 240);  // bar 1 at 200 plus 10 units
  EXPECT_EQ(params.results[1], 240);  // to bar 2 at 400 plus 20 units
  EXPECT_EQ(params.resultFlags[0], 0);
  EXPECT_EQ(params.resultFlags[1], 0);
  EXPECT_DOUBLE_EQ(params.startFraction, 0.0);
  EXPECT_DOUBLE_EQ(params.endFraction, 1.0);
}

TEST_F(PlaceInLineTest, SpanCrossingTheLineIsCutToIt) {
  qocItem item;
  item.startBar = 0;
  item.startPos = 25;
  item.endBar = 4;
  item.endPos = 25;
  item.spanUnits = 200;
  qocDrawParams params;
  params.set(&font, 0, 0, 1000, 100, 1, 1, 2);
  EXPECT_TRUE(item.placeInLine(params));
  EXPECT_EQ(params.results[0], 200);
  EXPECT_EQ(params.results[1], 599 - 200);  // to the last bar's last column
  EXPECT_EQ(params.resultFlags[0], 1);
  EXPECT_EQ(params.resultFlags[1], 1);
  EXPECT_DOUBLE_EQ(params.startFraction, 25.0 / 200);
  EXPECT_DOUBLE_EQ(params.endFraction, 125.0 / 200);
}

TEST_F(PlaceInLineTest, NoPieceOutsideTheLineOrOutOfView) {
  qocItem item;
  item.startBar = 3;
  item.endBar = 4;
  item.endPos = 10;
  item.spanUnits = 60;
  qocDrawParams params;
  params.set(&font, 0, 0, 1000, 100, 1, 0, 2);
  EXPECT_FALSE(item.placeInLine(params));  // starts after the line
  params.set(&font, -2000, 0, 1000, 100, 1, 0, 4);
  EXPECT_FALSE(item.placeInLine(params));  // left of the surface
  params.set(&font, 0, 0, 1000, 100, 1, 0, 4);
  item.spanUnits = 0;
  EXPECT_FALSE(item.placeInLine(params));  // stale span cache
}

}  // namespace
