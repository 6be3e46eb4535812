#pragma once

#include "midiGmNameTable.h"
#include "qoCtrlListView.h"
#include "qoPtrList.h"
#include "qoStr.h"
#include "qoWinDropList.h"

class mdefDef;
class mdefGroup;
class mdefProgram;
class mdefVInst;
class mdefVInstList;
class midiModule;
class qoWin;

// The melodic virtual instrument map of a module definition in three
// columns: the instrument code's name, the Gr1 group and the name of the
// module program that plays it. Cells are chosen, never typed: a press on
// a cell posts WM_COMMAND 561 (name), 562 (group) or 563 (instrument) with
// lParam = the row to the pressed window; the owner answers with
// openNameList / openGroupList / openInstrumentList, whose lists report
// 565, 566 and 567 with the chosen position for applyName / applyGroup /
// applyInstrument. Edits go straight into the live entries. Interface
// thread only.
class midiInstMapList : public qoCtrlListView {
public:
  enum Column { kColumnName = 1, kColumnGroup = 2, kColumnInstrument = 3 };
  enum Command {
    kCommandEdit = 569,
    kCommandPressName = 561,
    kCommandPressGroup = 562,
    kCommandPressInstrument = 563,
    kCommandChosenName = 565,
    kCommandChosenGroup = 566,
    kCommandChosenInstrument = 567,
  };

  // The name list holds the empty item (key 0) and codes 1 to 129.
  midiInstMapList();
  // Closes any list still open.
  ~midiInstMapList() override;

  // Also sets up the columns.
  bool setOwner(qoColorSet* owner) override;
  // The window's editor over the cell with id 569, "ＭＳ Ｐゴシック" 10.
  bool editCellText(qoCtrlEvent* event, int row, int columnId, qoStr text) override;
  // The entries' count; 0 without a list.
  int rowCount() override;
  bool cellText(qoStr& out, int row, qoListColumn* column) override;
  // A press on a cell of a known column posts its command; every press on
  // a row is taken.
  bool onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) override;
  // Cells are never written from typed text: 1, nothing changed.
  int onCellChanged(int row, int columnId, qoStr text) override;
  // Clears and adds the three columns, and refills the group list.
  virtual bool setupColumns();

  // The name of the Gr1 group of the entry's program; "" when missing.
  virtual qoStr groupText(const mdefVInst* entry);
  // The name of the entry's program; "" when missing.
  virtual qoStr instrumentText(const mdefVInst* entry);
  // Binds the module (its definition) and the list shown; the selection
  // goes and the scroll range follows. Null for either unbinds.
  virtual bool setSource(midiModule* module, mdefVInstList* entries);
  // Selects the entry's row and keeps it in view; false (no selection)
  // when absent.
  virtual bool selectEntry(const mdefVInst* entry);
  // The selected row's entry; none without one.
  virtual mdefVInst* currentEntry();
  // Open the matching list under the row's cell in window, the entry's
  // value marked; false when the row has no entry (or the list would be
  // empty: no program, or a group without programs).
  virtual bool openNameList(qoWin* window, int row);
  virtual bool openGroupList(qoWin* window, int row);
  virtual bool openInstrumentList(qoWin* window, int row);
  // Apply the item at the position of the matching list to currentEntry;
  // false, nothing changed, without an entry or for a position outside.
  virtual bool applyName(int choice);
  // The group's first program, or all four numbers 0 for a group without
  // programs (or the empty item).
  virtual bool applyGroup(int choice);
  // The program of the item, or all four numbers 0 for the empty item.
  virtual bool applyInstrument(int choice);

  // The entry at the row; none outside or without a list.
  virtual mdefVInst* entryAt(int row);

  midiModule* module;      // not owned
  mdefDef* definition;     // the module's; not owned
  mdefVInstList* entries;  // not owned
  qoWinDropList nameList;       // key: the code; 0 the empty item
  qoWinDropList groupList;      // key: group number + 1; 0 the empty item
  qoWinDropList instrumentList; // key: scratch position + 1; 0 the empty item
  midiGmNameTable names;
  // The programs the instrument list was last filled with; not owned.
  qoPtrList<mdefProgram*> scratchPrograms;
};
