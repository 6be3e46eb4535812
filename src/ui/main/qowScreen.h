#pragma once
// The score screen: the child window of the main window (control id 11) in
// which the laid-out score is drawn, scrolled and edited with the mouse.
// It decides little itself: every mouse message goes, in a fixed order, to
// the edit manager's cursor, selection, copy buffer and structure commands
// by the edit mode (0 none, 1 input, 2 select, 3 paste), and every layer of
// the picture is the page renderer's. The screen keeps the scroll position,
// the mouse capture, its two drags (a span item's end point, a handle of
// the picked item through the program-wide item grip, with the drag
// handle record its part fills) and an in-place editor for lyrics.
//
// The part-header column is where whole parts are handled: a right click
// on a part's header opens the part menu (add, delete, settings, export of
// a part-setting file, dynamics, notation, mute and unmute all), a left
// click on the variation strip at the column's right end opens the drop
// list of the performance mode's sound settings. Their choices come back
// as the screen's own commands (onCommand); every one acts on the input
// cursor's part at the moment it arrives.
//
// Coordinates: window pixels plus the scroll position are document (layout)
// pixels; the part-header column at the left does not scroll sideways, so
// it is tested with the window x and the document y.
//
// Cursors by index (cursorFor): 0 the arrow (header column), 1 the
// north-south arrow, 2 insertion (105), 3 refused here (114), 4 (113),
// 5 selection (107), 6 nothing can go here (106), 7 (109), 8 (112).
//
// Interface thread only.

#include "qoPopupMenu.h"
#include "qoPtrList.h"
#include "qoWin.h"
#include "qoWinDropList.h"
#include "qoWinEdit.h"
#include "qocDragHandle.h"
#include "qocEndPointGrab.h"
#include "qocIntQuad.h"
#include "qocItemPoint.h"
#include "qocScorePosition.h"

class qoArea;
class qoDraw;
class qocCursor;
class qocDrawFontBmp;
class qocDrawParams;
class qocEditMgr;
class qocItemGrip;
class qocPageRenderer;
class qocPart;
class qocPartSound;

class qowScreen : public qoWin {
public:
  // The control id of the in-place lyric editor.
  static const int kLyricEditorId = 5207;
  // Lyric text typed into a new lyric at first, and what an emptied lyric
  // keeps.
  static const char* const kNewLyricText;
  static const char* const kEmptyLyricText;

  // Class "qowScreen", child with both scroll bars and a sunken edge; the
  // nine cursors are loaded.
  qowScreen();
  ~qowScreen() override;
  // CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, icon 102 and cursor 105 of the
  // module, no background brush. True even when registered before.
  bool registerClass(HINSTANCE instance) override;
  // Base creation, then the program-wide page renderer is taken.
  bool onCreate() override;
  // Forgets the lyric being edited (its editor goes with the window), then
  // the base.
  bool onDestroy() override;
  bool onKillFocus() override;
  // Nothing while the application suspends drawing (false); else the
  // background, the score under its lock and the edit overlays of the mode.
  bool onDraw(qoDrawView& view) override;
  // Enter in the in-place editor commits and closes it.
  bool onEnterKey() override;
  // The part menu's and the variation list's commands (the low word):
  // 100 + n toggles the shown flag of part n, 201 / 202 add a part above /
  // below, 203 deletes, 204 part settings, 205 export, 206 nothing, 207
  // dynamics, 208 the settings' part-list flag, 209 / 210 mute / unmute
  // all, 211 the variation chosen (row in lParam), 212 notation, 213
  // cancel. False for any other, which goes on to the base.
  bool onCommand(WPARAM wParam, LPARAM lParam) override;
  bool onDoubleClick(int x, int y, int button, int modifiers) override;
  bool onButtonDown(int x, int y, int button, int modifiers) override;
  bool onButtonUp(int x, int y, int button, int modifiers) override;
  bool onMouseMove(int x, int y, int modifiers) override;
  // Closes an open editor first; then by the settings' wheel mode: 0
  // scrolls 40 pixels a step down, 1 sideways, 2 steps the note length
  // (+1 for a step away from the user, -1 toward); any other mode nothing.
  bool onWheel(int steps, int modifiers) override;
  // The cursor of the index (see above); null outside 0..8.
  HCURSOR cursorFor(int index) override;
  // The in-place editor: one line, no edge, Enter reported; it opens with
  // its text selected and the mouse captured, an open one closed first.
  bool beginTextEdit(int id, int x, int y, int w, int h, qoStr text, qoStr fontFace,
                     int fontPoints) override;
  // Commits the editor's text, gives the focus back to the main window and
  // closes it; true also when none is open.
  bool endTextEdit() override;

