#pragma once
// The owner-drawn list grid of the mixer dialogs (and, through qowList, of
// the program's own panels): rows of equal height under
// a header of columns, one selected row, cell presses, in-place editing of a
// cell, dragging a row to a new place and scrolling. It knows no data: a
// subclass answers the row count and height and the cell texts, draws the
// cells and reacts to the mouse through the hooks below, and the list tells
// its parent what happened with WM_COMMAND (low word the list's control
// identifier, high word a code, lParam a value).
//
// Row r lies at content y = headerHeight + r x rowHeight; a content point is
// a window point plus the scroll position. A press whose window y lies in
// the header (above the measured header text height + 4) or below the last
// row has no row.
//
// Failures log one line with the tag "muiWinList": 355 the measuring
// surface cannot be made, 885 the edit field cannot be created. Interface
// thread only.

#include "qoPtrList.h"
#include "qoStr.h"
#include "qoWin.h"
#include "qoWinEdit.h"
#include "qowListColumn.h"

class qoBitmap;
class qoDraw;
class qoDrawView;

class muiWinList : public qoWin {
public:
  enum { kEditFieldId = 1000 };

  // Class "muiWinList", 800 x 480, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN |
  // WS_VSCROLL | WS_HSCROLL with a client edge.
  muiWinList();
  // Deletes the column records.
  ~muiWinList() override;

  // Clears the columns, lets afterReset add them again, then updates the
  // extent scrolled to the top; while it runs painting only fills the
  // background. True.
  virtual bool reset();
  // The base creation, reset, afterReset, then the extent scrolled to the top.
  bool onCreate() override;
  // beforeDestroy, then the base.
  bool onDestroy() override;
  bool onSetFocus() override;
  // With clearOnFocusLoss set the selection goes and the list redraws.
  bool onKillFocus() override;
  bool onDraw(qoDrawView& view) override;
  // lParam 0 (menus): onMenuCommand with the selected row; others:
  // onControlCommand. Then a redraw.
  bool onCommandId(WPARAM wParam, LPARAM lParam) override;
  // The edit field's end of editing: its text goes to setCellText for the
  // pressed cell, the field closes and the list redraws.
  bool onEnterKey() override;
  bool onDoubleClick(int x, int y, int button, int keys) override;
  bool onButtonDown(int x, int y, int button, int keys) override;
  bool onButtonUp(int x, int y, int button, int keys) override;
  bool onMouseMove(int x, int y, int keys) override;
  // 40 pixels per step; an edit ends without storing its text.
  bool onWheel(int steps, int keys) override;
  bool onVScroll(WPARAM wParam) override;
  bool onHScroll(WPARAM wParam) override;
  // updateExtent.
  bool recalcContent(bool scrollToTop) override;
  // Vertical range rowCount x rowHeight + the header text height + 4,
  // horizontal totalWidth with fitWidthToColumns, else 0; the layout is
  // redone, the position goes to (0, 0) when asked, and the list redraws.
  // False (355) when the text cannot be measured.
  virtual bool updateExtent(bool scrollToTop);

  // Tree rows: one 16-pixel connector column per level (3 and 5 a line
  // through the row, 4 a line down to the middle; 3 and 4 also the branch
  // to the right); with an icon the row's own connector and icon follow.
  // Both answer the x after the last column; skipTreeLevels draws only the
  // icon.
  virtual int drawTreeLines(qoDraw* d, int x, int height, const qoPtrList<int>& levels, int icon,
                            bool last);
  virtual int skipTreeLevels(qoDraw* d, int x, int height, const qoPtrList<int>& levels,
                             int icon, bool last);
  // The 16-pixel icon at the level's position; the x after it.
  virtual int drawLevelIcon(qoDraw* d, int x, int y, int level, int icon);
  // A 12-pixel icon unless icon is 0; x + 16.
  virtual int drawSmallIcon(qoDraw* d, int x, int y, int icon);
  // x in the 16-pixel box after the last level.
  virtual bool hitTreeBox(const qoPtrList<int>& levels, int x);
  // x within level x 16 .. level x 16 + 15.
  virtual bool hitLevel(int level, int x);
  // The index of the column under a content x; -1 outside every column.
  virtual int columnAt(int x);
  // The window rectangle of a cell; false (rectangle kept) for an unknown
  // column identifier.
  virtual bool cellRect(RECT& rect, int columnId, int row);
  // -1 outside the list.
  virtual int columnId(int index);
  // Moves the values together by delta; a move that would take the
  // smallest below minimum or the largest above maximum goes only as far as
  // that limit, so their distances never change. True.
  virtual bool shiftValues(qoPtrList<int>& values, int minimum, int maximum, int delta);
  // An empty text is drawn as "-"; alignment 1 left + 4, 2 right - 4, 4
  // centred; vertically centred one pixel low.
  virtual bool drawCellText(qoDraw* d, int x, int y, int width, int height, qoStr text,
                            int alignment, COLORREF colour);
  virtual bool drawCellTextDefault(qoDraw* d, int x, int y, int width, int height, qoStr text,
                                   int alignment);
  // Icons of the sheet centred in the rectangle; false without a sheet.
  virtual bool drawIcon16(qoDraw* d, int x, int y, int width, int height, int icon);
  virtual bool drawIcon12(qoDraw* d, int x, int y, int width, int height, int icon);
  // Opens the edit field (control 1000) over the pressed cell with its text
  // all selected and the focus, and raises the watcher's flag. False (885)
  // when the field cannot be created.
  virtual bool beginEdit();
  // Destroys the edit field without storing its text; the focus comes back
  // to the list. True.
  virtual bool cancelEdit();
  virtual bool setIconSheet(qoBitmap* sheet);
  virtual bool clearColumns();
  // Appends a column after the last one. False when it cannot be made.
  virtual bool addColumn(int id, qoStr title, int width, int alignment);
  // The column widths + a vertical scroll bar's width + 10.
  virtual int totalWidth();

