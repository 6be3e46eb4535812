/*
 * Changes a cell's value by the vertical distance from the press. setup records the starting value
 * and captures the pointer without changing the cell; each move works from that starting value, so
 * truncation does not add up over a long drag.
 */
#include "qocGridDragVertical.h"

#include "qoCtrl.h"
#include "qocGridDragEnd.h"
#include "qocGuiwInstSettings.h"

qocGridDragVertical::qocGridDragVertical()
    : notifyId(0),
      grid(nullptr),
      row(0),
      columnCode(0),
      startY(0),
      startValue(0),
      factor(1.0),
      grabOffset(0) {}

qocGridDragVertical::~qocGridDragVertical() {}

bool qocGridDragVertical::setup(qoCtrlEvent* owner, qocGuiwInstSettings* g, int id, int r, int code,
                                double f, int y) {
  notifyId = id;
  grid = g;
  row = r;
  columnCode = code;
  factor = f;
  startY = y;
  startValue = grid ? grid->cellValue(row, columnCode) : 0;
  // Makes the first move start from a distance of 0 even when startY is not the pointer's own y.
  grabOffset = owner ? startY - owner->y : 0;
  if (owner) owner->captureMouse();
  return begin(owner, grid, 0);
}

bool qocGridDragVertical::move() {
  if (!context || !grid) return false;
  // The cast truncates toward zero, upward and downward alike.
  int value = startValue + (int)((startY - (context->y + grabOffset)) * factor);
  if (value != grid->cellValue(row, columnCode)) {
    grid->setCellValue(row, columnCode, value);
    context->notify(notifyId, 14, row, columnCode);
  }
  return true;
}

bool qocGridDragVertical::end() {
  qocGridDragEnd(context, notifyId, row, columnCode);
  grid = nullptr;
  return qoDragOp::end();
}
