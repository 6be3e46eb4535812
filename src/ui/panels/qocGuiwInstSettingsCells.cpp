#include "qocGuiwInstSettings.h"

// The columns and cells of the instrument-settings list: what each column
// type shows, its range and texts, and what a press, drag or typed value
// does in a cell.

#include <windows.h>

#include <new>

#include "qoCtrl.h"
#include "qoDragOp.h"
#include "qoPoint.h"
#include "qocGridDragSlider.h"
#include "qocGridDragVertical.h"
#include "qocGridNotePreview.h"
#include "qocInstCellGeometry.h"
#include "qocInstColumn.h"
#include "qocInstSettingRow.h"
#include "qocPartSound.h"

// The setting's common value a cell code shows; 0 for none.
static int instSettingsCommonOf(int code) { return code >= 7 && code <= 11 ? code - 4 : 0; }

int qocGuiwInstSettings::cellValue(int row, int code) {
  int common = instSettingsCommonOf(code);
  if (common == 0 || row < 0 || row >= rows.count()) return 0;
  qocPartSound* setting = rows.get(row)->setting;
  return setting ? setting->common(common) : 0;
}

bool qocGuiwInstSettings::setCellValue(int row, int code, int value) {
  int common = instSettingsCommonOf(code);
  if (common == 0 || row < 0 || row >= rows.count()) return false;
  qocPartSound* setting = rows.get(row)->setting;
  return setting && setting->setCommon(common, value);
}

bool qocGuiwInstSettings::cellGeometry(int row, int code, qocInstCellGeometry* out) {
  if (!out) return false;
  *out = qocInstCellGeometry();
  int common = instSettingsCommonOf(code);
  if (common == 0 || row < 0 || row >= rows.count() || !rows.get(row)->setting) return false;
  qocPartSound* setting = rows.get(row)->setting;
  out->minimum = setting->commonMin(common);
  out->maximum = setting->commonMax(common);
  for (int i = 0; i < columns.columns.count(); ++i) {
    qocInstColumn* column = columns.columns.get(i);
    if (column->visible != 1) continue;
    qoPtrList<int> codes;
    columns.propertyCodesOf(codes, column->id);
    bool holds = false;
    for (int k = 0; k < codes.count(); ++k) holds = holds || codes.get(k) == code;
    if (!holds) continue;
    out->sliderStart = column->area.x + 2;
    out->sliderEnd = column->area.x + column->area.width - 3;
    break;
  }
  return true;
}

int qocGuiwInstSettings::cellKind(int code) {
  if (code >= 8 && code <= 11) return kCellSlider;
  if (code == 7) return kCellVertical;
  if (code == 5) return kCellPreview;
  return kCellNone;
}

int qocGuiwInstSettings::previewKey(int row, bool low) {
  qocPartSound* setting = row >= 0 && row < rows.count() ? rows.get(row)->setting : nullptr;
  if (setting && setting->hasFixedKey()) return setting->fixedKeyOr69();
  return low ? 45 : 69;
}

bool qocGuiwInstSettings::beginCellDrag(qoCtrlEvent* event, int row, int code, bool low) {
  if (!event) return false;
  endCellDrag();
  int kind = cellKind(code);
  if (kind == kCellSlider) {
    qocInstCellGeometry cell;
    if (!cellGeometry(row, code, &cell)) return false;
    qocGridDragSlider* slider = new (std::nothrow) qocGridDragSlider();
    if (!slider) return false;
    cellDrag = slider;
    slider->setup(event, this, kNotifyId, row, code, cell, event->x);
    return true;
  }
  if (kind == kCellVertical) {
    if (row < 0 || row >= rows.count()) return false;
    qocGridDragVertical* vertical = new (std::nothrow) qocGridDragVertical();
    if (!vertical) return false;
    cellDrag = vertical;
    return vertical->setup(event, this, kNotifyId, row, code, 1.0, event->y);
  }
  if (kind == kCellPreview) {
    if (row < 0 || row >= rows.count()) return false;
    qocGridNotePreview* preview = new (std::nothrow) qocGridNotePreview();
    if (!preview) return false;
    cellDrag = preview;
    return preview->setup(event, this, kNotifyId, row, code, rows.get(row)->setting,
                          previewKey(row, low), 1.0);
  }
  return false;
}

int qocGuiwInstSettings::moveCellDrag() {
  if (!cellDrag) return 0;
  cellDrag->move();
  return 1;
}

bool qocGuiwInstSettings::endCellDrag() {
  if (!cellDrag) return false;
  qoDragOp* drag = cellDrag;
  cellDrag = nullptr;
  drag->end();
  delete drag;
  return true;
}
