#pragma once
// The named effect sets of an instrument's variation as a list: a drag
// handle, the set's name ("-" when empty) under "FXﾘｽﾄ" and its enabled
// flag under "有効". The table changes only two things itself: a press on
// the "有効" cell inverts the set's flag (code 15 to the window), and a
// row dragged by its handle moves the set, renumbers the sets "FX%02d" by
// their new order and selects it (the list view then posts 18). Rows
// pressed or cleared post 8 and 9 as every list view does. The record
// list is read and reordered in place, never owned. Interface thread only.
//
// The list view's names hold: the cell press is onCellPressed and the
// drop moveRow.

#include "qoCtrlListView.h"

class qoColorSet;
class qoCtrlEvent;
class qoStr;
class suFxEntryList;
class suFxSetItem;

class suGuiwFxSetTable : public qoCtrlListView {
public:
  static constexpr int kHandleColumn = 1;
  static constexpr int kNameColumn = 2;
  static constexpr int kEnabledColumn = 3;
  static constexpr int kChanged = 15;  // a set's enabled flag inverted

  // No list, no columns.
  suGuiwFxSetTable();
  ~suGuiwFxSetTable() override;

  // The three columns (handle 20, "FXﾘｽﾄ" 70 left, "有効" 50 centred with
  // a 24 x 20 switch), replacing any built before. False (logged) when a
  // cell cannot be made.
  virtual bool createColumns();
  // The list's look, also for the cells of every column.
  bool setOwner(qoColorSet* owner) override;
  // Stores the list (not owned; null: none); rows recounted, a selection
  // past the end cleared. True.
  virtual bool setList(suFxEntryList* list);
  // The number of sets; 0 without a list.
  int rowCount() override;
  // Name column: the name or "-"; "有効": "1" or "0"; otherwise "".
  bool cellText(qoStr& out, int row, qoListColumn* column) override;
  // Handle: the row drag starts; "有効": the flag inverted and 15 posted.
  // False for no set at the row or another column.
  bool onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) override;
  // Takes the set at from out of the list, inserts it at dropIndex(to,
  // from), renumbers the list and selects the set's row. False for no set
  // at from.
  bool moveRow(int to, int from) override;
  // The set of the selected row; null without a selection or a list.
  virtual suFxSetItem* currentItem();
  // Selects the row of the set and brings it into view; a set not in the
  // list (or null) leaves no row selected and answers false.
  virtual bool selectItem(const suFxSetItem* item);

  suFxEntryList* sets;  // not owned; may be null
};
