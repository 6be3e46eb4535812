#pragma once

#include <windows.h>

#include <cstdint>

#include "guiWinTouch.h"
#include "qoCtrlGroup.h"
#include "qoFontMetrics.h"
#include "qoRect.h"
#include "qoStr.h"
#include "qoWinEdit.h"

class guiRelayTarget;
class qoColorSet;
class qoCtrl;
class qoCtrlEvent;
class qoDraw;
class qoDrawView;
class qoSize;
class qoTimerMode;
class qoWinDropList;

// Base of the floating tool windows: an owned top-level window with a system
// menu, opened over an owner window at its remembered place (centred the
// first time), sized from preferredSize plus the frame, painted from the look
// and filled with drawn control elements that receive pointer, key, wheel,
// command and edited-text events. It may run a tick of its own on the window
// timer, and offers the same in-place text editor as guiWinChild: an open
// edit is committed exactly once by Enter, a press outside the editor that
// is not a double click, a wheel step or a new edit.
//
// Use: the deriving constructor sets look (required before the first draw),
// the flags and usually setTickInterval; then open(owner), repeatedly. A
// close request ends the window; the object survives and reopens where it
// was. Interface thread only.
class guiWinTool : public guiWinTouch {
public:
  // Class "guiWinTool", style WS_CLIPCHILDREN | WS_SYSMENU, visibleOnly,
  // position (-1, -1) (not placed yet), tick off at 100 ms; metrics of
  // "ＭＳ Ｐゴシック" 10 points.
  guiWinTool();
  ~guiWinTool() override;
  // Restarts the timer for the new mode: the redraw interval in mode 2 (with
  // a window), else tickMs when the own tick is on.
  bool setRedrawMode(const qoTimerMode& mode) override;
  // Centred when never placed, else kept on the desktop; the tick timer
  // starts; then onCreated. No touch registration.
  bool onCreate() override;
  // onDestroying, focus to the parent, tick timer stopped, the position
  // remembered for the next open, the editor dropped (not committed).
  bool onDestroy() override;
  // closeWindow; false keeps the window. Else the position is remembered.
  bool onClose() override;
  // qoWin::layout; clientRect follows the client size when
  // layoutFollowsClient; requestRedraw.
  bool layout() override;
  // onTick, and the redraw of mode 2 unless onTick answered false.
  bool onTimer() override;
  bool onDraw(qoDrawView& view) override;
  bool onCommand(WPARAM wParam, LPARAM lParam) override;
  bool onKeyDown(uint8_t virtualKey) override;
  bool onKeyUp(uint8_t virtualKey) override;
  bool onEnterKey() override;
  bool onWheel(int steps, int modifiers) override;
  // Resizes the window to preferredSize plus the frame; false when
  // preferredSize answers false.
  bool fitFrame() override;
  bool beginTextEdit(int id, int x, int y, int w, int h, qoStr text, qoStr fontFace,
                     int fontPoints) override;
  bool endTextEdit() override;
  bool onPointerDown(qoCtrlEvent* event) override;
  bool onPointerMove(qoCtrlEvent* event) override;
  bool onPointerUp(qoCtrlEvent* event) override;

  // Only while there is no window (false otherwise). ms > 0 turns the tick
  // on at ms; 0 or less turns it off.
  virtual bool setTickInterval(int ms);
  // Opens the window over owner, or refreshes and brings forward an open
  // one. False when preferredSize answers false or the creation fails.
  virtual bool open(qoWin& owner);
  // What a close request does: the base destroys the window. A class that
  // answers false keeps the window open.
  virtual bool closeWindow();
  // The element gets the press now and follows the pointer until it goes up.
  virtual bool trackPointer(qoCtrlEvent* event, qoCtrl* element);
  // The editor operations open the editor over the element's rect with
  // "ＭＳ Ｐゴシック" 10 points; the spare first argument is not used.
  virtual bool beginElementEditWithText(int spare, int id, qoCtrl* element, qoStr text);
  virtual bool editElement(int spare, qoCtrl* element);
  virtual bool editElementWithText(int spare, qoCtrl* element, qoStr text);
  virtual bool beginElementEdit(int spare, int id, qoCtrl* element);
  virtual bool spareHook(int a, int b, int c);
  // Hand (a, id, text) or (a, element id, element rect) to the target; its
  // answer, false without a target or element.
  virtual bool relayText(int a, guiRelayTarget* target, int id, int spare, const char* text);
  virtual bool relayElementText(int a, guiRelayTarget* target, qoCtrl* element, const char* text);
  virtual bool relayElementRect(int a, guiRelayTarget* target, qoCtrl* element);
  // The content size the class wants; the base answers false (the window
  // cannot be opened) and leaves the outputs alone.
  virtual bool preferredSize(int& width, int& height);
  // Grows a content size by the dialog frame and the caption (the small one
  // with WS_EX_TOOLWINDOW).
  virtual bool addFrame(qoSize& size);
  virtual bool onLayout();
  // Step of open before the window is created: onBeforeOpen.
  virtual bool beforeOpen();
  virtual bool onBeforeOpen();
  virtual bool drawContent(qoDraw& draw);
  // One tick; false suppresses the tick's redraw.
  virtual bool onTick();
  // Non-zero when the elements took the event. The base offers no press.
  virtual int controlsPointerDown(qoCtrlEvent* event);
  // Elements first, then the drags.
  virtual int offerToChildren(qoCtrlEvent* event);
  virtual int controlsPointerUp(qoCtrlEvent* event);
  virtual bool controlsKeyDown(unsigned char key);
  virtual bool controlsKeyUp(unsigned char key);
  // Offered to the elements as (window's control id, wParam, lParam).
  virtual bool controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam);
  virtual int controlsWheel(int steps);
  // Offered to the elements as (window's control id, id, text).
  virtual int controlsEditedText(qoWin* window, int id, qoStr text);
  // Opens the selector's drop list under it with the entry of that value
  // marked; the chosen entry arrives as the value of the selector's
  // command. False for an empty list.
  virtual bool openDropList(qoWinDropList& list, qoCtrl& selector, int markedValue);
  // Last step of onCreate; first step of onDestroy.
  virtual bool onCreated();
  virtual bool onDestroying();

  qoColorSet* look;          // not owned; must be set before the first draw
  qoRect clientRect;         // (0, 0, width, height) of the content
  bool layoutFollowsClient;  // layout refreshes clientRect from the client
  bool noActivate;           // open shows without activating
  bool avoidCursor;          // open moves the new window off the cursor
  bool tickEnabled;          // the window runs its own tick
  int32_t tickMs;            // tick interval in ms
  qoCtrlGroup controls;      // elements not owned; drags owned
  qoWinEdit editor;          // has a window only while an edit is open
  qoFontMetrics metrics;     // for the deriving classes' text layout

private:
  bool rememberPosition();
};
