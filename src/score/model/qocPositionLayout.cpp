/*
 * Turns the measured extents of one text into pixel boxes and column positions. The extents are
 * distances from an anchor point: cellBox finds the anchor from tick and row and lays the box
 * around it. The edges count from the left end of the text instead, so columnRange shifts them to
 * the anchor, and columnCentre builds on that.
 */
#include "qocPositionLayout.h"

#include "qoRect.h"
#include "qoTrace.h"
#include "qocBar.h"
#include "qocDrawFontBmp.h"
#include "qocPart.h"

qocPositionLayout::qocPositionLayout() : text(""), letterText(""), subText("") {
  // The class name is spelled out because a virtual call in a constructor cannot reach an override
  // in a derived class anyway.
  qocPositionLayout::reset();
}

qocPositionLayout::~qocPositionLayout() {}

bool qocPositionLayout::reset() {
  text = "";
  letterText = "";
  subText = "";
  left = right = textTop = textBottom = 0;
  letterLeft = letterRight = top = bottom = 0;
  lineExtent = subTextWidth = 0;
  letterKind = 0;
  startAlignCode = endAlignCode = 0;
  firstLetter = lastLetter = 0;
  for (int i = 0; i < kEdgeCapacity; ++i) edges[i] = 0;
  edgeCount = 0;
  return true;
}

bool qocPositionLayout::assign(const qocPositionLayout& other) {
  if (&other == this) return true;
  text = other.text;
  letterText = other.letterText;
  subText = other.subText;
  letterKind = other.letterKind;
  left = other.left;
  right = other.right;
  textTop = other.textTop;
  textBottom = other.textBottom;
  letterLeft = other.letterLeft;
  letterRight = other.letterRight;
  top = other.top;
  bottom = other.bottom;
  lineExtent = other.lineExtent;
  subTextWidth = other.subTextWidth;
  startAlignCode = other.startAlignCode;
  endAlignCode = other.endAlignCode;
  for (int i = 0; i < kEdgeCapacity; ++i) edges[i] = other.edges[i];
  edgeCount = other.edgeCount;
  return true;
}

bool qocPositionLayout::cellBox(qoRect& box, int& x, int& y, int baseX, int baseY, int tick,
                                int row, const qocDrawFontBmp& font) const {
  x = baseX + tick * font.cellWidth;
  // Rows are 27 pixels apart and the anchor lies 24 below the top of its row: with baseY 100, row
  // 1 gives 100 + 27 + 24 = 151.
  y = baseY + row * kRowHeight + kAnchorDepth;
  return box.set(x - left, y - top, left + right, top + bottom);
}

bool qocPositionLayout::itemBox(qoRect& box, int x0, int y0, const qocBar* barRecord,
                                const qocPart* part) const {
  if (!barRecord || !part) {
    traceLog("E:%s:%d\n", "qocPositionLayout", 1);
    return false;
  }
  // marginTopA is the band's top on the page (pageTop) plus the offset of
  // the margin over its staff: the two offsets of the part together.
  return box.set(x0 + barRecord->layoutXStart, y0 + part->marginTopA, barRecord->layoutWidth,
                 part->totalHeight);
}

bool qocPositionLayout::columnRange(int& x0, int& x1, int anchorX, int index) const {
  // edgeCount - 1 columns; a layout of 0 or 1 edges has none.
  if (index < 0 || index >= edgeCount - 1) return false;
  // The text starts left pixels before the anchor. With anchorX 100, left 30 and edges 0 and 12,
  // column 0 runs from 70 to 82.
  x0 = anchorX + edges[index] - left;
  x1 = anchorX + edges[index + 1] - left;
  return true;
}

int qocPositionLayout::columnCentre(int x, int index) const {
  int a = 0, b = 0;
  if (!columnRange(a, b, x, index)) return x;
  // Half the width is added to the left edge, so 70 to 82 gives 76; an odd width rounds toward the
  // left edge.
  return a + (b - a) / 2;
}
