#pragma once
// The wave list of the "波形リスト" window: one row per wave of the bound
// list, a drag column without heading and the name under "波形ﾘｽﾄ". A press
// on the drag column drags the row to a new place (the list view posts 18
// after the move); a press on the name of the row already selected opens
// the window's edit box (command 1723) over the cell. The table reads and
// reorders the list in place and never owns it. Interface thread only.

#include <cstdint>

#include "qoCtrlListView.h"

class qoColorSet;
class qoCtrlEvent;
class qoStr;
class qoWin;
class suWaveItem;
class suWaveList;

class suGuiwWaveTable : public qoCtrlListView {
public:
  static constexpr int kColumnHandle = 1;
  static constexpr int kColumnName = 2;
  static constexpr int kCommandRename = 1723;

  suGuiwWaveTable();
  ~suGuiwWaveTable() override;

  // The drag column (20) and the name column (150, "波形ﾘｽﾄ"), replacing any
  // built before. True.
  virtual bool createColumns();
  // The list's look, also for the cells of every column.
  bool setOwner(qoColorSet* owner) override;
  // Stored (not owned; null: none); rows recounted, a selection past the
  // end cleared. True.
  virtual bool bindList(suWaveList* list);
  int rowCount() override;
  // The list's element; null without a list or outside 0 .. count - 1.
  virtual suWaveItem* rowItem(int row);
  // The name for the name column, empty otherwise.
  bool cellText(qoStr& out, int row, qoListColumn* column) override;
  // Selects the element's row, or clears the selection (row -1) when it
  // is not in the list; redraws. True when a row is selected.
  virtual bool selectItem(const suWaveItem* item);
  int onMouseDown(qoCtrlEvent* event) override;
  bool onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) override;
  // The wave the edit box was opened on gets the text (any text); false
  // when it has left the list.
  virtual bool commitCellEdit(qoStr text);
  int onCellChanged(int row, int columnId, qoStr text) override;
  // The wave at from leaves the list and goes in at dropIndex(to, from);
  // its row becomes selected.
  bool moveRow(int to, int from) override;

  suWaveList* waves;  // not owned

private:
  const suWaveItem* m_editing;
  int32_t m_rowBeforePress;
};