  // End-point drag of the grabbed span item end: begin reads the end point
  // into endPointBefore and offers the item of the part on the item grip;
  // track moves it to the cursor's bar and tick (the row only while the
  // pointer stays on the item's part, part 1 for the conductor part); end
  // records one undo step and marks the document modified when bar,
  // position or row changed. Each does nothing unless the drag is (begin:
  // is not) under way.
  virtual bool beginEndPointDrag(int partIndex);
  virtual bool trackEndPointDrag(qocCursor& cursor);
  virtual bool endEndPointDrag();
  // The score is about to change (the main window passes the edit
  // manager's word on): an end-point drag puts its item's end point back
  // where the drag began and ends without a step, a handle drag puts its
  // control point back and ends without a step, and the grab forgets its
  // item, so no later message writes into an item the change may delete;
  // the mouse taken for the cursor's drag of a lyric entry is let go (the
  // edit manager ends that drag). The button stays held until its
  // release. True.
  virtual bool cancelDrags();
  // Handle drag of the picked item through the item grip: the grip drags,
  // the mouse is captured and the drag handle record, when its part filled
  // it, turns active with the handle's control point kept; each move
  // stores the document point and lets the item move the grabbed handle;
  // the end lets go of both and, when the control point moved, records one
  // undo step of the handle's kind and marks the document modified (a
  // plain click records none).
  virtual bool beginHandleDrag();
  virtual bool trackHandleDrag(int scrollX, int scrollY, int x, int y);
  virtual bool endHandleDrag();
  // The frame takes the geometry of the page line (its bars, the font, the
  // colours, the scroll position and the client size); false for a line
  // outside the layout.
  virtual bool placeHandleFrame(qocDrawParams& frame, int partIndex, int pageLine);
  // Whether the pointer (window pixels) is on a handle of the grip's item:
  // the grip then holds that handle and the point; otherwise its grab is
  // cleared. While no handle drag is active the drag handle record is
  // reset and, on a handle, filled by the item's part.
  virtual bool hoverHandle(qocItemGrip* grip, int x, int y);
  // "位置(%d,%d)" with the cursor's tick and row beside the pointer, when
  // the settings show it and the cursor stands in a bar of a part.
  virtual bool drawPositionTip(qoDraw* dc, int scrollX, int scrollY, qocCursor& cursor);
  // ---- Part operations of the header column. A part index that names no
  // part does nothing (false).
  // The part menu at the pointer for the part (the handle offer cleared);
  // "ﾄﾞﾗﾑ譜の設定" for a drum part, "ﾊﾞﾘｴｰｼｮﾝﾘｽﾄ" otherwise.
  virtual bool openPartMenu(int partIndex);
  // The add-part question, then a new part above (below 0) or below (1)
  // the part, through the structure commands.
  virtual bool addPart(int partIndex, int below);
  // Refused (false, unasked) while the score holds fewer than three parts;
  // otherwise asks "パート「 %s 」を削除しますか？" with the name ("新規" for
  // an unnamed part) and deletes the part on Yes.
  virtual bool deletePart(int partIndex);
  // Parts from 1: the part becomes current and its settings dialog opens.
  virtual bool openPartSettings(int partIndex);
  // The part's settings into a part-setting file: the instrument asked in
  // "仮想楽器の選択", the file name in the save dialog over the part-preset
  // folder; a write error is shown with its number and the path. False
  // when cancelled or when the file could not be written.
  virtual bool exportPartSettings(int partIndex);
  // True.
  virtual bool ignorePartCommand(int partIndex);
  // Parts from 1: the dynamics panel of the part.
  virtual bool openDynamicsSettings(int partIndex);
  // Parts from 1: the part's own notation panel (drum notation, or the
  // variation list of a normal part).
  virtual bool openPartNotation(int partIndex);
  // "楽器リストを閉じてから操作を行ってください。". True.
  virtual bool showCloseInstrumentListNotice();
  // The drop list of the part under the pointer: "OFF", then the sound
  // settings of the performance mode, the part's own marked ("OFF" when
  // it has none). Refused with the notice above while the instrument list
  // window is open.
  virtual bool openVariationList();
  // Row 0 (or a row past the list) clears the part's sound setting of the
  // performance mode, row r its r-th offered setting; then the instrument
  // list and the score follow.
  virtual bool chooseVariation(int row);
  // The play switch of every part after the conductor part off (muted) or
  // on; the document marked modified. True.
  virtual bool setAllMuted(bool muted);

