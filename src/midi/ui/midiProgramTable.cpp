/*
 * Shows a definition's programs as a table, one row each, and lets an editable table change them.
 * Number and name cells are edited in place and return through onCellChanged. Mode, group and tone
 * cells go a longer way: onCellPressed notifies the window, a choose method opens the drop list,
 * and a set method stores the pick. The set methods write to the selected row, not to a row they
 * are given, so the selection must still be the row the list was opened for.
 */
#include "midiProgramTable.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "mdefDef.h"
#include "mdefGroup.h"
#include "mdefGroupList.h"
#include "mdefProgram.h"
#include "mdefProgramList.h"
#include "mdefTone.h"
#include "mdefToneList.h"
#include "midiPageHost.h"
#include "qoColorSet.h"
#include "qoCtrlType1.h"
#include "qoCtrlType7.h"
#include "qoRect.h"
#include "qoTrace.h"
#include "qoWin.h"

namespace {

qoStr midiProgramTableNumber(const char* format, int value) {
  // Large enough for the formats used here: a 32-bit value needs at most 11 characters and the
  // terminator.
  char digits[24];
  snprintf(digits, sizeof digits, format, value);
  return qoStr(digits);
}

bool midiProgramTableIsListColumn(int id) {
  return id == midiProgramTable::kColumnMode || id == midiProgramTable::kColumnGr1 ||
         id == midiProgramTable::kColumnGr2 || id == midiProgramTable::kColumnTone;
}

}  // namespace

midiProgramTable::midiProgramTable() : definition(nullptr), programs(nullptr), editable(0) {
  // The values are the kinds themselves, which setMode reads back as numbers. Only this list has
  // fixed choices; the group and tone lists get none here.
  modeList.choices.add(names.kindName(1), "1", 0);
  modeList.choices.add(names.kindName(2), "2", 0);
  qoColorSet* style = midiPageHost::skinStyle();
  if (style) {
    style->applyMarkImage(&modeList);
    style->applyMarkImage(&gr1List);
    style->applyMarkImage(&gr2List);
    style->applyMarkImage(&toneList);
  }
}

midiProgramTable::~midiProgramTable() {
  // An open list would report its choice to a table that is gone.
  modeList.destroyWindow();
  gr1List.destroyWindow();
  gr2List.destroyWindow();
  toneList.destroyWindow();
}

// ---- The list view's hooks

bool midiProgramTable::editCellText(qoCtrlEvent* event, int row, int columnId, qoStr text) {
  return editCellAs(event, row, columnId, kCommandEdit, text);
}

bool midiProgramTable::setupColumns() {
  // Starting from an empty table lets this run again, which is needed after editable changes
  // because the cell elements depend on it.
  clear();
  struct Spec {
    int id;
    const char* title;
    int width;
  };
  static const Spec specs[] = {
      {kColumnMode, "ﾓｰﾄﾞ", 70}, {kColumnProgram, "PG", 50}, {kColumnBankMsb, "MSB", 50},
      {kColumnBankLsb, "LSB", 50}, {kColumnName, "名称", 150}, {kColumnGr1, "Gr1", 120},
      {kColumnGr2, "Gr2", 120},    {kColumnTone, "ﾄｰﾝ", 100},
  };
  for (const Spec& spec : specs) {
    // Only an editable table offers its lists: their cells then show the
    // drop-down arrow at the right end.
    qoCtrl* element = nullptr;
    if (editable && midiProgramTableIsListColumn(spec.id)) {
      element = new (std::nothrow) qoCtrlType7();
    } else {
      element = new (std::nothrow) qoCtrlType1();
    }
    if (!element) {
      traceLog("E:%s:%d\n", "midiProgramTable", 1);
      return false;
    }
    if (!addColumn(spec.id, spec.title, spec.width, element)) {
      traceLog("E:%s:%d\n", "midiProgramTable", 2);
      return false;
    }
    setColumnAlignment(spec.id, spec.id == kColumnName ? 1 : 4);
  }
  layoutColumns();
  return updateScroll();
}

