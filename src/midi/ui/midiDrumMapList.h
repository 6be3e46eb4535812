#pragma once

#include "midiGmNameTable.h"
#include "qoCtrlListView.h"
#include "qoPtrList.h"
#include "qoStr.h"
#include "qoWinDropList.h"

class mdefDef;
class mdefKey;
class mdefProgram;
class mdefVPerc;
class mdefVPercList;
class midiModule;
class qoWin;

// The drum virtual instrument map of a module definition in four columns:
// the drum code's name, the Gr1 group, the module program and the key of
// that program that sounds it. As midiInstMapList, with the key column's
// press posting 564 and its list reporting 568 for applyKey. Interface
// thread only.
class midiDrumMapList : public qoCtrlListView {
public:
  enum Column { kColumnName = 1, kColumnGroup = 2, kColumnInstrument = 3, kColumnKey = 4 };
  enum Command {
    kCommandEdit = 569,
    kCommandPressName = 561,
    kCommandPressGroup = 562,
    kCommandPressInstrument = 563,
    kCommandPressKey = 564,
    kCommandChosenName = 565,
    kCommandChosenGroup = 566,
    kCommandChosenInstrument = 567,
    kCommandChosenKey = 568,
  };

  // The name list holds the empty item (key 0) and codes 131 to 192.
  midiDrumMapList();
  // Closes any list still open.
  ~midiDrumMapList() override;

  // Also sets up the columns.
  bool setOwner(qoColorSet* owner) override;
  // The window's editor over the cell with id 569, "ＭＳ Ｐゴシック" 10.
  bool editCellText(qoCtrlEvent* event, int row, int columnId, qoStr text) override;
  int rowCount() override;
  bool cellText(qoStr& out, int row, qoListColumn* column) override;
  bool onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) override;
  // Cells are never written from typed text: 1, nothing changed.
  int onCellChanged(int row, int columnId, qoStr text) override;
  // Clears and adds the four columns, and refills the group list.
  virtual bool setupColumns();

  virtual qoStr groupText(const mdefVPerc* entry);
  virtual qoStr instrumentText(const mdefVPerc* entry);
  // The name of the program's key whose note is the entry's; "" when
  // missing.
  virtual qoStr keyText(const mdefVPerc* entry);
  virtual bool setSource(midiModule* module, mdefVPercList* entries);
  virtual bool selectEntry(const mdefVPerc* entry);
  virtual mdefVPerc* currentEntry();
  virtual bool openNameList(qoWin* window, int row);
  virtual bool openGroupList(qoWin* window, int row);
  virtual bool openInstrumentList(qoWin* window, int row);
  // The keys of the entry's program; false without the program or keys.
  virtual bool openKeyList(qoWin* window, int row);
  virtual bool applyName(int choice);
  virtual bool applyGroup(int choice);
  virtual bool applyInstrument(int choice);
  // The key's note; the empty item clears the program numbers and note.
  virtual bool applyKey(int choice);

  virtual mdefVPerc* entryAt(int row);

  midiModule* module;       // not owned
  mdefDef* definition;      // the module's; not owned
  mdefVPercList* entries;   // not owned
  qoWinDropList nameList;
  qoWinDropList groupList;
  qoWinDropList instrumentList;
  qoWinDropList keyList;    // key: scratch key position + 1; 0 the empty item
  midiGmNameTable names;
  qoPtrList<mdefProgram*> scratchPrograms;  // not owned
  qoPtrList<mdefKey*> scratchKeys;          // not owned
  mdefProgram* scratchKeyProgram;           // whose keys they are; not owned
};