  // The part-header chip whose rows hold the document y, when x lies in
  // the header column; inside tells whether x is within the chip too.
  virtual qoArea* partHeaderAt(int x, int documentY, bool* inside);
  // A new lyric ("あ", all selected) at the cursor's lyric tick and line;
  // false outside the lyric band.
  virtual bool beginNewLyric();
  // Opens the editor over the lyric's text; false when it has no text box.
  // isNew marks the screen's own new-lyric record, not yet in the score.
  using qoWin::beginTextEdit;
  virtual bool beginTextEdit(qocScorePositionBase* lyric, bool isNew);
  // The scroll range becomes the laid-out score's size plus 20 pixels each
  // way (the client size the page); then a redraw when visible. True.
  virtual bool updateScrollExtent();
  // Only for the lyric editor's id and a target: the text (or "－" for an
  // empty one) goes into the lyric. A changed lyric of the score is
  // refreshed with one undo step; the new-lyric record is placed as a new
  // lyric, which the score records. False otherwise.
  virtual bool commitTextEdit(int id, qoStr text);

  bool buttonHeld;             // a press started a drag or selection
  qocItemPoint endPointBefore;  // the grabbed end point when its drag began
  qocItemPoint endPointAfter;   // and when it ended
  qocPageRenderer* renderer;    // the program's; none before creation
  qocEndPointGrab endPointGrab;
  qocDragHandle dragHandle;  // the handle under the pointer or dragged
  qocIntQuad handleStart;    // its control point when the drag began
  qoWinEdit editor;  // the in-place lyric editor
  int editorId;      // the id it was opened with
  // What the editor writes into: the part and bar, the lyric (none: no
  // target) and whether it is newLyric.
  int editPart;
  int editBar;
  qocScorePositionBase* editLyric;
  bool editIsNew;
  qocScorePosition newLyric;  // the template of a new lyric
  qoPopupMenu partMenu;
  qoWinDropList variationList;
  // The settings the variation list offers, in its rows from 1; refilled
  // each time it opens. Not owned: the score's.
  qoPtrList<qocPartSound*> offeredVariations;

protected:
  // The right-click symbol menu at the pointer: the application object's.
  virtual bool openSymbolMenu();

private:
  // The screen's music font, the edit manager's.
  qocDrawFontBmp* musicFont();
  // The window point as a document point.
  int documentX(int x) const;
  int documentY(int y) const;
  // The right edge of the part-header column; 0 without a score.
  int headerColumnRight();
  // Whether the window x lies on the variation strip at the right end of
  // the header column.
  bool onVariationStrip(int x);
  // The part of the index, none for an index that names no part.
  qocPart* partAt(int partIndex);
  // Whether the part plays one sound setting the user may choose: not the
  // conductor part, nor a drum part whose drums each have their own.
  static bool offersVariations(const qocPart* part);
  // The shown flag of part n inverted and the score laid out again; the
  // last shown part is refused with "全てのパートを非表示にする事はできま
  // せん。".
  bool togglePartShown(int partIndex);
  // The mouse-move steps after the editor and handle-drag checks.
  bool trackMouse(int x, int y);
  // The drag handle record filled by the part of the grip's item for its
  // grabbed handle; false (the record reset) when the part's handle at
  // that place is another item's.
  bool fillDragHandle(const qocItemGrip* grip);
  // The span item end under the cursor into the grab record, or the drag
  // of the grabbed one followed.
  bool findOrTrackEndPoint(qocCursor& cursor);
  // The press outside and inside the part-header column.
  bool pressInScore(int x, int y, int button);
  bool pressInHeader(int x, int y, int button);
  // The overlays of the edit mode, drawn over the score.
  bool drawOverlays(qoDraw* dc, qocEditMgr& editor, qocDrawFontBmp* font);
  // Scrolls by the amounts, clamped, and redraws.
  bool scrollBy(int dx, int dy);
};