int midiProgramTable::rowCount() { return programs ? programs->count() : 0; }

bool midiProgramTable::cellText(qoStr& out, int row, qoListColumn* column) {
  // A missing row or column leaves the text empty and still answers true.
  out = "";
  mdefProgram* entry = entryAt(row);
  if (!entry || !column) return true;
  switch (column->id) {
    case kColumnMode:
      out = names.kindName(entry->kind);
      break;
    case kColumnProgram:
      // Padded to three digits: 5 is shown as "005".
      out = midiProgramTableNumber("%03d", entry->program);
      break;
    case kColumnBankMsb:
      out = midiProgramTableNumber("%03d", entry->bankMsb);
      break;
    case kColumnBankLsb:
      out = midiProgramTableNumber("%03d", entry->bankLsb);
      break;
    case kColumnName:
      out = entry->name;
      break;
    case kColumnGr1:
      out = groupLabel(entry->group);
      break;
    case kColumnGr2:
      out = groupLabel(entry->category);
      break;
    case kColumnTone:
      out = toneLabel(entry->tone);
      break;
    default:
      break;
  }
  return true;
}

bool midiProgramTable::onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) {
  mdefProgram* entry = entryAt(row);
  // Taken even while not editable, so the cell's element never edits it.
  if (!entry || !column || !editable) return entry != nullptr;
  int command = 0;
  // Numbers and the name open an editor in the cell and return at once. The list columns only pick
  // a command, which is sent after the switch.
  switch (column->id) {
    case kColumnProgram:
      editCellNumber(event, row, column->id, entry->program);
      return true;
    case kColumnBankMsb:
      editCellNumber(event, row, column->id, entry->bankMsb);
      return true;
    case kColumnBankLsb:
      editCellNumber(event, row, column->id, entry->bankLsb);
      return true;
    case kColumnName:
      editCellText(event, row, column->id, entry->name);
      return true;
    case kColumnMode:
      command = kCommandPressMode;
      break;
    case kColumnGr1:
      command = kCommandPressGr1;
      break;
    case kColumnGr2:
      command = kCommandPressGr2;
      break;
    case kColumnTone:
      command = kCommandPressTone;
      break;
    default:
      return true;
  }
  if (event) {
    // The row travels with the command, since the choose methods need it to find the entry and
    // place the list over its cell.
    event->notify((WPARAM)command, (LPARAM)row);
    // The list the owner opens takes the mouse: no release comes for this
    // press.
    event->markReleased();
  }
  return true;
}

int midiProgramTable::onCellChanged(int row, int columnId, qoStr text) {
  mdefProgram* entry = entryAt(row);
  if (!entry) return 0;
  switch (columnId) {
    case kColumnProgram:
      // atoi reads decimal, so the padded "012" gives 12, and text without a leading number gives
      // 0.
      entry->program = std::atoi(text.text());
      return 1;
    case kColumnBankMsb:
      entry->bankMsb = std::atoi(text.text());
      return 1;
    case kColumnBankLsb:
      entry->bankLsb = std::atoi(text.text());
      return 1;
    case kColumnName:
      entry->name = text;
      return 1;
    // List columns are not stored from text; their values arrive through the set methods.
    default:
      return 0;
  }
}

// ---- Texts and rows

qoStr midiProgramTable::toneLabel(const mdefTone* tone) { return tone ? tone->shortName : qoStr(""); }

qoStr midiProgramTable::groupLabel(const mdefGroup* group) {
  return group ? group->shortName : qoStr("");
}

mdefProgram* midiProgramTable::entryAt(int row) {
  // Negative rows, such as a missing selection, stop here; a row past the end is left to the
  // list's get.
  if (!programs || row < 0) return nullptr;
  return programs->get(row);
}

bool midiProgramTable::selectEntry(const mdefProgram* entry) {
  // Without programs or an entry the row is -1, which is passed on as no row.
  int row = (programs && entry) ? programs->indexOf(entry) : -1;
  return selectShown(row);
}

// ---- The lists

