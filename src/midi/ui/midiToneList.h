#pragma once

#include "qoCtrlListView.h"
#include "qoStr.h"

class mdefTone;
class mdefToneList;

// The tones of a definition as a table: short name (label) and name. A
// press on a cell edits it in place (the window reports the edit with
// command 519; the page hands the text to commitCell). Edits go straight
// into the live tone entries; the list keeps its order. Interface thread
// only.
class midiToneList : public qoCtrlListView {
public:
  enum Column { kColumnLabel = 1, kColumnName = 2 };
  enum { kCommandEdit = 519 };

  midiToneList();
  ~midiToneList() override;

  // Remembers the cell, then the window's editor over it with id 519, "ＭＳ Ｐゴシック" 10.
  bool editCellText(qoCtrlEvent* event, int row, int columnId, qoStr text) override;
  // The tone list's count; 0 without a list.
  int rowCount() override;
  bool cellText(qoStr& out, int row, qoListColumn* column) override;
  // Without a list: 0, nothing happens.
  int onMouseDown(qoCtrlEvent* event) override;
  // Takes every press on a row and edits the cell.
  bool onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) override;
  // commitCell; 1 when taken.
  int onCellChanged(int row, int columnId, qoStr text) override;

  // Clears and adds the two columns. Call after setOwner.
  virtual bool setupColumns();
  // The list shown from here on (null for none); selection cleared.
  virtual bool setList(mdefToneList* list);
  // Rows and scroll totals again; a selection past the end is cleared.
  virtual bool reload();
  // Short name or name; the entry is reselected. False without such an
  // entry.
  virtual bool commitCell(int row, int columnId, qoStr text);
  // The finished in-place edit, for the entry and column it was opened on
  // (wherever that entry has moved since); false when none is open or the
  // entry is gone.
  virtual bool commitEdit(qoStr text);
  // None outside the list or without a list.
  virtual mdefTone* entryAt(int row);
  // Selects the entry's row, scrolls it into view; false (no selection)
  // when absent.
  virtual bool selectEntry(const mdefTone* entry);

  mdefToneList* list;  // not owned; null until the page sets it

private:
  // The cell the open in-place editor belongs to; none when none is open.
  const mdefTone* editEntry;
  int editColumn;
};
