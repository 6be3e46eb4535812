/*
 * Shows drum map entries as a table and edits them through four drop lists. A press on a cell only
 * posts a command with its row; the matching open method then fills and opens a list, and the
 * matching apply method takes the choice. The apply methods write to the selected entry, not to a
 * row they are given, so the selection has to stay on the pressed row in between. The instrument
 * and key lists also leave scratch lists behind that their apply methods read, so an open must
 * come before its apply.
 */
#include "midiDrumMapList.h"

#include "mdefDef.h"
#include "mdefGroup.h"
#include "mdefGroupList.h"
#include "mdefKey.h"
#include "mdefKeyList.h"
#include "mdefProgram.h"
#include "mdefVPerc.h"
#include "mdefVPercList.h"
#include "midiMapListHelper.h"
#include "midiModule.h"
#include "qoCtrl.h"

midiDrumMapList::midiDrumMapList()
    : module(nullptr), definition(nullptr), entries(nullptr), scratchKeyProgram(nullptr) {
  // The codes do not depend on a module, so this list is filled once; the group list starts
  // without a definition and is refilled when one is bound.
  midiMapListHelper::fillCodeChoices(nameList.choices, names, 131, 192);
  midiMapListHelper::fillGroupChoices(groupList.choices, nullptr);
  midiMapListHelper::styleList(nameList);
  midiMapListHelper::styleList(groupList);
  midiMapListHelper::styleList(instrumentList);
  midiMapListHelper::styleList(keyList);
}

midiDrumMapList::~midiDrumMapList() {
  // An open list would report its choice to a view that is gone.
  nameList.destroyWindow();
  groupList.destroyWindow();
  instrumentList.destroyWindow();
  keyList.destroyWindow();
}

bool midiDrumMapList::setOwner(qoColorSet* set) {
  qoCtrlListView::setOwner(set);
  return setupColumns();
}

bool midiDrumMapList::setupColumns() {
  midiMapListHelper::fillGroupChoices(groupList.choices, definition);
  return midiMapListHelper::addColumns(*this, 4);
}

bool midiDrumMapList::editCellText(qoCtrlEvent* event, int row, int columnId, qoStr text) {
  return editCellAs(event, row, columnId, kCommandEdit, text);
}

int midiDrumMapList::rowCount() { return entries ? entries->count() : 0; }

mdefVPerc* midiDrumMapList::entryAt(int row) {
  if (!entries || row < 0) return nullptr;
  return entries->get(row);
}

namespace {

// An entry holds four program numbers, not a pointer, so the program is looked up afresh at every
// use. A null result leaves the cells blank and keeps the instrument and key lists from opening.
mdefProgram* midiDrumMapListProgram(const mdefDef* definition, const mdefVPerc* entry) {
  if (!entry) return nullptr;
  return midiMapListHelper::programOf(definition, entry->kind, entry->program, entry->bankMsb,
                                      entry->bankLsb);
}

// The four program numbers of the program, all 0 for none.
void midiDrumMapListTake(mdefVPerc* entry, const mdefProgram* program) {
  // The entry's code and note are left alone. After a change of program the old note may match no
  // key of the new one, and the key cell is then empty.
  entry->kind = program ? program->kind : 0;
  entry->program = program ? program->program : 0;
  entry->bankMsb = program ? program->bankMsb : 0;
  entry->bankLsb = program ? program->bankLsb : 0;
}

}  // namespace

qoStr midiDrumMapList::groupText(const mdefVPerc* entry) {
  mdefProgram* program = midiDrumMapListProgram(definition, entry);
  return midiMapListHelper::groupName(midiMapListHelper::groupOf(definition, program));
}

qoStr midiDrumMapList::instrumentText(const mdefVPerc* entry) {
  mdefProgram* program = midiDrumMapListProgram(definition, entry);
  return program ? program->name : qoStr("");
}

qoStr midiDrumMapList::keyText(const mdefVPerc* entry) {
  mdefProgram* program = midiDrumMapListProgram(definition, entry);
  mdefKey* key = program ? program->keys.findByNumber(entry->note) : nullptr;
  return key ? key->name : qoStr("");
}

