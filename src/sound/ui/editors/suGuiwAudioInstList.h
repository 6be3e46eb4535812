#pragma once
// The sound panel's list of the workstation's instrument documents: a drawn
// control with its own vertical scroll bar, in two groups, the work
// instruments ("Audio 楽器リスト - Work Preset") and the installed ones
// ("... - System Preset"), each sorted by name. The user selects a row
// here; each row may carry up to five small buttons whose command numbers
// the document supplies (suInstFile::codes) and whose clicks are posted to
// the window that shows the list. Rows take the rack's colours and kind
// pictures, buttons the skin's icon cells. The list owns no document: the
// panel rebuilds it whenever the workstation's set of documents changes
// and clears the selection (deselectIf) before a listed one goes.
// Interface thread only.
//
// Points are in the coordinates of the window (like rect); content
// coordinates count from the top of the first header, the scroll position
// not subtracted.

#include <cstdint>
#include <vector>

#include "qoBitmap.h"
#include "qoCtrl.h"
#include "qoPoint.h"
#include "qoRect.h"
#include "qoScrollBar.h"
#include "qoStr.h"

class qoCtrlEvent;
class qoDraw;
class qoWin;
class suInstFile;
class suWs;

class suGuiwAudioInstList : public qoCtrl {
public:
  static constexpr int kScrollBarWidth = 16;
  static constexpr int kHeaderHeight = 20;
  static constexpr int kRowHeight = 30;
  static constexpr int kRowSpacing = 2;
  static constexpr int kButtonRightMargin = 2;
  static constexpr int kButtonSpacing = 2;
  static constexpr int kButtonWidth = 25;
  static constexpr int kButtonHeight = 24;
  static constexpr int kIconLeft = 5;   // kind picture from the row's left edge
  static constexpr int kNameGap = 4;    // between the kind picture and the name
  static constexpr int kHeaderLeft = 4;
  static constexpr int kButtonCount = 5;
  // What the press handler answers: a press on the bar, on a row, elsewhere.
  static constexpr int kPressedBar = 3;
  static constexpr int kPressedRow = 8;
  static constexpr int kPressedOutside = 9;
  // Only documents in these states are listed.
  static constexpr int kListedStateA = 4;  // suInstFile::stateInitial
  static constexpr int kListedStateB = 5;  // suInstFile::statePlaceholder

  // Empty groups, no selection, content height 20.
  suGuiwAudioInstList();
  ~suGuiwAudioInstList() override;

  // ---- Drawing parts (context in the list's own coordinates)
  // The text in the rack's text colour, vertically centred in area.
  virtual bool paintHeader(qoDraw& draw, const qoRect& area, qoStr text);
  // Background (selected or row colour) with a frame and an inner frame,
  // the kind picture, the name clipped to its area, the over mark, the
  // buttons.
  virtual bool paintRow(qoDraw& draw, const qoRect& area, suInstFile* instrument);
  // The shown buttons from the row's right edge leftwards; the pressed one
  // drawn pressed. Nothing without the skin.
  virtual bool paintButtons(qoDraw& draw, const qoRect& area, suInstFile* instrument);
  // The whole list: headers and rows moved up by the scroll position, then
  // the bar when it shows. The context must be at least the list's size.
  virtual bool paint(qoDraw& draw);

  // ---- Geometry
  // The instrument's row in content coordinates, as wide as the rows are
  // drawn; false when it is in neither group.
  virtual bool rowRect(const suInstFile* instrument, qoRect& out) const;
  // The command number of the instrument's row button under the point
  // (window coordinates); 0 when none.
  virtual int buttonAt(const qoPoint& point, const suInstFile* instrument) const;
  // The instrument whose row lies under the point; none outside the rows
  // and on the bar. Keeps qoCtrl's hitTest (x, y) beside it.
  using qoCtrl::hitTest;
  virtual suInstFile* hitTest(const qoPoint& point) const;
  // The width the rows take: the list's width less the bar when it shows.
  virtual int visibleWidth() const;
  virtual bool barShown() const;

