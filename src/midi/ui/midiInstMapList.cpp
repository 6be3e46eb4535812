/*
 * Shows the entries of a virtual instrument list as rows of code name, group and instrument, and
 * changes them through drop-down lists. An entry stores only its code and the kind, program and
 * bank numbers of a program; group and instrument texts are looked up from those in the module's
 * definition. A press on a cell sends a command with the row, an open method shows the matching
 * list under that cell, and an apply method writes the choice. The apply methods work on the
 * selected row, so the selection must still be on the pressed entry by then. openInstrumentList
 * and applyInstrument also share scratchPrograms, which gives the list keys their meaning.
 */
#include "midiInstMapList.h"

#include "mdefDef.h"
#include "mdefGroup.h"
#include "mdefGroupList.h"
#include "mdefProgram.h"
#include "mdefVInst.h"
#include "mdefVInstList.h"
#include "midiMapListHelper.h"
#include "midiModule.h"
#include "qoCtrl.h"

midiInstMapList::midiInstMapList() : module(nullptr), definition(nullptr), entries(nullptr) {
  // The code choices do not depend on a definition and are filled once here. The group choices
  // start without one and are filled again when a source is set.
  midiMapListHelper::fillCodeChoices(nameList.choices, names, 1, 129);
  midiMapListHelper::fillGroupChoices(groupList.choices, nullptr);
  midiMapListHelper::styleList(nameList);
  midiMapListHelper::styleList(groupList);
  midiMapListHelper::styleList(instrumentList);
}

midiInstMapList::~midiInstMapList() {
  // An open list would report its choice to a view that is gone.
  nameList.destroyWindow();
  groupList.destroyWindow();
  instrumentList.destroyWindow();
}

bool midiInstMapList::setOwner(qoColorSet* set) {
  qoCtrlListView::setOwner(set);
  return setupColumns();
}

bool midiInstMapList::setupColumns() {
  midiMapListHelper::fillGroupChoices(groupList.choices, definition);
  return midiMapListHelper::addColumns(*this, 3);
}

bool midiInstMapList::editCellText(qoCtrlEvent* event, int row, int columnId, qoStr text) {
  return editCellAs(event, row, columnId, kCommandEdit, text);
}

int midiInstMapList::rowCount() { return entries ? entries->count() : 0; }

// A negative row, such as the -1 selectEntry uses for an absent entry, gives none.
mdefVInst* midiInstMapList::entryAt(int row) {
  if (!entries || row < 0) return nullptr;
  return entries->get(row);
}

// Goes from the entry to its program and from there to the group, so moving a program to another
// group changes this text without any change to the entry.
qoStr midiInstMapList::groupText(const mdefVInst* entry) {
  if (!entry) return qoStr("");
  mdefProgram* program = midiMapListHelper::programOf(definition, entry->kind, entry->program,
                                                      entry->bankMsb, entry->bankLsb);
  return midiMapListHelper::groupName(midiMapListHelper::groupOf(definition, program));
}

qoStr midiInstMapList::instrumentText(const mdefVInst* entry) {
  if (!entry) return qoStr("");
  mdefProgram* program = midiMapListHelper::programOf(definition, entry->kind, entry->program,
                                                      entry->bankMsb, entry->bankLsb);
  return program ? program->name : qoStr("");
}

bool midiInstMapList::cellText(qoStr& out, int row, qoListColumn* column) {
  // Cleared first, so a missing row, a missing column or an unknown column id gives an empty cell
  // and still counts as answered.
  out = "";
  mdefVInst* entry = entryAt(row);
  if (!entry || !column) return true;
  switch (column->id) {
    case kColumnName:
      out = names.codeName(entry->code);
      break;
    case kColumnGroup:
      out = groupText(entry);
      break;
    case kColumnInstrument:
      out = instrumentText(entry);
      break;
    default:
      break;
  }
  return true;
}

bool midiInstMapList::onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) {
  // Only a press that hits no entry is refused. One on a column without a list is taken, but sends
  // no command.
  if (!entryAt(row)) return false;
  int command = 0;
  switch (column ? column->id : 0) {
    case kColumnName:
      command = kCommandPressName;
      break;
    case kColumnGroup:
      command = kCommandPressGroup;
      break;
    case kColumnInstrument:
      command = kCommandPressInstrument;
      break;
    default:
      return true;
  }
  if (event) {
    // The command tells the column and the second parameter carries the row, the two things needed
    // to pick and call the matching open method.
    event->notify((WPARAM)command, (LPARAM)row);
    // The list the owner opens takes the mouse: no release comes for this
    // press.
    event->markReleased();
  }
  return true;
}

// Accepts the text and drops it: in this class entries change only through the apply methods.
int midiInstMapList::onCellChanged(int, int, qoStr) { return 1; }

bool midiInstMapList::setSource(midiModule* target, mdefVInstList* list) {
  module = target;
  definition = target ? &target->definition : nullptr;
  // Without a module the list is dropped too, since its texts could not be looked up. definition
  // points into the module, so the module must outlive this binding.
  entries = target ? list : nullptr;
  // Runs after entries is replaced, so it compares with the new count: selection 5 is cleared for
  // a list of three rows, while selection 2 stays and now means the new list's entry.
  if (selection() >= rowCount()) clearSelection();
  midiMapListHelper::fillGroupChoices(groupList.choices, definition);
  return updateScroll();
}