bool midiDrumMapList::cellText(qoStr& out, int row, qoListColumn* column) {
  out = "";
  mdefVPerc* entry = entryAt(row);
  // A missing entry or column still answers true, with the text already emptied above.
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
    case kColumnKey:
      out = keyText(entry);
      break;
    default:
      break;
  }
  return true;
}

bool midiDrumMapList::onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) {
  if (!entryAt(row)) return false;
  int command = 0;
  // No column counts as 0 and ends in the default branch: the press on an existing row is taken
  // but nothing is posted.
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
    case kColumnKey:
      command = kCommandPressKey;
      break;
    default:
      return true;
  }
  if (event) {
    event->notify((WPARAM)command, (LPARAM)row);
    // The list the owner opens takes the mouse: no release comes for this
    // press.
    event->markReleased();
  }
  return true;
}

int midiDrumMapList::onCellChanged(int, int, qoStr) { return 1; }

bool midiDrumMapList::setSource(midiModule* target, mdefVPercList* list) {
  module = target;
  definition = target ? &target->definition : nullptr;
  // Without a module the list is dropped too, so the view shows no rows.
  entries = target ? list : nullptr;
  // Must follow the change of entries, as rowCount reads the new list. The selection is a row
  // number: row 3 stays selected in a list of ten, where it is now another entry, and is cleared
  // in a list of three.
  if (selection() >= rowCount()) clearSelection();
  midiMapListHelper::fillGroupChoices(groupList.choices, definition);
  return updateScroll();
}

bool midiDrumMapList::selectEntry(const mdefVPerc* entry) {
  // A null entry, or no list bound, becomes row -1.
  int row = (entries && entry) ? entries->indexOf(entry) : -1;
  return selectShown(row);
}

mdefVPerc* midiDrumMapList::currentEntry() { return entryAt(selection()); }

bool midiDrumMapList::openNameList(qoWin* window, int row) {
  mdefVPerc* entry = entryAt(row);
  if (!entry) return false;
  return midiMapListHelper::openUnderCell(*this, nameList, window, row, kColumnName,
                                          kCommandChosenName, entry->code);
}

bool midiDrumMapList::openGroupList(qoWin* window, int row) {
  mdefVPerc* entry = entryAt(row);
  if (!entry) return false;
  // The groups may have been edited since the view was bound.
  midiMapListHelper::fillGroupChoices(groupList.choices, definition);
  mdefGroup* group =
      midiMapListHelper::groupOf(definition, midiDrumMapListProgram(definition, entry));
  // Adding 1 keeps 0 free for an entry without a group: group number 0 is passed as 1, number 4 as
  // 5.
  return midiMapListHelper::openUnderCell(*this, groupList, window, row, kColumnGroup,
                                          kCommandChosenGroup, group ? group->number + 1 : 0);
}

bool midiDrumMapList::openInstrumentList(qoWin* window, int row) {
  mdefVPerc* entry = entryAt(row);
  mdefProgram* program = midiDrumMapListProgram(definition, entry);
  if (!program) return false;
  // Only programs of the current program's group are offered. They stay in scratchPrograms in the
  // order shown, so that applyInstrument can turn a key back into a program.
  if (!midiMapListHelper::collectPrograms(scratchPrograms, definition, program->group)) return false;
  if (scratchPrograms.count() == 0) return false;
  instrumentList.choices.clear();
  instrumentList.choices.add(qoStr(""), qoStr("0"), 0);
  int marked = 0;
  for (int i = 0; i < scratchPrograms.count(); ++i) {
    mdefProgram* each = scratchPrograms.get(i);
    instrumentList.choices.add(each->name, strFormat("%d", i + 1), 0);
    // Compared with isSame, not by pointer; the first match wins, and 0 leaves the empty item
    // marked.
    if (!marked && each->isSame(program)) marked = i + 1;
  }
  return midiMapListHelper::openUnderCell(*this, instrumentList, window, row, kColumnInstrument,
                                          kCommandChosenInstrument, marked);
}

