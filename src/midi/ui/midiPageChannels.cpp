/*
 * Shows a channel table inside a panel page and translates between table rows and the module's
 * selected port and channel. attach gives the table its module and ends in refresh. A chosen row
 * comes back through onCommand to selectChannel, which writes the module's selection; refresh then
 * brings the keyboard and the marked row into line with it. The page keeps no row of its own, so
 * the module's selection decides what is shown.
 */
#include "midiPageChannels.h"

#include <windows.h>

#include "midiCtrlKeyboard.h"
#include "midiModule.h"
#include "midiPageHost.h"
#include "qoColorSet.h"
#include "qoDraw.h"

midiPageChannels::midiPageChannels()
    : panelValue(0), module(nullptr), definition(nullptr), keyboard(nullptr) {
  qoColorSet* style = midiPageHost::skinStyle();
  if (style) {
    setOwner(style);
    table.setOwner(style);
  }
  table.setId(kTableId);
}

midiPageChannels::~midiPageChannels() = default;

// ---- Pointer, layout, drawing

int midiPageChannels::onMouseDown(qoCtrlEvent* event) {
  if (!event || !table.hitTest(event->x, event->y)) return 0;
  return table.onMouseDown(event);
}

int midiPageChannels::onMouseMove(qoCtrlEvent* event) {
  const int taken = table.onMouseMove(event);
  if (taken) return taken;
  return qoCtrlPanel::onMouseMove(event);
}

int midiPageChannels::onMouseUp(qoCtrlEvent* event) {
  const int taken = table.onMouseUp(event);
  if (taken) return taken;
  return qoCtrlPanel::onMouseUp(event);
}

bool midiPageChannels::onLayout() {
  const int m = owner ? owner->layout.cellGap : midiPageHost::skinMargin();
  qoRect inner;
  // With a margin of 4, a page at x 10 and 100 wide puts the table at x 14, 92 wide.
  inner.x = rect.x + m;
  inner.y = rect.y + m;
  // A page narrower than its margins leaves the table empty, not inverted.
  inner.width = rect.width - 2 * m > 0 ? rect.width - 2 * m : 0;
  inner.height = rect.height - 2 * m > 0 ? rect.height - 2 * m : 0;
  return table.setRect(inner);
}

int midiPageChannels::scrollTo(int v) { return table.scrollTo(v); }

bool midiPageChannels::onCommand(int source, unsigned command, int code) {
  if (table.onCommand(source, command, code)) return true;
  if (LOWORD(command) != kTableId) return false;
  // The high word is taken unsigned, so the row is never negative: code 0x00120000 gives row 18,
  // which is port 1, channel 2.
  selectChannel(HIWORD((unsigned)code));
  return true;
}

bool midiPageChannels::draw(qoDraw* target, int originX, int originY) {
  return table.draw(target, originX, originY);
}

// ---- The module's selection

bool midiPageChannels::attach(int value, midiModule* newModule) {
  panelValue = value;
  module = newModule;
  // Points into the module object, so it lasts only as long as the module does.
  definition = newModule ? &newModule->definition : nullptr;
  table.build(newModule);
  return refresh();
}

bool midiPageChannels::selectChannel(int row) {
  if (!module || row < 0 || row >= module->portCount() * 16) return false;
  module->setSelection(row / 16, row % 16);
  return refresh();
}

bool midiPageChannels::refresh() {
  if (!module) return false;
  // The rows may be channels of ports the module has since removed.
  if (table.isStale()) table.build(module);
  if (keyboard) {
    keyboard->clearMarks();
    keyboard->bind(module, module->selectedPort, module->selectedChannel);
  }
  // Port 2, channel 5 gives row 37, which lies past the 32 rows of a two-port table and so clears
  // the mark.
  const int row = module->selectedPort * 16 + module->selectedChannel;
  // A selection on a port that is gone marks no row.
  if (row >= 0 && row < table.rowCount())
    table.selectRow(row);
  else
    table.clearSelection();
  return true;
}

bool midiPageChannels::setKeyboard(midiCtrlKeyboard* newKeyboard) {
  // Only stores the pointer; the keyboard is bound at the next refresh.
  keyboard = newKeyboard;
  return true;
}
