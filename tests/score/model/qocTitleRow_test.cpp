/*
 * These tests cover a row of texts stacked from top to bottom. setResolution turns millimetres
 * into pixels for the row and its texts, measure fills in the text sizes and the row width,
 * computeHeight sums them up, and draw emits a font item and a text item for each text. Each step
 * leaves its results in public fields, so several tests fill those in by hand to check a single
 * step. Texts are made with new and handed to the row, which the tests then leave to look after
 * them.
 */
#include "qocTitleRow.h"

#include <gtest/gtest.h>

#include "imgData.h"
#include "imgItemFont.h"
#include "imgItemText.h"
#include "qoBitmap.h"
#include "qoFontDesc.h"
#include "qocTitleText.h"

namespace {

// A text of the given measured size, as measure would leave it.
qocTitleText* titleRowSized(const char* text, int width, int height) {
  // No font is needed, because the size is set directly and the rows built from these texts are
  // never measured.
  qocTitleText* element = new qocTitleText(text, nullptr);
  element->size.set(width, height);
  return element;
}

TEST(qocTitleRow, ResetValues) {
  qocTitleRow row;
  EXPECT_EQ(row.count(), 0);
  EXPECT_EQ(row.verticalPlacement, 2);
  EXPECT_EQ(row.alignment, 1);
  EXPECT_EQ(row.topMargin.toDouble(), 0.0);
  EXPECT_EQ(row.gap.toDouble(), 2.0);
  EXPECT_EQ(row.widthPx, 0);
  EXPECT_EQ(row.heightPx, 0);
  row.append(titleRowSized("a", 1, 1));
  row.alignment = 4;
  row.gapPx = 9;
  // Derived pixel values go back to 0 as well, so a row needs setResolution again after a reset.
  EXPECT_TRUE(row.reset());
  EXPECT_EQ(row.count(), 0);
  EXPECT_EQ(row.alignment, 1);
  EXPECT_EQ(row.gapPx, 0);
}

TEST(qocTitleRow, MillimetresBecomePixelsRoundedHalfUp) {
  const struct {
    const char* mm;
    int dpi;
    int px;
  } cases[] = {
      {"2", 96, 8},     // 7.56
      {"0", 96, 0},     //
      {"1", 96, 4},     // 3.78
      {"0.5", 96, 2},   // 1.89
      {"0.4", 96, 2},   // 1.51
      {"0.3", 96, 1},   // 1.13
      {"10", 96, 38},   // 37.80
      {"2", 300, 24},   // 23.62
      {"2", 600, 47},   // 47.24
      {"25.4", 72, 72}  // one inch
  };
  for (const auto& c : cases) {
    qocTitleRow row;
    qocTitleText* text = new qocTitleText();
    text->spaceAbove.parse(c.mm);
    text->spaceBelow.parse(c.mm);
    // The text has to be in the row before setResolution, which converts the spacings of the row's
    // texts along with the row's own.
    ASSERT_TRUE(row.append(text));
    row.topMargin.parse(c.mm);
    row.gap.parse(c.mm);
    EXPECT_TRUE(row.setResolution(c.dpi));
    EXPECT_EQ(row.gapPx, c.px) << c.mm << " mm at " << c.dpi;
    EXPECT_EQ(row.topMarginPx, c.px) << c.mm << " mm at " << c.dpi;
    EXPECT_EQ(text->spaceAbovePx, c.px) << c.mm << " mm at " << c.dpi;
    EXPECT_EQ(text->spaceBelowPx, c.px) << c.mm << " mm at " << c.dpi;
  }
}

TEST(qocTitleRow, HeightAddsSpacingsSizesAndGapsBetweenTexts) {
  qocTitleRow row;
  // The pixel values are set directly; setResolution would overwrite them from the millimetre
  // settings.
  row.topMarginPx = 5;
  row.gapPx = 8;
  EXPECT_TRUE(row.computeHeight());
  EXPECT_EQ(row.heightPx, -3);  // empty: top margin minus one gap
  qocTitleText* first = titleRowSized("a", 10, 20);
  first->spaceAbovePx = 1;
  first->spaceBelowPx = 2;
  row.append(first);
  row.computeHeight();
  EXPECT_EQ(row.heightPx, 5 + 1 + 20 + 2);
  row.append(titleRowSized("b", 10, 30));
  row.computeHeight();
  // The sum starts afresh on each call, giving 66 here and not 66 on top of the earlier 28. The
  // gap counts only between texts, so the second text brings in one gap of 8.
  EXPECT_EQ(row.heightPx, 5 + 1 + 20 + 2 + 8 + 30);
}

TEST(qocTitleRow, ElementXByAlignment) {
  qocTitleRow row;
  row.widthPx = 100;
  qocTitleText* even = titleRowSized("a", 40, 10);
  qocTitleText* odd = titleRowSized("b", 41, 10);
  row.append(even);
  row.append(odd);
  const struct {
    int alignment, even, odd;
  } cases[] = {{1, 10, 10}, {2, 70, 69}, {4, 40, 39}, {0, 40, 39}, {3, 40, 39}};
  for (const auto& c : cases) {
    row.alignment = c.alignment;
    EXPECT_EQ(row.elementX(10, even), c.even) << c.alignment;
    EXPECT_EQ(row.elementX(10, odd), c.odd) << c.alignment;
  }
}

TEST(qocTitleRow, IndexesOutsideTheRowAreRefused) {
  qocTitleRow row;
  qocTitleText* b = new qocTitleText("b", nullptr);
  ASSERT_TRUE(row.append(b));
  qocTitleText* a = new qocTitleText("a", nullptr);
  ASSERT_TRUE(row.insertAt(0, a));
  qocTitleText* c = new qocTitleText("c", nullptr);
  ASSERT_TRUE(row.insertAt(2, c));  // at the count: appended
  EXPECT_EQ(row.textAt(0), a);
  EXPECT_EQ(row.textAt(1), b);
  EXPECT_EQ(row.textAt(2), c);
  EXPECT_EQ(row.indexOf(c), 2);

  // This one lives on the stack, so the row must not take it over. Inserting accepts an index
  // equal to the count, 3 here, whereas textAt and removeAt refuse it.
  qocTitleText outside("x", nullptr);
  EXPECT_FALSE(row.insertAt(-1, &outside));
  EXPECT_FALSE(row.insertAt(4, &outside));
  EXPECT_FALSE(row.append(nullptr));
  EXPECT_EQ(row.indexOf(&outside), -1);
  EXPECT_EQ(row.textAt(3), nullptr);
  EXPECT_EQ(row.textAt(-1), nullptr);
  EXPECT_FALSE(row.removeAt(3));
  EXPECT_FALSE(row.removeAt(-1));
  EXPECT_EQ(row.count(), 3);
  EXPECT_TRUE(row.removeAt(1));
  EXPECT_EQ(row.count(), 2);
  // Removing closes the gap, so the last text moves from index 2 to 1.
  EXPECT_EQ(row.textAt(1), c);
}

TEST(qocTitleRow, CopyIsDeepAndKeepsSettingsAndDerivedValues) {
  qocTitleRow source;
  source.append(titleRowSized("作曲：", 50, 20));
  source.append(titleRowSized("編曲：", 60, 21));
  source.verticalPlacement = 1;
  source.alignment = 2;
  source.topMargin.parse("3");
  source.gap.parse("1.5");
  source.topMarginPx = 11;
  source.gapPx = 6;
  source.widthPx = 60;
  // Computing the height from these values would give 11 + 20 + 6 + 21 = 58, so finding 47 in the
  // target shows that it was copied and not worked out again.
  source.heightPx = 47;
  qocTitleRow target;
  // The target starts with a text of its own, which the copy must replace: the count becomes 2,
  // not 3.
  target.append(titleRowSized("old", 1, 1));
  EXPECT_TRUE(target.copyFrom(source));
  ASSERT_EQ(target.count(), 2);
  EXPECT_NE(target.textAt(0), source.textAt(0));
  EXPECT_EQ(target.textAt(0)->text, "作曲：");
  EXPECT_EQ(target.textAt(1)->size.width, 60);
  EXPECT_EQ(target.verticalPlacement, 1);
  EXPECT_EQ(target.alignment, 2);
  EXPECT_EQ(target.topMargin.mantissa, 300);
  EXPECT_EQ(target.gap.mantissa, 150);
  EXPECT_EQ(target.topMarginPx, 11);
  EXPECT_EQ(target.gapPx, 6);
  EXPECT_EQ(target.widthPx, 60);
  EXPECT_EQ(target.heightPx, 47);
  qocTitleRow* copy = source.clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->count(), 2);
  delete copy;
}

