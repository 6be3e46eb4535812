/*
 * Checks the measured layout of one lyric text: its column edges, its offsets from an anchor and
 * the boxes derived from them. fillColumns sets the numbers by hand where only the arithmetic
 * matters, while the copy and overflow tests let qocScorePosition::fillLayout measure a text
 * through LayoutTestFont. A column's page position is anchor - left + edge, and n edges bound n -
 * 1 columns. Lookups that find nothing return false and leave the caller's variables as they were.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include "qoRect.h"
#include "qocBar.h"
#include "qocDrawFontBmp.h"
#include "qocPart.h"
#include "qocPositionLayout.h"
#include "qocScorePosition.h"

namespace {

// A single byte is 5 pixels wide, a double-byte character 10; ascent 9.
class LayoutTestFont : public qocDrawFontBmp {
public:
  // cellBox multiplies the tick by this width, so tick 3 lies 12 pixels right of the base.
  LayoutTestFont() { cellWidth = 4; }
  int textWidth(qoStr text) override {
    int w = 0;
    for (int i = 0; i < text.mbLength(); ++i) w += text.mbCharAt(i).length() == 2 ? 10 : 5;
    return w;
  }
  int textAscent() override { return 9; }
  int textLineHeight() override { return 12; }
};

// Four columns of widths 5, 10, 7 and 10, the anchor 7 pixels into the text.
void fillColumns(qocPositionLayout& layout) {
  const int edges[] = {0, 5, 15, 22, 32};
  for (int i = 0; i < 5; ++i) layout.edges[i] = edges[i];
  layout.edgeCount = 5;
  // Both are distances from the anchor and add up to the last edge: 7 + 25 = 32.
  layout.left = 7;
  layout.right = 25;
}

TEST(qocPositionLayout, TooFewEdgesHaveNoColumns) {
  for (int count : {0, 1}) {
    qocPositionLayout layout;
    fillColumns(layout);
    layout.edgeCount = count;
    for (int index : {-1, 0, 1, 2}) {
      // These columns cannot give -99, so an unchanged value shows that a failed lookup writes
      // neither end. columnCentre falls back to the anchor itself, 100.
      int x0 = -99, x1 = -99;
      EXPECT_FALSE(layout.columnRange(x0, x1, 100, index)) << count << " " << index;
      EXPECT_EQ(x0, -99);
      EXPECT_EQ(x1, -99);
      EXPECT_EQ(layout.columnCentre(100, index), 100) << count << " " << index;
    }
  }
}

TEST(qocPositionLayout, ColumnsLieAroundTheAnchor) {
  qocPositionLayout layout;
  fillColumns(layout);
  struct Case {
    int index;
    bool found;
    int x0, x1, centre;
  };
  // Column 0 runs from 100 - 7 + 0 = 93 to 100 - 7 + 5 = 98. Its centre is 93 + 5 / 2 = 95.
  const Case cases[] = {
      {-1, false, 0, 0, 100},
      {0, true, 93, 98, 95},   // 5 wide: the half truncated
      {1, true, 98, 108, 103},
      {2, true, 108, 115, 111},
      {3, true, 115, 125, 120},  // the last column: edgeCount - 2
      {4, false, 0, 0, 100},     // edgeCount - 1 has none
      {63, false, 0, 0, 100},
  };
  for (const Case& c : cases) {
    int x0 = 0, x1 = 0;
    EXPECT_EQ(layout.columnRange(x0, x1, 100, c.index), c.found) << c.index;
    EXPECT_EQ(x0, c.x0) << c.index;
    EXPECT_EQ(x1, c.x1) << c.index;
    EXPECT_EQ(layout.columnCentre(100, c.index), c.centre) << c.index;
  }
  // Left of the page's origin the half still truncates toward zero.
  EXPECT_EQ(layout.columnCentre(-100, 0), -105);
}

TEST(qocPositionLayout, FullTableKeepsItsLastColumn) {
  qocPositionLayout layout;
  for (int i = 0; i < qocPositionLayout::kEdgeCapacity; ++i) layout.edges[i] = 3 * i;
  layout.edgeCount = qocPositionLayout::kEdgeCapacity;
  int x0 = 0, x1 = 0;
  // With 64 edges, column 62 ends at edges[63], the last entry. Column 63 would need an entry past
  // the table and must be refused.
  EXPECT_TRUE(layout.columnRange(x0, x1, 0, 62));
  EXPECT_EQ(x0, 186);
  EXPECT_EQ(x1, 189);
  EXPECT_FALSE(layout.columnRange(x0, x1, 0, 63));
}

TEST(qocPositionLayout, AssignCopiesAllButTheLetterIndexes) {
  LayoutTestFont font;
  qocScorePosition p;
  p.setText("(あい)");
  p.subText = "ー";
  p.customAlign = 1;
  p.startAlign = 2;
  p.endAlign = 1;
  qocPositionLayout from;
  ASSERT_TRUE(p.fillLayout(from, 3, font));
  from.lineExtent = 31;

  qocPositionLayout to;
  // assign leaves these two as the target had them, so 7 and 8 must survive; reset, further down,
  // does clear firstLetter.
  to.firstLetter = 7;
  to.lastLetter = 8;
  to.edges[10] = 55;  // beyond the source's edges: zeroed like the source's
  EXPECT_TRUE(to.assign(from));
  EXPECT_EQ(std::string(to.text.text()), "(あい)");
  EXPECT_EQ(std::string(to.letterText.text()), "あい");
  EXPECT_EQ(std::string(to.subText.text()), "ー");
  EXPECT_EQ(to.letterKind, from.letterKind);
  const int qocPositionLayout::*extents[] = {
      &qocPositionLayout::left,       &qocPositionLayout::right,
      &qocPositionLayout::textTop,    &qocPositionLayout::textBottom,
      &qocPositionLayout::letterLeft, &qocPositionLayout::letterRight,
      &qocPositionLayout::top,        &qocPositionLayout::bottom,
      &qocPositionLayout::lineExtent, &qocPositionLayout::subTextWidth,
      &qocPositionLayout::startAlignCode, &qocPositionLayout::endAlignCode,
      &qocPositionLayout::edgeCount};
  for (auto field : extents) EXPECT_EQ(to.*field, from.*field);
  for (int i = 0; i < qocPositionLayout::kEdgeCapacity; ++i) EXPECT_EQ(to.edges[i], from.edges[i]);
  EXPECT_EQ(to.firstLetter, 7);
  EXPECT_EQ(to.lastLetter, 8);
  EXPECT_TRUE(to.assign(to));
  EXPECT_EQ(std::string(to.text.text()), "(あい)");

  EXPECT_TRUE(to.reset());
  EXPECT_EQ(std::string(to.text.text()), "");
  EXPECT_EQ(to.left, 0);
  EXPECT_EQ(to.edgeCount, 0);
  EXPECT_EQ(to.edges[1], 0);
  EXPECT_EQ(to.firstLetter, 0);
}

TEST(qocPositionLayout, CellBoxStandsOnTheRowsAnchor) {
  LayoutTestFont font;
  qocPositionLayout layout;
  layout.left = 6;
  layout.right = 14;
  layout.top = 9;
  layout.bottom = 0;
  // baseX, baseY, tick, row -> anchor x, y
  const int cases[][6] = {
      {100, 50, 3, 2, 112, 128},
      {0, 0, 0, 0, 0, 24},
      {-20, 10, 5, 1, 0, 61},
  };
  // x is baseX + tick * 4 and y is baseY + 24 + 27 * row: 50 + 24 + 54 = 128. The box starts left
  // and top before that point and is left + right = 20 wide and top + bottom = 9 high.
  for (const auto& c : cases) {
    qoRect box;
    int x = -1, y = -1;
    EXPECT_TRUE(layout.cellBox(box, x, y, c[0], c[1], c[2], c[3], font));
    EXPECT_EQ(x, c[4]);
    EXPECT_EQ(y, c[5]);
    EXPECT_EQ(box.x, c[4] - 6);
    EXPECT_EQ(box.y, c[5] - 9);
    EXPECT_EQ(box.width, 20);
    EXPECT_EQ(box.height, 9);
  }
}

TEST(qocPositionLayout, ItemBoxIsTheBarsBandOfThePart) {
  qocPositionLayout layout;
  qocBar bar;
  bar.layoutXStart = 40;
  bar.layoutWidth = 120;
  qocPart part;
  part.pageTop = 200;
  part.marginTopA = 204;
  part.totalHeight = 70;
  // The band's top comes from marginTopA, -10 + 204 = 194; pageTop would give 190.
  qoRect box;
  EXPECT_TRUE(layout.itemBox(box, 5, -10, &bar, &part));
  EXPECT_EQ(box.x, 45);
  EXPECT_EQ(box.y, 194);
  EXPECT_EQ(box.width, 120);
  EXPECT_EQ(box.height, 70);
  qoRect untouched(1, 2, 3, 4);
  EXPECT_FALSE(layout.itemBox(untouched, 0, 0, nullptr, &part));
  EXPECT_FALSE(layout.itemBox(untouched, 0, 0, &bar, nullptr));
  EXPECT_EQ(untouched.width, 3);
}

// The layout sits in a buffer with guard bytes after it: measuring a text
// longer than the edges table keeps 63 columns and writes nothing past it.
TEST(qocPositionLayout, LongSyllableMeasuresWithinTheTable) {
  LayoutTestFont font;
  qocScorePosition p;
  p.setText(std::string(70, 'a').c_str());
  const size_t guard = 256;
  alignas(qocPositionLayout) unsigned char memory[sizeof(qocPositionLayout) + guard];
  // The pattern has to be in place before the object is built in the buffer; written later it
  // would destroy the object.
  std::memset(memory, 0xA5, sizeof(memory));
  qocPositionLayout* layout = new (memory) qocPositionLayout();
  EXPECT_TRUE(p.fillLayout(*layout, 0, font));
  // 70 characters would need 71 edges. The table takes 64, so the last one kept is 63 * 5 = 315.
  EXPECT_EQ(layout->edgeCount, 64);
  EXPECT_EQ(layout->edges[63], 315);
  int x0 = 0, x1 = 0;
  EXPECT_TRUE(layout->columnRange(x0, x1, 0, 62));
  EXPECT_FALSE(layout->columnRange(x0, x1, 0, 63));
  // An object made by placement new needs its destructor called by hand. The guard bytes are
  // compared afterwards, so writes made by the destructor would show too.
  layout->~qocPositionLayout();
  for (size_t i = sizeof(qocPositionLayout); i < sizeof(memory); ++i)
    ASSERT_EQ(memory[i], 0xA5) << "written " << i - sizeof(qocPositionLayout) << " past";
}

}  // namespace
