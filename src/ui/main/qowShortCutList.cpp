/*
 * Turns the shortcut table's bindings into four text columns and posts mouse events to the dialog.
 * takeBindings copies the pointers, not the bindings, so the table must keep those objects alive
 * while the list shows them. Cell text is read from the binding at each call: a changed binding
 * shows at the next paint, but an added or removed one needs takeBindings and a rebuild.
 */
#include "qowShortCutList.h"

#include "qocShortcutBinding.h"
#include "qocShortcutKeys.h"

static const int kShortCutLeft = 1;
static const int kShortCutRight = 2;

qowShortCutList::qowShortCutList() {
  className = "qowShortCutList";
}

qowShortCutList::~qowShortCutList() {}

bool qowShortCutList::addColumns() {
  addColumn(kCtrlColumn, "Ctrl", 60, kShortCutRight);
  addColumn(kShiftColumn, "Shift", 60, kShortCutRight);
  addColumn(kKeyColumn, "キー", 80, kShortCutLeft);
  addColumn(kCommandColumn, "コマンド名", 250, kShortCutLeft);
  return true;
}

int qowShortCutList::rowHeight() { return 30; }

int qowShortCutList::rowCount() { return bindings.count(); }

qoStr qowShortCutList::cellText(int columnId, int row) {
  if (row < 0 || row >= bindings.count()) return qoStr("");
  qocShortcutBinding* binding = bindings.get(row);
  switch (columnId) {
    // A binding with ctrl but no shift gives "Ctrl +", an empty cell, the key's name and the
    // command's name.
    case kCtrlColumn: return binding->ctrl ? qoStr("Ctrl +") : qoStr("");
    case kShiftColumn: return binding->shift ? qoStr("Shift +") : qoStr("");
    case kKeyColumn: return binding->keyName();
    case kCommandColumn: {
      qocShortcutKeys* keys = qocShortcutKeys::instance();
      // The table answers an empty name for a position outside its
      // commands, a negative one included.
      return keys && binding->commandIndex >= 0 ? keys->commandName(binding->commandIndex)
                                                : qoStr("");
    }
    default: return qoStr("");
  }
}

bool qowShortCutList::drawCell(qoDraw* cell, int width, int height, int columnId, int row,
                               int align) {
  // A cell without a binding counts as drawn and stays blank; the check also comes before cellText
  // is asked for anything.
  if (!cell || row < 0 || row >= bindings.count()) return true;
  return drawCellText(cell, 0, 0, width, height, cellText(columnId, row), align, inkColour());
}

bool qowShortCutList::onCellDoubleClick(int, int row, int, int, int, int, int, int) {
  // A double click below the last row posts nothing, whereas a left press or a release posts its
  // row unchecked.
  if (row >= 0 && row < bindings.count()) postNotify(kRowDoubleClicked, row);
  return true;
}

int qowShortCutList::onRowPress(int row, int button, int) {
  if (button == 1) {
    beginTracking();
    postNotify(kRowPressed, row);
  }
  return 0;
}

int qowShortCutList::onRowRelease(int row, int, int) {
  postNotify(kRowReleased, row);
  return 1;
}

bool qowShortCutList::takeBindings() {
  qocShortcutKeys* keys = qocShortcutKeys::instance();
  if (!keys) {
    // Without a table the old pointers are dropped, so no row refers to a binding whose owner is
    // gone.
    bindings.clear();
    return true;
  }
  // Replaces the whole pointer list; a list window that is already open shows the change only
  // after rebuild, which qowShortCut::loadBindings calls.
  bindings.assign(keys->bindings);
  return true;
}
