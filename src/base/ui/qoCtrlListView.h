#pragma once

#include <cstdint>

#include "qoBitmap.h"
#include "qoCtrl.h"
#include "qoDragList.h"
#include "qoPtrList.h"
#include "qoScrollBar.h"
#include "qoStr.h"

class qoDraw;
class qoWin;

// One column of a list view: its title, width and the element that draws
// (and edits) every cell of the column. The element is owned.
class qoListColumn {
public:
  qoListColumn();
  qoListColumn(const qoListColumn&) = delete;
  qoListColumn& operator=(const qoListColumn&) = delete;
  // Deletes the cell element.
  virtual ~qoListColumn();
  // Applies cellWidth and cellHeight to a cell rectangle: a positive size
  // is centred in the cell, a negative -n shrinks it by n each side, 0
  // keeps the whole cell.
  virtual bool adjustCellRect(int& x, int& y, int& w, int& h);
  // The element's onMouseDown; false without an element.
  virtual bool pressCell(qoCtrlEvent* event);

  int32_t id;
  qoStr title;
  int32_t width;       // 100
  qoCtrl* element;     // owned; may be null
  int32_t cellWidth;   // see adjustCellRect
  int32_t cellHeight;
  int32_t x;           // offset from the list's left, kept by layoutColumns
};

