/*
 * Computes where controls go in rows of equal height and sets their bounds. The object keeps no
 * running position: the caller passes x and y in and feeds the returned coordinate into the next
 * call, moving down with nextRow.
 */
#include "qoPanelLayout.h"

#include "qoCtrl.h"
#include "qoFontMetrics.h"

// metrics must exist before reset runs, because reset measures the font through it.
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
  // Derived once, here 20 + 4 = 24; code that changes rowHeight or rowGap later must update
  // rowPitch as well.
  rowPitch = rowHeight + rowGap;
  valueE = 40;
  valueF = 20;
  user = 0;
  return true;
}

// Three rows with the defaults give 3 * 24 + 8 - 4 = 76: three rows of 20, two gaps of 4 between
// them and a margin of 4 at each end.
int qoPanelLayout::rowsHeight(int n) { return n * rowPitch + 2 * cellGap - rowGap; }

int qoPanelLayout::setUserValue(int value) {
  user = value;
  return user;
}

int qoPanelLayout::userValue() { return user; }

int qoPanelLayout::nextRow(int y) { return y + rowPitch; }

int qoPanelLayout::placeCell(int x, int y, qoCtrl* element, int width) {
  element->setBounds(x, y, width, rowHeight);
  return x + width;
}

int qoPanelLayout::placeCellGap(int x, int y, qoCtrl* element, int width) {
  return placeCell(x, y, element, width) + cellGap;
}

int qoPanelLayout::placeCell2(int x, int y, qoCtrl* element, int width) {
  return placeCell(x, y, element, width);
}

int qoPanelLayout::placeCellLeft(int x, int y, qoCtrl* element, int width) {
  // Here x is the right edge: x = 200 and width 50 cover 150 to 200 and answer 146.
  element->setBounds(x - width, y, width, rowHeight);
  return x - width - cellGap;
}

int qoPanelLayout::placeIconCell(int x, int y, qoCtrl* icon, qoCtrl* element, int width) {
  return placeCell(placeCell(x, y, icon, 16), y, element, width);
}

int qoPanelLayout::placeCellButton(int x, int y, qoCtrl* element, qoCtrl* button, int width) {
  return placeCell(placeCell(x, y, element, width), y, button, 24) + cellGap;
}

int qoPanelLayout::placePair(int x, int y, int width1, int width2, qoCtrl* element1,
                             qoCtrl* element2) {
  element1->setBounds(x, y, width1, rowHeight);
  element2->setBounds(x + width1, y, width2, rowHeight);
  return x + width1 + width2 + cellGap;
}

int qoPanelLayout::placePairRow(int x, int y, int width1, int width2, qoCtrl* element1,
                                qoCtrl* element2) {
  if (element1) element1->setBounds(x, y, width1, rowHeight);
  // The second element keeps its column even when the first is null.
  if (element2) element2->setBounds(x + width1, y, width2, rowHeight);
  return nextRow(y);
}
