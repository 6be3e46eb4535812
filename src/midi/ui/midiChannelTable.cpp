/*
 * Shows a module's channels as rows of a scrolling table, using one set of column controls that is
 * bound to row after row and drawn into rowImage. build collects the channels and makes the
 * columns, onLayout places them, and drawTable repaints the row image when redrawAll is set, then
 * copies it to the target. A value drag keeps working through its column control, so code that
 * rebinds the controls has to end with restoreDragBinding. When the module's port generation
 * changes, the rows are stale and the next draw or press rebuilds first.
 */
#include "midiChannelTable.h"

#include <cstdio>
#include <new>

#include "mdefDef.h"
#include "mdefKind.h"
#include "mdefLayoutEntry.h"
#include "mdefValueBinding.h"
#include "midiCtrlChannelValue.h"
#include "midiCtrlProgramSelect.h"
#include "midiModule.h"
#include "midiModuleChannel.h"
#include "midiModulePort.h"
#include "muiMain.h"
#include "qoColorSet.h"
#include "qoCtrlType1.h"
#include "qoCtrlType20.h"
#include "qoCtrlType3.h"
#include "qoDragOp.h"
#include "qoTrace.h"
#include "qowSkinButton.h"

namespace {

// Fallbacks for a table without an owner colour set; the track colour also marks the selected row.
const COLORREF kMidiChannelTableBackground = RGB(40, 40, 40);
const COLORREF kMidiChannelTableTrack = RGB(60, 60, 60);
const COLORREF kMidiChannelTableThumb = RGB(200, 200, 200);

}  // namespace

midiChannelTable::midiChannelTable() {
  surface.create(8, 8);
  surface.setFontFace(qoStr("ＭＳ Ｐゴシック"), 10, 0, 0, 1);
}

midiChannelTable::~midiChannelTable() {
  // The drags point at column controls: they go first, without ending.
  drags.clear();
  clearColumns();
}

qoColorSet* midiChannelTable::colours() { return owner; }

// Derives the metrics from the colour set's layout, with 4 and 20 standing in for entries that are
// missing or not positive. A cellGap of 6 and a rowHeight of 18 give margin 6, detailButtonHeight
// 24 and table rows of 46.
bool midiChannelTable::setOwner(qoColorSet* set) {
  qoCtrl::setOwner(set);
  int m = set ? set->layout.cellGap : 0;
  margin = m > 0 ? m : 4;
  const int button = set && set->layout.rowHeight > 0 ? set->layout.rowHeight : 20;
  detailButtonHeight = button + margin;
  rowHeight = margin + 40;
  return true;
}

// Without a module nothing can be out of date, so an empty table counts as fresh. Only the
// generations are compared; the row pointers are not followed, as their channels may already be
// gone.
bool midiChannelTable::isStale() const { return module && module->portGeneration != builtGeneration; }

bool midiChannelTable::ensureFresh() {
  if (!isStale()) return true;
  return build(module);
}

// Drops the channel pointers but keeps the columns. The drags go first because they work through
// the controls that are unbound below. The casts rely on each identifier belonging to one control
// type, as the add methods assign them.
bool midiChannelTable::forgetRows() {
  drags.clear();
  dragRow = dragColumn = -1;
  rows.clear();
  selected = -1;
  for (auto& control : columns) {
    if (!control) continue;
    if (control->elementId == kProgramId) static_cast<midiCtrlProgramSelect*>(control.get())->unbind();
    if (control->elementId == kValueId) static_cast<midiCtrlChannelValue*>(control.get())->reset();
  }
  redrawAll = true;
  return true;
}

// ---- Geometry

bool midiChannelTable::bodyArea(int& top, int& height) {
  // The body starts below the headers, in window coordinates. On a very small table the height
  // comes out zero or negative, and callers have to allow for that.
  top = rect.y + margin + headerHeight;
  height = rect.height - margin - headerHeight;
  return true;
}

int midiChannelTable::rowGeometry(int& y, int& height, int row) {
  // The position is relative to the top of the body. With rows of 44 and a scroll position of 50,
  // row 1 starts at -6 and is still partly visible, while row 0 ends at -6 and answers -1.
  y = row * rowHeight - scroll.position;
  height = rowHeight;
  int top = 0, body = 0;
  bodyArea(top, body);
  if (y + height <= 0) return -1;
  if (y >= body) return 1;
  return 0;
}

