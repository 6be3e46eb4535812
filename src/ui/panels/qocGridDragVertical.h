#pragma once
// Changes a grid cell's value by dragging up (more) and down (less): the
// pixels moved times a factor, from the value at the press. Every change
// is stored in the grid and told to the owner with (notify id, 14, row,
// column code), the release with 15. Interface thread only.

#include "qoDragOp.h"

class qocGuiwInstSettings;

class qocGridDragVertical : public qoDragOp {
public:
  qocGridDragVertical();
  ~qocGridDragVertical() override;
  bool move() override;
  bool end() override;
  // startY: where the press counts from. Captures the pointer; true.
  virtual bool setup(qoCtrlEvent* owner, qocGuiwInstSettings* grid, int notifyId, int row,
                     int columnCode, double factor, int startY);

  int notifyId;
  qocGuiwInstSettings* grid;  // not owned
  int row;
  int columnCode;
  int startY;
  int startValue;
  double factor;
  int grabOffset;  // startY - the owner's y at set-up
};