  // ---- Buttons and the bar
  // Whether command is that of the pressed button while the pointer is
  // still over it.
  virtual bool buttonPressed(int command) const;
  // Posts WM_COMMAND (command, 0) to the window; false without a window.
  virtual bool sendCommand(qoWin* window, int command);
  // Starts dragging the bar when the point lies on it; whether it did.
  virtual bool scrollBarDrag(const qoPoint& point);

  // ---- Groups
  virtual bool clearGroups();
  // Both groups anew from the workstation's documents in states 4 and 5
  // (each refreshes its status flags first), sorted, laid out; the scroll
  // state follows. The selection is kept. False (logged) without a
  // workstation, the groups then empty.
  virtual bool rebuild(suWs* workstation);
  // Name bytes as unsigned values; equal names by the identifier's date,
  // then its time, ascending. <0, 0 or >0.
  static int compareEntries(const suInstFile* a, const suInstFile* b);
  virtual int workCount() const;
  virtual int systemCount() const;
  // None outside the group.
  virtual suInstFile* workEntryAt(int index) const;
  virtual suInstFile* systemEntryAt(int index) const;
  // -1 when absent.
  virtual int workIndexOf(const suInstFile* instrument) const;
  virtual int systemIndexOf(const suInstFile* instrument) const;

  // ---- Selection
  virtual suInstFile* selected() const;
  // selectedInstrument = instrument (none clears), then ensureVisible.
  virtual bool select(suInstFile* instrument);
  virtual bool clearSelection();
  // Clears the selection when it is instrument; whether it was.
  virtual bool deselectIf(const suInstFile* instrument);

  // ---- Scrolling
  // Total = content height.
  virtual bool updateScrollRange();
  // Page = the list's height.
  virtual bool updateScrollPage();
  // Brings the selected row into view; nothing without a selection or
  // when its row is not listed.
  virtual bool ensureVisible();

  // ---- Control hooks
  // On the bar: starts its drag (3). On a row: selects it (8), and with a
  // button under the pointer holds that button pressed. Elsewhere: clears
  // the selection (9). The pointer is captured for a drag or a button.
  int onMouseDown(qoCtrlEvent* event) override;
  // The bar follows a drag (1); otherwise the hover is remembered and a
  // held button looks pressed only while the pointer is over it (1 when
  // that look changed, else 0).
  int onMouseMove(qoCtrlEvent* event) override;
  // Ends a bar drag; or posts a held button's command when released over
  // it. The pointer is let go. 1 when a drag or a press ended, else 0.
  int onMouseUp(qoCtrlEvent* event) override;
  // Page follows the new height.
  bool onLayout() override;
  // paint into the list's own surface, copied to (x, y).
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;

  // ---- State
  std::vector<suInstFile*> workGroup;    // not owned
  std::vector<suInstFile*> systemGroup;  // not owned
  suInstFile* selectedInstrument;        // not owned; none
  qoScrollBar scroll;
  int32_t contentHeight;  // 20 until the first rebuild
  int32_t workTop;        // content y of the first work row
  int32_t workHeight;     // 0 for an empty group
  int32_t systemTop;
  int32_t systemHeight;
  // Under the pointer at the last move (not drawn).
  suInstFile* hoverInstrument;
  int32_t hoverCommand;
  // A press on a row button: its command and instrument; pressedCommand is
  // that command while the pointer stays over it, else 0.
  suInstFile* pressInstrument;
  int32_t pressCommand;
  int32_t pressedCommand;
  qoBitmap surface;  // the list as drawAt copies it

private:
  bool buttonShown(const suInstFile* instrument, int index) const;
  bool layoutGroups();
  bool isListed(const suInstFile* instrument) const;
  int rowIndexIn(int contentY, int top, int height, int count) const;
};
