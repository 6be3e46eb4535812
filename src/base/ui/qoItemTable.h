#pragma once

#include <windows.h>

#include <cstdint>

#include "qoBitmap.h"
#include "qoItemFrame.h"
#include "qoPtrList.h"
#include "qoStr.h"

// A column of a table item: its identifier (handed to drawCell), title,
// width in pixels and alignment of its cells (1 left, 2 right, 4 centre).
class qoItemColumn {
public:
  qoItemColumn();
  virtual ~qoItemColumn();

  int32_t id;
  qoStr title;
  int32_t width;      // 0
  int32_t alignment;  // 1
};

// A row of a table item. Its data text belongs to the caller and must
// outlive the row. The cell rectangle is set anew for each cell while the
// table draws.
class qoItemRow {
public:
  qoItemRow();
  virtual ~qoItemRow();

  // The cell rectangle.
  virtual bool rect(int* x, int* y, int* w, int* h);
  // The cell rectangle less 4 pixels at the left and at the right.
  virtual bool innerRect(int* x, int* y, int* w, int* h);

  int32_t index;     // the row count when it was added
  const char* data;  // NUL-terminated, or null; not owned
  int32_t cellX;
  int32_t cellY;
  int32_t cellWidth;
  int32_t cellHeight;
  // Further per-row entries of derived tables; the list is the row's, its
  // entries are not deleted by it.
  qoPtrList<void*> entries;
};

// A table of a control frame (item kind 11) inside a frame border: a
// header of column titles over rows of cells, drawn through an off-screen
// bitmap that carries the background and the selected row's band. A press
// selects the row under it (none above the rows or below the last) and
// the release reports it to the parent group (code 0). Derived tables draw
// their own cells by overriding drawCell.
class qoItemTable : public qoItemFrame {
public:
  qoItemTable();
  // Deletes the columns and rows.
  ~qoItemTable() override;

  bool draw(qoDraw& draw, int originX, int originY) override;
  // Selects the row under y and takes the mouse; false when disabled,
  // while the frame's capture is held or without a frame.
  bool onClick(int x, int y, int button, int modifiers) override;
  // Lets the mouse go and tells the parent group (code 0); false when no
  // press holds the capture.
  bool onRelease(int x, int y, int button, int modifiers) override;

  // The header band with the column titles; the caller has set the font.
  virtual bool drawHeader(qoDraw& draw, int originX, int originY);
  // Deletes every column; true.
  virtual bool clearColumns();
  // clearColumns, then refreshRows.
  virtual bool clearAll();
  // Appends a column; null when it cannot be allocated.
  virtual qoItemColumn* addColumn(int columnId, qoStr title, int width, int alignment);
  // Deletes every row; true.
  virtual bool clearRows();
  // Appends a row showing data (not copied); null when it cannot be
  // allocated.
  virtual qoItemRow* addRow(const char* data);
  // Hook for derived tables that fill their rows from elsewhere; true.
  virtual bool refreshRows();
  // The row's data text in its inner rectangle, vertically centred, placed
  // by the column's alignment; nothing for a row without data. True.
  virtual bool drawCell(qoDraw& draw, int row, int columnId, qoItemColumn* column,
                        qoItemRow* record);

  COLORREF backgroundColour;  // 0xFFFFFF
  COLORREF textColour;        // 0
  COLORREF selectionColour;
  int32_t headerHeight;       // 18
  int32_t rowHeight;          // 20
  qoPtrList<qoItemColumn*> columns;  // owned
  qoPtrList<qoItemRow*> rows;        // owned
  qoBitmap surface;
  int32_t selectedRow;        // -1 none
};