int midiChannelTable::rowAt(int y) {
  // y counts from the top of the first row, with the scroll position already added. Negative
  // values need their own test because integer division rounds toward zero and would put -1 in row
  // 0.
  if (y < 0 || rowHeight <= 0) return -1;
  const int row = y / rowHeight;
  return row < (int)rows.size() ? row : -1;
}

int midiChannelTable::rowCount() { return isStale() ? 0 : (int)rows.size(); }

midiModuleChannel* midiChannelTable::channelAt(int row) {
  // Binding, redrawing and pressing a cell get their channel here, so answering none while stale
  // keeps them away from row pointers that may no longer be valid.
  if (isStale() || row < 0 || row >= (int)rows.size()) return nullptr;
  return rows[row];
}

bool midiChannelTable::visibleRows(int& first, int& last) {
  int top = 0, body = 0;
  bodyArea(top, body);
  if (rowHeight <= 0) return false;
  // The range is inclusive, and last may lie past the final row, so the caller also checks the row
  // count. The minus 1 leaves out a row that begins exactly at the bottom edge: rows of 44,
  // position 0 and a body of 88 give rows 0 to 1.
  first = scroll.position / rowHeight;
  last = (scroll.position + body - 1) / rowHeight;
  return true;
}

bool midiChannelTable::placeControl(int& y, int& height, int rowY, int rowH, int id) {
  switch (id) {
    case kButtonId:
      height = 36;
      break;
    case kProgramId:
      height = programHeight;
      break;
    case kValueId:
      height = valueHeight;
      break;
    case kDetailId:
      height = detailButtonHeight;
      break;
    default:
      height = rowH;
      break;
  }
  // Centres the control in the row: a button 36 high in a row of 44 starts 4 below the row's top.
  y = rowY + (rowH - height) / 2;
  return true;
}

bool midiChannelTable::cellRect(qoRect& out, int row, int column) {
  if (row < 0 || row >= (int)rows.size() || column < 0 || column >= (int)columns.size()) return false;
  int y = 0, h = 0;
  rowGeometry(y, h, row);
  out.set(columnX[column], y, columnWidth[column], h);
  return true;
}

// ---- Selection and scrolling

bool midiChannelTable::selectRow(int row) {
  // An index outside the rows deselects instead of failing.
  if (row < -1 || row >= (int)rows.size()) row = -1;
  if (row == selected) return false;
  const int previous = selected;
  // This has to change before the redraws, because bindControl lights the button by comparing its
  // row with selected.
  selected = row;
  // The pending full redraw will paint both rows with the new selection.
  if (redrawAll) return true;
  // drawRow takes the same lock again, so the lock has to be re-entrant.
  qoLockHold hold(lock);
  if (previous >= 0) drawRow(previous, false);
  if (row >= 0) drawRow(row, true);
  return true;
}

bool midiChannelTable::clearSelection() { return selectRow(-1); }

bool midiChannelTable::selectAndNotify(qoCtrlEvent* event, int row) {
  selectRow(row);
  if (event) event->notify((WPARAM)elementId, row, kSelectCode);
  return true;
}

bool midiChannelTable::updateScrollRange() {
  scroll.setTotal((int)rows.size() * rowHeight + 4);
  // Fewer rows can leave the old position beyond the new range.
  return scroll.clampPosition();
}

bool midiChannelTable::updateScrollPage() {
  int top = 0, body = 0;
  bodyArea(top, body);
  return scroll.setPage(body > 0 ? body : 0);
}

bool midiChannelTable::showSelected() {
  if (selected < 0 || selected >= (int)rows.size()) return false;
  int top = 0, body = 0;
  bodyArea(top, body);
  // Scrolls just far enough to show the whole row: with rows of 44 and a body of 100, row 5 spans
  // 220 to 264, so position 0 becomes 164. A row taller than the body is aligned at its top
  // instead.
  const int y = selected * rowHeight;
  int position = scroll.position;
  if (y < position || rowHeight > body)
    position = y;
  else if (y + rowHeight > position + body)
    position = y + rowHeight - body;
  if (position == scroll.position) return false;
  scroll.setPosition(position);
  scroll.clampPosition();
  redrawAll = true;
  return true;
}

int midiChannelTable::scrollTo(int steps) {
  scroll.setPosition(scroll.position + steps * rowHeight);
  scroll.clampPosition();
  markForRedraw();
  return scroll.position;
}

