#pragma once
// Sets a grid cell's value from the pointer's x inside the cell's slider:
// the value range spread over the slider's pixels. The press already sets
// the value; every change is stored in the grid and told to the owner with
// (notify id, 14, row, column code), the release with 15. Interface thread
// only.

#include "qoDragOp.h"

class qocGuiwInstSettings;
struct qocInstCellGeometry;

class qocGridDragSlider : public qoDragOp {
public:
  qocGridDragSlider();
  ~qocGridDragSlider() override;
  // False while the slider is narrower than one pixel; otherwise true.
  bool move() override;
  bool end() override;
  // pointerX: where the press counts from (the owner's x at the press, or
  // a point the grid snaps it to). Captures the pointer; answers move's.
  virtual bool setup(qoCtrlEvent* owner, qocGuiwInstSettings* grid, int notifyId, int row,
                     int columnCode, const qocInstCellGeometry& cell, int pointerX);

  int notifyId;
  qocGuiwInstSettings* grid;  // not owned
  int row;
  int columnCode;
  int sliderStart;
  int sliderWidth;  // end - start + 1
  int minimum;
  int maximum;
  int range;       // maximum - minimum
  int grabOffset;  // pointerX - the owner's x at set-up
};
