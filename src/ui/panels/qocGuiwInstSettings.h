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
class qocInstSettingRow;
class qoCtrl;
class mdefKey;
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
  // The row menu's, the cells' and the trackers' commands go to
  // runCommand, the edit box's text to commitValueText.
  bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) override;
  int controlsEditedText(qoWin* window, int id, qoStr text) override;

  // ---- columns and cells (qocGuiwInstSettingsCells.cpp) ----
  // Column types 1..48 and their cells. Types outside the table: kind 0,
  // empty heading, width 0, align 4, range 0..0, default 0.
  // Cell kinds (cellKind): 1 row handle, 2 play lamp, 3 solo lamp, 4 level
  // meter, 5 activity bar, 6 audition pad, 7 instrument box, 8 variation
  // box, 9 AF lamp, 10 text, 11 state label, 13 value field, 14 knob,
  // 15 fader, 16 push button; 0 not shown.
  static constexpr int kCellCommandHandle = 5491;
  static constexpr int kCellCommandAudition = 5492;
  static constexpr int kCellCommandValue = 5493;  // also the value edit's
  static constexpr int kCellCommandButton = 5494;
  static constexpr int kCellCommandLamp = 5495;
  static constexpr int kEditName = 5496;       // type 6
  static constexpr int kEditPitch = 5497;      // type 7
  static constexpr int kEditProgram = 5498;    // type 17
  static constexpr int kEditBankMsb = 5499;    // type 18
  static constexpr int kEditBankLsb = 5500;    // type 19
  static constexpr int kEditKey = 5501;        // type 23
  static constexpr int kCellCommandInstrument = 5505;
  static constexpr int kCellCommandVariation = 5506;
  static constexpr int kInstrumentListCommand = 5514;
  static constexpr int kVariationListCommand = 5515;
  virtual int cellKind(int type);
  // The header text; 37..40 read differently in sound mode 2.
  virtual qoStr heading(int type, int mode);
  // Pixels; knob and fader columns give their own widths.
  virtual int columnWidth(int type);
  virtual int textAlign(int type);
  virtual int minValue(int type);
  virtual int maxValue(int type);
  virtual int defaultValue(int type);
  // The code the setting keeps the value under: a performance value (1..7)
  // for 3, 4, 7..11, a sound parameter for 12, 25..44, 23 (the flag) for
  // 45; 0 for the rest.
  virtual int parameterCode(int type);
  // The row's value of a valued type; 0 for any other type or row.
  virtual int value(int row, int type);
  // Kept within the type's range first, then the setting's setter; after
  // play or solo the score decides again which settings sound. False
  // without a setting or for a type without value.
  virtual bool setValue(int row, int type, int value);
  // The edit box's text ("%d", the name for 6); empty without setting.
  virtual qoStr valueText(int row, int type);
  // A typed text: its leading decimal integer (0 without one); an empty
  // text the default (or no KEY for 23). False without setting.
  virtual bool setValueFromText(int row, int type, qoStr text);
  // The text a text or value cell (kinds 10, 13) shows.
  virtual qoStr cellText(int row, int type);
  virtual bool isCellDisabled(int row, int type);
  // Disabled state, then what the control shows for the row.
  virtual bool bindCell(qoCtrl* control, int row, int type, qocInstSettingRow* record);
  // A press on a cell of a selected row; changed: this press selected it.
  virtual bool onCellClick(qoCtrlEvent* event, int x, int y, qoCtrl* control, int row, int type,
                           bool changed);
  // The point lies in the knob's or fader's value text placed on the row.
  virtual bool hitValueText(int row, qoCtrl* control, int x, int y);
  // The setting's drum keys when it has at least one; none otherwise.
  virtual const qoPtrList<mdefKey*>* drumKeyList(int row);
  // Only on a double click: the edit box over the value text with
  // valueText, committing with command.
  virtual bool openValueEdit(qoCtrlEvent* event, int row, int type, qoCtrl* control, int command);
  // A committed edit text of command 5493 or 5496..5501 goes to
  // setValueFromText for the current row; false for another command.
  virtual bool commitValueText(int command, qoStr text);
  virtual bool openInstrumentList(qoCtrlEvent* event, int row, qoCtrl* control);
  virtual bool openVariationList(qoCtrlEvent* event, int row, qoCtrl* control);
  // position counts from 1.
  virtual bool applyInstrumentChoice(int position);
  virtual bool applyVariationChoice(int position);
  // The current row drawn again, background included.
  virtual bool redrawCurrentRow();
  // The cell control of a kind (its header label added through
  // addHeaderLabel); none for kind 0. Owned by the caller.
  virtual qoCtrl* createCell(int kind, int type, qoStr heading, int x, int width, int align);
  virtual qoCtrl* createCellRowHandle(qoStr heading, int x, int width);
  virtual qoCtrl* createCellLamp(qoStr heading, int x, int width, bool solo);
  virtual qoCtrl* createCellLevel(qoStr heading, int x, int width);
  virtual qoCtrl* createCellActivity(qoStr heading, int x, int width);
  virtual qoCtrl* createCellAudition(qoStr heading, int x, int width);
  virtual qoCtrl* createCellNameBox(qoStr heading, int x, int width, bool variation);
  virtual qoCtrl* createCellAfLamp(qoStr heading, int x, int width);
  virtual qoCtrl* createCellText(qoStr heading, int x, int width, int align);
  virtual qoCtrl* createCellState(qoStr heading, int x, int width);
  virtual qoCtrl* createCellValue(qoStr heading, int x, int width, int align);
  virtual qoCtrl* createCellKnob(qoStr heading, int x, int width);
  virtual qoCtrl* createCellFader(qoStr heading, int x, int width);
  virtual qoCtrl* createCellButton(qoStr heading, int x, int width);

  // What the grid's trackers read and write: value and setValue of a
  // column type. The geometry gives the range and, for a fader, its track
  // on the row (false for a type without value).
  virtual int cellValue(int row, int type);
  virtual bool setCellValue(int row, int type, int value);
  virtual bool cellGeometry(int row, int type, qocInstCellGeometry* out);
  // kCellSlider for faders, kCellVertical for knobs, kCellPreview for the
  // audition pad (20), else kCellNone.
  virtual int dragKind(int type);
  // The audition note: the setting's KEY when it has one, else 45 when
  // low is set, 69 when not.
  virtual int previewKey(int row, bool low);
  // Starts the cell's tracker at the event's pointer (ending one still
  // held); false for a cell without one or when it cannot be made.
  virtual bool beginCellDrag(qoCtrlEvent* event, int row, int type, bool low);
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
  // this dispatch handles, whatever the operation answered; false for the
  // rest (value edits, the cells' own commands).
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
  int editedType = 0;  // the column type the edit box is open for
  qocPartSound* editedSetting = nullptr;  // not owned; the setting the edit box is open for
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
