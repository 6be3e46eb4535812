/*
 * Paints known colours into pictures, lets the meters, the level label and the state picture draw
 * them into real bitmaps, and reads single pixels back to find where the lit, unlit and over parts
 * lie. Many samples sit on both sides of an edge, so a shift by one pixel shows. litLength is also
 * tried alone, on a logarithmic scale for the meters and a linear one for the label.
 */
#include "qowSkinStereoMeter.h"

#include <gtest/gtest.h>

#include "qowSkinImageLabel.h"
#include "qowSkinTestUtil.h"

using namespace skinctl;

namespace {

const COLORREF kLit = RGB(255, 0, 0);
const COLORREF kUnlit = RGB(0, 0, 255);
const COLORREF kOver = RGB(0, 255, 0);
const COLORREF kBack = RGB(1, 2, 3);

TEST(qowSkinMeter, LitLengthInThreePixelSteps) {
  const struct {
    int length;
    double level;
    int lit;
  } cases[] = {{100, 1.0, 99}, {100, 0.1, 87}, {100, 2.0, 100}, {100, 0, 0},
               {100, -1, 0},   {100, 1e-10, 0}, {100, 1e-9, 6}, {30, 1.0, 30},
               {0, 1.0, 0}};
  qowSkinStereoMeter stereo;
  qowSkinVerticalMeter vertical;
  // The numbers fit length x (96 + 10 log10(level)) / 96, cut down to a multiple of 3 and held
  // between 0 and length: level 0.1 gives 100 x 86 / 96 = 89, so 87. At level 2 the cap gives 100,
  // which is no multiple of 3.
  for (const auto& c : cases) {
    EXPECT_EQ(stereo.litLength(c.length, c.level), c.lit) << c.length << " " << c.level;
    EXPECT_EQ(vertical.litLength(c.length, c.level), c.lit) << c.length << " " << c.level;
  }
}

// A meter picture in three equal rows (or columns): lit, unlit, over.
void paintBands(qoBitmap* p, bool columns) {
  int n = (columns ? p->width() : p->height()) / 3;
  COLORREF colours[] = {kLit, kUnlit, kOver};
  for (int i = 0; i < 3; ++i) {
    if (columns) {
      p->fillBox(i * n, 0, n, p->height(), colours[i], 0);
    } else {
      p->fillBox(0, i * n, p->width(), n, colours[i], 0);
    }
  }
}

TEST(qowSkinStereoMeter, DrawsLitUnlitAndOverRowsIntoABitmap) {
  SkinFixture fx;
  SkinStyle style;
  paintBands(fx.put(style, 38, 30, 12), false);  // d = 4
  qowSkinStereoMeter m;
  EXPECT_EQ(m.kind, 50);
  m.setOwner(&style);
  m.setBounds(0, 0, 40, 10);
  m.levelA = 1.0;   // 30 lit
  m.levelB = 0.01;  // trunc(30 x 76 / 96) = 23 -> 21
  qoBitmap target(40, 10);
  target.fillBox(0, 0, 40, 10, kBack, 0);
  m.draw(&target, 0, 0);
  // Bars at x 5..34; bar A rows 2..4, bar B rows 5..8.
  EXPECT_EQ(target.getPixel(5, 2), kLit);
  EXPECT_EQ(target.getPixel(34, 4), kLit);
  EXPECT_EQ(target.getPixel(4, 2), kBack);
  EXPECT_EQ(target.getPixel(5, 1), kBack);
  EXPECT_EQ(target.getPixel(25, 5), kLit);
  EXPECT_EQ(target.getPixel(26, 5), kUnlit);
  EXPECT_EQ(target.getPixel(34, 8), kUnlit);
  EXPECT_EQ(target.getPixel(10, 9), kBack);
  m.overA = true;
  m.reset();
  EXPECT_FALSE(m.overA);
  m.overB = true;
  // The target isn't cleared first, so the new state must cover the old. Reset also took the level
  // from bar A, and the over mark fills bar B from end to end.
  m.draw(&target, 0, 0);
  EXPECT_EQ(target.getPixel(5, 2), kUnlit);
  EXPECT_EQ(target.getPixel(5, 6), kOver);
  EXPECT_EQ(target.getPixel(34, 8), kOver);
}

TEST(qowSkinVerticalMeter, LitColumnRisesFromTheBottom) {
  SkinFixture fx;
  SkinStyle style;
  paintBands(fx.put(style, 39, 12, 30), true);  // c = 4
  qowSkinVerticalMeter m;
  EXPECT_EQ(m.kind, 51);
  m.setOwner(&style);
  m.setBounds(0, 0, 10, 30);
  m.level = 0.01;  // 21 of 30 lit
  qoBitmap target(10, 30);
  target.fillBox(0, 0, 10, 30, kBack, 0);
  // The bar fills from the bottom, so 21 lit rows of 30 are 9 to 29; the column, 4 wide, sits at x
  // (10 - 4) / 2 = 3 to 6.
  m.draw(&target, 0, 0);
  EXPECT_EQ(target.getPixel(3, 29), kLit);
  EXPECT_EQ(target.getPixel(6, 9), kLit);
  EXPECT_EQ(target.getPixel(6, 8), kUnlit);
  EXPECT_EQ(target.getPixel(3, 0), kUnlit);
  EXPECT_EQ(target.getPixel(2, 15), kBack);
  EXPECT_EQ(target.getPixel(7, 15), kBack);
  m.over = true;
  m.draw(&target, 0, 0);
  EXPECT_EQ(target.getPixel(3, 29), kOver);
  EXPECT_EQ(target.getPixel(3, 0), kOver);
}

TEST(qowSkinLevelLabel, LitLengthAndStripRows) {
  const struct {
    int width;
    double fraction;
    int lit;
  } cases[] = {{90, 0.5, 45}, {90, 0.51, 45}, {90, 1.0, 90}, {90, 1.5, 90},
               {90, -0.2, 0}, {100, 1.0, 99}, {100, 0.02, 0}};
  // The fraction is linear here, with the same steps of 3: 90 x 0.51 = 45.9 becomes 45, and 100 x
  // 0.02 = 2 becomes 0.
  for (const auto& c : cases) {
    EXPECT_EQ(qowSkinLevelLabel::litLength(c.width, c.fraction), c.lit) << c.fraction;
  }
  SkinFixture fx;
  // SkinStyle can't serve here: its text step casts the target to a DrawLog, which a bitmap isn't.
  qoColorSet style;  // its real text step draws into the bitmap
  // Rows: unlit, lit, over.
  qoBitmap* strip = fx.put(style, 9, 30, 12);
  strip->fillBox(0, 0, 30, 4, kUnlit, 0);
  strip->fillBox(0, 4, 30, 4, kLit, 0);
  strip->fillBox(0, 8, 30, 4, kOver, 0);
  qowSkinLevelLabel label;
  EXPECT_EQ(label.kind, 47);
  label.setOwner(&style);
  label.setBounds(0, 0, 50, 4);
  qoBitmap target(50, 4);
  label.drawAtOrigin(&target, 0, 0, "x", 0.5, false, false);
  // The strip of 30 ends at the right edge, x 20 to 49, and half of it is 15 lit pixels, 20 to 34.
  EXPECT_EQ(target.getPixel(20, 1), kLit);
  EXPECT_EQ(target.getPixel(34, 1), kLit);
  EXPECT_EQ(target.getPixel(35, 1), kUnlit);
  // Disabled beats both the level and the over mark.
  label.setDisabled(true);
  label.drawAtOrigin(&target, 0, 0, "x", 0.5, false, false);
  EXPECT_EQ(target.getPixel(20, 1), kUnlit);
  label.drawAtOrigin(&target, 0, 0, "x", 0.5, true, false);
  EXPECT_EQ(target.getPixel(20, 1), kUnlit);
  label.setDisabled(false);
  label.drawAtOrigin(&target, 0, 0, "x", 0.5, true, false);
  EXPECT_EQ(target.getPixel(20, 1), kOver);
}

TEST(qowSkinStatePicture, UpperHalfWhenSet) {
  qoBitmap picture(10, 8);
  picture.fillBox(0, 0, 10, 4, kLit, 0);
  picture.fillBox(0, 4, 10, 4, kUnlit, 0);
  picture.setPixel(0, 0, RGB(9, 9, 9));  // the key colour
  qowSkinStatePicture s;
  EXPECT_EQ(s.kind, 45);
  // The test keeps ownership of the bitmap, which is declared before the control and so outlives
  // it.
  s.picture = &picture;
  s.setBounds(0, 0, 20, 10);
  qoBitmap target(20, 10);
  target.fillBox(0, 0, 20, 10, kBack, 0);
  s.draw(&target, 0, 0);
  EXPECT_EQ(target.getPixel(10, 5), kUnlit);
  s.setValue(1);
  EXPECT_EQ(s.value(), 1);
  s.draw(&target, 0, 0);
  EXPECT_EQ(target.getPixel(10, 5), kLit);
  s.reset();
  EXPECT_EQ(s.value(), 0);
}

}  // namespace
