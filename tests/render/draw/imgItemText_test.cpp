/*
 * Checks how text items depend on the font item added before them, both when they are measured and
 * when they are drawn. Adding a font sets the image's current font, adding a text measures it in
 * that font and stores its centre, and drawing goes through the items in order. Clearing or
 * drawing the image drops the current font, so a text added afterwards measures 0 wide.
 */
#include "imgItemText.h"

#include <gtest/gtest.h>

#include "imgData.h"
#include "imgItemFont.h"
#include "qoBitmap.h"
#include "qoFontDesc.h"
#include "qoStr.h"

namespace {

// Built at the first call and shared by the tests, so measured sizes can be compared between
// images.
const qoFontSpec& textItemGothic() {
  static const qoFontSpec gothic("ＭＳ ゴシック", 14);
  return gothic;
}

// Pixels that are not white inside the rectangle.
int textItemInk(qoBitmap& bitmap, int left, int top, int right, int bottom) {
  int ink = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (bitmap.getPixel(x, y) != 0xFFFFFF) ++ink;
  return ink;
}

TEST(imgItemText, MeasuredInTheCurrentFontAndAligned) {
  imgData measure;
  measure.addFont(textItemGothic(), 1.0);
  qoSize size = measure.measureText("12");
  ASSERT_GT(size.width, 0);
  ASSERT_GT(size.height, 0);
  // Integer halves: for an odd width the larger part lies right of the centre, which is why the
  // box check below adds size.width - w.
  int w = size.width / 2;
  int h = size.height / 2;
  const struct {
    int horizontal, vertical, x, y;
  } cases[] = {{1, 4, 100 + w, 50}, {2, 6, 100 - w, 50 - h}, {4, 5, 100, 50 + h},
               {12, 11, 100, 50}};  // other codes keep the centre
  for (const auto& c : cases) {
    imgData d;
    d.addFont(textItemGothic(), 1.0);
    EXPECT_EQ(d.size.width, 0);  // a font has no ink
    imgItemText* text = d.addText(100, 50, "12", c.horizontal, c.vertical);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->width, size.width);
    EXPECT_EQ(text->height, size.height);
    EXPECT_EQ(text->x, c.x) << c.horizontal;
    EXPECT_EQ(text->y, c.y) << c.vertical;
    EXPECT_EQ(d.boxMax.x, c.x + (size.width - w));
    EXPECT_EQ(d.boxMax.y, c.y + h);
    EXPECT_EQ(d.boxMin.x, 0);  // the box keeps the origin
  }
}

TEST(imgItemText, FontScaleAndMissingFont) {
  imgData one;
  one.addFont(textItemGothic(), 1.0);
  imgData two;
  imgItemFont* doubled = two.addFont(textItemGothic(), 2.0);
  ASSERT_NE(doubled, nullptr);
  EXPECT_EQ(doubled->font.points, 28);
  // Glyph heights are rounded, so doubling the points need not double the height exactly; more
  // than one and a half times is enough.
  EXPECT_GT(two.measureText("A").height, one.measureText("A").height * 3 / 2);

  imgData none;
  imgItemText* text = none.addText(10, 20, "A", 1, 5);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->width, 0);
  EXPECT_EQ(text->x, 10);
  EXPECT_EQ(text->y, 20);
  one.clear();  // forgets the font with its item
  EXPECT_EQ(one.measureText("A").width, 0);
}

TEST(imgItemText, DrawnOnlyAfterAFontItem) {
  qoBitmap bitmap(200, 60);
  bitmap.clear(0xFFFFFF);
  imgData d;
  d.addText(20, 2, "before", 1, 5);  // no font yet: measured 0 x 0, not drawn
  d.addFont(textItemGothic(), 1.0);
  imgItemText* text = d.addText(20, 30, "88", 1, 4);
  ASSERT_NE(text, nullptr);
  d.drawAligned(&bitmap, 0, 0, nullptr, 0, 12, 12);
  EXPECT_GT(textItemInk(bitmap, 20, 30 - text->height / 2, 20 + text->width, 30 + text->height),
            0);
  // This strip holds the place of the first text at y 2, so ink here would mean it was drawn
  // without a font.
  EXPECT_EQ(textItemInk(bitmap, 0, 0, 200, 30 - text->height / 2), 0);
  // Drawing forgets the current font: a later text is not measured in it.
  EXPECT_EQ(d.currentFont, nullptr);
  EXPECT_EQ(d.addText(0, 0, "after", 1, 4)->width, 0);
}

TEST(imgItemText, DrawnInTheDrawingsColour) {
  qoBitmap bitmap(120, 40);
  bitmap.clear(0xFFFFFF);
  imgData d;
  d.addFont(textItemGothic(), 1.0);
  imgItemText* text = d.addText(4, 4, "88", 1, 5);
  ASSERT_NE(text, nullptr);
  // A COLORREF keeps red in its low byte, so 0x0000FF is pure red.
  d.drawAligned(&bitmap, 0, 0, nullptr, 0x0000FF, 12, 12);
  int red = 0, black = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 120; ++x) {
      COLORREF pixel = bitmap.getPixel(x, y);
      if (pixel == 0x0000FF) ++red;
      if (pixel == 0) ++black;
    }
  }
  EXPECT_GT(red, 0);
  // Smoothing red on white gives no black, so a black pixel would come from another text colour.
  EXPECT_EQ(black, 0);
}

}  // namespace
