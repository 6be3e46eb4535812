#pragma once

#include "qoCtrlListView.h"
#include "qoStr.h"

class mdefGroup;
class mdefGroupList;

// The entries of an instrument group list as a table: number, short name
// (label) and name. A press on a cell edits it in place (the window
// reports the edit with command 519; the page hands the text to
// commitCell). Edits go straight into the live group entries. Interface
// thread only.
class midiGroupList : public qoCtrlListView {
public:
  enum Column { kColumnId = 1, kColumnLabel = 2, kColumnName = 3 };
  enum { kCommandEdit = 519 };

  midiGroupList();
  ~midiGroupList() override;

  // Remembers the cell, then the window's editor over it with id 519, "ＭＳ Ｐゴシック" 10.
  bool editCellText(qoCtrlEvent* event, int row, int columnId, qoStr text) override;
  // The group list's count; 0 without a list.
  int rowCount() override;
  bool cellText(qoStr& out, int row, qoListColumn* column) override;
  // Without a list: 0, nothing happens.
  int onMouseDown(qoCtrlEvent* event) override;
  // Takes every press on a row and edits the cell.
  bool onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) override;
  // commitCell; 1 when taken.
  int onCellChanged(int row, int columnId, qoStr text) override;

  // Clears and adds the three columns. Call after setOwner.
  virtual bool setupColumns();
  // The list shown from here on (null for none); selection cleared.
  virtual bool setList(mdefGroupList* list);
  // Rows and scroll totals again; a selection past the end is cleared.
  virtual bool reload();
  // Number (a negative one takes the list's next free number), short name
  // or name; then the list sorts and the entry is reselected. False
  // without such an entry.
  virtual bool commitCell(int row, int columnId, qoStr text);
  // The finished in-place edit, for the entry and column it was opened on
  // (wherever that entry has moved since); false when none is open or the
  // entry is gone.
  virtual bool commitEdit(qoStr text);
  // None outside the list or without a list.
  virtual mdefGroup* entryAt(int row);
  // Selects the entry's row, scrolls it into view; false (no selection)
  // when absent.
  virtual bool selectEntry(const mdefGroup* entry);

  mdefGroupList* list;  // not owned; null until the page sets it

private:
  // The cell the open in-place editor belongs to; none when none is open.
  const mdefGroup* editEntry;
  int editColumn;
};
