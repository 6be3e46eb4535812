#include "qocPositionLayout.h"

qocPositionLayout::qocPositionLayout() : text(""), letterText(""), subText("") {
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
