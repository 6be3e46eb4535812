#include "suGuiwKeyGrid.h"

#include <gtest/gtest.h>

#include "../controls/suControlTestUtil.h"
#include "qoColorSet.h"

namespace {

using namespace sucontrols;

const Rgb kClear{1, 2, 3};
const Rgb kBackground{30, 40, 50};
const Rgb kText{200, 200, 200};
const Rgb kHighlight{50, 120, 230};
const Rgb kHighlightText{240, 240, 240};
const Rgb kSelection{250, 250, 0};

Rgb plus(const Rgb& c, int r, int g, int b) {
  auto clamp = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
  return Rgb{clamp(c.r + r), clamp(c.g + g), clamp(c.b + b)};
}

// A 700 x 200 grid at the surface's origin (cells 56 x 16, drawn 55 x 15)
// in a colour set whose roles all differ.
class KeyGridPixels : public ::testing::Test {
protected:
  void SetUp() override {
    style.setFieldColour(qoColorSet::kSoundBackground, colourOf(kBackground));
    style.setFieldColour(qoColorSet::kSoundLabelText, colourOf(kText));
    style.setFieldColour(qoColorSet::kSoundHighlight, colourOf(kHighlight));
    style.setFieldColour(qoColorSet::kSoundThumb, colourOf(kHighlightText));
    style.setFieldColour(qoColorSet::kSoundChosenFrame, colourOf(kSelection));
    grid.setOwner(&style);
    grid.setRect(qoRect(0, 0, 700, 200));
  }
  void paint() {
    clearSurface(surface, 700, 200, kClear);
    ASSERT_TRUE(grid.draw(&surface, 0, 0));
  }
  // A pixel of the key's drawn cell, (dx, dy) from its top left.
  Rgb at(int key, int dx, int dy) {
    int x = 0, y = 0;
    EXPECT_TRUE(grid.cellOrigin(key, x, y));
    return pixelAt(surface, x + dx, y + dy);
  }
  // Whether every pixel of the cell has one colour (no number drawn).
  bool plain(int key) {
    const Rgb first = at(key, 0, 0);
    for (int dy = 0; dy < 15; ++dy)
      for (int dx = 0; dx < 55; ++dx)
        if (!(at(key, dx, dy) == first)) return false;
    return true;
  }
  qoColorSet style;
  suGuiwKeyGrid grid;
  qoBitmap surface;
};

TEST_F(KeyGridPixels, CellsAre56By16DrawnOnePixelSmaller) {
  EXPECT_EQ(grid.cellWidth(), 56);
  EXPECT_EQ(grid.cellHeight(), 16);
  int x = 0, y = 0;
  ASSERT_TRUE(grid.cellOrigin(13, x, y));
  EXPECT_EQ(x, 20 + 56);
  EXPECT_EQ(y, 20 + 16);
  paint();
  EXPECT_EQ(at(13, 54, 14), plus(kBackground, 20, 20, 20));
  // The gap column and row keep what lay under the grid.
  EXPECT_EQ(at(13, 55, 5), kClear);
  EXPECT_EQ(at(13, 5, 15), kClear);
}

TEST_F(KeyGridPixels, TheSelectedRowIsShadedPlus40AndTheRestPlus20) {
  paint();
  for (int key : {0, 30, 127}) EXPECT_EQ(at(key, 1, 13), plus(kBackground, 20, 20, 20)) << key;
  grid.select(30);  // row 2: keys 24..35
  paint();
  for (int key : {24, 29, 35}) EXPECT_EQ(at(key, 1, 13), plus(kBackground, 40, 40, 40)) << key;
  for (int key : {23, 36, 0, 127}) EXPECT_EQ(at(key, 1, 13), plus(kBackground, 20, 20, 20)) << key;
}

TEST_F(KeyGridPixels, SoundCellsAreFilledAndTheirUpperHalfBrightened) {
  grid.setCell(40, 40, suGuiwKeyGrid::kSound);
  grid.setCell(41, 40, suGuiwKeyGrid::kMutedSound);
  paint();
  // Upper half: (x + 1, y + 1) to width - 2, height / 2 - 1 = 6 rows.
  const Rgb muted{0x46, 0x46, 0x46};
  struct Case {
    int key;
    Rgb fill;
  };
  for (const Case& c : {Case{40, kHighlight}, Case{41, muted}}) {
    EXPECT_EQ(at(c.key, 1, 1), plus(c.fill, 30, 30, 30)) << c.key;
    EXPECT_EQ(at(c.key, 53, 6), plus(c.fill, 30, 30, 30)) << c.key;
    EXPECT_EQ(at(c.key, 0, 0), c.fill) << c.key;
    EXPECT_EQ(at(c.key, 54, 3), c.fill) << c.key;
    EXPECT_EQ(at(c.key, 1, 7), c.fill) << c.key;
    EXPECT_EQ(at(c.key, 1, 14), c.fill) << c.key;
  }
}

TEST_F(KeyGridPixels, OnlyInRangeKeysOfTheSelectedSoundGetTheAdditiveTint) {
  grid.setRange(48, 127);
  grid.setCell(60, 60, suGuiwKeyGrid::kSound);
  grid.setCell(61, 60, suGuiwKeyGrid::kMapped);
  grid.setCell(47, 60, suGuiwKeyGrid::kMapped);  // outside the range
  grid.setCell(62, 50, suGuiwKeyGrid::kMapped);  // another sound
  // Nothing selected: no tint anywhere.
  paint();
  const Rgb shade = plus(kBackground, 20, 20, 20);
  EXPECT_EQ(at(61, 1, 13), shade);
  grid.select(60);
  paint();
  const Rgb row = plus(kBackground, 40, 40, 40);  // keys 60..71 share the selected row
  EXPECT_EQ(at(61, 1, 13), plus(row, 0x28, 0x32, 0x3C));
  EXPECT_EQ(at(62, 1, 13), row);
  EXPECT_EQ(at(47, 1, 13), shade);
  EXPECT_TRUE(plain(47));  // and, out of range, no number either
  // The sound's own cell is tinted over its highlight.
  EXPECT_EQ(at(60, 2, 12), plus(kHighlight, 0x28, 0x32, 0x3C));
}

// A cleared cell's number 0 names no sound: with key 0 selected only the
// cells given number 0 are played by it.
TEST_F(KeyGridPixels, SelectingKey0TintsOnlyTheCellsItsSoundPlays) {
  grid.setCell(0, 0, suGuiwKeyGrid::kSound);
  grid.setCell(1, 0, suGuiwKeyGrid::kMapped);
  grid.setCellState(30, suGuiwKeyGrid::kMutedSound);  // played by nothing
  grid.select(0);
  paint();
  const Rgb row = plus(kBackground, 40, 40, 40);
  const Rgb shade = plus(kBackground, 20, 20, 20);
  EXPECT_EQ(at(1, 1, 13), plus(row, 0x28, 0x32, 0x3C));
  EXPECT_EQ(at(2, 1, 13), row);
  EXPECT_EQ(at(50, 1, 13), shade);
  EXPECT_EQ(at(30, 1, 13), (Rgb{0x46, 0x46, 0x46}));
  // Cleared again, nothing is played by key 0.
  grid.clearCells();
  grid.setCellNumber(40, 0);
  paint();
  EXPECT_EQ(at(1, 1, 13), row);
  EXPECT_EQ(at(40, 1, 13), plus(shade, 0x28, 0x32, 0x3C));
}

TEST_F(KeyGridPixels, SelectionAndSoundingKeysAreFramed) {
  grid.select(5);
  grid.setSoundingKey(100);
  paint();
  for (auto p : {std::make_pair(0, 0), std::make_pair(54, 7), std::make_pair(20, 14)}) {
    EXPECT_EQ(at(5, p.first, p.second), kSelection);
    EXPECT_EQ(at(100, p.first, p.second), (Rgb{255, 80, 0}));
  }
  EXPECT_EQ(at(5, 1, 13), plus(kBackground, 40, 40, 40));
  grid.clearSoundingKey();
  paint();
  EXPECT_EQ(at(100, 0, 0), plus(kBackground, 20, 20, 20));
}

TEST_F(KeyGridPixels, MappedCellsShowTheirNumberOnlyWithinTheRange) {
  grid.setRange(10, 20);
  grid.setCell(15, 3, suGuiwKeyGrid::kMapped);
  grid.setCell(25, 3, suGuiwKeyGrid::kMapped);
  grid.setCell(26, 26, suGuiwKeyGrid::kSound);
  grid.setCell(27, 27, suGuiwKeyGrid::kMutedSound);
  paint();
  EXPECT_FALSE(plain(15));
  EXPECT_TRUE(plain(25));
  // Sound cells outside the range are still drawn.
  EXPECT_EQ(at(26, 1, 13), kHighlight);
  EXPECT_EQ(at(27, 1, 13), (Rgb{0x46, 0x46, 0x46}));
}

// The marker of a flagged sound: the set's check mark, 8 pixels inside the
// cell's right edge, centred, as a silhouette in the highlight-text colour.
TEST_F(KeyGridPixels, AFlaggedSoundShowsTheMarkInsideItsRightEdge) {
  qoBitmap mark;
  solidImage(mark, 6, 5, Rgb{9, 9, 9});
  style.resources[13] = &mark;
  grid.setCell(40, 40, suGuiwKeyGrid::kSound);
  grid.setCell(41, 40, suGuiwKeyGrid::kSound);
  grid.setCellFlag(41, true);
  paint();
  style.resources[13] = nullptr;
  // Mark at x + 55 - 6 - 8 = x + 41, y + (15 - 5) / 2 = y + 5 (lower half).
  EXPECT_EQ(at(41, 41, 7), kHighlightText);
  EXPECT_EQ(at(41, 46, 9), kHighlightText);
  EXPECT_EQ(at(41, 47, 9), kHighlight);
  EXPECT_EQ(at(41, 40, 9), kHighlight);
  EXPECT_EQ(at(41, 46, 8), kHighlightText);
  EXPECT_EQ(at(40, 46, 8), kHighlight);  // no flag, no mark
}

// Octave numbers 0..9 stand left of rows 1..10, none left of row 0; the
// note names stand above the columns.
TEST_F(KeyGridPixels, LabelsLeaveRow0WithoutNumber) {
  paint();
  auto inked = [&](int x0, int y0, int w, int h) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x)
        if (!(pixelAt(surface, x, y) == kClear)) return true;
    return false;
  };
  EXPECT_FALSE(inked(0, 20, 20, 16));  // row 0
  for (int row = 1; row <= 10; ++row) EXPECT_TRUE(inked(0, 20 + 16 * row, 20, 16)) << row;
  for (int column = 0; column < 12; ++column) EXPECT_TRUE(inked(20 + 56 * column, 0, 56, 20)) << column;
  EXPECT_FALSE(inked(0, 0, 20, 20));  // the corner
}

