#include "qocPrintLayout.h"

#include <gtest/gtest.h>

#include "qocTitleText.h"

namespace {

TEST(qocPrintLayout, NewLayoutHoldsTheDefaults) {
  qocPrintLayout layout;
  EXPECT_STREQ(layout.staffHeight.format().text(), "6.00");
  EXPECT_EQ(layout.titleMode, 0);
  EXPECT_EQ(layout.pageNumberPosition, 1);
  EXPECT_STREQ(layout.text1.text(), "text1");
  EXPECT_STREQ(layout.pageNumberFormat.text(), "n");
  EXPECT_EQ(layout.barNumberCounting, 3);
  EXPECT_EQ(layout.barNumberPlacement, 1);
  EXPECT_EQ(layout.paper, 1);
  EXPECT_EQ(layout.paperWidth.toInt(), 210);
  EXPECT_EQ(layout.paperHeight.toInt(), 297);
  EXPECT_EQ(layout.gutterWidth.toInt(), 20);
  EXPECT_EQ(layout.barMinimumWidth.toInt(), 20);
  EXPECT_EQ(layout.spareCode, 4);
  EXPECT_EQ(layout.resolutionPreset, 2);
  EXPECT_EQ(layout.bitmapDpi, 300);
  EXPECT_EQ(layout.oversampling, 3);
  EXPECT_EQ(layout.referenceNote, 8);
  EXPECT_STREQ(layout.millimetresPerPoint.format().text(), "0.3527");
  const unsigned char fixedSize[6] = {1, 1, 0, 0, 0, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(layout.fixedSize[i], fixedSize[i]) << i;
  EXPECT_EQ(layout.titleBlock.titleRow.count() + layout.titleBlock.rightRow.count(), 0);
}

TEST(qocPrintLayout, DefaultFontsFollowTheirTextKinds) {
  qocPrintLayout layout;
  layout.fonts[qocPrintLayout::fontTitle].points = 99;
  layout.setDefaultFonts();
  struct Case {
    int slot;
    const char* face;
    int points;
    int weight;
    int italic;
    int charSet;
  } cases[] = {
      {qocPrintLayout::fontTitle, "ＭＳ Ｐゴシック", 24, 0, 0, 128},
      {qocPrintLayout::fontRights, "ＭＳ Ｐゴシック", 14, 0, 0, 128},
      {qocPrintLayout::fontPageNumber, "Century", 16, 0, 1, 0},
      {qocPrintLayout::fontLyrics, "ＭＳ Ｐゴシック", 12, 0, 0, 128},
      {qocPrintLayout::fontRehearsalSymbol, "ＭＳ Ｐ明朝", 14, 700, 0, 128},
  };
  for (const Case& c : cases) {
    const qoFontSpec& font = layout.fonts[c.slot];
    EXPECT_STREQ(font.face.text(), c.face) << c.slot;
    EXPECT_EQ(font.points, c.points) << c.slot;
    EXPECT_EQ(font.weight, c.weight) << c.slot;
    EXPECT_EQ(font.italic, c.italic) << c.slot;
    EXPECT_EQ(font.charSet, c.charSet) << c.slot;
  }
}

TEST(qocPrintLayout, PaperSizesFollowCodeAndOrientation) {
  qocPrintLayout layout;
  layout.setPaper(3, 0);
  EXPECT_EQ(layout.paperWidth.toInt(), 354);
  EXPECT_EQ(layout.paperHeight.toInt(), 250);
  layout.setPaper(7, 1);
  EXPECT_EQ(layout.paper, 7);
  EXPECT_EQ(layout.paperWidth.toInt(), 210);
  EXPECT_EQ(layout.paperHeight.toInt(), 297);
}

TEST(qocPrintLayout, UserResolutionPresetKeepsTheUsersValues) {
  qocPrintLayout layout;
  layout.bitmapDpi = 777;
  layout.setResolutionPreset(0);
  EXPECT_EQ(layout.bitmapDpi, 777);
  layout.setResolutionPreset(1);
  EXPECT_EQ(layout.bitmapDpi, 120);
  EXPECT_EQ(layout.oversampling, 4);
}

TEST(qocPrintLayout, AssignCopiesSettingsAndTitleBlock) {
  qocPrintLayout source;
  source.staffHeight = 7;
  source.titleMode = 4;
  source.text2 = "page";
  source.titleBlock.setDefaults();
  source.fonts[qocPrintLayout::fontText2].points = 33;
  source.setPaper(0, 0);
  qocPrintLayout copy;
  ASSERT_TRUE(copy.assign(source));
  EXPECT_EQ(copy.staffHeight.toInt(), 7);
  EXPECT_EQ(copy.titleMode, 4);
  EXPECT_STREQ(copy.text2.text(), "page");
  EXPECT_EQ(copy.fonts[qocPrintLayout::fontText2].points, 33);
  EXPECT_EQ(copy.paperWidth.toInt(), 420);
  ASSERT_EQ(copy.titleBlock.rightRow.count(), 2);
  EXPECT_STREQ(copy.titleBlock.rightRow.textAt(1)->text.text(), "編曲：");
}

}  // namespace