  // Hooks for the subclass; the base answers what the comment says.
  virtual int rowHeight();  // 20
  virtual int rowCount();   // 0
  virtual bool canEdit(int columnId, int row);                    // true
  virtual qoStr& cellText(qoStr& out, int columnId, int row);     // empty
  virtual bool setCellText(int columnId, int row, qoStr text);    // ignored

  virtual int rowTop(int row);
  // (client height - headerHeight) / rowHeight.
  virtual int visibleRows();
  // The top of the row that holds a content y.
  virtual int snapToRowTop(int y);
  // WM_COMMAND (control identifier, code; value) to the parent, posted or
  // sent; false without a window or a parent.
  virtual bool notifyParent(int code, int value);
  virtual bool notifyParentNow(int code, int value);
  // low + (high - low) x (position - 4) / (length - 8), within low..high;
  // low for a track of 8 pixels or less, which has no room between its
  // margins.
  virtual int trackValue(int length, int position, int low, int high);
  virtual int trackValue2(int length, int position, int low, int high);
  // A row drag lasts from beginDrag (which captures the mouse) until the
  // next release, which hands the drop row and the dragged row to moveRow.
  virtual bool beginDrag(int row);
  virtual bool endDrag(int target);
  virtual int selection();
  // A row outside 0..rowCount - 1 selects none. Redraws.
  virtual bool select(int row);
  // Scrolls a selected row outside the visible rows to the top.
  virtual bool showSelection();
  virtual bool captureOnce();
  virtual bool scrollHorizontally(WPARAM request);
  virtual bool afterReset();
  virtual bool beforeDestroy();
  // Draws the column at window x: each visible row into the column's
  // surface (the selected row in selectionColour) through drawCell, then
  // the header band, titled and framed unless id is negative.
  virtual bool drawColumn(qoDraw* d, qowListColumn* column, int id, int x, int width,
                          int rowHeight, qoStr title, int alignment);
  // The cell context's origin is the cell's top left.
  virtual bool drawCell(qoDraw* cell, int width, int height, int columnId, int row,
                        int alignment);
  // Cell hooks get the cell less a 4-pixel margin each side and the
  // position within that.
  virtual bool onCellPress(int columnId, int row, int width, int height, int x, int y,
                           int button, int keys, bool rowChanged);
  virtual bool isDragging();
  virtual bool onCellRelease(int columnId, int row, int width, int height, int x, int y,
                             int button, int keys);
  virtual bool onCellDoubleClick(int columnId, int row, int width, int height, int x, int y,
                                 int button, int keys);
  // 1: handled, no cell hook follows.
  virtual int onRowPress(int row, int button, int keys);
  virtual int onRowRelease(int row, int button, int keys);
  virtual bool onHeaderPress(int columnId, int width, int height, int x, int y, int button,
                             int keys, bool rowChanged);
  virtual bool onMenuCommand(int command, int row);
  virtual bool onControlCommand(int command, int notification, LPARAM lParam);
  virtual bool moveRow(int target, int source);

  qoPtrList<qowListColumn*> columns;  // owned
  qowListColumn fillerColumn;         // right of the last column; id -1
  bool fitWidthToColumns;             // false
  int headerHeight;                   // 18
  qoWinEdit editField;                // a window only while a cell is edited
  bool* editWatcher;                  // raised when an edit begins; none
  COLORREF backgroundColour;          // white
  COLORREF textColour;                // black
  COLORREF selectionColour;           // 0xFFC800
  qoBitmap* iconSheet;                // not owned; none
  int selectedRow;                    // -1 none
  bool clearOnFocusLoss;              // false
  bool updating;
  int dragSource;  // -1 no row drag
  int dropRow;     // the row a dragged row would go before; -1
  int pressedColumnId;
  int pressedRow;
  int pressedColumn;
  bool dragging;
  int pressKeys;
  qoPtrList<int> markedRows;  // emptied at every button press
  int headerTextHeight;       // measured at the last extent update

protected:
  // What a subclass with its own look or log changes; the answers here are
  // this list's own.
  virtual const char* logTag();          // "muiWinList"
  virtual int measureFailureCode();      // 355
  virtual int editFailureCode();         // 885
  virtual const char* cellFace();        // "MS UI Gothic"
  virtual qoStr measureSample();         // "" (the header text height)
  virtual int fillerAlignment();         // 4
  virtual int scrollXOnTop();            // 0: scrolling to the top also goes left
  virtual COLORREF rowBackground();      // backgroundColour
  virtual COLORREF rowSelectedColour();  // selectionColour
  virtual COLORREF inkColour();          // textColour

private:
  // The row under a window y, -1 in the header or outside the rows.
  int rowAtWindowY(int y);
};
