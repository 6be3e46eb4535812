/*
 * Sets one fixed group of layout metrics and derives row positions from them; the constructor
 * allocates the font metrics before reset, which measures through them.
 */
#include "qoPanelLayout.h"

#include "qoFontMetrics.h"

qoPanelLayout::qoPanelLayout() : metrics(new qoFontMetrics()) { reset(); }

qoPanelLayout::~qoPanelLayout() { delete metrics; }

bool qoPanelLayout::reset() {
  metrics->measureFaceAtUnitScale("ＭＳ Ｐゴシック", 10);
  cellGap = 4;
  valueA = 30;
  valueB = 30;
  valueC = 22;
  rowHeight = 20;
  rowGap = cellGap;
  valueD = 36;
  rowPitch = rowHeight + rowGap;
  valueE = 40;
  valueF = 20;
  user = 0;
  return true;
}

// Three default rows take 3 * 24 + 8 - 4 = 76; the last row has no gap below.
int qoPanelLayout::rowsHeight(int n) { return n * rowPitch + 2 * cellGap - rowGap; }

int qoPanelLayout::setUserValue(int value) {
  user = value;
  return user;
}

int qoPanelLayout::userValue() { return user; }

int qoPanelLayout::nextRow(int y) { return y + rowPitch; }
