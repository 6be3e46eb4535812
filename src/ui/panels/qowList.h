#pragma once
// The program's own owner-drawn list window: the list grid (muiWinList)
// under the names the program's panels use, with the look of the
// application's interface bitmap store. It holds no data: a subclass
// answers the row count and height, draws and edits the cells and reacts to
// the mouse through the hooks below, and tells its owner what happened with
// WM_COMMAND notifications (control id, code, value).
//
// What differs from the grid: the colours and the text and icon drawing
// come from the list style, a copy of the application's interface bitmap
// store taken at every rebuild (background colour 0, text and lines colour
// 1, selected row colour 4; without an application the store's own
// defaults serve); cells are drawn in "ＭＳ ゴシック"; a press keeps an open
// cell editor unless it changes the row; release and double click get the
// whole cell; the mouse can be tracked across a cell (beginTracking,
// onCellDrag); tree rows draw an expander column. Any nonzero answer of
// onRowPress or onRowRelease counts as handled.
//
// Failures log one line with the tag "qowList": 349 the measuring surface
// cannot be made, 871 the cell editor cannot be created. Interface thread
// only.

#include "muiWinList.h"
#include "qoPtrList.h"
#include "qoStr.h"
#include "qoWinEdit.h"
#include "qocBitmapStore.h"
#include "qowListColumn.h"

class qoDraw;

class qowList : public muiWinList {
public:
  enum { kEditorId = kEditFieldId };

  // Class "qowList", 800 x 480, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN |
  // WS_HSCROLL | WS_VSCROLL with a client edge.
  qowList();

  // Copies the list style, then the grid's reset (addColumns makes the
  // columns again; the extent is updated and scrolled to the top). True.
  virtual bool rebuild();
  bool reset() override;
  // The window's creation, then rebuild.
  bool onCreate() override;
  bool onSetFocus() override;
  // From a child (the cell editor): code 0 to onChildCommand with the
  // selected row, any other to onChildNotify; then a redraw. Menus as the
  // window does.
  bool onCommand(WPARAM wParam, LPARAM lParam) override;
  bool onCommandId(WPARAM wParam, LPARAM lParam) override;
  bool onDoubleClick(int x, int y, int button, int modifiers) override;
  bool onButtonDown(int x, int y, int button, int modifiers) override;
  bool onButtonUp(int x, int y, int button, int modifiers) override;
  bool onMouseMove(int x, int y, int modifiers) override;
  // Closes the cell editor, then scrolls as the window does.
  bool onWheel(int steps, int modifiers) override;
  bool scrollHorizontally(WPARAM request) override;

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
  virtual int columnAtX(int x);  // columnAt
  // shiftValues for at most 32 values; false (nothing moved) for more.
  virtual bool shiftWithinBounds(qoPtrList<int>& values, int low, int high, int delta);
  // Empties the list; nothing else.
  virtual bool ignoreValues(qoPtrList<int>& values);
  // Opens the cell editor (control 1000) over the pressed cell with its
  // cellText all selected and the keyboard focus, then raises the owner's
  // in-edit flag. False (871) when the editor cannot be created.
  virtual bool beginCellEdit();
  bool beginEdit() override;      // beginCellEdit
  virtual bool closeCellEditor();  // cancelEdit
  virtual int preferredWidth();    // totalWidth

  // Hooks for the subclass; the base answers what its comment says.
  virtual bool clearRows();
  virtual qoStr cellText(int columnId, int row);  // empty
  qoStr& cellText(qoStr& out, int columnId, int row) override;

  virtual int visibleRowCount();  // visibleRows
  // Selects the row at a document y (none outside the rows).
  virtual bool selectAtY(int y);
  virtual bool postNotify(int code, int value);  // notifyParent
  virtual bool sendNotify(int code, int value);  // notifyParentNow
  virtual int valueFromPosition(int w, int p, int lo, int hi);     // trackValue
  virtual int valueFromPositionAlt(int w, int p, int lo, int hi);  // trackValue2
  // A row drag lasts from beginRowDrag (which captures the mouse; false
  // while one lasts) until the next release, which hands the drop position
  // to onRowMoved.
  virtual bool beginRowDrag(int row);
  virtual bool endRowDrag(int drop);  // false without a row drag
  bool beginDrag(int row) override;   // beginRowDrag
  bool endDrag(int target) override;  // endRowDrag
  virtual int selectedRow();          // selection
  virtual bool selectRow(int row);    // select
  // Scrolls a selected row that is not wholly visible to the top.
  virtual bool showSelectedRow();
  bool showSelection() override;  // showSelectedRow
  // Captures the mouse until the release; the drag hook follows it.
  virtual bool beginTracking();
  virtual bool onHScrollRequest(WPARAM wParam);
  // Makes the columns; called at creation and after every rebuild.
  virtual bool addColumns();
  bool afterReset() override;  // addColumns
  // The window is being destroyed.
  virtual bool onClosing();
  bool beforeDestroy() override;  // onClosing
  // True asks for a redraw; the base answers whether the mouse is tracked.
  virtual bool onCellDrag(int columnId, int row, int width, int height, int x, int y);
  virtual bool onChildCommand(int childId, int row);
  virtual bool onChildNotify(int childId, int code, LPARAM value);
  virtual bool onRowMoved(int drop, int row);
  bool moveRow(int target, int source) override;  // onRowMoved

  qocBitmapStore listStyle;  // a copy of the application's
  // The grid's state under this list's names.
  qowListColumn& filler;
  bool& horizontalExtent;
  qoWinEdit& cellEditor;
  bool*& ownerEditFlag;
  int& selected;
  bool& deselectOnFocusLoss;
  bool& rebuilding;
  int& draggedRow;
  int& dropPosition;
  bool& tracking;
  int& pressModifiers;
  int& textHeight;  // of "■" in "ＭＳ Ｐゴシック" 10, from the last extent update

protected:
  const char* logTag() override;
  int measureFailureCode() override;
  int editFailureCode() override;
  const char* cellFace() override;
  qoStr measureSample() override;
  int fillerAlignment() override;
  int scrollXOnTop() override;
  COLORREF rowBackground() override;
  COLORREF rowSelectedColour() override;
  COLORREF inkColour() override;

private:
  // The row under a document y, -1 outside the rows.
  int rowAtY(int y);
  bool endTracking();
};