TEST(qocTitleRow, MeasuresEachTextInItsScaledFont) {
  qoBitmap surface(8, 8);
  qocTitleRow row;
  qoFontSpec small20("ＭＳ Ｐゴシック", 20, 0, 0, 1);
  qoFontSpec large40("ＭＳ Ｐゴシック", 40, 0, 0, 1);
  qocTitleText* narrow = new qocTitleText("作曲：", &small20);
  qocTitleText* wide = new qocTitleText("タイトル", &large40);
  row.append(narrow);
  row.append(wide);
  EXPECT_TRUE(row.measure(&surface, 0.5));
  // The expected size comes from the same surface, font and scale, so the test does not depend on
  // fixed pixel sizes or on which font Windows picks for the name.
  surface.setFontScaled(large40, 0.5);
  qoSize expected = surface.textSize("タイトル");
  surface.releaseFont();
  EXPECT_GT(expected.width, 0);
  EXPECT_EQ(wide->size.width, expected.width);
  EXPECT_EQ(wide->size.height, expected.height);
  EXPECT_GT(narrow->size.width, 0);
  EXPECT_LT(narrow->size.height, wide->size.height);
  // Texts are stacked, so the row is as wide as its widest text, not as their sum.
  EXPECT_EQ(row.widthPx, wide->size.width);

  int halfScaleHeight = wide->size.height;
  EXPECT_TRUE(row.measure(&surface, 1.0));
  // Twice the scale should give about twice the height. Font sizes round to whole pixels, so the
  // test asks only for more than one and a half times.
  EXPECT_GT(wide->size.height, halfScaleHeight * 3 / 2);
  EXPECT_FALSE(row.measure(nullptr, 1.0));
}

