#pragma once
// The instrument-settings list panel: the main window's docked pane
// "楽器設定ﾘｽﾄ", one row per instrument setting of the score for the
// current sound mode. The rows are drawn into one off-screen surface with
// one prototype cell control per shown column; the panel's height is kept
// as a count of visible rows (1..16) in the score, per sound mode, and it
// grows by dragging its top edge. Rows move by dragging their handle.
// Interface thread only; the lock guards the rows surface while it is
// drawn.

#include "guiWinChild.h"
#include "qoBitmap.h"
#include "qoFontMetrics.h"
#include "qoLock.h"
#include "qoPopupMenu.h"
#include "qoPtrList.h"
#include "qoScrollBar.h"
#include "qoWinDropList.h"
#include "qocInstColumnModel.h"
#include "qocInstSettingRowList.h"

class qoColorSet;
class qoCtrl;
class qoCtrlEvent;
class qoCtrlType1;
class qoDragOp;
class qoDraw;
class qoPoint;
class qoRect;
class qocGuiSkin;
class qocInstSettingRow;
class qocPartSound;
struct qocInstCellGeometry;

class qocGuiwInstSettings : public guiWinChild {
public:
  static constexpr int kNotifyId = 5493;  // what the grid's trackers report as
  static constexpr int kTypeCount = 49;   // column types 0..48
  static constexpr int kMaxVisibleRows = 16;
  // Cell kinds of beginCellDrag.
  static constexpr int kCellNone = 0;
  static constexpr int kCellSlider = 1;
  static constexpr int kCellVertical = 2;
  static constexpr int kCellPreview = 3;

  // Geometry constants, the parameter code table, no current row, the
  // arrow and resize cursors.
  qocGuiwInstSettings();
  // Ends a tracker still held; clears the columns.
  ~qocGuiwInstSettings() override;

  // ---- the panel's own operations
  // A value was committed: the document is marked modified, the score laid
  // out again, the panel redrawn. True.
  virtual bool valueChanged();
  // top = header height (the panel's top is 0); height = panel height -
  // header height. True.
  virtual bool rowsArea(int& top, int& height);
  // y = row x 28 - scroll position, h = 28; 0 when the row reaches into the
  // rows area, -1 when wholly above it, 1 when it starts at or below its
  // bottom.
  virtual int rowPlace(int& y, int& h, int row);
  // y in the rows area with the scroll position added: its row, or -1.
  virtual int rowAtY(int y);
  // Selects the row, hands its setting to the main window, notifies 8 with
  // the row; whether the selection changed.
  virtual bool clickRow(qoCtrlEvent* event, int row);
  // Clears the selection and notifies 9. True.
  virtual bool clickEmpty(qoCtrlEvent* event);
  // The header and one cell control per column type of the current sound
  // mode, placed left to right; false (logged) when the columns cannot be
  // made.
  virtual bool buildColumns();
  // The rows again from the score's list of the current sound mode; the
  // setting that was current stays selected when the new list holds it.
  virtual bool buildRows();
  // visible rows x 28 + 20 + 24.
  virtual int panelHeight();
  // The focus to the panel when it shows and can scroll, else to the main
  // window. True.
  virtual bool takeFocus();
  // The rack learns the current built-in setting (none for another kind)
  // and the sound windows follow. True.
  virtual bool announceCurrent();
  // Unless the rack's instrument list window is open, the current setting
  // goes to the main window. True.
  virtual bool announceToMainWindow();
  // visible rows = (pixels - 44) / 28 within 1..16, stored in the score
  // for the current sound mode; whether the count changed.
  virtual bool setHeight(int pixels);
  // The count the score keeps for the current sound mode (1 at least).
  virtual int visibleRowCount();
  // A top less than 20 pixels below the main window's client top grows the
  // panel by the difference down to 20; whether the count changed.
  virtual bool keepBelowTop();
  virtual int rowCount();
  // None outside the rows.
  virtual qocInstSettingRow* rowRecord(int row);
  // Selects the setting's row and scrolls it into view; no row holds it:
  // the selection is cleared. Whether the selection changed.
  virtual bool selectSetting(qocPartSound* setting);
  // The row (-1: none) becomes current and is announced; the old and new
  // rows redraw. Whether the row changed.
  virtual bool selectRow(int row);
  virtual bool clearSelection();
  // The current row's setting; none without a current row.
  virtual qocPartSound* currentSetting();
  // -1 when no row holds it.
  virtual int rowOfSetting(qocPartSound* setting);
  virtual bool updateScrollRange();
  virtual bool updateScrollPage();
  // Brings the current row into the rows area. True.
  virtual bool scrollToCurrent();
  // Destroys the cell controls and header labels, empties the table. True.
  virtual bool clearColumns();
  // The index-th shown column's cell control / type; none, 0 outside.
  virtual qoCtrl* cellControlAt(int index);
  virtual int columnTypeAt(int index);
  // Appends a centred header label width x 20 owned by the panel style.
  virtual bool addHeaderLabel(qoStr text, int width);
  // Push-button cells (kind 16) 22 high centred in the row, others the row.
  virtual bool cellVertical(int& y, int& h, int rowY, int rowH, int type);
  // The type's cell placed on the row; false when the type is not shown or
  // the row not visible.
  virtual bool cellRect(qoRect& rect, int row, int type);
  static bool isValidType(int type);
  // redrawCell (row, 1).
  virtual bool redrawRowHandle(int row);
  // Row moving: a drag from a row handle to a gap 0..row count.
  virtual bool beginRowDrag(int row);
  // y relative to the panel top.
  virtual bool trackRowDrag(int y);
  virtual bool endRowDrag();
  virtual bool drawDropMarker(qoDraw& draw);
  virtual bool isDropValid();
  // Where the source lands once taken out: target before it, target - 1
  // after it.
  virtual int dropIndex(int target, int source);
  // The setting at source goes to dropIndex (target, source); one that
  // cannot go there goes back where it was (never destroyed). False when
  // nothing moved.
  virtual bool moveSetting(int target, int source);
  // first = position / 28, last = (position + page - 1) / 28; last >= first.
  virtual bool visibleRows(int& first, int& last);
  // Into the rows surface (under the lock): the row's strip and its cells.
  virtual bool drawRow(int row, bool paintBackground);
  virtual bool redrawColumn(int type);
  // One cell with its background into the surface, under the lock.
  virtual bool redrawCell(int row, int type);
  // Marks the surface dirty unless a drag tracker holds the pointer. True.
  virtual bool invalidate();
  // The list look (rows, scroll bar, lamps, drop list) and the panel style
  // (header); not owned. Before buildColumns and the window. True.
  virtual bool attachSkin(qoColorSet* listColours, qoColorSet* panelStyle);
  // With a window that shows: invalidate and redraw.
  bool redrawIfVisible() override;

