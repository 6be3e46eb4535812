#pragma once

#include <cstdint>

#include "midiGmNameTable.h"
#include "qoCtrlListView.h"
#include "qoStr.h"
#include "qoWinDropList.h"

class mdefDef;
class mdefGroup;
class mdefGroupList;
class mdefProgram;
class mdefProgramList;
class mdefTone;
class qoWin;

// The programs of a module definition in eight columns: mode, program,
// bank MSB and LSB, name, Gr1 group, Gr2 group and tone. While editable, a
// press on a number or the name edits it in place (the window reports the
// edit with command 532; the owner hands the text to commitCellText), and
// a press on mode, Gr1, Gr2 or tone posts WM_COMMAND 534, 535, 536 or 537
// with lParam = the row to the pressed window; the owner answers with
// chooseMode / chooseGr1 / chooseGr2 / chooseTone, whose lists report
// 538, 539, 540 and 541 with the chosen index, for setMode / setGr1 /
// setGr2 / setTone. Edits go straight into the live program entries.
// Interface thread only.
class midiProgramTable : public qoCtrlListView {
public:
  // Column ids, in column order.
  enum Column {
    kColumnMode = 1,
    kColumnProgram = 2,
    kColumnBankMsb = 3,
    kColumnBankLsb = 4,
    kColumnName = 5,
    kColumnGr1 = 6,
    kColumnGr2 = 7,
    kColumnTone = 8,
  };
  // Command ids the table and its lists report with.
  enum Command {
    kCommandEdit = 532,
    kCommandPressMode = 534,
    kCommandPressGr1 = 535,
    kCommandPressGr2 = 536,
    kCommandPressTone = 537,
    kCommandChosenMode = 538,
    kCommandChosenGr1 = 539,
    kCommandChosenGr2 = 540,
    kCommandChosenTone = 541,
  };

  // The mode list holds "INST" (value "1") and "DRUM" (value "2").
  midiProgramTable();
  // Closes any list still open.
  ~midiProgramTable() override;

  // The window's editor over the cell with id 532, "ＭＳ Ｐゴシック" 10.
  bool editCellText(qoCtrlEvent* event, int row, int columnId, qoStr text) override;
  // The program list's count; 0 without a list.
  int rowCount() override;
  bool cellText(qoStr& out, int row, qoListColumn* column) override;
  // Takes every press on a row; does nothing more while not editable.
  bool onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) override;
  // Program, MSB, LSB as typed (no range check) and the name; 1 when taken.
  int onCellChanged(int row, int columnId, qoStr text) override;

  // Clears and adds the eight columns; the list columns' headers are
  // selectors while editable, else every header is a label. Call after
  // setOwner and after a change of the editable switch.
  virtual bool setupColumns();

  // The tone's short name; "" for none.
  virtual qoStr toneLabel(const mdefTone* tone);
  // The group's short name; "" for none.
  virtual qoStr groupLabel(const mdefGroup* group);
  // None outside the list or without a list.
  virtual mdefProgram* entryAt(int row);
  // Selects the entry's row and refreshes; false (no selection) when absent.
  virtual bool selectEntry(const mdefProgram* entry);
  // Open the matching list under the row's cell in window, the current
  // value marked; false when the row has no entry.
  virtual bool chooseMode(qoWin* window, int row);
  virtual bool chooseTone(qoWin* window, int row);
  virtual bool chooseGr1(qoWin* window, int row);
  virtual bool chooseGr2(qoWin* window, int row);
  // Apply item index of the matching list to the current row's entry;
  // false, nothing changed, without an entry or for an index outside the
  // list. Value 0 of a group or tone list clears the reference.
  virtual bool setMode(int index);
  virtual bool setTone(int index);
  virtual bool setGr1(int index);
  virtual bool setGr2(int index);

  mdefDef* definition;             // not owned; null until the owner sets it
  mdefProgramList* programs;       // not owned; the definition's programs
  qoWinDropList modeList;          // "INST" 1, "DRUM" 2
  qoWinDropList gr1List;           // values: group number + 1, 0 for none
  qoWinDropList gr2List;           // values: group number + 1, 0 for none
  qoWinDropList toneList;          // values: tone position + 1, 0 for none
  midiGmNameTable names;           // the mode names
  uint8_t editable;                // 0 after construction; set by the owner

private:
  // Opens list under the row's cell of columnId, marking value.
  bool openList(qoWinDropList& list, qoWin* window, int row, int columnId, int command,
                int value);
  // The group whose number is the item's value - 1 in groups; none for 0
  // or no such group.
  mdefGroup* groupForItem(qoWinDropList& list, const mdefGroupList& groups, int index);
};