// ---- Columns

bool midiChannelTable::clearColumns() {
  // A drag follows one of the controls that go now.
  drags.clear();
  dragRow = dragColumn = -1;
  columns.clear();
  headers.clear();
  columnX.clear();
  columnWidth.clear();
  parameterMap.clear();
  buttonColumn = -1;
  return true;
}

qoCtrl* midiChannelTable::columnAt(int index) {
  if (index < 0 || index >= (int)columns.size()) return nullptr;
  return columns[index].get();
}

qoCtrlType1* midiChannelTable::addHeader(qoStr text, int width) {
  qoCtrlType1* label = new (std::nothrow) qoCtrlType1();
  if (!label) {
    traceLog("E:%s:%d\n", "midiChannelTable", 1);
    return nullptr;
  }
  label->attachText(owner, text, 4);
  label->setBounds(0, 0, width, headerHeight);
  // The table owns the label from here; the add methods use the answer only to see whether it was
  // made.
  headers.emplace_back(label);
  return label;
}

namespace {

// A column's control is appended with its header's width; false when
// either could not be made (the caller logs).
bool midiChannelTableAppend(midiChannelTable& table, qoCtrl* control, int id, int width, int height) {
  // The three vectors grow together so that one index serves control, left edge and width. The
  // left edge stays 0 until onLayout fills it in, and the table owns the control once it is in
  // columns.
  if (!control) return false;
  control->setId(id);
  control->setBounds(0, 0, width, height);
  table.columns.emplace_back(control);
  table.columnX.push_back(0);
  table.columnWidth.push_back(width);
  return true;
}

}  // namespace

bool midiChannelTable::addButtonColumn(const mdefLayoutEntry& entry) {
  qowSkinButton* button = new (std::nothrow) qowSkinButton();
  // The header is tried only once the control exists, and the control is deleted if the header
  // fails. A failed cell therefore adds to neither list, and headers and columns stay paired by
  // index.
  if (!button || !addHeader(entry.label, entry.width)) {
    delete button;
    traceLog("E:%s:%d\n", "midiChannelTable", 2);
    return false;
  }
  button->setOwner(owner);
  return midiChannelTableAppend(*this, button, kButtonId, entry.width, 36);
}

bool midiChannelTable::addProgramColumn(const mdefLayoutEntry& entry, midiModule* owningModule) {
  midiCtrlProgramSelect* select =
      new (std::nothrow) midiCtrlProgramSelect(owningModule ? &owningModule->definition : nullptr);
  if (!select || !addHeader(entry.label, entry.width)) {
    delete select;
    traceLog("E:%s:%d\n", "midiChannelTable", 3);
    return false;
  }
  select->setOwner(owner);
  return midiChannelTableAppend(*this, select, kProgramId, entry.width, programHeight);
}

bool midiChannelTable::addValueColumn(const mdefLayoutEntry& entry, qoDragList* holder) {
  (void)holder;  // the table's own holder keeps the drags the column starts
  const mdefKind* binding = entry.binding;
  // The kind must be checked before the cast below, since kind 3 is what marks an
  // mdefValueBinding.
  if (!binding || binding->kind != 3) return false;
  const int type = static_cast<const mdefValueBinding*>(binding)->controlType;
  // The width follows the control type and not the strip entry: a fader takes faderWidth, other
  // types knobWidth.
  const int width = type == midiCtrlChannelValue::kFader ? faderWidth : knobWidth;
  midiCtrlChannelValue* value = new (std::nothrow) midiCtrlChannelValue(module);
  if (!value || !addHeader(entry.label, width)) {
    delete value;
    traceLog("E:%s:%d\n", "midiChannelTable", 4);
    return false;
  }
  // The owner is set first because createSubControl hands it on to the sub-control.
  value->setOwner(owner);
  value->createSubControl(type);
  return midiChannelTableAppend(*this, value, kValueId, width, valueHeight);
}

bool midiChannelTable::addDetailColumn() {
  qoCtrlType3* button = new (std::nothrow) qoCtrlType3();
  if (!button || !addHeader(qoStr(""), detailWidth)) {
    delete button;
    traceLog("E:%s:%d\n", "midiChannelTable", 5);
    return false;
  }
  button->attachWithText(owner, qoStr("詳細"));
  return midiChannelTableAppend(*this, button, kDetailId, detailWidth, detailButtonHeight);
}

