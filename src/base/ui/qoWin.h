#pragma once

#include <windows.h>
#include <shellapi.h>

#include <cstdint>

#include "qoBitmap.h"
#include "qoNullLock.h"
#include "qoPoint.h"
#include "qoPtrList.h"
#include "qoStr.h"
#include "qoStrList.h"
#include "qoTimerMode.h"

class qoRect;
class qoDrawView;
class qoMenuBase;
class qoMenuItemStyle;

// Base of every window of the program. One shared window procedure binds
// each window handle to its object while the window is created (user data
// slot GWLP_USERDATA) and turns every message it knows into a call of one
// virtual operation with the parameters decoded; a class changes behaviour
// only by overriding those operations.
//
// Drawing is double-buffered by default: onDraw paints into the off-screen
// bitmap through a qoDrawView (in layout after a resize and in render after
// redraw), and WM_PAINT only copies the bitmap to the screen.
//
// An object is deleted only after its window is gone, never while its window
// exists; a window with deleteOnDestroy set is queued in qoWinDeleteQueue at
// WM_DESTROY and deleted by the main loop's flush.
//
// Failures log one line with the tag "qoWin" and answer false. Every
// operation runs on the interface thread.
class qoWin {
public:
  qoWin();

  // Settings made before creation (prepare is where classes make theirs).
  virtual bool prepare();
  // Logs warning 1640 when selfCheckPassed answers false; true.
  virtual bool selfCheck();
  // WM_TIMER (whatever the timer identifier): onTimer.
  virtual bool onTimerMessage();
  // WM_DROPFILES: reads the paths (each cut to 511 bytes) and answers
  // onFilesDropped. Drops arrive only with WS_EX_ACCEPTFILES in exStyle.
  virtual bool onDropFiles(HDROP drop);
  virtual bool setTitle(qoStr text);
  // Draws into the off-screen bitmap when the window is visible and the
  // bitmap has a surface; dirty stays set otherwise.
  virtual bool render();
  // Stops the timer and frees the bitmap and a font still held; never
  // destroys the window.
  virtual ~qoWin();
  virtual WNDPROC windowProcAddress();
  virtual WNDPROC subclassProcAddress();
  // Registers className with windowProc; true even when it was registered.
  virtual bool registerClass(HINSTANCE instance);
  // id becomes the child's control identifier and commandId. Error 1568 when
  // the object has a window already.
  virtual bool createChild(HINSTANCE instance, HWND parent, int id);
  // Error 1386 when the object has a window already.
  virtual bool createTopLevel(HINSTANCE instance, int showCmd);
  // With a window already: raises it and answers true.
  virtual bool createOwned(HINSTANCE instance, HWND parent, int showCmd);
  virtual bool createOwnedWithId(HINSTANCE instance, HWND parent, int id, int showCmd);
  virtual bool destroyWindow();
  virtual bool refresh();
  // Asked before creating (not by createChild); false aborts the creation.
  virtual bool beforeCreate();
  // Its menu handle becomes the window's menu bar; null for none.
  virtual qoMenuBase* menu();
  virtual bool setIcon(int resourceNumber);
  // Stops the window timer of mode 2, copies the setting, starts the timer
  // when the new mode is 2.
  virtual bool setRedrawMode(const qoTimerMode& mode);
  // Adopts a window created elsewhere (hwnd set before): binds it and
  // installs subclassProc, keeping the old procedure in previousProc.
  virtual bool attach();
  // Asked first for every routed message; true ends the message (answer 0).
  virtual bool preTranslate(UINT msg, WPARAM wParam, LPARAM lParam);
  // WM_SYSCOMMAND; x, y are the unsigned words of lParam. False lets the
  // default window procedure run.
  virtual bool onSysCommand(WPARAM cmd, int x, int y);
  // SC_MINIMIZE; false lets the default window procedure minimise.
  virtual bool onMinimize(int x, int y);
  virtual bool spareHookA();
  virtual bool selfCheckPassed();
  // At WM_CREATE (and from attach): creates the bitmap, layout, starts the
  // timer of mode 2.
  virtual bool onCreate();
  // At WM_DESTROY: stops the timer, frees the bitmap and the font, forgets
  // hwnd, state = -1.
  virtual bool onDestroy();
  // WM_CLOSE: destroyWindow; true.
  virtual bool onClose();
  // WM_SIZE: layout.
  virtual bool onSize(WPARAM wParam, LPARAM lParam);
  // Reads the window and client sizes, fits the scroll pages, grows the
  // bitmap and paints it with onDraw.
  virtual bool layout();
  virtual bool onExitSizeMove();
  // WM_PAINT: renders when dirty, then copies the bitmap to the window.
  virtual bool onPaint();
  virtual bool onSetFocus();
  virtual bool onKillFocus();
  // Each tick of the window timer; redraws in mode 2.
  virtual bool onTimer();
  // The one operation a class overrides to paint; view covers the client
  // area of the off-screen bitmap.
  virtual bool onDraw(qoDrawView& view);
  virtual bool onNotify(WPARAM wParam, LPARAM lParam);
  // WM_COMMAND: offered to the command target, else to onCommandId (with
  // the bare identifier when the notification code is 1). Always true.
  virtual bool onCommand(WPARAM wParam, LPARAM lParam);
  virtual bool onCommandId(WPARAM wParam, LPARAM lParam);
  virtual bool onFilesDropped(qoStrList paths);
  virtual bool onKeyDown(uint8_t virtualKey);
  virtual bool onKeyUp(uint8_t virtualKey);
  virtual bool spareKeyHook(int value);
  // WM_APP+2 and WM_APP+3, sent by an edit control to its parent.
  virtual bool onEnterKey();
  virtual bool onTabKey();
  virtual bool spareHookB();
  // WM_NCMOUSEMOVE and WM_MOUSEMOVE .. WM_MOUSEWHEEL: decodes and dispatches
  // to the operations below.
  virtual bool onMouse(UINT msg, WPARAM wParam, LPARAM lParam);
  // button: 1 left, 2 right, 4 middle; modifiers: 0x01000000 Ctrl,
  // 0x02000000 Shift. Coordinates are client pixels (signed).
  virtual bool onDoubleClick(int x, int y, int button, int modifiers);
  virtual bool onButtonDown(int x, int y, int button, int modifiers);
  virtual bool onButtonUp(int x, int y, int button, int modifiers);
  virtual bool onMouseMove(int x, int y, int modifiers);
  virtual bool onMouseOther(int x, int y, int modifiers);
  // steps: whole notches, +1 toward the user. Scrolls 40 pixels a step.
  virtual bool onWheel(int steps, int modifiers);
  virtual bool onHScroll(WPARAM wParam);
  virtual bool onVScroll(WPARAM wParam);
  // WM_APP with lParam WM_LBUTTONDBLCLK / WM_LBUTTONDOWN (1) or
  // WM_RBUTTONDOWN (2).
  virtual bool onTrayDoubleClick();
  virtual bool onTrayClick(int button);
  // WM_APP+6 by lParam 8, 0x20 and 1.
  virtual bool onAppCode8(WPARAM wParam);
  virtual bool onAppCode32(WPARAM wParam);
  virtual bool onAppCode1(WPARAM wParam);
  virtual bool onAppMessage7(WPARAM wParam, LPARAM lParam);
  // WM_DRAWITEM of an attached window: copies the bitmap into the item's DC.
  virtual bool onSubclassDrawItem(WPARAM wParam, DRAWITEMSTRUCT* item);
  // MM_WOM_CLOSE and MM_WOM_DONE.
  virtual bool onWaveOutMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  // Owner-drawn menu items (ODT_MENU, item data a qoMenuDrawItem whose value
  // is the icon index); false lets the default window procedure run.
  virtual bool onMeasureItem(HWND window, MEASUREITEMSTRUCT* item);
  virtual bool onDrawItem(DRAWITEMSTRUCT* item);
  virtual bool onDeviceChange(WPARAM wParam, LPARAM lParam);
  // The cursor loadCursors stores at index; null here.
  virtual HCURSOR cursorFor(int index);
  virtual bool spareHookC(int value);
  virtual bool spareHookD(int value);
  virtual bool onAppMessage101(WPARAM wParam, LPARAM lParam);
  virtual bool onAppMessage100(WPARAM wParam, LPARAM lParam);
  virtual bool onAppMessage102(WPARAM wParam, LPARAM lParam);
  // Grows a client size by a dialog frame and the caption.
  virtual bool addFrameSize(qoSize& size);
  virtual int edgeWidth();
  virtual int edgeHeight();
  // The small caption for WS_EX_TOOLWINDOW, else the normal one.
  virtual int captionHeight();
  // One shared string, overwritten on every call: emptied, then the window
  // text when there is one.
  virtual qoStr& currentText();
  // Change the fields only, not the window.
  virtual bool setStyleBits(uint32_t bits, bool on);
  virtual bool setExStyleBits(uint32_t bits, bool on);
  virtual int hasStyle(uint32_t bits);
  virtual int hasExStyle(uint32_t bits);
  virtual bool show(int showCmd);
  virtual bool hide();
  // Redraws now in mode 1; in mode 2 leaves it to the next timer tick.
  virtual bool requestRedraw();
  // Marks dirty, invalidates without erasing and paints at once.
  virtual bool redraw();
  virtual bool redrawRect(int x, int y, int w, int h);
  // Nothing without a window, or when visibleOnly is set and it is hidden.
  virtual bool redrawIfVisible();
  virtual bool moveResize(int x, int y, int w, int h, bool repaint);
  virtual bool centerOnDesktop();
  virtual bool keepOnDesktop();
  // Moves right of (or left of) the cursor when the cursor is within margin
  // of the window; false when it is not, or the cursor cannot be read.
  virtual bool moveAwayFromCursor(int margin);
  virtual bool moveTo(int x, int y);
  // Posting WM_COMMAND to this window; false without a window.
  // wParam = MAKELONG(a, b), lParam = MAKELONG(d, c).
  virtual bool postCommandParts(int a, int b, int c, int d);
  // lParam = MAKELONG(d, c).
  virtual bool postCommandSplit(WPARAM wParam, int c, int d);
  virtual bool postCommand(WPARAM wParam, LPARAM lParam);
  virtual bool postCommandId(WPARAM wParam);
  // wParam = MAKELONG(commandId, code).
  virtual bool postOwnCommand(int code, LPARAM lParam);
  // wParam = commandId sign-extended.
  virtual bool postOwnId(LPARAM lParam);
  virtual bool sendOwnCommand(int code, LPARAM lParam);
  virtual bool markAsMainWindow();
  virtual bool fitFrame();
  virtual bool setSize(int w, int h);
  virtual bool applyFontHandle(HFONT font);
  // A Shift-JIS font of the given points, owned by the window; bold and
  // italic count only when exactly 1. Errors 1893 and 1917.
  virtual bool setFont(qoStr face, int points, char bold, char italic);
  // The window text, or the stored title without a window.
  virtual qoStr text();
  virtual bool recalcContent(bool full);
  virtual bool updateTitle();
  // The window size of a sizable captioned frame around a client size.
  virtual bool frameSizeForClient(int* w, int* h, int clientW, int clientH);
  // From GetWindowRect (screen) with a window, else the stored values.
  virtual qoPoint position();
  virtual qoSize size();
  virtual bool setDisabled(bool disabled);
  virtual bool isDisabled();
  virtual bool setGeometryRect(const qoRect& rect);
  // Stores position and size without touching the window.
  virtual bool setGeometry(int x, int y, int w, int h);
  virtual bool getGeometry(qoRect& rect);
  virtual bool containsPoint(int x, int y);
  virtual bool isMaximized();
  // Window timer 1 (the only one); errors 397 and 402.
  virtual bool startTimer(UINT ms);
  virtual bool stopTimer();
  // Scroll positions limited to 0 .. max - page.
  virtual bool clampScroll();
  virtual bool setScrollRange(int hMax, int vMax);
  virtual bool setScrollPage(int hPage, int vPage);
  virtual bool setScrollPos(int x, int y);
  // Offered every WM_COMMAND first; not owned.
  virtual bool setCommandTarget(qoWin* target);
  virtual HWND setFocus();
  virtual bool isActive();
  virtual bool activate();
  virtual bool loadCursors(int n);
  virtual bool useCursor(int index);
  virtual bool captureMouse();
  virtual bool releaseMouse();
  // In-place text editing; child-window classes open their editor here.
  virtual bool beginTextEdit(int id, int x, int y, int w, int h, qoStr text, qoStr fontFace,
                             int fontPoints);
  virtual bool endTextEdit();
  virtual bool endTextEditFlagged();
  virtual bool beginTextEditFlagged(int id, int x, int y, int w, int h, qoStr text, bool flag,
                                    qoStr fontFace, int fontPoints);
  virtual qoStr editedText();

