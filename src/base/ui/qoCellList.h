#pragma once
// A list of cells laid out left to right in rows from a layout position,
// the base of the property lists that edit one item. The list owns its
// cells; rebuild deletes them and lets the derived class fill the list
// anew. Cells hand their clicks and changes to onCellCommand.
//
// Layout: each added cell moves the position right by its width + 4; a row
// is as high as its tallest cell that counts for the row, at least 20;
// ending a row moves down by that height and a gap (4 by default) and back
// to the left margin. Styles: 1 has a 2-pixel border, a 4-pixel margin and
// a 24-pixel header; 2 (the default) no border, a 4-pixel margin and no
// header.

#include "qoPtrList.h"

class qoCell;
class qoCellHost;
class qoDraw;

class qoCellList {
public:
  qoCellList();
  qoCellList(const qoCellList&) = delete;
  qoCellList& operator=(const qoCellList&) = delete;
  // Deletes the cells.
  virtual ~qoCellList();

  // Deletes the cells, moves the position to the left margin of the first
  // row, calls fill, measures the content and sets built; true.
  virtual bool rebuild();
  // Adds the cells; the base adds none. True.
  virtual bool fill();
  // A cell's click or change (qoCell::kClicked, kChanged); the base ignores
  // it. True.
  virtual bool onCellCommand(int id, int code);
  // Adds cell (taking it over) at the layout position and answers it; a
  // null cell (a failed allocation) is logged and answers null. Without an
  // id, or without a height, and counting for the row, unless said.
  virtual qoCell* addCell(qoCell* cell, int width);
  virtual qoCell* addCellWithId(qoCell* cell, int id, int width);
  virtual qoCell* addCellSized(qoCell* cell, int id, int width, int height);
  virtual qoCell* addCellRow(qoCell* cell, int id, int width, int height, bool countsForRow);
  // Moves the position to the left margin + width + 3.
  virtual bool moveToColumn(int width);
  // Ends the row; gap -1 means 4.
  virtual bool endRow(int gap = -1);
  // The first cell with that id; none when no cell has it, and none for -1.
  virtual qoCell* cellById(int id) const;
  // Every cell, in the order added, with the list's top-left corner at
  // (ox, oy). True.
  virtual bool drawCells(qoDraw& target, int ox, int oy);
  // The cell under (x, y) in list coordinates, the last added first (a
  // graph that hangs down lies under the cells beside it); none off the
  // cells.
  virtual qoCell* cellAt(int x, int y) const;
  // Whether the cell is one of the list's now (a rebuild deletes them).
  virtual bool holds(const qoCell* cell) const;
  // 1 or 2; any other style is taken as 2.
  virtual bool setStyle(int style);
  // The left edge and the top of the first row.
  virtual int leftMargin() const;
  virtual int topMargin() const;

  qoPtrList<qoCell*> cells;  // owned, in the order added
  int style;
  int posX, posY;     // where the next cell goes
  int rowHeight;      // tallest counting cell of the current row
  int contentWidth;   // measured by rebuild: right of the widest cell + margin
  int contentHeight;  // bottom of the lowest cell + margin
  unsigned char built;
  qoCellHost* host;  // the window that shows the list; not owned, none by default
  unsigned generation;  // counts the rebuilds: a cell kept from before is gone
};
