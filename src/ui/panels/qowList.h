#pragma once
// The program's own owner-drawn list window: a row of column headers over a
// scrolling body of equal-height rows, one selected row, in-place text
// editing of a cell, dragging a row to a new place, and drawing helpers for
// tree-like rows. It holds no data: a subclass answers the row count and
// height, draws and edits the cells and reacts to the mouse through the
// hooks below, and tells its owner what happened with WM_COMMAND
// notifications (control id, code, value).
//
// Row r lies at document y = header height + r x row height; a document
// point is a window point plus the scroll position. The colours and the
// text and icon drawing come from the list style, a copy of the
// application's interface bitmap store taken at every rebuild (background
// colour 0, text and lines colour 1, selected row colour 4); without an
// application the store's own defaults serve.
//
// Failures log one line with the tag "qowList": 349 the measuring surface
// cannot be made, 871 the cell editor cannot be created. Interface thread
// only.

#include "qoPtrList.h"
#include "qoStr.h"
#include "qoWin.h"
#include "qoWinEdit.h"
#include "qocBitmapStore.h"
#include "qowListColumn.h"

class qoDraw;
class qoDrawView;

class qowList : public qoWin {
public:
  enum { kEditorId = 1000 };

  // Class "qowList", 800 x 480, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN |
  // WS_HSCROLL | WS_VSCROLL with a client edge.
  qowList();
  // Deletes the column records.
  ~qowList() override;

  // Clears the columns, copies the list style, lets addColumns make the
  // columns again, then updates the extent and scrolls to the top. While it
  // runs the drawing only fills the background. True.
  virtual bool rebuild();
  // The base creation, then rebuild.
  bool onCreate() override;
  // onClosing, then the base destruction.
  bool onDestroy() override;
  bool onSetFocus() override;
  // Selects no row when deselectOnFocusLoss is set.
  bool onKillFocus() override;
  bool onDraw(qoDrawView& view) override;
  // From a child (the cell editor): code 0 to onChildCommand with the
  // selected row, any other to onChildNotify; then a redraw. Others as the
  // base.
  bool onCommand(WPARAM wParam, LPARAM lParam) override;
  // Enter in the cell editor: its text goes to setCellText for the pressed
  // cell and the editor closes.
  bool onEnterKey() override;
  bool onDoubleClick(int x, int y, int button, int modifiers) override;
  bool onButtonDown(int x, int y, int button, int modifiers) override;
  bool onButtonUp(int x, int y, int button, int modifiers) override;
  bool onMouseMove(int x, int y, int modifiers) override;
  // These three close the cell editor, then scroll as the base does.
  bool onWheel(int steps, int modifiers) override;
  bool onVScroll(WPARAM wParam) override;
  bool onHScroll(WPARAM wParam) override;
  // The extent update: vertical range rows x row height + 4 + the text
  // height, horizontal range preferredWidth when horizontalExtent is set,
  // else 0; the window is laid out and redrawn, scrolled to the top when
  // asked. False (349) when the text cannot be measured.
  bool recalcContent(bool scrollToTop) override;

  // Tree rows: `levels` gives one connector code per indentation level (3
  // a branch to a following sibling, 4 the last branch, 5 a line passing
  // by, others none), each in a 16-pixel column from x; the row's own
  // 16-pixel expander column follows, drawn with the style's tree icon
  // `expander` (0 none). Both answer the x after the expander column;
  // drawTreeIndent draws no lines.
  virtual int drawTreeConnectors(qoDraw* d, int x, int rowHeight, const qoPtrList<int>& levels,
                                 bool open, int expander);
  virtual int drawTreeIndent(qoDraw* d, int x, int rowHeight, const qoPtrList<int>& levels,
                             bool open, int expander);
  // 1 when x lies in the expander column after the indentation, else 0.
  virtual int hitExpander(const qoPtrList<int>& levels, int x);
  // The index of the column under a document x; -1 outside every column.
  virtual int columnAtX(int x);
  // The window rectangle of a cell: false (rectangle kept) for an unknown
  // column id.
  virtual bool cellRect(RECT& rect, int columnId, int row);
  // -1 out of range.
  virtual int columnId(int index);
  // Moves at most 32 values together by delta; a move that would take the
  // smallest below low places it at low, one that would take the largest
  // above high places it at high; their distances never change. False
  // (nothing moved) for more than 32 values.
  virtual bool shiftWithinBounds(qoPtrList<int>& values, int low, int high, int delta);
  // Empties the list; nothing else.
  virtual bool ignoreValues(qoPtrList<int>& values);
  // Opens the cell editor (control 1000) over the pressed cell with its
  // cellText all selected and the keyboard focus, and raises the owner's
  // in-edit flag. False (871) when the editor cannot be created.
  virtual bool beginCellEdit();
  // Destroys the cell editor without storing its text; the focus comes
  // back to the list. True.
  virtual bool closeCellEditor();
  virtual bool clearColumns();
  // Appends a column after the last one. False when it cannot be made.
  virtual bool addColumn(int id, qoStr title, int width, int align);
  // The column widths + the vertical scroll bar's width + 10.
  virtual int preferredWidth();

