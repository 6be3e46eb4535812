#pragma once
// The variation list of the audio instrument editor: one row per variation
// of the instrument document in list order, with a drag handle, the name
// ("-" when empty) and the group ("OFF", "01" .. "08"). A press on the
// handle drags the row to a new place (the list view then posts 18); a
// press on the name of the current row opens the window's edit box under
// command 1615; a press on the group of the current row opens the group
// list under the cell, whose choice comes to the window as command 1619
// with the entry's index. The window hands those back to commitCellEdit
// and applyGroupChoice. The grid reads and writes the variation list in
// place and never owns it. Interface thread only.
//
// The list view's names hold: onCellPressed (a press on a row) leads to
// onSelectedRowPress, onCellChanged to commitCellEdit.

#include "qoCtrlListView.h"
#include "qoStr.h"
#include "qoWinDropList.h"

class qoColorSet;
class qoCtrlEvent;
class qoWin;
class suContentList;
class suInstContent;

class suGuiwAudioVarView : public qoCtrlListView {
public:
  // Columns.
  static constexpr int kColumnHandle = 1;
  static constexpr int kColumnName = 2;
  static constexpr int kColumnGroup = 3;
  // Commands of the edit box and of the group list.
  static constexpr int kCommandRename = 1615;
  static constexpr int kCommandGroup = 1619;

  // No list; the group list filled with "OFF", "01" .. "08" (values 0 .. 8).
  suGuiwAudioVarView();
  ~suGuiwAudioVarView() override;

  // The colour set becomes the grid's style (and the group list's marks),
  // the list is stored (not owned; may be null); the columns are built the
  // first time and the rows recounted. True.
  virtual bool setSource(qoColorSet* colours, suContentList* list);
  // The three columns with their alignments; true.
  virtual bool createColumns();
  // Rows and scroll totals again; a selection past the end is cleared.
  virtual bool reload();

  // The number of variations; 0 without a list.
  int rowCount() override;
  // The variation at row; null without a list or outside it.
  virtual suInstContent* rowItem(int row);
  // rowItem of the current row; null when no row is current.
  virtual suInstContent* currentItem();
  // Makes the variation's row current and shows it; null or a variation
  // not in the list leaves no row current and answers false.
  virtual bool selectItem(const suInstContent* item);
  // Handle: empty; name: the name or "-"; group: "OFF", "01" .. "08".
  bool cellText(qoStr& out, int row, qoListColumn* column) override;

  // Remembers the current row before the press so that only a press on the
  // row already current edits its cells.
  int onMouseDown(qoCtrlEvent* event) override;
  // Every press on a row: the handle starts the row drag; on the row that
  // was current already the name and group go to onSelectedRowPress.
  bool onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) override;
  // Name: openCellEditor; group: the group list under the cell marked with
  // the variation's group; handle: nothing. True.
  virtual bool onSelectedRowPress(qoCtrlEvent* event, int row, int column);
  // Asks the window to open its edit box (command 1615) over the name cell
  // with the variation's name, "ＭＳ Ｐゴシック" 10; the window's answer.
  virtual bool openCellEditor(qoWin* window, int row, int column);
  // The row of the variation the edit box was opened on; -1 when none or
  // when that variation has left the list.
  virtual int editingRow();
  // Name column: the text (or "normal" for an empty one) becomes the
  // variation's name; false when the row does not exist. Other columns
  // change nothing (false).
  virtual bool commitCellEdit(int row, int column, qoStr text);
  // 1 when commitCellEdit took it.
  int onCellChanged(int row, int columnId, qoStr text) override;
  // The current variation's group becomes the value of the group list's
  // entry at index; false without a current variation or such an entry.
  virtual bool applyGroupChoice(int index);
  // Takes the variation at from out of the list and inserts it at
  // dropIndex(to, from); its row becomes current. False when there is no
  // variation at from.
  bool moveRow(int to, int from) override;

  suContentList* variations;  // not owned; may be null
  qoWinDropList groupList;    // the group choices

private:
  const suInstContent* m_editing;  // the variation under the edit box
  int32_t m_rowBeforePress;
};