  // The window procedure of every class registered by registerClass.
  static LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  // The procedure attach installs over a window created elsewhere.
  static LRESULT CALLBACK subclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  // The object whose CreateWindowEx call is under way, else null.
  static qoWin* creatingWindow();
  // The object markAsMainWindow stored last, else null.
  static qoWin* mainWindow();
  // Queues a window object in the process-wide deletion queue (once); false
  // for null or when there is no queue.
  static bool queueDelete(qoWin* window);
  // The main loop's call after every message; false without a queue.
  static bool flushDeleteQueue();

  int32_t state;            // -1 after WM_DESTROY
  int32_t iconId;           // icon resource number (16 bits)
  qoStr className;          // "qoWin"
  qoStr title;
  uint32_t style;           // WS_OVERLAPPEDWINDOW
  uint32_t exStyle;
  qoPoint storedPosition;   // creation and geometry operations
  qoSize storedSize;        // 200 x 200
  qoSize clientSize;        // refreshed by layout
  bool doubleBuffered;      // true: draw through offscreen
  bool focusFollowsMouse;
  bool deleteOnDestroy;
  bool visibleOnly;         // redrawIfVisible skips hidden windows
  int16_t commandId;        // the window's own control identifier
  HINSTANCE instance;
  HWND hwnd;                // null when there is no window
  HWND parent;
  WNDPROC previousProc;     // replaced by attach, restored at WM_DESTROY
  qoTimerMode redrawMode;   // mode 1 at once, 2 on the window timer
  int32_t timerId;          // SetTimer result for timer 1; 0 = none
  qoNullLock paintLock;
  qoNullLock drawLock;
  bool hasFocus;
  HFONT font;               // made by setFont, owned
  HCURSOR cursor;
  qoPtrList<HCURSOR> cursors;  // the cursors themselves are not owned
  bool inScrollUpdate;
  SCROLLINFO hScroll;
  SCROLLINFO vScroll;
  qoBitmap offscreen;
  bool dirty;               // set by redraw, cleared by render
  uint32_t paintMs;         // running average of one WM_PAINT
  qoWin* commandTarget;     // not owned

protected:
  // Registers className with proc and the class settings registerClass
  // uses; true even when it was registered.
  bool registerClassWith(HINSTANCE instance, WNDPROC proc);

private:
  qoWin(const qoWin&) = delete;
  qoWin& operator=(const qoWin&) = delete;

  bool createWindow(HWND owner, HMENU menuHandle);
  bool scrollAxis(SCROLLINFO& info, int bar, WPARAM wParam);
  bool applyScroll(UINT mask);
};

// Sets the style windows draw owner-drawn menu items with (not owned; null
// turns owner drawing off); true.
bool setMenuStyle(qoMenuItemStyle* style);