bool midiInstMapList::selectEntry(const mdefVInst* entry) {
  // An absent or null entry becomes row -1, which is handed to selectShown like any other row.
  int row = (entries && entry) ? entries->indexOf(entry) : -1;
  return selectShown(row);
}

mdefVInst* midiInstMapList::currentEntry() { return entryAt(selection()); }

bool midiInstMapList::openNameList(qoWin* window, int row) {
  mdefVInst* entry = entryAt(row);
  if (!entry) return false;
  return midiMapListHelper::openUnderCell(*this, nameList, window, row, kColumnName,
                                          kCommandChosenName, entry->code);
}

bool midiInstMapList::openGroupList(qoWin* window, int row) {
  mdefVInst* entry = entryAt(row);
  if (!entry) return false;
  // The groups may have been edited since the view was bound.
  midiMapListHelper::fillGroupChoices(groupList.choices, definition);
  mdefProgram* program = midiMapListHelper::programOf(definition, entry->kind, entry->program,
                                                      entry->bankMsb, entry->bankLsb);
  mdefGroup* group = midiMapListHelper::groupOf(definition, program);
  // Key 0 belongs to the empty item, so group numbers are shifted by one: group number 4 is passed
  // as 5, and an entry without a group as 0.
  return midiMapListHelper::openUnderCell(*this, groupList, window, row, kColumnGroup,
                                          kCommandChosenGroup, group ? group->number + 1 : 0);
}

bool midiInstMapList::openInstrumentList(qoWin* window, int row) {
  mdefVInst* entry = entryAt(row);
  if (!entry) return false;
  mdefProgram* program = midiMapListHelper::programOf(definition, entry->kind, entry->program,
                                                      entry->bankMsb, entry->bankLsb);
  // The list offers the programs of the current program's group, so an entry whose program is not
  // found opens nothing. applyGroup gives such an entry a program to start from.
  if (!program) return false;
  if (!midiMapListHelper::collectPrograms(scratchPrograms, definition, program->group)) return false;
  if (scratchPrograms.count() == 0) return false;
  instrumentList.choices.clear();
  instrumentList.choices.add(qoStr(""), qoStr("0"), 0);
  int marked = 0;
  for (int i = 0; i < scratchPrograms.count(); ++i) {
    mdefProgram* each = scratchPrograms.get(i);
    // The key is the position in scratchPrograms plus 1, and applyInstrument reads it back that
    // way. The array must therefore stay as it is until the choice is applied.
    instrumentList.choices.add(each->name, strFormat("%d", i + 1), 0);
    // The first match is kept if several programs are the same; without a match the mark stays 0,
    // the empty item.
    if (!marked && each->isSame(program)) marked = i + 1;
  }
  return midiMapListHelper::openUnderCell(*this, instrumentList, window, row, kColumnInstrument,
                                          kCommandChosenInstrument, marked);
}

bool midiInstMapList::applyName(int choice) {
  mdefVInst* entry = currentEntry();
  // choice is a position in the list, while the entry needs the key behind it. A negative key
  // means there is nothing to apply and leaves the entry unchanged.
  int key = midiMapListHelper::keyAt(nameList.choices, choice);
  if (!entry || key < 0) return false;
  entry->code = key;
  return true;
}

bool midiInstMapList::applyGroup(int choice) {
  mdefVInst* entry = currentEntry();
  if (!entry || choice < 0 || choice >= groupList.choices.count()) return false;
  // The list shows the groups in list order after the empty item.
  mdefGroup* group = (definition && choice > 0) ? definition->instGroups.get(choice - 1) : nullptr;
  if (group) {
    // Replaces the programs an earlier openInstrumentList collected, so that list must be opened
    // again before applyInstrument is called.
    midiMapListHelper::collectPrograms(scratchPrograms, definition, group);
  } else {
    scratchPrograms.clear();
  }
  mdefProgram* first = scratchPrograms.count() > 0 ? scratchPrograms.get(0) : nullptr;
  // An entry cannot hold a group by itself, so the group's first program stands for it. The empty
  // item, or a group without programs, sets all four fields to 0.
  entry->kind = first ? first->kind : 0;
  entry->program = first ? first->program : 0;
  entry->bankMsb = first ? first->bankMsb : 0;
  entry->bankLsb = first ? first->bankLsb : 0;
  return true;
}

bool midiInstMapList::applyInstrument(int choice) {
  mdefVInst* entry = currentEntry();
  int key = midiMapListHelper::keyAt(instrumentList.choices, choice);
  if (!entry || key < 0) return false;
  // Key 3 takes the program at index 2. Key 0, the empty item, and keys past the end leave chosen
  // null.
  mdefProgram* chosen =
      (key >= 1 && key <= scratchPrograms.count()) ? scratchPrograms.get(key - 1) : nullptr;
  // A program deleted since the list opened is not read.
  if (chosen && (!definition || definition->programs.indexOf(chosen) < 0)) chosen = nullptr;
  // The four fields identify a program together, so they are written as a set; no program chosen
  // means 0 in each.
  entry->kind = chosen ? chosen->kind : 0;
  entry->program = chosen ? chosen->program : 0;
  entry->bankMsb = chosen ? chosen->bankMsb : 0;
  entry->bankLsb = chosen ? chosen->bankLsb : 0;
  return true;
}
