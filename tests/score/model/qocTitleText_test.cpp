/*
 * Checks the title text record in two rounds. The first compares both constructors and reset()
 * with a default-built font and zero spacing and size; the second clones a filled record and then
 * changes the source. The font pointer may be null, which gives the default font.
 */
#include "qocTitleText.h"

#include <gtest/gtest.h>

namespace {

TEST(qocTitleText, ResetValuesAndTheTwoConstructors) {
  qocTitleText plain;
  qoFontSpec defaultFont;
  EXPECT_EQ(plain.text.length(), 0);
  EXPECT_EQ(plain.font.face, defaultFont.face);
  EXPECT_EQ(plain.font.points, defaultFont.points);
  EXPECT_EQ(plain.spaceAbove.toDouble(), 0.0);
  EXPECT_EQ(plain.spaceBelow.toDouble(), 0.0);
  EXPECT_EQ(plain.spaceAbovePx, 0);
  EXPECT_EQ(plain.size.width, 0);
  EXPECT_EQ(plain.size.height, 0);

  qoFontSpec gothic("ＭＳ Ｐゴシック", 20, 0, 0, 1);
  qocTitleText credit("作曲：", &gothic);
  EXPECT_EQ(credit.text, "作曲：");
  EXPECT_EQ(credit.font.face, "ＭＳ Ｐゴシック");
  EXPECT_EQ(credit.font.points, 20);
  qocTitleText noFont("作曲：", nullptr);
  EXPECT_EQ(noFont.font.face, defaultFont.face);

  // Dirties one field of several groups first (text spacing, pixel spacing, size), because reset()
  // on an untouched record would prove nothing.
  credit.spaceAbove.parse("1.5");
  credit.spaceBelowPx = 3;
  credit.size.set(40, 12);
  EXPECT_TRUE(credit.reset());
  EXPECT_EQ(credit.text.length(), 0);
  EXPECT_EQ(credit.font.face, defaultFont.face);
  EXPECT_EQ(credit.spaceAbove.toDouble(), 0.0);
  EXPECT_EQ(credit.spaceBelowPx, 0);
  EXPECT_EQ(credit.size.width, 0);
}

TEST(qocTitleText, CloneCopiesEveryField) {
  qoFontSpec mincho("ＭＳ Ｐ明朝", 14, 1, 0, 1);
  qocTitleText source("編曲：", &mincho);
  source.spaceAbove.parse("1.25");
  source.spaceBelow.parse("3");
  source.spaceAbovePx = 5;
  source.spaceBelowPx = 11;
  source.size.set(60, 19);
  qocTitleText* copy = source.clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->text, "編曲：");
  EXPECT_EQ(copy->font.face, "ＭＳ Ｐ明朝");
  EXPECT_EQ(copy->font.points, 14);
  EXPECT_EQ(copy->font.weight, 700);
  // The mantissa counts hundredths: "1.25" is held as 125 and "3" as 300.
  EXPECT_EQ(copy->spaceAbove.mantissa, 125);
  EXPECT_EQ(copy->spaceBelow.mantissa, 300);
  EXPECT_EQ(copy->spaceAbovePx, 5);
  EXPECT_EQ(copy->spaceBelowPx, 11);
  EXPECT_EQ(copy->size.width, 60);
  EXPECT_EQ(copy->size.height, 19);
  // Shows that the clone's text is its own; the clone belongs to the caller, who deletes it.
  source.text = "other";
  EXPECT_EQ(copy->text, "編曲：");
  delete copy;
}

}  // namespace
