/*
 * These tests check how the base font picks glyph codes and places heads, stems, chevrons and
 * text, using a small subclass whose glyph sizes follow from the code number. Because each size is
 * a formula, an expected width or offset can be worked out by hand and needs no font file. Each
 * test builds its own font. Calls that find no glyph or no room must report it and leave the
 * caller's outputs as they were.
 */
#include <gtest/gtest.h>

#include <vector>

#include "imgData.h"
#include "imgItemGlyph.h"
#include "qoGlyphMetrics.h"
#include "qoStr.h"
#include "qocDrawFontBase.h"
#include "qocHeadColumn.h"
#include "qocStraightLine.h"
#include "qocNoteColumn.h"

namespace {

// Glyph c is c % 20 + 1 pixels wide and 6 high, its box as wide.
class SizedFont : public qocDrawFontBase {
 public:
  SizedFont() { resize(353); }
  bool buildGlyph(qoGlyphMetrics* glyph) override {
    // The remainder keeps widths between 1 and 20, so no glyph is empty, and neighbouring codes
    // differ in width: a wrongly chosen code shows up as a wrong measurement.
    int w = glyph->glyphIndex % 20 + 1;
    glyph->mapWidth = glyph->boxWidth = w;
    glyph->mapHeight = glyph->boxHeight = 6;
    return glyph->computeExtents();
  }
};

// A missing glyph becomes 0, so a 0 in the tables below means that a null pointer is expected.
int codeOf(qoGlyphMetrics* g) { return g ? g->glyphIndex : 0; }

TEST(qocDrawFontBaseSelect, GlyphSelectionByKindAndValue) {
  SizedFont f;
  // Values without a code of their own fall back to that of value 4: rest 12 gives 52, and kind 4
  // with -4 gives 65. An unknown kind has no such fallback and gives null.
  const struct {
    int kind, value, code;
  } notes[] = {{1, 1, 50}, {1, 64, 56}, {1, 12, 52}, {2, 1, 58}, {2, 2, 59}, {2, 8, 60},
               {3, 2, 61}, {3, 0, 62},  {4, 2, 64},  {4, -4, 65}, {5, 1, 66}, {5, 4, 67},
               {6, 4, 0},  {0, 4, 0}};
  for (const auto& c : notes) EXPECT_EQ(codeOf(f.noteGlyph(c.kind, c.value)), c.code) << c.kind << "/" << c.value;
  // The code is a base plus the value's place in 8, 16, 32, 64: 64 pointing 1 is 72 + 3 = 75.
  // Grace flags count from 76 for both directions, but direction 0 has no flag even then.
  const struct {
    int value, direction, grace, code;
  } flags[] = {{16, 1, 1, 77}, {16, 0, 1, 0}, {12, 1, 1, 0}, {8, -1, 0, 68},
               {64, 1, 0, 75}, {4, 1, 0, 0},  {64, -1, 1, 79}};
  for (const auto& c : flags)
    EXPECT_EQ(codeOf(f.flagGlyph(c.value, c.direction, c.grace)), c.code) << c.value << "/" << c.direction;
  EXPECT_EQ(codeOf(f.restGlyph(32)), 55);
  // Unlike noteGlyph with kind 1, which answers 52 for 12, this lookup is strict.
  EXPECT_EQ(f.restGlyph(12), nullptr);
  EXPECT_EQ(codeOf(f.tempoNoteGlyph(1)), 15);
  EXPECT_EQ(codeOf(f.tempoNoteGlyph(16)), 19);
  EXPECT_EQ(f.tempoNoteGlyph(32), nullptr);
  EXPECT_EQ(f.letterBase(1), 122);
  EXPECT_EQ(f.letterBase(0), 94);
  EXPECT_TRUE(f.isRestCode(50) && f.isRestCode(56) && !f.isRestCode(57) && !f.isRestCode(49));
  EXPECT_TRUE(f.isShapeCode(63) && f.isShapeCode(67) && !f.isShapeCode(62) && !f.isShapeCode(68));
  EXPECT_EQ(f.wholeHeadWidth(), 58 % 20 + 1);
  EXPECT_EQ(f.blackHeadWidth(), 60 % 20 + 1);
}

TEST(qocDrawFontBaseSelect, PlacementValuesOfTheScreenStep) {
  SizedFont f;
  const int clefs[] = {0, 2, -2, 0, 0, 2, 2, -2, -2, 0};
  for (int type = 0; type <= 9; ++type) EXPECT_EQ(f.clefStepOffset(type), clefs[type]) << type;
  const int kinds[] = {4, 10, 10, 18, 18, 14, 14, 4};
  for (int k = 0; k <= 7; ++k) EXPECT_EQ(f.kindOffset(k), kinds[k]) << k;
  int low = 0, high = 0;
  // The steps 3 and 2 become -2 x 3 and 2 x 2; a last argument of 1 draws each end in by one, to
  // -5 and 3.
  EXPECT_EQ(f.doubledStepSpan(low, high, 3, 2, 0), 1);
  EXPECT_EQ(low, -6);
  EXPECT_EQ(high, 4);
  f.doubledStepSpan(low, high, 3, 2, 1);
  EXPECT_EQ(low, -5);
  EXPECT_EQ(high, 3);
  // With beams 5 wide and gaps of 2, n beams take 7n - 2: 32 has three, so 19. The value 10 is
  // counted as ten beams, 70 - 2 = 68.
  const int stacks[][2] = {{4, 0}, {8, 5}, {16, 12}, {32, 19}, {64, 26}, {10, 68}};
  for (const auto& s : stacks) EXPECT_EQ(f.beamStackHeight(s[0]), s[1]) << s[0];
}

TEST(qocDrawFontBaseSelect, HeadColumnsAndStemEnds) {
  SizedFont f;  // head 60 is 1 wide, 58 is 19 wide; gap 3
  qocHeadColumn column;
  int total = -1, stem = -1;
  ASSERT_TRUE(f.headColumnWidths(total, stem, column, 1, 1));
  EXPECT_EQ(total, 3 + 19 + 3);
  EXPECT_EQ(stem, 3 + 9);
  column.twoSided = 1;
  ASSERT_TRUE(f.headColumnWidths(total, stem, column, 1, 1));
  EXPECT_EQ(total, 3 + 38 + 3);
  EXPECT_EQ(stem, 3 + 9 + 19);
  ASSERT_TRUE(f.headColumnWidths(total, stem, column, 1, -1));
  EXPECT_EQ(stem, 3 + 9);
  column.headKind = 7;
  // Both outputs get a value no column here would produce, so a write before the kind is refused
  // would show.
  total = stem = 99;
  EXPECT_FALSE(f.headColumnWidths(total, stem, column, 1, 1));
  EXPECT_EQ(total, 99);
  EXPECT_EQ(stem, 99);

  qocNoteColumn note;  // both heads kind 2, quarter: glyph 60, 6 high
  note.firstStep = -2;
  note.secondStep = 3;
  note.offset = 10;
  int x = 0, y = 0;
  // A stem of direction -1 ends at the first head: step -2 lies 8 above 200, and half of the 6
  // high head adds 3.
  ASSERT_TRUE(f.stemEndPoint(x, y, 100, 200, note, -1));
  EXPECT_EQ(x, 100 + 10);
  EXPECT_EQ(y, 200 - 8 - 3);
  ASSERT_TRUE(f.stemEndPoint(x, y, 100, 200, note, 1));
  EXPECT_EQ(y, 200 + 12 + 3);
}

TEST(qocDrawFontBaseSelect, ChevronOfArmEightStrokeOne) {
  SizedFont f;
  int l = -1, w = -1, h = -1;
  // At 45 degrees an arm of 8 spans 8 x 0.707 = 5.66, cut to 5, and the stroke of 1 gives 0.707,
  // cut to 0.
  EXPECT_TRUE(f.chevronMetrics(l, w, h, 8, 1));
  EXPECT_EQ(l, 0);
  EXPECT_EQ(w, 5);
  EXPECT_EQ(h, 0);
  imgData image;
  EXPECT_TRUE(f.drawChevron(&image, 50, 40, 8, 1));
  EXPECT_EQ(image.items.count(), 1);
  // The tip at (50, 40), the arms back to x 45 at 35 and 45 (the box also
  // holds the drawing's origin).
  EXPECT_EQ(image.boxMax.x, 50);
  EXPECT_EQ(image.boxMax.y, 45);
  qocStraightLine lines[2];
  f.chevronUpperEdge(lines, 0, 50, 40, 8, 1);
  f.chevronLowerEdge(lines, 1, 50, 40, 8, 1);
  EXPECT_EQ(lines[0].start.x, 45);
  EXPECT_EQ(lines[0].start.y, 35);
  EXPECT_EQ(lines[0].end.x, 50);
  EXPECT_EQ(lines[1].start.y, 45);
  EXPECT_EQ(lines[1].end.y, 45);
}

// "ab" is glyphs 94 and 95: 15 + 16 = 31 wide.
TEST(qocDrawFontBaseSelect, TextOnLineSitsTwoStepsAboveTheMiddle) {
  SizedFont f;
  int x = 0, y = 0, w = 0;
  // Rising: starts half the free room after x1.
  ASSERT_TRUE(f.placeTextOnLine(x, y, w, 0, 0, 131, 131, "ab", 94));
  EXPECT_EQ(w, 31);
  EXPECT_EQ(x, 50);
  EXPECT_EQ(y, 50 - 8);
  // Falling: ends half the free room before x2.
  ASSERT_TRUE(f.placeTextOnLine(x, y, w, 0, 131, 131, 0, "ab", 94));
  EXPECT_EQ(x, 81 - 31);
  EXPECT_EQ(y, 50 - 8);
  x = y = w = 7;
  EXPECT_FALSE(f.placeTextOnLine(x, y, w, 0, 0, 30, 0, "ab", 94));
  EXPECT_EQ(x, 7);
  imgData image;
  EXPECT_FALSE(f.drawTextOnLineAt(&image, 0, 0, 30, 0, "ab", 94));
  EXPECT_EQ(image.items.count(), 0);
  EXPECT_TRUE(f.drawTextOnLineAt(&image, 0, 0, 131, 131, "ab", 94));
  EXPECT_EQ(image.items.count(), 2);
}

}  // namespace