bool midiDrumMapList::openKeyList(qoWin* window, int row) {
  mdefVPerc* entry = entryAt(row);
  mdefProgram* program = midiDrumMapListProgram(definition, entry);
  if (!program || program->keys.count() == 0) return false;
  scratchKeys.clear();
  keyList.choices.clear();
  keyList.choices.add(qoStr(""), qoStr("0"), 0);
  int marked = 0;
  for (int i = 0; i < program->keys.count(); ++i) {
    mdefKey* key = program->keys.get(i);
    // Filled in step with the choices: the item with key "3" is scratchKeys position 2, which is
    // how applyKey finds it.
    scratchKeys.append(key);
    keyList.choices.add(key->name, strFormat("%d", i + 1), 0);
    if (!marked && key->note == entry->note) marked = i + 1;
  }
  // Kept so that applyKey can check that the program still exists before it looks into its keys.
  scratchKeyProgram = program;
  return midiMapListHelper::openUnderCell(*this, keyList, window, row, kColumnKey,
                                          kCommandChosenKey, marked);
}

bool midiDrumMapList::applyName(int choice) {
  mdefVPerc* entry = currentEntry();
  // The choice is a position in the list, the key is what that item carries. The key is stored as
  // the code, so the empty item sets the code to 0.
  int key = midiMapListHelper::keyAt(nameList.choices, choice);
  if (!entry || key < 0) return false;
  entry->code = key;
  return true;
}

bool midiDrumMapList::applyGroup(int choice) {
  mdefVPerc* entry = currentEntry();
  if (!entry || choice < 0 || choice >= groupList.choices.count()) return false;
  // The list shows the groups in list order after the empty item.
  mdefGroup* group = (definition && choice > 0) ? definition->instGroups.get(choice - 1) : nullptr;
  if (group) {
    // Choosing a group moves the entry to the first program collected for it. The empty item or a
    // group without programs gives an empty scratch list, and the entry's four numbers become 0.
    // This also replaces what openInstrumentList had collected.
    midiMapListHelper::collectPrograms(scratchPrograms, definition, group);
  } else {
    scratchPrograms.clear();
  }
  midiDrumMapListTake(entry, scratchPrograms.count() > 0 ? scratchPrograms.get(0) : nullptr);
  return true;
}

bool midiDrumMapList::applyInstrument(int choice) {
  mdefVPerc* entry = currentEntry();
  int key = midiMapListHelper::keyAt(instrumentList.choices, choice);
  if (!entry || key < 0) return false;
  // Key 3 picks scratch position 2. Key 0, the empty item, picks none, which clears the four
  // numbers below and still counts as applied.
  mdefProgram* chosen =
      (key >= 1 && key <= scratchPrograms.count()) ? scratchPrograms.get(key - 1) : nullptr;
  // A program deleted since the list opened is not read.
  if (chosen && (!definition || definition->programs.indexOf(chosen) < 0)) chosen = nullptr;
  midiDrumMapListTake(entry, chosen);
  return true;
}

bool midiDrumMapList::applyKey(int choice) {
  mdefVPerc* entry = currentEntry();
  int position = midiMapListHelper::keyAt(keyList.choices, choice);
  if (!entry || position < 0) return false;
  // Of the checks that follow, the program's comes first: when it is no longer in the definition
  // the test stops there, and scratchKeyProgram is not dereferenced.
  mdefKey* key =
      (position >= 1 && position <= scratchKeys.count()) ? scratchKeys.get(position - 1) : nullptr;
  // A key (or its program) deleted since the list opened is not read.
  if (key && (!definition || definition->programs.indexOf(scratchKeyProgram) < 0 ||
              scratchKeyProgram->keys.indexOf(key) < 0))
    key = nullptr;
  if (key) {
    entry->note = key->note;
    return true;
  }
  // Reached by the empty item and by a key that has since been deleted. Both clear the program
  // numbers and the note and answer true; the drum code stays.
  midiDrumMapListTake(entry, nullptr);
  entry->note = 0;
  return true;
}