  // The column model's states go to the settings object, which the
  // settings file stores. True; false without settings.
  virtual bool storeColumns();
  // The header bar's group toggle; a hit is stored and the columns built
  // again.
  virtual bool clickHeader(const qoPoint& point);

  // ---- window hooks
  HCURSOR cursorFor(int index) override;
  int preferredHeight() override;
  bool onLayout() override;
  bool drawContent(qoDraw& draw) override;
  int controlsPointerDown(qoCtrlEvent* event) override;
  int controlsPointerMove(qoCtrlEvent* event) override;
  int controlsPointerUp(qoCtrlEvent* event) override;
  // Scrolls by whole rows.
  int controlsWheel(int steps) override;

  // ---- columns and cells (qocGuiwInstSettingsCells.cpp) ----
  // Cells by row and column code: 7 pitch, 8 timing and 9 strength
  // fluctuation, 10 velocity correction, 11 off velocity (the setting's
  // common values 3..7). Another code or a row without a setting: 0, and
  // setting it answers false. Set values are kept in their range.
  virtual int cellValue(int row, int code);
  virtual bool setCellValue(int row, int code, int value);
  // The value range and the slider's pixels (the shown header of the
  // column holding the code, 2 pixels in from each side). False, with no
  // slider, for a cell without a value.
  virtual bool cellGeometry(int row, int code, qocInstCellGeometry* out);
  // kCellSlider for 8..11, kCellVertical for 7, kCellPreview for 5 (the
  // monitor column's preview), else kCellNone.
  virtual int cellKind(int code);
  // The preview key: the setting's fixed key when it has one, else 45
  // when low is set, 69 when not.
  virtual int previewKey(int row, bool low);
  // Starts the cell's tracker at the event's pointer (ending one still
  // held); false for a cell without one or when it cannot be made.
  virtual bool beginCellDrag(qoCtrlEvent* event, int row, int code, bool low);
  // 0 without a tracker, else 1 and the tracker's move.
  virtual int moveCellDrag();
  // Ends and deletes the tracker; false without one.
  virtual bool endCellDrag();

  // ---- end of columns and cells ----

  // ---- commands and row operations (qocGuiwInstSettingsCommands.cpp) ----
  // ---- end of commands and row operations ----

  // ---- fields
  qoColorSet* listColours = nullptr;  // not owned
  qoColorSet* panelStyle = nullptr;   // not owned
  qoLock surfaceLock;
  qoPtrList<qoCtrlType1*> headerLabels;  // owned, in column order
  qoPtrList<qoCtrl*> cellControls;       // owned, in column order
  qoPtrList<int> columnTypes;            // in column order
  qoCtrl* cellTable[kTypeCount] = {};    // by column type, not owned here
  int headerHeight = 20;
  int buttonHeight = 22;
  int faderWidth = 180;
  int knobWidth = 65;
  int rowHeight = 28;
  int groupBarHeight = 24;
  qoScrollBar scrollBar;
  int scrollBarWidth = 16;
  bool scrollBarDragging = false;
  qoBitmap rowsSurface;
  int surfaceWidth = 0;
  int surfaceHeight = 0;
  bool rowsDirty = true;  // every visible row is drawn again before the next paint
  qoFontMetrics fontMetrics;
  int parameterCodes[kTypeCount] = {};  // by column type; 0 for none
  int soundMode = 1;                    // the mode the columns were built for
  qocInstSettingRowList rows;
  qocInstColumnModel columns;
  qoPopupMenu rowMenu;
  qoWinDropList dropList;
  int editedType = 0;
  bool resizeHover = false;
  bool resizing = false;
  int resizeStartY = 0;
  int resizeHeight = 0;
  bool rowDragActive = false;
  int dragSource = -1;
  int dragTarget = -1;
  int currentRow = -1;
  int rowCursor = 0;             // cursor index shown over the panel
  qoDragOp* cellDrag = nullptr;  // owned; the tracker of the held button
};