bool midiChannelTable::addHeading(int id, qoStr text, int width) {
  qoCtrlType20* field = new (std::nothrow) qoCtrlType20();
  if (!field) {
    traceLog("E:%s:%d\n", "midiChannelTable", 6);
    return false;
  }
  field->setOwner(owner);
  field->setText(text);
  return midiChannelTableAppend(*this, field, id, width, rowHeight);
}

int midiChannelTable::columnIndexOf(int id) {
  for (int i = 0; i < (int)columns.size(); ++i)
    if (columns[i] && columns[i]->elementId == id) return i;
  return -1;
}

int midiChannelTable::parameterIndex(int column) {
  if (column < 0 || column >= (int)parameterMap.size()) return -1;
  return parameterMap[column];
}

bool midiChannelTable::buildParameterMap() {
  // The strip cell behind each column: the columns were made from the
  // strip's button, program and value cells, skipping the others.
  parameterMap.assign(columns.size(), -1);
  if (!module) return false;
  const mdefDef& def = module->definition;
  int column = 0;
  for (int i = 0; i < def.chStrip.count() && column < (int)columns.size(); ++i) {
    const mdefLayoutEntry* entry = def.chStrip.get(i);
    const mdefKind* binding = entry ? entry->binding : nullptr;
    const int kind = binding ? binding->kind : 0;
    // When strip cells 0 to 3 are a button, a cell without binding, a program and a value, the map
    // reads 0, 2, 3. A detail column after them keeps -1, as it has no strip cell.
    if (kind >= 1 && kind <= 3) parameterMap[column++] = i;
  }
  return true;
}

bool midiChannelTable::findButtonColumn() {
  buttonColumn = columnIndexOf(kButtonId);
  return buttonColumn >= 0;
}

// ---- Building

bool midiChannelTable::build(midiModule* source) {
  // Drags and controls go before the rows they may refer to. module is set before the columns are
  // made because addValueColumn passes it to its controls.
  clearColumns();
  rows.clear();
  selected = -1;
  module = source;
  builtGeneration = source ? source->portGeneration : 0;
  redrawAll = true;
  if (!source) {
    updateScrollRange();
    return false;
  }
  // Rows run port by port and, within a port, channel by channel; refreshButton depends on this
  // order.
  for (int p = 0; p < source->portCount(); ++p) {
    midiModulePort* port = source->portAt(p);
    if (!port) continue;
    for (int c = 0; c < port->channels.count(); ++c) rows.push_back(port->channels.get(c));
  }
  const mdefDef& def = source->definition;
  detailWidth = def.info.useChannelPage ? 50 : 0;
  bool whole = true;
  for (int i = 0; i < def.chStrip.count(); ++i) {
    const mdefLayoutEntry* entry = def.chStrip.get(i);
    const int kind = entry && entry->binding ? entry->binding->kind : 0;
    // The add call stands to the left of whole so that the remaining columns are still made after
    // one has failed, while the false result is kept.
    if (kind == 1) whole = addButtonColumn(*entry) && whole;
    if (kind == 2) whole = addProgramColumn(*entry, source) && whole;
    // Only a channel-value binding (kind 3) makes a value column.
    if (kind == 3) whole = addValueColumn(*entry, &drags) && whole;
  }
  if (detailWidth != 0) whole = addDetailColumn() && whole;
  // The map and the button column are found by position, so they wait until the columns are
  // complete.
  buildParameterMap();
  findButtonColumn();
  updateScrollRange();
  onLayout();
  return whole;
}

bool midiChannelTable::onLayout() {
  // Without an area nothing is placed, and after build the left edges stay 0 until a call with a
  // real size.
  if (rect.width < 1 || rect.height < 1) return false;
  updateScrollPage();
  scroll.clampPosition();
  int x = 0;
  // The header's width decides the column's. Widths of 80 and 180 with a margin of 4 give left
  // edges 0 and 84, and the next column starts at 268.
  for (int i = 0; i < (int)columns.size() && i < (int)headers.size(); ++i) {
    qoCtrlType1* label = headers[i].get();
    const int width = label->rect.width;
    label->setBounds(rect.x + x, rect.y + 4, width, label->rect.height);
    columnX[i] = x;
    columnWidth[i] = width;
    x += width + margin;
  }
  return markForRedraw();
}

