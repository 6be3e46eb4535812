/*
 * Turns the pointer's x into a cell value while the button is held. setup copies the cell's
 * geometry, captures the pointer and runs move once; later moves recompute the value from the
 * pointer position, and end reports the release.
 */
#include "qocGridDragSlider.h"

#include "qoCtrl.h"
#include "qocGridDragEnd.h"
#include "qocGuiwInstSettings.h"
#include "qocInstCellGeometry.h"

qocGridDragSlider::qocGridDragSlider()
    : notifyId(0),
      grid(nullptr),
      row(0),
      columnCode(0),
      sliderStart(0),
      sliderWidth(0),
      minimum(0),
      maximum(0),
      range(0),
      grabOffset(0) {}

qocGridDragSlider::~qocGridDragSlider() {}

bool qocGridDragSlider::setup(qoCtrlEvent* owner, qocGuiwInstSettings* g, int id, int r, int code,
                              const qocInstCellGeometry& cell, int pointerX) {
  notifyId = id;
  grid = g;
  row = r;
  columnCode = code;
  minimum = cell.minimum;
  maximum = cell.maximum;
  sliderStart = cell.sliderStart;
  sliderWidth = cell.sliderEnd - cell.sliderStart + 1;
  range = maximum - minimum;
  grabOffset = owner ? pointerX - owner->x : 0;
  if (owner) owner->captureMouse();
  begin(owner, grid, 0);
  return move();
}

bool qocGridDragSlider::move() {
  if (sliderWidth < 1 || !context || !grid) return false;
  // Integer division truncates toward zero, left of the slider as well.
  int value = minimum + (context->x + grabOffset - sliderStart) * range / sliderWidth;
  if (value != grid->cellValue(row, columnCode)) {
    grid->setCellValue(row, columnCode, value);
    context->notify(notifyId, 14, row, columnCode);
  }
  return true;
}

bool qocGridDragSlider::end() {
  qocGridDragEnd(context, notifyId, row, columnCode);
  // A move arriving after the end finds no grid and does nothing.
  grid = nullptr;
  return qoDragOp::end();
}