TEST(suGuiwKeyGrid, PressAnswersByWhereItLands) {
  qoColorSet style;
  struct Case {
    int x, y;
    bool doubleClick;
    int answer, selected;
  };
  const Case cases[] = {
      {20 + 3, 20 + 3, false, 8, 0},                   // key 0
      {20 + 56 * 11 + 1, 20 + 16 * 9 + 15, true, 1, 119},  // key 119, last pixel row
      {20 + 56 * 9 + 5, 20 + 16 * 10 + 5, false, 8, -1},  // past key 127
      {10, 30, false, 0, -1},                           // left margin
      {40, 10, false, 0, -1},                           // header
      {20 + 56 * 12 + 2, 30, false, 0, -1},             // right of the last column
      {30, 20 + 16 * 11 + 1, false, 0, -1},             // below the last row
  };
  for (const Case& c : cases) {
    suGuiwKeyGrid grid;
    grid.setOwner(&style);
    grid.setRect(qoRect(0, 0, 700, 200));
    grid.select(64);
    qoCtrlEvent event;
    event.kind = qoCtrlEvent::kPress;
    event.x = c.x;
    event.y = c.y;
    event.doubleClick = c.doubleClick;
    EXPECT_EQ(grid.onMouseDown(&event), c.answer) << c.x << "," << c.y;
    EXPECT_EQ(grid.selectedKey(), c.answer ? c.selected : 64) << c.x << "," << c.y;
  }
}

