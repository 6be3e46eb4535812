#include "qocDrawFontBmp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(qocDrawFontBmp, LyricValuesForTheScreenGrid) {
  qocDrawFontBmp font;
  EXPECT_EQ(font.cellWidth, font.unitWidth());
  EXPECT_EQ(font.alignIndent, 4);
  EXPECT_EQ(font.textGap, 4);
  EXPECT_EQ(font.lineGap, 2);
  EXPECT_EQ(font.slurHeight, 6);
  EXPECT_EQ(std::string(font.textFont.face.text()), "ＭＳ Ｐゴシック");
  EXPECT_EQ(font.textFont.points, 9);
}

TEST(qocDrawFontBmp, TextFontIsMeasuredWithTheSystem) {
  qocDrawFontBmp font;
  EXPECT_EQ(font.textWidth(""), 0);
  int one = font.textWidth("あ");
  EXPECT_GT(one, 0);
  EXPECT_GT(font.textWidth("あいう"), one);
  EXPECT_GT(font.textAscent(), 0);
  EXPECT_GE(font.textLineHeight(), font.textAscent());
  // A larger face measures wider.
  font.textFont.points = 18;
  EXPECT_GT(font.textWidth("あ"), one);
}

}  // namespace
