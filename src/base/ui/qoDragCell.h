#pragma once

#include "qoDragOp.h"
#include "qoRect.h"

class qoCtrlEvent;
class qoCtrlListView;
class qoListColumn;

// Lets the element of one list-view cell follow a press from start to
// release. One element object serves every cell of its column, so it is
// moved onto this drag's cell before each call; the list view hears of
// each move and of the release through its cell-drag hooks.
class qoDragCell : public qoDragOp {
public:
  qoDragCell();
  ~qoDragCell() override;
  // The element gets the move, then the list view's onCellDragMoved; true.
  bool move() override;
  // The element gets the release, then the list view's onCellDragEnded;
  // then back to idle.
  bool end() override;
  // Places the column's element on the cell and presses it; false when the
  // column (or the list view) is missing or the column has no element.
  // Otherwise the answer of a first move.
  virtual bool start(qoCtrlEvent* event, qoCtrlListView* listView, int row,
                     qoListColumn* column);

  qoCtrlListView* listView;  // not owned
  int row;
  qoListColumn* column;      // not owned
  qoRect cell;               // the cell in window coordinates
};