TEST(suGuiwKeyGrid, AnUnplacedOrTooSmallGridAnswersNoPress) {
  qoCtrlEvent event;
  event.kind = qoCtrlEvent::kPress;
  event.x = 25;
  event.y = 25;
  suGuiwKeyGrid unplaced;
  EXPECT_EQ(unplaced.onMouseDown(&event), 0);
  suGuiwKeyGrid small;
  small.setRect(qoRect(0, 0, 30, 15));  // shorter than its top margin
  EXPECT_EQ(small.cellHeight(), 0);
  EXPECT_EQ(small.onMouseDown(&event), 0);
  EXPECT_EQ(small.selectedKey(), -1);
  // A placed grid in another spot measures from its own corner.
  suGuiwKeyGrid moved;
  moved.setRect(qoRect(100, 50, 700, 200));
  event.x = 100 + 20 + 56 + 1;
  event.y = 50 + 20 + 1;
  EXPECT_EQ(moved.onMouseDown(&event), 8);
  EXPECT_EQ(moved.selectedKey(), 1);
}

TEST(suGuiwKeyGrid, KeysOutside0To127AreRefused) {
  suGuiwKeyGrid grid;
  ASSERT_TRUE(grid.select(12));
  EXPECT_FALSE(grid.select(128));
  EXPECT_EQ(grid.selectedKey(), -1);
  ASSERT_TRUE(grid.select(12));
  EXPECT_FALSE(grid.select(-1));
  EXPECT_EQ(grid.selectedKey(), -1);
  EXPECT_FALSE(grid.setSoundingKey(128));
  EXPECT_EQ(grid.soundingKey(), -1);
  EXPECT_STREQ(grid.cellText(200).text(), "");
  EXPECT_EQ(grid.cellState(-1), 0);
  EXPECT_FALSE(grid.cellFlag(128));
  EXPECT_FALSE(grid.setCell(128, 1, 1));
  EXPECT_FALSE(grid.setCellState(-1, 1));
  EXPECT_FALSE(grid.setCellNumber(-1, 1));
  EXPECT_FALSE(grid.setCellFlag(128, true));
  ASSERT_TRUE(grid.setCell(127, 7, suGuiwKeyGrid::kMapped));
  EXPECT_STREQ(grid.cellText(127).text(), "007");
  EXPECT_EQ(grid.cellState(127), suGuiwKeyGrid::kMapped);
  ASSERT_TRUE(grid.clearCells());
  EXPECT_EQ(grid.cellState(127), 0);
  EXPECT_STREQ(grid.cellText(127).text(), "000");
}

}  // namespace
