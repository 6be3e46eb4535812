/*
 * Checks that pieceEndX() gives endX, less one font unit when shorten is set and a font is
 * present.
 */
#include <gtest/gtest.h>

#include "qocDrawArgs.h"
#include "qocDrawFontBase.h"

namespace {

// Fixes the unit at 5, so an end at 40 shortens to 40 - 5 = 35.
class DrawArgsUnitFont : public qocDrawFontBase {
 public:
  int unitWidth() override { return 5; }
};

TEST(qocDrawArgsTest, ShortenPullsTheEndInByOneUnit) {
  qocDrawArgs args;
  EXPECT_EQ(args.startX, 0);
  EXPECT_EQ(args.font, nullptr);
  EXPECT_EQ(args.scale, 1.0);
  EXPECT_EQ(args.layoutFlags[0], 0);
  EXPECT_EQ(args.layoutFlags[1], 1);
  args.endX = 40;
  EXPECT_EQ(args.pieceEndX(), 40);
  args.shorten = 1;
  EXPECT_EQ(args.pieceEndX(), 40);  // no font, no unit
  DrawArgsUnitFont font;
  args.font = &font;
  EXPECT_EQ(args.pieceEndX(), 35);
  args.shorten = 0;
  EXPECT_EQ(args.pieceEndX(), 40);
}

}  // namespace
