#pragma once

#include <cstdint>

#include "qoCtrlListView.h"
#include "qoStr.h"

class mdefKey;
class mdefKeyList;

// The keys of a drum program as a table: key number ("%04d"), short name
// and name. While editable, a press on a cell edits it in place (the
// window reports the edit with command 650; the page hands the text to
// commitCell). Edits go straight into the live key entries. Interface
// thread only.
class midiKeyNameList : public qoCtrlListView {
public:
  enum Column { kColumnKey = 1, kColumnShortName = 2, kColumnName = 3 };
  enum { kCommandEdit = 650 };

  midiKeyNameList();
  ~midiKeyNameList() override;

  // Remembers the cell, then the window's editor over it with id 650, "ＭＳ Ｐゴシック" 10.
  bool editCellText(qoCtrlEvent* event, int row, int columnId, qoStr text) override;
  // The key list's count; 0 without a list.
  int rowCount() override;
  bool cellText(qoStr& out, int row, qoListColumn* column) override;
  // Without a list: 0, nothing happens.
  int onMouseDown(qoCtrlEvent* event) override;
  // Takes every press on a row; edits only while editable.
  bool onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) override;
  // commitCell; 1 when taken.
  int onCellChanged(int row, int columnId, qoStr text) override;

  // Clears and adds the three columns. Call after setOwner.
  virtual bool setupColumns();
  // The list shown from here on (null for none); selection cleared.
  virtual bool setList(mdefKeyList* list);
  // Rows and scroll totals again; a selection past the end is cleared.
  virtual bool reload();
  // Key number (decimal, clamped to 0..127), short name or name; then the
  // list sorts and the entry is reselected. False without such an entry.
  virtual bool commitCell(int row, int columnId, qoStr text);
  // The finished in-place edit, for the entry and column it was opened on
  // (wherever that entry has moved since); false when none is open or the
  // entry is gone.
  virtual bool commitEdit(qoStr text);
  // None outside the list or without a list.
  virtual mdefKey* entryAt(int row);
  // Selects the entry's row, scrolls it into view; false (no selection)
  // when absent.
  virtual bool selectEntry(const mdefKey* entry);
  // The selected row's entry; none.
  virtual mdefKey* currentEntry();

  mdefKeyList* list;  // not owned; null until the page sets it
  uint8_t editable;   // 0 after construction; set by the owner

private:
  // The cell the open in-place editor belongs to; none when none is open.
  const mdefKey* editEntry;
  int editColumn;
};