// ---- Binding and drawing

bool midiChannelTable::bindControl(qoCtrl* control, int row, int column, midiModuleChannel* channel) {
  if (!control || !channel) return false;
  switch (control->elementId) {
    case kButtonId: {
      qowSkinButton* button = static_cast<qowSkinButton*>(control);
      char text[16];
      // Port 0, channel 0 reads A 01; port 1, channel 9 reads B 10.
      std::snprintf(text, sizeof text, "%c %02d", 'A' + channel->portIndex, channel->channel + 1);
      button->caption = qoStr(text);
      button->glow = channel->noteMeter.activity;
      button->on = row == selected;
      return true;
    }
    case kProgramId:
      return static_cast<midiCtrlProgramSelect*>(control)->bind(channel, channel->currentProgramEntry());
    case kValueId:
      return static_cast<midiCtrlChannelValue*>(control)->bindValue(parameterIndex(column), channel);
    // The detail button shows nothing that depends on the channel, so placing it is enough.
    default:
      return true;
  }
}

bool midiChannelTable::bindCell(int row, int column) {
  qoCtrl* control = columnAt(column);
  midiModuleChannel* channel = channelAt(row);
  if (!control || !channel) return false;
  int rowY = 0, rowH = 0;
  rowGeometry(rowY, rowH, row);
  int top = 0, body = 0;
  bodyArea(top, body);
  int y = 0, h = 0;
  placeControl(y, h, rowY, rowH, control->elementId);
  // Window coordinates, so presses and drags read the same rectangle the
  // row image shows.
  control->setBounds(rect.x + columnX[column], top + y, columnWidth[column], h);
  return bindControl(control, row, column, channel);
}

// A drag changes its value through the shared column control. Once other rows have been drawn with
// that control it must return to the drag's row, or the next move would change the channel of the
// row bound last.
bool midiChannelTable::restoreDragBinding() {
  if (dragRow < 0 || drags.count() == 0) return false;
  return bindCell(dragRow, dragColumn);
}

bool midiChannelTable::drawRow(int row, bool highlight) {
  if (isStale() || row < 0 || row >= (int)rows.size() || !imageCreated) return false;
  int rowY = 0, rowH = 0;
  if (rowGeometry(rowY, rowH, row) != 0) return false;
  int top = 0, body = 0;
  bodyArea(top, body);
  qoLockHold hold(lock);
  RECT strip = {0, rowY, imageWidth, rowY + rowH};
  qoColorSet* set = colours();
  const COLORREF background = set ? set->fieldColour(qoColorSet::kSoundBackground) : kMidiChannelTableBackground;
  const COLORREF mark = set ? set->fieldColour(qoColorSet::kSoundPanelShade) : kMidiChannelTableTrack;
  rowImage.fillRect(strip, highlight ? mark : background);
  for (int i = 0; i < (int)columns.size(); ++i) {
    if (!bindCell(row, i)) continue;
    columns[i]->layout();
    // The controls hold window coordinates; giving the body's corner as the origin turns them into
    // row image coordinates.
    columns[i]->draw(&rowImage, rect.x, top);
  }
  restoreDragBinding();
  return true;
}

// Repaints one cell inside rowImage and leaves its neighbours alone, so a value change needs no
// full redraw. The background must match the one drawRow used, including the mark colour of the
// selected row.
bool midiChannelTable::redrawCell(int row, int column) {
  if (isStale() || !imageCreated || !columnAt(column) || !channelAt(row)) return false;
  int rowY = 0, rowH = 0;
  if (rowGeometry(rowY, rowH, row) != 0) return false;
  int top = 0, body = 0;
  bodyArea(top, body);
  qoLockHold hold(lock);
  if (!bindCell(row, column)) return false;
  qoColorSet* set = colours();
  COLORREF background = set ? set->fieldColour(qoColorSet::kSoundBackground) : kMidiChannelTableBackground;
  if (row == selected) background = set ? set->fieldColour(qoColorSet::kSoundPanelShade) : kMidiChannelTableTrack;
  RECT cell = {columnX[column], rowY, columnX[column] + columnWidth[column], rowY + rowH};
  rowImage.fillRect(cell, background);
  columns[column]->layout();
  columns[column]->draw(&rowImage, rect.x, top);
  restoreDragBinding();
  return true;
}

