#pragma once
// The list of the variation list window: one row per variation of a
// sampler instrument in list order, with a drag handle, the name ("-" when
// empty), the group ("OFF", "01" .. "08") and the enabled flag. A press on
// the handle drags the row to a new place; on the row already selected the
// name opens the window's edit box under the view's own id, the group
// opens the group list (1535) under the cell and the check toggles the
// flag. Every change but a rename is reported to the window as (1533, 15).
// The view reads and writes the variation list in place and never owns it.
// The group is the variation set's landed code (the contents built from a
// set take it as their group). Interface thread only.

#include "qoCtrlListView.h"
#include "qoStr.h"
#include "qoWinDropList.h"

class qoColorSet;
class qoCtrlEvent;
class qoWin;
class suVarSet;
class suVarSetList;

class suGuiwVarListView : public qoCtrlListView {
public:
  static constexpr int kViewId = 1533;
  static constexpr int kGroupListId = 1535;
  // Columns.
  static constexpr int kColumnHandle = 1;
  static constexpr int kColumnName = 2;
  static constexpr int kColumnGroup = 3;
  static constexpr int kColumnEnabled = 4;

  // No list, no window; the group list filled with "OFF", "01" .. "08"
  // (values 0 .. 8).
  suGuiwVarListView();
  ~suGuiwVarListView() override;

  // Posts (1533, 15) to the window; false without one.
  virtual bool reportChange();
  // The variation of the selected row; null for none.
  virtual suVarSet* selectedVariation();
  // Null without a list or outside it.
  virtual suVarSet* variationAt(int row);
  // Selects the variation's row and shows it; null or a variation not in
  // the list leaves no row selected (false).
  virtual bool selectVariation(const suVarSet* variation);
  // The selected variation's group becomes the value of the group list's
  // entry at index, then reportChange; false without a selected variation
  // or such an entry.
  virtual bool applyGroupChoice(int index);
  // The window that the view reports to and opens its editors in (not
  // owned). True.
  virtual bool setWindow(qoWin* window);
  // Stores the list (not owned; may be null), recounts the rows and drops
  // a selection past the end. True.
  virtual bool setVariations(suVarSetList* list);
  // The four columns, replacing any built before. False (logged) when one
  // cannot be made.
  virtual bool createColumns();
  // Rows and scroll totals again; a selection past the end is cleared.
  virtual bool reload();
  // The name typed into the edit box: an empty text gives "normal". False
  // when the variation the box was opened on has left the list.
  virtual bool commitName(qoStr text);

  // The colour set for the view, its cells and the group list's marks;
  // the columns are built the first time.
  bool setOwner(qoColorSet* owner) override;
  int rowCount() override;
  bool cellText(qoStr& out, int row, qoListColumn* column) override;
  // The handle starts the row drag on any row; other cells wait for the
  // press on the row already selected (cellMouseDown).
  bool onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) override;
  // The selected row's cells: name edit, group list, enabled toggle.
  int cellMouseDown(qoCtrlEvent* event, int row, qoListColumn* column) override;
  // The edit box of the name column (kViewId): commitName.
  int onCommandText(int source, int id, qoStr text) override;
  // Takes the variation at from out and inserts it at dropIndex(to, from),
  // selects it and reports. False without a variation at from.
  bool moveRow(int to, int from) override;

  suVarSetList* variations;  // not owned; may be null
  qoWin* window;             // not owned; may be null
  qoWinDropList groupList;   // the group choices

private:
  const suVarSet* m_editing;  // the variation under the edit box
};