  // Hooks for the subclass; the base answers what its comment says.
  virtual int rowHeight();  // 20
  virtual int rowCount();   // 0
  virtual bool clearRows();
  virtual qoStr cellText(int columnId, int row);  // empty
  virtual bool setCellText(int columnId, int row, qoStr text);

  virtual int rowTop(int row);
  // (client height - header height) / row height.
  virtual int visibleRowCount();
  // Selects the row at a document y (none outside the rows).
  virtual bool selectAtY(int y);
  // WM_COMMAND (control id, code; value) to the parent window, posted or
  // sent; false without a window or a parent.
  virtual bool postNotify(int code, int value);
  virtual bool sendNotify(int code, int value);
  // lo + (hi - lo) x (p - 4) / (w - 8), within lo..hi; lo for a width of
  // 8 or less, which has no room between its margins.
  virtual int valueFromPosition(int w, int p, int lo, int hi);
  virtual int valueFromPositionAlt(int w, int p, int lo, int hi);
  // A row drag lasts from beginRowDrag (which captures the mouse) until the
  // next release, which hands the drop position to onRowMoved.
  virtual bool beginRowDrag(int row);
  virtual bool endRowDrag(int drop);
  virtual int selectedRow();
  // A row outside 0..rowCount - 1 selects none. Redraws.
  virtual bool selectRow(int row);
  // Scrolls a selected row that is not wholly visible to the top.
  virtual bool showSelectedRow();
  // Captures the mouse until the release; the drag hook follows it.
  virtual bool beginTracking();
  virtual bool onHScrollRequest(WPARAM wParam);
  // Makes the columns; called at creation and after every rebuild.
  virtual bool addColumns();
  // The window is being destroyed.
  virtual bool onClosing();
  // Draws the column at window x: each visible row into the column's
  // picture (the selected row in the selected colour), its cells through
  // drawCell, then the header.
  virtual bool drawColumn(qoDraw* d, qowListColumn* column, int id, int x, int width,
                          int rowHeight, qoStr title, int align);
  // The cell context's origin is the cell's top left.
  virtual bool drawCell(qoDraw* cell, int width, int height, int columnId, int row, int align);
  // Positions relative to the cell: press and drag get the cell less a
  // 4-pixel margin each side, release and double click the whole cell.
  virtual bool onCellPress(int columnId, int row, int width, int height, int x, int y,
                           int button, int modifiers, bool selectionChanged);
  // True asks for a redraw; the base answers whether the mouse is tracked.
  virtual bool onCellDrag(int columnId, int row, int width, int height, int x, int y);
  virtual bool onCellRelease(int columnId, int row, int width, int height, int x, int y,
                             int button, int modifiers);
  virtual bool onCellDoubleClick(int columnId, int row, int width, int height, int x, int y,
                                 int button, int modifiers);
  // True: the row press or release is handled and no cell hook runs.
  virtual bool onRowPress(int row, int button, int modifiers);
  virtual bool onRowRelease(int row, int button, int modifiers);
  virtual bool onHeaderPress(int columnId, int width, int height, int x, int y, int button,
                             int modifiers, bool selectionChanged);
  virtual bool onChildCommand(int childId, int row);
  virtual bool onChildNotify(int childId, int code, LPARAM value);
  virtual bool onRowMoved(int drop, int row);

  qoPtrList<qowListColumn*> columns;  // owned
  qowListColumn filler;               // right of the last column
  bool horizontalExtent;              // false
  int headerHeight;                   // 18
  qocBitmapStore listStyle;           // a copy of the application's
  qoWinEdit cellEditor;               // a window only while a cell is edited
  bool* ownerEditFlag;                // the owner's in-edit flag; none
  int selected;                       // -1 none
  bool deselectOnFocusLoss;           // false
  bool rebuilding;
  int draggedRow;    // -1 no row drag
  int dropPosition;  // the gap a row drag points at, 0..rowCount; -1 none
  // The cell of the last press (-1 none), whether the mouse is tracked
  // since then and the key flags it had.
  int pressedColumnId;
  int pressedRow;
  int pressedColumn;
  bool tracking;
  int pressModifiers;
  qoPtrList<int> markedRows;  // emptied at every button press
  int textHeight;  // of "■" in "ＭＳ Ｐゴシック" 10, from the last extent update

private:
  // The row under a document y, -1 outside the rows.
  int rowAtY(int y);
  // The text height measured on a scratch surface; false without one.
  bool measureTextHeight(int& height);
  bool endTracking();
  COLORREF backgroundColour() const;
  COLORREF textColour() const;
  COLORREF selectedColour() const;
};
