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
  // Command numbers of the row menu and the cells (the trackers report as
  // kNotifyId).
  static constexpr int kCmdKeyFromList = 5502;
  static constexpr int kCmdRowMenu = 5503;
  static constexpr int kCmdModuleChannel = 5504;
  static constexpr int kCmdInstrument = 5505;
  static constexpr int kCmdChannelParams = 5507;
  static constexpr int kCmdAmbience = 5508;
  static constexpr int kCmdAddAbove = 5509;
  static constexpr int kCmdAddBelow = 5510;
  static constexpr int kCmdDuplicate = 5511;
  static constexpr int kCmdDelete = 5512;
  static constexpr int kCmdDeleteUnused = 5513;
  static constexpr int kCmdInstrumentChoice = 5514;
  static constexpr int kCmdVariationChoice = 5515;
  static constexpr int kCmdMuteAll = 5516;
  static constexpr int kCmdUnmuteAll = 5517;
  static constexpr int kCmdUnsoloAll = 5518;
  static constexpr int kCmdCancel = 9999;

  // One command of the row menu, a cell or a tracker: its number, its
  // notification code (14 a drag moved, 15 it ended) and its value (a
  // row, a column type or a chosen position). True when the number is one
  // of the panel's, whatever the operation answered.
  virtual bool runCommand(int command, int code, int value);
  // The row menu of the row under the pointer, at the pointer; nothing
  // (false) for a row without record. The chosen entry comes back as a
  // command of the panel window.
  virtual bool showRowMenu(int row);
  // The row's setting chooses its instrument; an external-module setting
  // without module asks for module and channel first. While the rack's
  // instrument list is open only a notice is shown.
  virtual bool changeInstrument(int row);
  // The row's setting opens its channel parameter or ambience window.
  virtual bool openChannelParameters(int row);
  virtual bool openAmbience(int row);
  // The play-channel dialog gives the row's setting a module, port and
  // channel; false when it has no module reference or is cancelled.
  virtual bool changeModuleAndChannel(int row);
  // The KEY change dialog (the setting's drum keys) and the KEY selection
  // dialog (a note on the keyboard) set or clear the setting's KEY.
  virtual bool changeKeyFromList(int row);
  virtual bool selectKeyNumber(int row);
  // A new setting above or below the row's (at the end when the row's
  // setting is not in the list), from an instrument the initial-instrument
  // dialog chooses for an external module; selected afterwards.
  virtual bool addSetting(int row, bool below);
  // A copy of the row's setting just below it, selected.
  virtual bool duplicateSetting(int row);
  // Asks, then deletes the row's setting with nothing left pointing at it;
  // the last setting of the list is never deleted.
  virtual bool deleteSetting(int row);
  // Asks, then deletes every setting of the current list no part plays
  // with; each list keeps at least one (a default one when emptied).
  virtual bool deleteUnusedSettings();
  // Every setting's play (3) or solo (4) value through setCellValue's
  // path, the sounding settings re-evaluated after each; the document is
  // marked modified.
  virtual bool setMuteAll(bool on);
  virtual bool setSoloAll(bool on);
  // Some part, drum or variation of the score plays with the setting.
  virtual bool isSettingUsed(const qocPartSound* setting);
  // Before the setting is destroyed: it leaves the sound side, the
  // timeline builder, every part, drum, variation and loop track, the
  // main window (views, keyboards, current setting) and the rack's INS
  // view. Nothing for none.
  virtual bool releaseSetting(qocPartSound* setting);
  // The score renumbers its lists, the rows are built again and the
  // setting (none: no row) selected; the main window hears of the change
  // and the document is marked modified.
  virtual bool refreshAndSelect(qocPartSound* setting);
  // After a performance value (column types 3, 4, 7..11) changed: the
  // play and solo types have the score re-evaluate which settings sound.
  virtual bool afterPerformanceValue(int type);
  // ---- end of commands and row operations ----

  qocGuiSkin* skin = nullptr;
  int soundMode = 1;  // the mode the columns were built for
  qocInstSettingRowList rows;
  qocInstColumnModel columns;
  int currentRow = 0;
  qoDragOp* cellDrag = nullptr;  // owned; the tracker of the held button
};