TEST(qocTitleRow, DrawsFontAndTextItemsDownTheRow) {
  qoBitmap surface(8, 8);
  qocTitleRow row;
  qoFontSpec gothic("ＭＳ Ｐゴシック", 20, 0, 0, 1);
  qocTitleText* top = new qocTitleText("作曲：", &gothic);
  qocTitleText* bottom = new qocTitleText("編曲：山田", &gothic);
  top->spaceAbove.parse("1");
  bottom->spaceBelow.parse("1");
  row.append(top);
  row.append(bottom);
  row.alignment = 2;
  row.topMargin.parse("2");
  // At 96 dpi this gives a top margin of 8, spacings of 4 and, from the default 2 mm, a gap of 8.
  // It must run before computeHeight and draw, which use these pixels.
  row.setResolution(96);
  row.measure(&surface, 1.0);
  row.computeHeight();

  imgData drawing;
  EXPECT_TRUE(row.draw(&drawing, 100, 50, 1.0, 0x0000FF));
  ASSERT_EQ(drawing.items.count(), 4);
  const struct {
    int item;
    qocTitleText* text;
    int top;
  } cases[] = {{1, top, 50 + 8 + 4}, {3, bottom, 50 + 8 + 4 + top->size.height + 8}};
  for (const auto& c : cases) {
    imgItemFont* font = dynamic_cast<imgItemFont*>(drawing.items.get(c.item - 1));
    imgItemText* text = dynamic_cast<imgItemText*>(drawing.items.get(c.item));
    ASSERT_NE(font, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(font->font.points, 20);
    EXPECT_EQ(text->text, c.text->text);
    // Right-aligned to each other in the row's width.
    EXPECT_EQ(text->x - text->leftExtent, 100 + row.widthPx - c.text->size.width);
    EXPECT_EQ(text->y - text->topExtent, c.top);
  }
  EXPECT_FALSE(row.draw(nullptr, 0, 0, 1.0, 0));
}

}  // namespace
