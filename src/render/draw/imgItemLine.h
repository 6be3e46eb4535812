#pragma once
// A straight line of a drawing from (x1, y1) to (x2, y2), solid or dashed.

#include "imgItem.h"
#include "qoPoint.h"

class imgItemLine : public imgItem {
 public:
  // Pen 1 x 1, solid.
  imgItemLine();
  ~imgItemLine() override;

  int x1, y1, x2, y2;
  qoSize pen;
  int dashLength, gapLength;  // gapLength 0: solid
  bool solidWhenShort;        // drawn solid when fewer than two dash periods fit
};