// An unknown identifier gives column -1, which redrawCell refuses. Among several columns with the
// same identifier, the first is redrawn.
bool midiChannelTable::redrawCellById(int id, int row) { return redrawCell(row, columnIndexOf(id)); }

bool midiChannelTable::refreshButton(midiModuleChannel* channel) {
  if (!channel || buttonColumn < 0) return false;
  // Port 1, channel 2 is row 18, which agrees with the row order of build as long as the ports
  // before it hold 16 channels each.
  return redrawCell(channel->portIndex * 16 + channel->channel, buttonColumn);
}

bool midiChannelTable::markForRedraw() {
  // During a drag only the dragged cell is drawn again.
  if (drags.count() > 0) return false;
  redrawAll = true;
  return true;
}

bool midiChannelTable::draw(qoDraw* target, int originX, int originY) {
  (void)originX;
  (void)originY;
  return drawTable(target);
}

bool midiChannelTable::drawTable(qoDraw* target) {
  if (!target) return false;
  // Rows of a module whose ports changed are never drawn: build again.
  ensureFresh();
  int top = 0, body = 0;
  bodyArea(top, body);
  // The image gets at least one pixel each way, even when the body has no area.
  const int width = rect.width > 0 ? rect.width : 1;
  const int height = body > 0 ? body : 1;
  if (!imageCreated || width != imageWidth || height != imageHeight) {
    if (!rowImage.create(width, height)) {
      traceLog("E:%s:%d\n", "midiChannelTable", 7);
      return false;
    }
    rowImage.setFontFace(qoStr("ＭＳ Ｐゴシック"), 10, 0, 0, 1);
    imageWidth = width;
    imageHeight = height;
    imageCreated = true;
    // The new bitmap holds no rows yet.
    redrawAll = true;
  }
  qoColorSet* set = colours();
  if (redrawAll) {
    qoLockHold hold(lock);
    RECT all = {0, 0, imageWidth, imageHeight};
    rowImage.fillRect(all, set ? set->fieldColour(qoColorSet::kSoundBackground) : kMidiChannelTableBackground);
    // If visibleRows fails, these values leave the loop below with nothing to do.
    int first = 0, last = -1;
    visibleRows(first, last);
    for (int row = first; row <= last && row < (int)rows.size(); ++row) drawRow(row, row == selected);
    redrawAll = false;
  }
  target->blit(rect.x, top, &rowImage, 0, 0, imageWidth, imageHeight, 0, 0, 0);
  for (auto& label : headers) label->draw(target, 0, 0);
  // Drawn after the row image because the bar lies over its right edge.
  scroll.drawVertical(*target, rect.x + rect.width - scrollBarWidth, top, scrollBarWidth, body,
                      set ? set->fieldColour(qoColorSet::kSoundTrack) : kMidiChannelTableTrack,
                      set ? set->fieldColour(qoColorSet::kSoundThumb) : kMidiChannelTableThumb);
  return true;
}

// ---- Pointer

int midiChannelTable::pressControl(qoCtrlEvent* event, int x, int y, qoCtrl* control, int row, int column) {
  (void)x;
  (void)y;
  midiModuleChannel* channel = channelAt(row);
  if (!event || !control || !channel) return 0;
  // The key packs port and channel into one number that onCommand splits again by 16: port 1,
  // channel 3 gives 19. This works only for channels 0 to 15.
  const int key = channel->portIndex * 16 + channel->channel;
  switch (control->elementId) {
    case kProgramId: {
      midiCtrlProgramSelect* select = static_cast<midiCtrlProgramSelect*>(control);
      // The selector posts the request with the channel key itself.
      if (!select->field.hitButton(event->x, event->y)) return 0;
      event->notify((WPARAM)kProgramId, (LPARAM)key);
      return 1;
    }
    case kValueId: {
      midiCtrlChannelValue* value = static_cast<midiCtrlChannelValue*>(control);
      if (!bindCell(row, column)) return 0;
      // A switch acts on the press and starts no drag: from its minimum it goes to the maximum,
      // from any other value to the minimum. setValue stores the value and apply sends it.
      if (value->subType == midiCtrlChannelValue::kSwitch) {
        const int low = value->minimum();
        value->setValue(value->value() == low ? value->maximum() : low);
        value->apply();
        redrawCell(row, column);
        return 1;
      }
      qoDragOp* drag = value->beginDrag(event, value->subType);
      if (!drag) return 0;
      // drags owns the operation once append succeeds; until then it has to be deleted here.
      if (!drags.append(drag)) {
        delete drag;
        traceLog("E:%s:%d\n", "midiChannelTable", 8);
        return 0;
      }
      dragRow = row;
      dragColumn = column;
      return 1;
    }
    case kDetailId:
      event->notify((WPARAM)kDetailId, (LPARAM)key);
      return 1;
    default:
      return 0;
  }
}