// A drawn table element: a header row of column titles and rows of cells,
// each column drawing its cells with its own cell element. The list keeps
// no row data: a derived class answers rowCount and cellText and is told
// of presses, edits and reordered rows through the hooks below.
//
// The list draws into a bitmap of its own and scrolls with two scroll
// states counted in pixels. Coordinates of events and of cellRect are the
// window's; the drawing surface starts at rect.x, rect.y (one pixel further
// in when the owner draws 3-D frames). Notifications (WM_COMMAND with the
// list's id): 8 a row pressed, 9 the header or the empty area pressed,
// 10 pressed, 12 released, 1 a double click (with notifyDoubleClick),
// 15 a cell text committed, 18 rows reordered. Interface thread only.
class qoCtrlListView : public qoCtrl {
public:
  qoCtrlListView();
  // Deletes the columns (and their elements) and the drags.
  ~qoCtrlListView() override;
  // Also takes the font "ＭＳ Ｐゴシック" at 10 points for the rows.
  bool setOwner(qoColorSet* owner) override;
  // VK_UP / VK_DOWN move the selection one row and keep it in view.
  bool onKeyDown(uint8_t key) override;
  // Answers 3 (scroll bar), 9 (header or empty area) or 8 (a row).
  int onMouseDown(qoCtrlEvent* event) override;
  int onMouseMove(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  // As the base, then layoutScroll.
  bool setBounds(int x, int y, int w, int h) override;
  bool draw(qoDraw* draw, int originX, int originY) override;
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  // Scrolls by rows; 1 when there is something to scroll, else 0.
  int scrollTo(int rows) override;

  // The column whose span from rect.x contains the window x; offset (may
  // be null) gets x's distance from the column's left.
  virtual qoListColumn* columnAtX(int x, int* offset);
  // barSize when both scroll states need a bar, else 0.
  virtual int cornerSize();
  // A press (window coordinates) on a shown bar starts its thumb drag.
  virtual bool pressScrollBar(int x, int y);
  // Opens the window's editor over a cell ("ＭＳ Ｐゴシック", 10 points).
  virtual bool editCellText(qoCtrlEvent* event, int row, int columnId, qoStr text);
  // As editCellText, the editor reporting under the given identifier
  // (for lists whose element has none of its own).
  virtual bool editCellAs(qoCtrlEvent* event, int row, int columnId, int editId, qoStr text);
  virtual bool editCellAt(qoCtrlEvent* event, int row, int columnId, qoStr text, qoStr fontFace,
                          int fontPoints);
  // A qoDragCell on the cell, kept in the list's drags.
  virtual bool startCellDrag(qoCtrlEvent* event, int row, qoListColumn* column);
  virtual bool setFont(qoStr face, int points);
  virtual bool setNotifyDoubleClick(bool on);
  // Totals from the row count (and the cell-mode column), then layoutScroll.
  virtual bool updateScroll();
  // Visible sizes from the element's size and the bars that show.
  virtual bool layoutScroll();
  virtual bool ensureSelectionVisible();
  virtual int rowCountOp();
  // The selected row, or -1.
  virtual int selection();
  // Below the selection, else after the last row.
  virtual int insertionRow();
  // An invalid row clears the selection instead (see clearSelection).
  virtual bool select(int row);
  // select, the totals again, then the row brought fully into view; false
  // (nothing selected) for a row outside the list.
  bool selectShown(int row);
  // No selection, both scroll positions 0.
  virtual bool clearSelection();
  // clearRows, then every column deleted; no stretch column, no cell mode.
  virtual bool clear();
  // Column offsets, the stretch column's width and the scroll states.
  virtual bool layoutColumns();
  // The element takes the list's owner and draws no background of its own.
  // Answers the new record (null when it cannot be made).
  virtual qoListColumn* addColumn(int id, qoStr title, int width, qoCtrl* element);
  // Columns of plain text cells, in order, each with its alignment; the
  // columns are then laid out. False (logged) when one cannot be made.
  struct textColumn {
    int id;
    const char* title;
    int width;
    int alignment;
  };
  bool addTextColumns(const textColumn* columns, int count);
  virtual qoListColumn* columnAt(int index);
  virtual qoListColumn* columnById(int id);
  // The column covering x in list offsets (column.x .. column.x + width - 1).
  virtual qoListColumn* columnAtOffset(int x);
  virtual int columnIndex(int id);
  // All widths but the stretch column's, plus 20.
  virtual int fixedColumnsWidth();
  // The column that takes the width the others leave, never below minWidth.
  virtual bool setStretchColumn(int id, int minWidth);
  virtual qoCtrl* columnElement(int id);
  virtual bool setColumnAlignment(int id, int alignment);
  virtual bool setColumnOpaque(int id, bool on);
  virtual bool setColumnCellSize(int id, int w, int h);
  // Only that column is drawn, one row image at a time.
  virtual bool setCellMode(int columnId);
  virtual bool clearCellMode();
  // The cell in window coordinates; false without a column.
  virtual bool cellRect(int& x, int& y, int& w, int& h, int row, qoListColumn* column);
  virtual bool cellRectById(int& x, int& y, int& w, int& h, int row, int columnId);
  virtual bool cellRectAdjusted(int& x, int& y, int& w, int& h, int row, qoListColumn* column);
  // Hands an edited text to onCellChanged for the selected row and the
  // pressed column; posts (id, 15) when that takes it. 0 without a
  // pressed column.
  virtual int commitCellText(qoCtrlEvent* event, qoStr text);
  // Opens the window's editor over a cell with the number as "%d".
  virtual bool editCellNumber(qoCtrlEvent* event, int row, int columnId, int number);
  // Row reordering: begin at the selected row (mouse captured), track the
  // gap under the pointer, move at the release and post (id, 18).
  virtual bool beginRowDrag(qoCtrlEvent* event);
  virtual bool trackRowDrag(qoCtrlEvent* event);
  virtual bool endRowDrag(qoCtrlEvent* event);
  // Red 3-pixel line at the gap before row dragTo (surface coordinates).
  virtual bool drawDropMark(qoDraw* draw);
  // Dropping would move the row: not onto itself nor the gap after it.
  virtual bool isDropMove();
  // Where the row from lands once taken out of the list: to - 1 when
  // to >= from, else to.
  virtual int dropIndex(int to, int from);
  virtual bool spareRowsHook();
  // The derived class forgets its rows.
  virtual bool clearRows();
  // Rows of the derived class; the base has none.
  virtual int rowCount();
  // True when the derived class drew the cell itself.
  virtual bool drawCellCustom(qoDraw* draw, int row, qoListColumn* column, int x, int y, int w,
                              int h);
  // The text the column's element shows in a row.
  virtual bool cellText(qoStr& out, int row, qoListColumn* column);
  // True when the derived class drew the element itself after its text was set.
  virtual bool drawCellOverride(qoDraw* draw, int row, qoListColumn* column, int x, int y, int w,
                                int h);
  // The column's element with the row's text, on the cell (surface
  // coordinates, before adjustCellRect).
  virtual bool drawCell(qoDraw* draw, int row, qoListColumn* column, int x, int y, int w, int h);
  // Post (id, 8) and (id, 9).
  virtual bool onRowPressed(qoCtrlEvent* event);
  virtual bool onEmptyPressed(qoCtrlEvent* event);
  // True when the derived class took the press (the cell then gets none).
  virtual bool onCellPressed(qoCtrlEvent* event, int row, qoListColumn* column);
  // The column's element on the cell gets the event; its text goes to
  // onCellChanged when it answers non-zero. 1 when it took the press.
  virtual int cellMouseDown(qoCtrlEvent* event, int row, qoListColumn* column);
  virtual int cellMouseMove(qoCtrlEvent* event, int row, qoListColumn* column);
  virtual int cellMouseUp(qoCtrlEvent* event, int row, qoListColumn* column);
  // A cell's new text; 1 when the derived class took it.
  virtual int onCellChanged(int row, int columnId, qoStr text);
  // Told by a qoDragCell after its element had each move and the release.
  virtual bool onCellDragMoved(qoCtrlEvent* event, int row, int columnId, qoCtrl* element);
  virtual bool onCellDragEnded(qoCtrlEvent* event, int row, int columnId, qoCtrl* element);
  virtual bool spareCellHook();
  // 0 without the column.
  virtual int columnWidth(int id);
  virtual bool spareListHookA();
  virtual bool spareListHookB();
  // The derived class moves row from to the gap before row to.
  virtual bool moveRow(int to, int from);
  virtual bool setBoundsAndScroll(int x, int y, int w, int h);
  virtual bool spareListHookC();
  virtual bool spareListHookD();
  virtual bool spareListHookE();
  virtual bool spareListHookF();

  qoPtrList<qoListColumn*> columns;  // owned
  int32_t headerHeight;              // 24
  int32_t rowHeight;                 // 30
  bool showHorizontalBar;            // false
  bool showVerticalBar;              // true
  bool notifyDoubleClick;            // false
  int32_t stretchColumn;             // column id, -1 for none
  int32_t stretchMinWidth;           // 60
  qoDragList drags;                  // owned
  qoScrollBar horizontal;            // pixels
  qoScrollBar vertical;
  int32_t barSize;                   // 16: bar thickness and corner box
  qoStr fontFace;                    // "MS UI Gothic"
  int32_t fontSize;                  // 10
  bool cellMode;
  int32_t cellModeColumn;            // column id
  int32_t cellModeIndex;             // column index, -1
  int32_t selectedRow;               // -1
  qoListColumn* pressedColumn;       // not owned; null for none
  qoBitmap surface;                  // the list's image
  qoBitmap rowSurface;               // one row's image in cell mode
  int32_t lastRow;                   // row of the cell press under way, -1
  bool cellPressed;
  bool pressNotified;
  bool dragging;                     // a row drag
  bool reserved;
  int32_t dragFrom;
  int32_t dragTo;

private:
  bool horizontalBarShows();
  bool verticalBarShows();
  // Frame inset of the drawing surface: 1 with 3-D frames, else 0.
  int inset();
  // Pixel length of a bar along its axis.
  int verticalBarLength();
  int horizontalBarLength();
  // Which bar a thumb drag runs on: 1 horizontal, 2 vertical, 0 none.
  int scrollDragAxis();
};
