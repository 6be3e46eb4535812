#pragma once
// The instrument-settings list panel: the main window's pane "楽器設定ﾘｽﾄ",
// one row per instrument setting of the score for the current sound mode.
// The panel owns its rows and its header bar's column model; the cells'
// values and geometry are reached by row and column code (the property
// codes of the column model). A press on a cell starts one of the grid's
// drag trackers, which the panel keeps until the release. Interface thread
// only.

#include "qoWin.h"
#include "qocInstColumnModel.h"
#include "qocInstSettingRowList.h"

class qoCtrlEvent;
class qoDragOp;
class qoPoint;
class qocGuiSkin;
class qocPartSound;
struct qocInstCellGeometry;

class qocGuiwInstSettings : public qoWin {
public:
  static constexpr int kHeight = 82;  // header and the visible rows, in pixels
  static constexpr int kNotifyId = 5493;  // what the grid's trackers report as
  // Cell kinds of beginCellDrag.
  static constexpr int kCellNone = 0;
  static constexpr int kCellSlider = 1;
  static constexpr int kCellVertical = 2;
  static constexpr int kCellPreview = 3;

  qocGuiwInstSettings();
  // Ends a tracker still held.
  ~qocGuiwInstSettings() override;
  // The height the panel wants.
  virtual int preferredHeight();
  // The shared skin the rows draw with (not owned; null: none). True.
  virtual bool setSkin(qocGuiSkin* pictures);
  // True when its rows changed size since the last layout; the frame then
  // lays the panes out again after a size move.
  virtual bool needsRelayout();

  // The default columns and check marks, the default visibility of the
  // settings' sound mode (1 MIDI, 2 the built-in source; 1 without
  // settings), then what the settings keep of them. False (logged) when
  // the columns cannot be made.
  virtual bool buildColumns();
  // The rows again from the score's settings list of that mode, one per
  // setting in list order, after ending a tracker still held; false
  // (logged) when a row cannot be made.
  virtual bool buildRows();
  // Redraws one column (a cell type) of the visible rows. True.
  virtual bool redrawColumn(int type);
  // The current row's setting; none without rows.
  virtual qocPartSound* currentSetting();

  // The column model's states go to the settings object, which the
  // settings file stores. True; false without settings.
  virtual bool storeColumns();
  // The header click of the column model; a hit is stored and redrawn.
  virtual bool clickHeader(const qoPoint& point);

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

  qocGuiSkin* skin = nullptr;
  int soundMode = 1;  // the mode the columns were built for
  qocInstSettingRowList rows;
  qocInstColumnModel columns;
  int currentRow = 0;
  qoDragOp* cellDrag = nullptr;  // owned; the tracker of the held button
};