int midiChannelTable::onMouseDown(qoCtrlEvent* event) {
  if (!event) return 0;
  ensureFresh();
  const int x = event->x - rect.x;
  const int y = event->y - rect.y;
  // The bar is tested before the columns because it covers the table's right edge.
  if (scroll.isScrollable() && x >= rect.width - scrollBarWidth) {
    scroll.beginDrag(y);
    scrollDragging = true;
    event->captureMouse();
    return 1;
  }
  const int bodyY = y - margin - headerHeight;
  // Presses on the headers or below the last row are taken without changing the selection.
  if (bodyY < 0) return 1;
  const int row = rowAt(bodyY + scroll.position);
  if (row < 0) return 1;
  selectAndNotify(event, row);
  for (int i = 0; i < (int)columns.size(); ++i) {
    // The controls still stand where they were last bound, so each must be moved to this row
    // before its rectangle can be tested. The first column hit decides the answer.
    if (!bindCell(row, i)) continue;
    columns[i]->layout();
    if (!columns[i]->hitTest(event->x, event->y)) continue;
    const int answer = pressControl(event, x, bodyY, columns[i].get(), row, i);
    restoreDragBinding();
    return answer ? 1 : 0;
  }
  restoreDragBinding();
  return 0;
}

int midiChannelTable::onMouseMove(qoCtrlEvent* event) {
  if (!event) return 0;
  // A scroll bar drag needs no rows, so it is handled before the stale check and answers 2.
  if (scrollDragging) {
    int top = 0, body = 0;
    bodyArea(top, body);
    scroll.dragTo(body, event->y - rect.y);
    markForRedraw();
    return 2;
  }
  if (isStale()) {
    // The channel the drag followed may be gone.
    ensureFresh();
    return 0;
  }
  if (!drags.moveFor(event)) return 0;
  // The value changed in its cell only.
  if (dragRow >= 0) redrawCell(dragRow, dragColumn);
  return 1;
}

int midiChannelTable::onMouseUp(qoCtrlEvent* event) {
  if (!event) return 0;
  if (scrollDragging) {
    scroll.endDrag();
    scrollDragging = false;
    event->releaseMouse();
    return 3;
  }
  if (isStale()) {
    ensureFresh();
    return 0;
  }
  // Copied first because both fields are reset when the last drag is gone, and the cell still
  // needs its final redraw.
  const int row = dragRow, column = dragColumn;
  const int ended = drags.finishFor(event);
  if (drags.count() == 0) dragRow = dragColumn = -1;
  if (ended && row >= 0) redrawCell(row, column);
  return ended;
}

// ---- Commands

bool midiChannelTable::onCommand(int, unsigned command, int code) {
  // As a window hands its WM_COMMAND on: the identifier and its high word
  // in command, the channel key or the cell in code.
  const int id = LOWORD(command);
  const int high = HIWORD(command);
  const int key = code;
  switch (id) {
    case kProgramId: {
      // The channel is looked up in the module from the key, not taken from rows, and a key
      // without a channel is refused.
      midiModuleChannel* channel = module ? module->channelAt(key / 16, key % 16) : nullptr;
      // Extended effects hold the channel's sound: no program is chosen.
      if (!channel || channel->extendFx) return false;
      return module->openInstrumentList(key / 16, key % 16);
    }
    case kValueId:
      // A cell arrives as row times 65536 plus column: 131073 is row 2, column 1.
      if (high == kCellChanged) return redrawCell(key / 65536, key % 65536);
      if (high == kDragEnded) {
        // The end of a drag marks the host as modified; without a host the command counts as not
        // handled.
        muiMain* host = muiMain::instance();
        return host ? host->markModified() : false;
      }
      return false;
    case kDetailId:
      if (!module || !module->channelAt(key / 16, key % 16)) return false;
      return module->openChannelWindow(key / 16, key % 16);
    default:
      return false;
  }
}