bool midiProgramTable::openList(qoWinDropList& list, qoWin* window, int row, int columnId,
                                int command, int value) {
  int x = 0, y = 0, w = 0, h = 0;
  // The list is placed over the cell, so a cell without a rectangle opens nothing.
  if (!window || !cellRect(x, y, w, h, row, columnById(columnId))) return false;
  // A list still open from an earlier press would hold the mouse capture.
  list.destroyWindow();
  // The value is passed as text because the choices keep theirs as text; the matching item starts
  // selected.
  return list.openSelectingValue(window, window, command, qoRect(x, y, w, h),
                                 midiProgramTableNumber("%d", value));
}

bool midiProgramTable::chooseMode(qoWin* window, int row) {
  mdefProgram* entry = entryAt(row);
  if (!entry) return false;
  return openList(modeList, window, row, kColumnMode, kCommandChosenMode, entry->kind);
}

bool midiProgramTable::chooseTone(qoWin* window, int row) {
  mdefProgram* entry = entryAt(row);
  if (!entry) return false;
  // List values are the tone's position plus one, which leaves 0 for no tone. The tone at position
  // 4 is looked up as 5; an entry without a tone gives -1 + 1 = 0.
  int position = (definition && entry->tone) ? definition->tones.indexOf(entry->tone) : -1;
  return openList(toneList, window, row, kColumnTone, kCommandChosenTone, position + 1);
}

bool midiProgramTable::chooseGr1(qoWin* window, int row) {
  mdefProgram* entry = entryAt(row);
  if (!entry) return false;
  // Groups are matched by their number, not their position. The added one keeps group number 0
  // (value 1) apart from no group (value 0).
  int value = entry->group ? entry->group->number + 1 : 0;
  return openList(gr1List, window, row, kColumnGr1, kCommandChosenGr1, value);
}

bool midiProgramTable::chooseGr2(qoWin* window, int row) {
  mdefProgram* entry = entryAt(row);
  if (!entry) return false;
  int value = entry->category ? entry->category->number + 1 : 0;
  return openList(gr2List, window, row, kColumnGr2, kCommandChosenGr2, value);
}

bool midiProgramTable::setMode(int index) {
  mdefProgram* entry = entryAt(selection());
  if (!entry || index < 0 || index >= modeList.choices.count()) return false;
  // index is a position in the list, not a kind: position 1 holds "2", so the kind becomes 2.
  entry->kind = std::atoi(modeList.choices.valueAt(index).text());
  return true;
}

bool midiProgramTable::setTone(int index) {
  mdefProgram* entry = entryAt(selection());
  if (!entry || index < 0 || index >= toneList.choices.count()) return false;
  int value = std::atoi(toneList.choices.valueAt(index).text());
  // Undoes the shift made in chooseTone: value 5 takes the tone at position 4, and value 0 clears
  // the tone.
  entry->tone = (definition && value > 0) ? definition->tones.get(value - 1) : nullptr;
  return true;
}

mdefGroup* midiProgramTable::groupForItem(qoWinDropList& list, const mdefGroupList& groups,
                                          int index) {
  // index is not checked here; both callers have already tested it against the list's count.
  int value = std::atoi(list.choices.valueAt(index).text());
  // Looking up by number keeps a choice right even if the groups have changed order since the list
  // was filled.
  return value > 0 ? groups.findByNumber(value - 1) : nullptr;
}

bool midiProgramTable::setGr1(int index) {
  mdefProgram* entry = entryAt(selection());
  if (!entry || index < 0 || index >= gr1List.choices.count()) return false;
  // Gr1 draws on instGroups and Gr2 on fileGroups. Both are looked up by number, so taking the
  // wrong one could find a different group without any error.
  entry->group = definition ? groupForItem(gr1List, definition->instGroups, index) : nullptr;
  return true;
}

bool midiProgramTable::setGr2(int index) {
  mdefProgram* entry = entryAt(selection());
  if (!entry || index < 0 || index >= gr2List.choices.count()) return false;
  entry->category = definition ? groupForItem(gr2List, definition->fileGroups, index) : nullptr;
  return true;
}
