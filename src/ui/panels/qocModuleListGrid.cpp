/*
 * Backs a one-column list view with the entries list: fill reloads it from the sound side,
 * rowCount and cellText answer from it, and a module name with its port is turned into a row index
 * before selecting.
 */
#include "qocModuleListGrid.h"

#include "muiPortChoice.h"
#include "qocMuiMain.h"

static const int kModuleListColumnWidth = 260;

qocModuleListGrid::qocModuleListGrid() { setNotifyDoubleClick(true); }

qocModuleListGrid::~qocModuleListGrid() = default;

bool qocModuleListGrid::setupColumns() {
  clear();
  static const textColumn specs[] = {
      {kColumnModule, "演奏に使用する音源", kModuleListColumnWidth, 1}};
  if (!addTextColumns(specs, 1)) return false;
  return updateScroll();
}

bool qocModuleListGrid::fill() {
  // The selection goes before the entries, since selectedEntry uses it as an index into them.
  clearSelection();
  entries.deleteAll();
  qocMuiMain::fillModuleEntries(entries, false);
  return updateScroll();
}

bool qocModuleListGrid::selectByNameAndPort(qoStr name, int port) {
  int row = entries.findByNameAndPort(name, port);
  if (row < 0) {
    clearSelection();
    return false;
  }
  return selectShown(row);
}

muiPortChoice* qocModuleListGrid::selectedEntry() { return entryAt(selection()); }

muiPortChoice* qocModuleListGrid::entryAt(int row) { return entries.at(row); }

int qocModuleListGrid::rowCount() { return entries.count(); }

bool qocModuleListGrid::cellText(qoStr& out, int row, qoListColumn*) {
  muiPortChoice* entry = entryAt(row);
  // A row without an entry yields empty text.
  out = entry ? entry->displayText : qoStr("");
  return true;
}
