// The chord chip palette: layout, hits, selection per group and drawing.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "qoBitmap.h"
#include "qoGlyphMetrics.h"
#include "qocChordChip.h"
#include "qocChordChipList.h"
#include "qocDrawFontBase.h"

namespace chipgrid {

// A music font that records the glyphs drawn, each 6 pixels wide.
class GlyphLog : public qocDrawFontBase {
public:
  GlyphLog() { resize(353); }
  bool buildGlyph(qoGlyphMetrics* glyph) override {
    glyph->boxWidth = 6;
    return true;
  }
  bool drawGlyph(qoDraw*, int x, int, qoGlyphMetrics* glyph, int, int, int, int) override {
    drawn.push_back(glyph ? glyph->glyphIndex : -1);
    xs.push_back(x);
    return true;
  }
  bool drawGlyphCentred(qoDraw* d, int x, int y, qoGlyphMetrics* glyph, int colour,
                        int) override {
    return drawGlyph(d, x, y, glyph, colour, 4, 4, 100);
  }
  std::vector<int> drawn;
  std::vector<int> xs;
};

// Labels 40 wide, chips 30 x 20, from (10, 5):
//   row 0: label "A", text chips "x" (group 1, value 1), "y" (group 1, 2)
//   row 1: symbol chip type 1 (group 2, value 7)
class ChipListTest : public ::testing::Test {
protected:
  void SetUp() override {
    label = list.addLabel(0, "A");
    x = list.addTextChip(0, 0, "x", RGB(0, 0, 255), 1, 1);
    y = list.addTextChip(0, 1, "y", RGB(0, 0, 255), 1, 2);
    sym = list.addSymbolChip(1, 0, 1, 0, RGB(255, 0, 0), 2, 7);
    list.layout(10, 5, 40, 30, 20);
  }
  qocChordChipList list;
  qocChordChip* label = nullptr;
  qocChordChip* x = nullptr;
  qocChordChip* y = nullptr;
  qocChordChip* sym = nullptr;
};

TEST(qocChordChip, Defaults) {
  qocChordChip chip;
  EXPECT_EQ(chip.kind, 0);
  EXPECT_EQ(chip.size.width, 100);
  EXPECT_EQ(chip.size.height, 20);
  EXPECT_EQ(chip.colour, 0xFFFFFF);
  EXPECT_EQ(chip.selected, 0);
  EXPECT_EQ(chip.text.length(), 0);
}

TEST_F(ChipListTest, AddedChipsCarryTheirFields) {
  ASSERT_EQ(list.chips.count(), 4);
  EXPECT_EQ(label->kind, 1);
  EXPECT_EQ(label->cell.x, -1);
  EXPECT_EQ(label->text, "A");
  EXPECT_EQ(x->kind, 2);
  EXPECT_EQ(x->group, 1);
  EXPECT_EQ(y->value, 2);
  EXPECT_EQ(sym->kind, 3);
  EXPECT_EQ(sym->symbolType, 1);
  EXPECT_EQ(sym->cell.y, 1);
  EXPECT_TRUE(list.clear());
  EXPECT_EQ(list.chips.count(), 0);
}

TEST_F(ChipListTest, LayoutPlacesLabelsAndChipsInTheGrid) {
  struct {
    qocChordChip* chip;
    int x, y, w, h;
  } rows[] = {{label, 10, 5, 40, 20}, {x, 50, 5, 30, 20}, {y, 80, 5, 30, 20}, {sym, 50, 25, 30, 20}};
  for (auto& r : rows) {
    EXPECT_EQ(r.chip->position.x, r.x);
    EXPECT_EQ(r.chip->position.y, r.y);
    EXPECT_EQ(r.chip->size.width, r.w);
    EXPECT_EQ(r.chip->size.height, r.h);
  }
}

TEST_F(ChipListTest, EdgeHitsMiss) {
  EXPECT_EQ(list.chipAt(50, 5), x);
  EXPECT_EQ(list.chipAt(79, 24), x);
  EXPECT_EQ(list.chipAt(80, 5), y);      // x's right edge is y's first column
  EXPECT_EQ(list.chipAt(110, 5), nullptr);  // y's right edge
  EXPECT_EQ(list.chipAt(80, 45), nullptr);  // below row 1's chip column 1
  EXPECT_EQ(list.chipAt(50, 45), nullptr);  // sym's bottom edge
  EXPECT_EQ(list.chipAt(10, 5), label);     // labels count
  EXPECT_EQ(list.chipAt(9, 5), nullptr);
}

TEST_F(ChipListTest, SelectAtKeepsOneSelectedPerGroup) {
  EXPECT_EQ(list.selectAt(55, 10), x);
  EXPECT_EQ(list.selectAt(85, 10), y);
  EXPECT_EQ(x->selected, 0);
  EXPECT_EQ(y->selected, 1);
  EXPECT_EQ(list.selectedInGroup(1), y);
  EXPECT_EQ(list.selectAt(200, 200), nullptr);
  EXPECT_EQ(y->selected, 1);  // a miss changes nothing
}

// A label is in group 0: selecting it deselects every other chip of group 0.
TEST_F(ChipListTest, SelectingALabelDeselectsItsGroup) {
  qocChordChip* other = list.addTextChip(2, 0, "z", 0, 0, 3);
  other->selected = 1;
  list.layout(10, 5, 40, 30, 20);
  EXPECT_EQ(list.selectAt(12, 7), label);
  EXPECT_EQ(label->selected, 1);
  EXPECT_EQ(other->selected, 0);
  EXPECT_EQ(list.selectedInGroup(0), label);
}

TEST_F(ChipListTest, SelectValueSelectsByValueAndClearsTheGroupOnAMiss) {
  EXPECT_EQ(list.selectValue(1, 2), y);
  EXPECT_EQ(x->selected, 0);
  EXPECT_EQ(y->selected, 1);
  sym->selected = 1;
  EXPECT_EQ(list.selectValue(1, 9), nullptr);
  EXPECT_EQ(x->selected, 0);
  EXPECT_EQ(y->selected, 0);
  EXPECT_EQ(list.selectedInGroup(1), nullptr);
  EXPECT_EQ(sym->selected, 1);  // another group stays
  // Two chips of one value: both selected, the last answered.
  qocChordChip* twin = list.addTextChip(0, 2, "w", 0, 1, 1);
  EXPECT_EQ(list.selectValue(1, 1), twin);
  EXPECT_EQ(x->selected, 1);
}

TEST(qocChordChipList, SymbolGlyphsAndOffsets) {
  qocChordChipList list;
  const int glyphs[] = {353, 262, 254, 266, 265, 301, 302, 267, 269, 268,
                        264, 263, 270, 271, 272, 273, 274, 275, 276, 353};
  for (int t = 0; t <= 19; ++t) EXPECT_EQ(list.symbolGlyph(t, 0), glyphs[t]) << t;
  EXPECT_EQ(list.symbolGlyph(2, 3), 257);
  EXPECT_EQ(list.symbolGlyph(-1, 0), 353);
  const int offsets[] = {0, -1, -1, -1, 1, -1, -1, -1, 0, 0, -1, 0, 1, 1, 1, 1, 1, 1, 1, 0};
  for (int t = 0; t <= 19; ++t) EXPECT_EQ(list.symbolOffset(t), offsets[t]) << t;
}

TEST(qocChordChipList, NumberedSymbolsDrawTheirGlyphs) {
  struct {
    int type, number;
    std::vector<int> glyphs;
  } rows[] = {
      {2, 3, {257}},             // the number is in the glyph
      {3, 7, {266, 298}},        // symbol, then the units digit
      {3, 0, {266}},             // no number
      {0, 12, {292, 293}},       // no symbol: tens and units digits
      {4, 25, {265, 293, 296}},  // symbol, tens, units
      {8, 5, {269}},             // type 8 draws no digits
      {19, 0, {}},               // no glyph at all
  };
  for (auto& r : rows) {
    qocChordChipList list;
    GlyphLog font;
    list.musicFont = &font;
    list.addSymbolChip(0, 0, r.type, r.number, 0, 0, 0);
    list.layout(0, 0, 0, 40, 20);
    qoBitmap surface(60, 30);
    ASSERT_TRUE(list.draw(&surface, false));
    EXPECT_EQ(font.drawn, r.glyphs) << r.type << " " << r.number;
  }
}

// Type 3, number 7: symbol 6 + 2 + digit 6 = 14 wide, centred in 40:
// the symbol at 13, the digit at 21.
TEST(qocChordChipList, NumberedSymbolIsCentredAsOneLine) {
  qocChordChipList list;
  GlyphLog font;
  list.musicFont = &font;
  list.addSymbolChip(0, 0, 3, 7, 0, 0, 0);
  list.layout(0, 0, 0, 40, 20);
  qoBitmap surface(60, 30);
  list.draw(&surface, false);
  EXPECT_EQ(font.xs, (std::vector<int>{13, 21}));
}

// Enabled, a selected chip's inside is its colour lightened by 60; after
// a draw with the disabled flag every framed chip is the same grey frame
// around white, selected or not.
TEST_F(ChipListTest, DisabledDrawsEveryChipTheSameGrey) {
  x->selected = 1;
  qoBitmap surface(120, 50);
  surface.clear(RGB(1, 2, 3));
  list.draw(&surface, false);
  EXPECT_EQ(surface.getPixel(50, 5), RGB(0, 0, 255));      // x's frame
  EXPECT_EQ(surface.getPixel(60, 15), RGB(60, 60, 255));   // x's inside, lightened
  EXPECT_EQ(surface.getPixel(82, 7), RGB(255, 255, 255)); // y's inside: white
  EXPECT_EQ(surface.getPixel(79, 24), RGB(1, 2, 3));       // the frame leaves a pixel

  surface.clear(RGB(1, 2, 3));
  list.draw(&surface, true);
  for (qocChordChip* chip : {x, y, sym}) {
    int cx = chip->position.x;
    int cy = chip->position.y;
    EXPECT_EQ(surface.getPixel(cx, cy), RGB(200, 200, 200));
    EXPECT_EQ(surface.getPixel(cx + 1, cy + 1), RGB(200, 200, 200));
    EXPECT_EQ(surface.getPixel(cx + 3, cy + 3), RGB(255, 255, 255));
  }
}

}  // namespace chipgrid
