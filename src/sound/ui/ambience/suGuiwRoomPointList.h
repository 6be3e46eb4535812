#pragma once

#include "qoCtrlListView.h"
#include "qoStr.h"

class qoCtrlEvent;
class qoWin;
class suOutputPoint;
class suRoomItemList;

// The output points of an ambience as a list: a drag handle, the name
// ("-" when empty) and an on/off cell. A press on the handle drags the row
// to a new place (the list view then posts 18); on the row selected before
// the press, a press on the name opens the window's edit box over it (its
// text comes back through onCommandText, which posts 15) and a press on
// the switch turns the point on or off and posts 15. The list
// reads and changes the points in place and never owns them. Interface
// thread only.
//
// The list view's names hold: onCellPressed leads to cellClick and
// onCellChanged to commitEdit.
class suGuiwRoomPointList : public qoCtrlListView {
public:
  static constexpr int kHandleColumn = 1;
  static constexpr int kNameColumn = 2;
  static constexpr int kEnabledColumn = 3;
  static constexpr int kChanged = 15;  // a name committed, a point switched

  // No list, no columns.
  suGuiwRoomPointList();
  ~suGuiwRoomPointList() override;

  // The three columns ("", "出力ﾎﾟｲﾝﾄ", "有効"), replacing any built
  // before. False (logged) when a cell cannot be made.
  virtual bool setupColumns();
  // Stores the list (not owned; may be null); rows and scroll again, a
  // selection past the end cleared.
  virtual bool setList(suRoomItemList* list);
  // The number of points; 0 without a list.
  int rowCount() override;
  // Name column: the name or "-"; switch: "1" enabled, "0" not; "".
  bool cellText(qoStr& out, int row, qoListColumn* column) override;
  // Remembers the row selected before the press.
  int onMouseDown(qoCtrlEvent* event) override;
  // The handle starts the row drag; on the row selected before, cellClick.
  bool onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column) override;
  // Name: the window's edit box over the cell with the name; switch: the
  // point's enabled flag inverted and 15 posted. False for no such point
  // or another column.
  virtual bool cellClick(qoCtrlEvent* event, int row, int column);
  // Name column: the text becomes the point's name, true; else false.
  virtual bool commitEdit(int row, int column, qoStr text);
  // 1 when commitEdit took it.
  int onCellChanged(int row, int columnId, qoStr text) override;
  // The window's edit box ended under the list's id: the name goes to the
  // point it was opened on (wherever that stands now) and 15 is posted to
  // the window. 0 for another id or when no edit is open.
  int onCommandText(int source, int id, qoStr text) override;
  // Takes the point at from out of the list, inserts it at
  // dropIndex(to, from) and selects its row. False for no point at from.
  bool moveRow(int to, int from) override;

  suRoomItemList* points;  // not owned; may be null

private:
  int32_t m_rowBeforePress;
  const suOutputPoint* m_editing;  // the point under the edit box; not owned
  qoWin* m_editWindow;             // the window that shows the edit box
};
