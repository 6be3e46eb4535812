/*
 * Runs a Win32 window for a C++ object: it creates or adopts the window, binds it to the object
 * through the GWLP_USERDATA slot and turns messages into virtual calls. Messages enter at
 * windowProc, or at subclassProc for an adopted window, and routeSharedMessage handles the cases
 * common to both. Drawing goes through an off-screen bitmap: redraw marks the window dirty,
 * onPaint has render call onDraw and then copies the bitmap. Position, size, title and styles are
 * stored in the object and take effect when the window is created.
 */
#include "qoWin.h"

#include <mmsystem.h>

#include "qoClock.h"
#include "qoDrawView.h"
#include "qoGdiCount.h"
#include "qoMenu.h"
#include "qoMenuDrawList.h"
#include "qoMenuItemStyle.h"
#include "qoRect.h"
#include "qoTrace.h"
#include "qoWinDeleteQueue.h"

// Process-wide values of the window code; interface thread only, so only one
// window creation may be under way at a time.
static qoWin* s_creating = nullptr;
// Not owned. The destructor of the window it points to clears it.
static qoWin* s_mainWindow = nullptr;
// Null until setMenuStyle is called, and menuRecord then leaves menu items to the default
// procedure. The style is borrowed: nothing here deletes it, so it must outlive the menus drawn
// with it.
static qoMenuItemStyle* s_menuStyle = nullptr;

static const char* const kWinTag = "qoWin";

static bool logError(int number) {
  traceLog("E:%s:%d\n", kWinTag, number);
  return false;
}

// The window's font is deleted here and nowhere else, and the field cleared,
// so whichever of setFont, onDestroy and the destructor comes later finds
// nothing left to delete.
static void releaseFont(HFONT& font) {
  if (!font) return;
  qoGdiCount::deleteObject(font);
  font = nullptr;
}

// The window text; empty when there is none.
static qoStr readWindowText(HWND window) {
  int length = GetWindowTextLengthA(window);
  if (length <= 0) return qoStr("");
  char* buffer = new char[length + 1];
  int got = GetWindowTextA(window, buffer, length + 1);
  // The length asked for earlier may exceed what is copied, so the copied count decides where the
  // text ends.
  buffer[got < 0 ? 0 : got] = '\0';
  qoStr text(buffer);
  delete[] buffer;
  return text;
}

// Limits a scroll position to max - page and then to at least 0.
static int clampPos(int pos, const SCROLLINFO& info) {
  int last = info.nMax - (int)info.nPage;
  // The upper limit comes first because it can be negative. With nMax 100 and a page of 300 it is
  // -200, and the next test brings the position back to 0.
  if (pos > last) pos = last;
  if (pos < 0) pos = 0;
  return pos;
}

bool setMenuStyle(qoMenuItemStyle* style) {
  s_menuStyle = style;
  return true;
}

qoWin::qoWin()
    : state(0),
      iconId(0),
      className("qoWin"),
      title(""),
      style(WS_OVERLAPPEDWINDOW),
      exStyle(0),
      storedPosition(0, 0),
      doubleBuffered(true),
      focusFollowsMouse(false),
      deleteOnDestroy(false),
      visibleOnly(false),
      commandId(0),
      instance(nullptr),
      hwnd(nullptr),
      parent(nullptr),
      previousProc(nullptr),
      timerId(0),
      hasFocus(false),
      font(nullptr),
      cursor(nullptr),
      inScrollUpdate(false),
      hScroll(),
      vScroll(),
      dirty(false),
      paintMs(0),
      commandTarget(nullptr) {
  // Without a geometry set beforehand, the window is created at (0, 0) with this frame size.
  storedSize.set(200, 200);
  clientSize.set(0, 0);
  hScroll.cbSize = sizeof(SCROLLINFO);
  vScroll.cbSize = sizeof(SCROLLINFO);
}

qoWin::~qoWin() {
  // Must run while hwnd is still set, since stopTimer kills the window timer only when it has a
  // handle.
  stopTimer();
  // Whoever asks for the main window afterwards finds none, not a freed one.
  if (s_mainWindow == this) s_mainWindow = nullptr;
  // Deleting an object whose window still exists breaks the rules; at least
  // unbind it, so that later messages never reach the freed object.
  if (hwnd && IsWindow(hwnd) && GetWindowLongPtrA(hwnd, GWLP_USERDATA) == (LONG_PTR)this) {
    // With the slot empty both window procedures use the default procedure instead of the object.
    // An adopted window then gets its former procedure back.
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
    if (previousProc) SetWindowLongPtrA(hwnd, GWLP_WNDPROC, (LONG_PTR)previousProc);
    // The window outlives its font: it falls back to the system font.
    if (font) SendMessageA(hwnd, WM_SETFONT, 0, FALSE);
  }
  // A font made without a window, or kept because no WM_DESTROY reached
  // onDestroy, is not left behind.
  releaseFont(font);
  offscreen.detach();
  cursors.clear();
}

// ---- Settings and checks ----

bool qoWin::prepare() { return true; }

bool qoWin::selfCheck() {
  if (!selfCheckPassed()) traceLog("W:%s:%d\n", kWinTag, 1640);
  return true;
}

bool qoWin::onTimerMessage() {
  onTimer();
  return true;
}

bool qoWin::onDropFiles(HDROP drop) {
  char buffer[512];
  // The index 0xFFFFFFFF asks for the number of dropped files instead of a name.
  UINT count = DragQueryFileA(drop, 0xFFFFFFFF, buffer, sizeof(buffer));
  qoStrList paths;
  for (UINT i = 0; i < count; ++i) {
    // Emptied for each file, so a failed query yields an empty path and not the previous one. The
    // buffer holds 511 characters and the zero; a longer path is cut.
    buffer[0] = '\0';
    DragQueryFileA(drop, i, buffer, sizeof(buffer));
    buffer[sizeof(buffer) - 1] = '\0';
    paths.append(qoStr(buffer));
  }
  return onFilesDropped(paths);
}

bool qoWin::setTitle(qoStr text) {
  // Kept even without a window, because createWindow passes this title to the system.
  title = text;
  if (hwnd) SetWindowTextA(hwnd, title.text());
  return true;
}

bool qoWin::render() {
  // A hidden window keeps dirty set, so a later paint makes up for the drawing. Without an
  // off-screen bitmap onDraw is not called from here either.
  if (!IsWindowVisible(hwnd) || !offscreen.bitmapHandle()) return true;
  qoDrawView view;
  view.attach(&offscreen);
  view.setArea(0, 0, clientSize.width, clientSize.height);
  // Holds off a copy of the bitmap that takes the same lock, as onPaint does, until the picture is
  // complete.
  drawLock.enter();
  onDraw(view);
  drawLock.leave();
  dirty = false;
  return true;
}

WNDPROC qoWin::windowProcAddress() { return &qoWin::windowProc; }

WNDPROC qoWin::subclassProcAddress() { return &qoWin::subclassProc; }

bool qoWin::registerClass(HINSTANCE inst) { return registerClassWith(inst, &qoWin::windowProc); }

// The first registration of a class name in a module stays in force. A later object with the same
// className but another icon or procedure gets the first one's, so such classes need names of
// their own.
bool qoWin::registerClassWith(HINSTANCE inst, WNDPROC proc) {
  WNDCLASSA wc = {};
  wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = proc;
  wc.cbClsExtra = 0;
  // Pointer-sized, so the slot can hold a pointer on 64-bit Windows too.
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.hInstance = inst;
  wc.hIcon = LoadIconA(inst, MAKEINTRESOURCEA((WORD)iconId));
  wc.hCursor = LoadCursorA(nullptr, (LPCSTR)IDC_ARROW);
  wc.hbrBackground = nullptr;  // WM_PAINT copies the whole client area
  wc.lpszMenuName = nullptr;
  wc.lpszClassName = className.text();
  // A class registered before is no error.
  RegisterClassA(&wc);
  return true;
}

// ---- Creation ----

bool qoWin::createWindow(HWND owner, HMENU menuHandle) {
  // windowProc learns from this pointer which object the window belongs to, because WM_CREATE
  // arrives while CreateWindowExA is still running. Messages before WM_CREATE find an empty
  // user-data slot and get the default handling.
  s_creating = this;
  HWND created = CreateWindowExA(exStyle, className.text(), title.text(), style, storedPosition.x,
                                 storedPosition.y, storedSize.width, storedSize.height, owner,
                                 menuHandle, instance, nullptr);
  // WM_CREATE has set this already on success. After a failed creation the assignment clears it,
  // so the object can try again.
  hwnd = created;
  s_creating = nullptr;
  return created != nullptr;
}

// The menu bar handle for a window that is not a child; the window owns the
// menu from then on, so the menu object must not destroy it.
static HMENU menuHandleOf(qoMenuBase* menu) {
  return menu ? menu->hmenu() : nullptr;
}

static void handMenuToWindow(qoMenuBase* menu) {
  // Called after a successful creation. If creation fails, the menu object stays responsible for
  // its handle.
  if (menu && menu->hmenu()) menu->markAttached();
}

// Takes neither beforeCreate nor a menu nor a show call, so style must hold WS_CHILD beforehand,
// and WS_VISIBLE if the child is to appear at once.
bool qoWin::createChild(HINSTANCE inst, HWND parentWindow, int id) {
  if (hwnd) return logError(1568);
  instance = inst;
  parent = parentWindow;
  commandId = (int16_t)id;
  if (!registerClass(inst)) return logError(1577);
  // For a child window the system reads the menu argument as the control id. Without WS_CHILD in
  // style the same number would be taken for a menu handle.
  if (!createWindow(parent, (HMENU)(intptr_t)id)) return logError(1594);
  return true;
}

bool qoWin::createTopLevel(HINSTANCE inst, int showCmd) {
  if (hwnd) return logError(1386);
  instance = inst;
  if (!registerClass(inst)) return logError(1400);
  // The last chance for a derived class to change title, styles or geometry, or to stop the
  // creation by answering false. The class is registered by now, so className must stay as it is.
  if (!beforeCreate()) return logError(1404);
  qoMenuBase* bar = menu();
  if (!createWindow(nullptr, menuHandleOf(bar))) return logError(1427);
  handMenuToWindow(bar);
  show(showCmd);
  return true;
}

// A second call while the window exists raises it without moving or resizing it and answers true;
// showCmd and the new parent are ignored then.
bool qoWin::createOwned(HINSTANCE inst, HWND parentWindow, int showCmd) {
  if (hwnd) {
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return true;
  }
  instance = inst;
  parent = parentWindow;
  if (!registerClass(inst)) return logError(1465);
  if (!beforeCreate()) return logError(1469);
  qoMenuBase* bar = menu();
  if (!createWindow(parent, menuHandleOf(bar))) return logError(1492);
  handMenuToWindow(bar);
  show(showCmd);
  return true;
}

bool qoWin::createOwnedWithId(HINSTANCE inst, HWND parentWindow, int id, int showCmd) {
  if (hwnd) {
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return true;
  }
  instance = inst;
  parent = parentWindow;
  // Kept as a signed 16-bit number for the own-command methods. Unlike in createChild, the id is
  // not given to the system, as the menu argument carries the menu bar here.
  commandId = (int16_t)id;
  if (!registerClass(inst)) return logError(1522);
  if (!beforeCreate()) return logError(1526);
  qoMenuBase* bar = menu();
  if (!createWindow(parent, menuHandleOf(bar))) return logError(1551);
  handMenuToWindow(bar);
  show(showCmd);
  return true;
}

bool qoWin::destroyWindow() {
  // DestroyWindow delivers WM_DESTROY before it returns, so onDestroy has run by the next line.
  // With deleteOnDestroy the object is handed to the delete queue at that point and not deleted,
  // which keeps the following write valid.
  if (hwnd) DestroyWindow(hwnd);
  hwnd = nullptr;
  return true;
}

bool qoWin::refresh() { return true; }

bool qoWin::beforeCreate() { return true; }

qoMenuBase* qoWin::menu() { return nullptr; }

bool qoWin::setIcon(int resourceNumber) {
  iconId = (uint16_t)resourceNumber;
  return true;
}

bool qoWin::setRedrawMode(const qoTimerMode& mode) {
  // The timer of the old mode stops before the mode changes, and a new one starts with the new
  // interval. For a mode set before creation, onCreate starts the timer.
  if (redrawMode.mode == 2) stopTimer();
  redrawMode.assign(&mode);
  if (redrawMode.mode == 2) startTimer(redrawMode.timerInterval());
  return true;
}

// The caller sets hwnd and the stored geometry first, because the window is moved to that geometry
// here. Creation is over for such a window, so onCreate is called by hand. layout is called by
// hand too, since size messages still reach the window's own procedure at that point.
bool qoWin::attach() {
  // Only a window made elsewhere can be adopted.
  if (!hwnd) return false;
  onCreate();
  moveResize(storedPosition.x, storedPosition.y, storedSize.width, storedSize.height, true);
  layout();
  // The object goes into the slot before the procedure is exchanged, so the first message that
  // reaches subclassProc finds it.
  SetWindowLongPtrA(hwnd, GWLP_USERDATA, (LONG_PTR)this);
  previousProc = (WNDPROC)SetWindowLongPtrA(hwnd, GWLP_WNDPROC, (LONG_PTR)subclassProcAddress());
  recalcContent(true);
  return true;
}

// Runs ahead of the routing in both procedures. An override that answers true ends the message
// with result 0, and no other handler sees it.
bool qoWin::preTranslate(UINT, WPARAM, LPARAM) { return false; }

bool qoWin::onSysCommand(WPARAM cmd, int x, int y) {
  // The base onMinimize answers false, which leaves minimising to the system. An override that
  // answers true keeps the window from being minimised.
  if (cmd == SC_MINIMIZE) return onMinimize(x, y);
  return false;
}

bool qoWin::onMinimize(int, int) { return false; }

bool qoWin::spareHookA() { return true; }

bool qoWin::selfCheckPassed() { return true; }

// ---- Lifecycle and drawing ----

bool qoWin::onCreate() {
  // A small start size; layout replaces the bitmap as soon as the client area is larger.
  if (doubleBuffered) offscreen.create(8, 8);
  layout();
  // Needs hwnd, which windowProc stores before it calls onCreate and which attach requires.
  if (redrawMode.mode == 2) startTimer(redrawMode.timerInterval());
  return true;
}

bool qoWin::onDestroy() {
  // The timer goes first: once hwnd is null, stopTimer can no longer reach it. An override that
  // does its own clean-up with the handle must likewise do so before calling this.
  if (redrawMode.mode == 2) stopTimer();
  if (doubleBuffered) offscreen.detach();
  releaseFont(font);
  hwnd = nullptr;
  state = -1;
  return true;
}

// With windowProc an override keeps the window open by answering false without destroying it.
// subclassProc ignores the answer.
bool qoWin::onClose() {
  destroyWindow();
  return true;
}

bool qoWin::onSize(WPARAM, LPARAM) { return layout(); }

// Measures the window, adjusts the scroll pages, enlarges the bitmap if needed and redraws it. It
// runs from onCreate, attach and WM_SIZE, and does nothing without a window.
bool qoWin::layout() {
  if (!hwnd) return true;
  RECT frame;
  GetWindowRect(hwnd, &frame);
  storedSize.set(frame.right - frame.left, frame.bottom - frame.top);
  RECT client;
  GetClientRect(hwnd, &client);
  clientSize.set(client.right - client.left, client.bottom - client.top);
  // Setting the page can show or hide a bar, which resizes the client area and can bring another
  // WM_SIZE into this method. inScrollUpdate is set during that inner call, so it leaves the bars
  // alone and the recursion ends.
  if (!inScrollUpdate) setScrollPage(clientSize.width, clientSize.height);
  // Showing or hiding a scroll bar may have changed the client area.
  GetClientRect(hwnd, &client);
  int width = client.right - client.left;
  int height = client.bottom - client.top;
  if (width < 1) width = 0;
  if (height < 1) height = 0;
  clientSize.set(width, height);
  // A minimised window has no client area. Leaving here keeps the bitmap as it is for the time the
  // window is restored.
  if (width == 0 || height == 0) return true;
  if (doubleBuffered) {
    // The bitmap is replaced when either side is too small, and takes the client size on both. At
    // 800 x 600 it serves a client of 400 x 500, but a client of 400 x 700 makes it 400 x 700.
    if (offscreen.width() < width || offscreen.height() < height) offscreen.create(width, height);
    qoDrawView view;
    view.attach(&offscreen);
    view.setArea(0, 0, width, height);
    drawLock.enter();
    offscreen.lock();
    // Drawn in full straight away, since a new bitmap holds no picture and dirty may not be set.
    onDraw(view);
    offscreen.unlock();
    drawLock.leave();
  }
  return true;
}

bool qoWin::onExitSizeMove() { return redrawIfVisible(); }

bool qoWin::onPaint() {
  if (!hwnd) return false;
  uint32_t start = qoTimeMs();
  paintLock.enter();
  // Rendering comes before BeginPaint, so the copy below shows the current picture. When nothing
  // changed, as after another window uncovered this one, the existing bitmap is copied without
  // calling onDraw.
  if (dirty) render();
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);
  if (!dc) {
    paintLock.leave();
    return false;
  }
  if (doubleBuffered && clientSize.width != 0 && clientSize.height != 0) {
    drawLock.enter();
    offscreen.lock();
    BitBlt(dc, 0, 0, clientSize.width, clientSize.height, offscreen.device(), 0, 0, SRCCOPY);
    offscreen.unlock();
    drawLock.leave();
  }
  // BeginPaint and EndPaint also run for a window without a bitmap. They validate the area;
  // otherwise the system would keep sending WM_PAINT.
  EndPaint(hwnd, &paint);
  paintLock.leave();
  uint32_t elapsed = qoTimeMs() - start;
  // A running mean in which the newest paint counts half. Starting at 0, two paints of 10 ms give
  // 5 and then 7, as the division drops the fraction.
  paintMs = (paintMs + elapsed) / 2;
  return true;
}

bool qoWin::onSetFocus() { return true; }

bool qoWin::onKillFocus() { return true; }

// In mode 2 the timer sets the pace of drawing: requestRedraw does nothing then, and each tick
// draws once however many requests came in between.
bool qoWin::onTimer() {
  if (redrawMode.mode == 2) redrawIfVisible();
  return true;
}

bool qoWin::onDraw(qoDrawView& view) {
  // Gives the bitmap a background. An override that does not call this must cover its whole area,
  // since the bitmap still holds the previous picture.
  if (doubleBuffered) view.fill(GetSysColor(COLOR_BTNFACE), 0);
  return true;
}

bool qoWin::onNotify(WPARAM, LPARAM) { return true; }

bool qoWin::onCommand(WPARAM wParam, LPARAM lParam) {
  // The target gets the raw wParam and ends the command by answering true. The base onCommandId
  // answers true, so a target must override it and answer false for commands it leaves to this
  // window.
  if (commandTarget && commandTarget->onCommandId(wParam, lParam)) return true;
  // Notification code 1 carries no meaning of its own: pass the bare id.
  WPARAM command = HIWORD(wParam) == 1 ? (WPARAM)LOWORD(wParam) : wParam;
  // Code 1 is what an accelerator key sends, so 0x00010065 arrives here as 0x65, the same value a
  // menu item sends. Other codes stay in the high word. The answer is ignored.
  onCommandId(command, lParam);
  return true;
}

bool qoWin::onCommandId(WPARAM, LPARAM) { return true; }

bool qoWin::onFilesDropped(qoStrList) { return true; }

bool qoWin::onKeyDown(uint8_t) { return true; }

bool qoWin::onKeyUp(uint8_t) { return true; }

bool qoWin::spareKeyHook(int) { return true; }

bool qoWin::onEnterKey() { return true; }

bool qoWin::onTabKey() { return true; }

bool qoWin::spareHookB() { return true; }

// ---- Mouse ----

bool qoWin::onMouse(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Not for moves over the frame, where the system shows its own sizing arrows.
  if (msg != WM_NCMOUSEMOVE && cursor) SetCursor(cursor);
  int modifiers = 0;
  // The keys go into high bits of their own. For WM_NCMOUSEMOVE wParam is a hit-test value and no
  // key state, but that message takes the default case, which does not use them.
  if (wParam & MK_CONTROL) modifiers |= 0x01000000;
  if (wParam & MK_SHIFT) modifiers |= 0x02000000;
  // Read as signed 16-bit values: with the mouse captured the pointer can be left of or above the
  // client area, and 0xFFFF must then become -1.
  int x = (short)LOWORD(lParam);
  int y = (short)HIWORD(lParam);
  switch (msg) {
    case WM_MOUSEMOVE:
      // Testing hasFocus first avoids a SetFocus call on each move. WM_SETFOCUS and WM_KILLFOCUS
      // keep the flag current.
      if (focusFollowsMouse && !hasFocus) setFocus();
      return onMouseMove(x, y, modifiers);
    case WM_LBUTTONDOWN:
      return onButtonDown(x, y, 1, modifiers);
    case WM_RBUTTONDOWN:
      return onButtonDown(x, y, 2, modifiers);
    case WM_MBUTTONDOWN:
      return onButtonDown(x, y, 4, modifiers);
    case WM_LBUTTONUP:
      return onButtonUp(x, y, 1, modifiers);
    case WM_RBUTTONUP:
      return onButtonUp(x, y, 2, modifiers);
    case WM_MBUTTONUP:
      return onButtonUp(x, y, 4, modifiers);
    case WM_LBUTTONDBLCLK:
      return onDoubleClick(x, y, 1, modifiers);
    case WM_RBUTTONDBLCLK:
      return onDoubleClick(x, y, 2, modifiers);
    case WM_MBUTTONDBLCLK:
      return onDoubleClick(x, y, 4, modifiers);
    case WM_MOUSEWHEEL:
      // One notch toward the user is +1; partial notches truncate to 0.
      return onWheel(-(int)(short)HIWORD(wParam) / 120, modifiers);
    default:
      return true;
  }
}

// The system sends a double-click message in place of the second button-down, because the class
// has CS_DBLCLKS. Passing it on as a press keeps fast clicking from losing every other click.
bool qoWin::onDoubleClick(int x, int y, int button, int modifiers) {
  return onButtonDown(x, y, button, modifiers);
}

bool qoWin::onButtonDown(int, int, int, int) { return true; }

bool qoWin::onButtonUp(int, int, int, int) { return true; }

bool qoWin::onMouseMove(int, int, int) { return true; }

bool qoWin::onMouseOther(int, int, int) { return true; }

bool qoWin::onWheel(int steps, int) {
  // A notch moves 40 units: two notches toward the user take position 100 to 180, before the
  // limits apply.
  vScroll.nPos += steps * 40;
  setScrollPos(hScroll.nPos, vScroll.nPos);
  // setScrollPos returns at once while a scroll update is running, so the new position is limited
  // here as well.
  clampScroll();
  requestRedraw();
  return true;
}

// ---- Scrolling ----

bool qoWin::scrollAxis(SCROLLINFO& info, int bar, WPARAM wParam) {
  // Works out the new position for one bar. A line step is half a page and a page step a whole
  // one; with nMax 1000 and a page of 300 the last position is 700, so a page down from 650 ends
  // there. The tests for an unchanged position leave without a redraw.
  int pos = info.nPos;
  int last = info.nMax - (int)info.nPage;
  int page = (int)info.nPage;
  switch (LOWORD(wParam)) {
    case SB_LINEUP:
      if (pos == info.nMin) return true;
      pos -= page / 2;
      if (pos < info.nMin) pos = info.nMin;
      break;
    case SB_LINEDOWN:
      if (pos == last) return true;
      pos += page / 2;
      if (pos > last) pos = last;
      break;
    case SB_PAGEUP:
      if (pos == info.nMin) return true;
      pos -= page;
      if (pos < info.nMin) pos = info.nMin;
      break;
    case SB_PAGEDOWN:
      if (pos == last) return true;
      pos += page;
      if (pos > last) pos = last;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      // The system is asked for the thumb position because the message carries 16 bits of it, too
      // few for long content.
      SCROLLINFO track = {};
      track.cbSize = sizeof(SCROLLINFO);
      track.fMask = SIF_TRACKPOS;
      if (!hwnd || !GetScrollInfo(hwnd, bar, &track)) return true;
      if (track.nTrackPos == pos) return true;
      pos = track.nTrackPos;
      break;
    }
    case SB_TOP:
      if (pos == info.nMin) return true;
      pos = info.nMin;
      break;
    case SB_BOTTOM:
      if (pos == last) return true;
      // nMax lies beyond the last valid position. The setScrollPos call below limits it to nMax
      // minus the page, as it does for a dragged thumb.
      pos = info.nMax;
      break;
    default:
      return true;
  }
  int before = info.nPos;
  info.nPos = pos;
  // info is one of the two structures passed here, so this call limits the position just stored in
  // it. If the content is smaller than the page, a step down ends at 0 again, and the comparison
  // below sees no change.
  setScrollPos(hScroll.nPos, vScroll.nPos);
  // A step that the limits undo leaves the picture as it is.
  if (info.nPos != before) requestRedraw();
  return true;
}

bool qoWin::onHScroll(WPARAM wParam) { return scrollAxis(hScroll, SB_HORZ, wParam); }

bool qoWin::onVScroll(WPARAM wParam) { return scrollAxis(vScroll, SB_VERT, wParam); }

// Changes the stored positions without telling the bars; applyScroll does that.
bool qoWin::clampScroll() {
  hScroll.nPos = clampPos(hScroll.nPos, hScroll);
  vScroll.nPos = clampPos(vScroll.nPos, vScroll);
  return true;
}

// Only to the bars the window has: the system gives a window without them
// a range of 0..100 as soon as it is asked, so applying a page below 100
// would show bars on every small window.
bool qoWin::applyScroll(UINT mask) {
  if (!hwnd) return true;
  hScroll.cbSize = sizeof(SCROLLINFO);
  vScroll.cbSize = sizeof(SCROLLINFO);
  hScroll.fMask = mask;
  vScroll.fMask = mask;
  if (style & WS_HSCROLL) SetScrollInfo(hwnd, SB_HORZ, &hScroll, TRUE);
  if (style & WS_VSCROLL) SetScrollInfo(hwnd, SB_VERT, &vScroll, TRUE);
  return true;
}

// The limits are content sizes in client pixels, since the page is the client size: content 1000
// high in a client 300 high can scroll to 700.
bool qoWin::setScrollRange(int hMax, int vMax) {
  if (inScrollUpdate) return true;
  // Blocks nested calls. A bar that appears or vanishes while the range is applied resizes the
  // client area, and layout would otherwise change the page in the middle of this update.
  inScrollUpdate = true;
  hScroll.nMin = 0;
  hScroll.nMax = hMax;
  hScroll.nPage = (UINT)clientSize.width;
  vScroll.nMin = 0;
  vScroll.nMax = vMax;
  vScroll.nPage = (UINT)clientSize.height;
  // A shorter content can leave the old position beyond its end, so the positions are limited
  // before the bars are updated.
  clampScroll();
  applyScroll(SIF_RANGE | SIF_PAGE);
  inScrollUpdate = false;
  return true;
}

// layout calls this with the client size. A larger page lowers the last position, so growing the
// window at the end of the content moves the position back.
bool qoWin::setScrollPage(int hPage, int vPage) {
  if (inScrollUpdate) return true;
  inScrollUpdate = true;
  hScroll.nPage = (UINT)hPage;
  vScroll.nPage = (UINT)vPage;
  clampScroll();
  applyScroll(SIF_PAGE | SIF_POS);
  inScrollUpdate = false;
  return true;
}

bool qoWin::setScrollPos(int x, int y) {
  if (inScrollUpdate) return true;
  inScrollUpdate = true;
  hScroll.nPos = clampPos(x, hScroll);
  vScroll.nPos = clampPos(y, vScroll);
  applyScroll(SIF_POS);
  inScrollUpdate = false;
  return true;
}

// ---- Tray, application and device messages ----

bool qoWin::onTrayDoubleClick() { return true; }

bool qoWin::onTrayClick(int) { return true; }

bool qoWin::onAppCode8(WPARAM) { return true; }

bool qoWin::onAppCode32(WPARAM) { return true; }

bool qoWin::onAppCode1(WPARAM) { return true; }

bool qoWin::onAppMessage7(WPARAM, LPARAM) { return true; }

bool qoWin::onSubclassDrawItem(WPARAM, DRAWITEMSTRUCT* item) {
  if (doubleBuffered && item) {
    // Copies the finished bitmap to the item's device context under the drawing lock, so no
    // half-drawn picture is shown.
    drawLock.enter();
    BitBlt(item->hDC, 0, 0, clientSize.width, clientSize.height, offscreen.device(), 0, 0,
           SRCCOPY);
    drawLock.leave();
  }
  return true;
}

bool qoWin::onWaveOutMessage(UINT, WPARAM, LPARAM) { return true; }

// The owner-drawn menu record of an item, or null when the default window
// procedure has to handle it.
static qoMenuDrawItem* menuRecord(UINT controlType, ULONG_PTR itemData) {
  // itemData is used as a pointer without further checks, so owner-drawn menu items must carry a
  // qoMenuDrawItem that lives as long as the menu.
  if (controlType != ODT_MENU || !s_menuStyle || !itemData) return nullptr;
  return reinterpret_cast<qoMenuDrawItem*>(itemData);
}

// An item's row holds its 16 x 16 icon at (1, 1) with a pixel to spare.
static const int kMenuRowMinimum = 18;

bool qoWin::onMeasureItem(HWND window, MEASUREITEMSTRUCT* item) {
  if (!item) return false;
  qoMenuDrawItem* record = menuRecord(item->CtlType, item->itemData);
  if (!record) return false;
  HDC dc = GetDC(window);
  // Measured in the font it is drawn in, so the row fits its text.
  HGDIOBJ oldFont = s_menuStyle->font ? SelectObject(dc, s_menuStyle->font) : nullptr;
  RECT bounds = {0, 0, 0, 0};
  // DT_CALCRECT only measures the text and draws nothing.
  DrawTextA(dc, record->text.text(), -1, &bounds, DT_CALCRECT | DT_SINGLELINE);
  if (oldFont) SelectObject(dc, oldFont);
  ReleaseDC(window, dc);
  int height = bounds.bottom - bounds.top;
  // For a text 60 wide and 12 high the item becomes 76 wide and 18 high, the smallest row that
  // holds an icon.
  item->itemWidth = (bounds.right - bounds.left) + 16;
  item->itemHeight = height < kMenuRowMinimum ? kMenuRowMinimum : height;
  return true;
}

bool qoWin::onDrawItem(DRAWITEMSTRUCT* item) {
  if (!item) return false;
  qoMenuDrawItem* record = menuRecord(item->CtlType, item->itemData);
  if (!record) return false;
  qoMenuItemStyle* menuStyle = s_menuStyle;
  RECT area = item->rcItem;
  int width = area.right - area.left;
  int height = area.bottom - area.top;
  qoBitmap cell;
  cell.create(width, height);
  bool selected = (item->itemState & ODS_SELECTED) != 0;
  // Selection wins over graying, so a disabled item under the cursor is drawn in the selection
  // colours.
  bool grayed = !selected && (item->itemState & ODS_GRAYED) != 0;
  if (selected) {
    cell.clear(menuStyle->selectedBackground);
    SetBkColor(item->hDC, menuStyle->selectedBackground);
    SetTextColor(item->hDC, menuStyle->selectedText);
  } else {
    cell.clear(menuStyle->normalBackground);
    FillRect(item->hDC, &area, menuStyle->menuBrush);
    SetBkColor(item->hDC, menuStyle->normalBackground);
    SetTextColor(item->hDC, grayed ? GetSysColor(COLOR_GRAYTEXT) : menuStyle->normalText);
  }
  int icon = record->value;
  if (icon != 0) {
    // The icon sheet has 16 icons of 16 x 16 pixels in each row. Icon 35 is in column 3 of row 2,
    // at (48, 32). Number 0 means no icon, so the sheet's first cell is not used.
    int column = icon % 16;
    int row = icon / 16;
    cell.blit(1, 1, &menuStyle->iconSheet, column * 16, row * 16, 16, 16, grayed ? 101 : 100, 100,
              0);
  }
  // The cell covers the whole row, so the text has to be drawn after this copy.
  BitBlt(item->hDC, area.left, area.top, width, height, cell.device(), 0, 0, SRCCOPY);
  RECT textArea = area;
  // Leaves room for the icon, which takes columns 1 to 16, and a small gap.
  textArea.left += 20;
  textArea.top += 1;
  HGDIOBJ oldFont = menuStyle->font ? SelectObject(item->hDC, menuStyle->font) : nullptr;
  DrawTextA(item->hDC, record->text.text(), -1, &textArea, DT_SINGLELINE | DT_VCENTER);
  if (oldFont) SelectObject(item->hDC, oldFont);
  return true;
}

bool qoWin::onDeviceChange(WPARAM, LPARAM) { return true; }

HCURSOR qoWin::cursorFor(int) { return nullptr; }

bool qoWin::spareHookC(int) { return true; }

bool qoWin::spareHookD(int) { return true; }

bool qoWin::onAppMessage101(WPARAM, LPARAM) { return true; }

bool qoWin::onAppMessage100(WPARAM, LPARAM) { return true; }

bool qoWin::onAppMessage102(WPARAM, LPARAM) { return true; }

// ---- Frame metrics, styles and texts ----

bool qoWin::addFrameSize(qoSize& frame) {
  // Adds the borders of a fixed dialog frame on both sides and one caption to a client size.
  // frameSizeForClient does the same with the sizing border.
  frame.width += 2 * GetSystemMetrics(SM_CXDLGFRAME);
  frame.height += 2 * GetSystemMetrics(SM_CYDLGFRAME) + captionHeight();
  return true;
}

int qoWin::edgeWidth() { return GetSystemMetrics(SM_CXEDGE); }

int qoWin::edgeHeight() { return GetSystemMetrics(SM_CYEDGE); }

int qoWin::captionHeight() {
  // Tool windows have the small caption, so WS_EX_TOOLWINDOW must be set in exStyle before frame
  // sizes are computed.
  return GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
}

qoStr& qoWin::currentText() {
  // One string shared by the windows of the process. The returned reference shows new text after
  // the next call on whichever window, so a caller that keeps the text must copy it; text()
  // returns a string of its own.
  static qoStr shared;
  shared = "";
  if (hwnd) {
    qoStr windowText = readWindowText(hwnd);
    if (windowText.length() > 0) shared = windowText;
  }
  return shared;
}

// Changes the stored style and not an existing window. createWindow passes it to the system, and
// applyScroll reads WS_HSCROLL and WS_VSCROLL from it later, so the stored bits should match the
// window's.
bool qoWin::setStyleBits(uint32_t bits, bool on) {
  if (on) {
    style |= bits;
  } else {
    style &= ~bits;
  }
  return true;
}

bool qoWin::setExStyleBits(uint32_t bits, bool on) {
  if (on) {
    exStyle |= bits;
  } else {
    exStyle &= ~bits;
  }
  return true;
}

// Answers 1 as soon as one of the given bits is set. To test for a combination such as WS_CAPTION,
// which is two bits, ask for each bit.
int qoWin::hasStyle(uint32_t bits) { return (style & bits) != 0 ? 1 : 0; }

int qoWin::hasExStyle(uint32_t bits) { return (exStyle & bits) != 0 ? 1 : 0; }

bool qoWin::show(int showCmd) {
  ShowWindow(hwnd, showCmd);
  UpdateWindow(hwnd);
  return true;
}

bool qoWin::hide() {
  ShowWindow(hwnd, SW_HIDE);
  UpdateWindow(hwnd);
  return true;
}

// ---- Redrawing ----

bool qoWin::requestRedraw() {
  // Mode 2: the next timer tick draws.
  if (redrawMode.mode == 2) return true;
  return redrawIfVisible();
}

bool qoWin::redraw() {
  if (hwnd) {
    // Makes onPaint call onDraw again; invalidating alone would copy the old bitmap. UpdateWindow
    // then paints before this method returns, so a call from inside onDraw must be avoided.
    dirty = true;
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
  }
  return true;
}

bool qoWin::redrawRect(int x, int y, int w, int h) {
  if (hwnd) {
    // The whole picture is drawn again, since dirty knows no area. The rectangle limits what is
    // copied to the screen.
    dirty = true;
    RECT area = {x, y, x + w, y + h};
    InvalidateRect(hwnd, &area, FALSE);
    UpdateWindow(hwnd);
  }
  return true;
}

bool qoWin::redrawIfVisible() {
  if (!hwnd) return true;
  // With visibleOnly a hidden window is not even marked dirty, so its picture stays as it was
  // until something else draws it.
  if (visibleOnly && !IsWindowVisible(hwnd)) return true;
  return redraw();
}

// ---- Geometry ----

bool qoWin::moveResize(int x, int y, int w, int h, bool repaint) {
  // Stored before the window moves. MoveWindow can bring a WM_SIZE at once, and layout then
  // replaces the size with what the system granted.
  storedPosition.set(x, y);
  storedSize.set(w, h);
  if (hwnd) MoveWindow(hwnd, x, y, w, h, repaint ? TRUE : FALSE);
  return true;
}

bool qoWin::centerOnDesktop() {
  RECT desktop;
  GetClientRect(GetDesktopWindow(), &desktop);
  int width = desktop.right - desktop.left;
  int height = desktop.bottom - desktop.top;
  // On a desktop of 1920 x 1080 a window of 800 x 600 goes to (560, 240). A window larger than the
  // desktop gets negative coordinates.
  moveResize((width - storedSize.width) / 2, (height - storedSize.height) / 2, storedSize.width,
             storedSize.height, true);
  return true;
}

bool qoWin::keepOnDesktop() {
  RECT desktop;
  GetWindowRect(GetDesktopWindow(), &desktop);
  int x = storedPosition.x;
  int y = storedPosition.y;
  int w = storedSize.width;
  int h = storedSize.height;
  if (x < desktop.left) x = desktop.left;
  if (y < desktop.top) y = desktop.top;
  // The right and bottom edges are corrected last and therefore win: a window 1200 wide on a
  // desktop 1000 wide ends at x = -200.
  if (x + w >= desktop.right) x = desktop.right - w;
  if (y + h >= desktop.bottom) y = desktop.bottom - h;
  moveResize(x, y, w, h, true);
  return true;
}

bool qoWin::moveAwayFromCursor(int margin) {
  POINT cursorPos;
  if (!GetCursorPos(&cursorPos)) return false;
  // The window's rectangle widened by margin on all sides. A cursor outside it is far enough away,
  // and the method answers false without moving anything.
  qoRect zone(storedPosition.x - margin, storedPosition.y - margin, storedSize.width + 2 * margin,
              storedSize.height + 2 * margin);
  if (!zone.contains(cursorPos.x, cursorPos.y)) return false;
  RECT desktop;
  GetClientRect(GetDesktopWindow(), &desktop);
  int x = cursorPos.x + margin;
  // The window moves sideways only. With the cursor at 500, margin 10 and width 200 it goes to
  // 510; on a desktop 600 wide that does not fit, so it goes to 290, left of the cursor.
  if (x + storedSize.width >= desktop.right) x = cursorPos.x - margin - storedSize.width;
  if (hwnd) moveTo(x, storedPosition.y);
  return true;
}

bool qoWin::moveTo(int x, int y) {
  int w = storedSize.width;
  int h = storedSize.height;
  RECT frame;
  // Takes the real size from the window, so that a move does not bring back an outdated stored
  // size.
  if (hwnd && GetWindowRect(hwnd, &frame)) {
    w = frame.right - frame.left;
    h = frame.bottom - frame.top;
  }
  moveResize(x, y, w, h, true);
  return true;
}

// ---- Commands ----

bool qoWin::postCommandParts(int a, int b, int c, int d) {
  if (!hwnd) return false;
  // a is the command id and b the notification code. In lParam the order turns round: d is the low
  // word and c the high word.
  PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(a, b), MAKELPARAM(d, c));
  return true;
}

bool qoWin::postCommandSplit(WPARAM wParam, int c, int d) {
  if (!hwnd) return false;
  PostMessageA(hwnd, WM_COMMAND, wParam, MAKELPARAM(d, c));
  return true;
}

bool qoWin::postCommand(WPARAM wParam, LPARAM lParam) {
  if (!hwnd) return false;
  PostMessageA(hwnd, WM_COMMAND, wParam, lParam);
  return true;
}

bool qoWin::postCommandId(WPARAM wParam) {
  if (!hwnd) return false;
  PostMessageA(hwnd, WM_COMMAND, wParam, 0);
  return true;
}

bool qoWin::postOwnCommand(int code, LPARAM lParam) {
  if (!hwnd) return false;
  // The window's own id in the low word and the code in the high word: id 5 with code 3 gives
  // 0x00030005. Being posted, the command reaches onCommand after this method has returned.
  PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM((WORD)commandId, code), lParam);
  return true;
}

bool qoWin::postOwnId(LPARAM lParam) {
  if (!hwnd) return false;
  // Sign-extended to 32 bits, as the 32-bit program passed it.
  PostMessageA(hwnd, WM_COMMAND, (WPARAM)(DWORD)(int32_t)commandId, lParam);
  return true;
}

bool qoWin::sendOwnCommand(int code, LPARAM lParam) {
  if (!hwnd) return false;
  // Sent and not posted, so onCommand has finished before this returns. Handlers that may destroy
  // the window should be reached through postOwnCommand.
  SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM((WORD)commandId, code), lParam);
  return true;
}

bool qoWin::markAsMainWindow() {
  s_mainWindow = this;
  return true;
}

bool qoWin::fitFrame() { return true; }

bool qoWin::setSize(int w, int h) {
  storedSize.set(w, h);
  if (hwnd) {
    RECT frame;
    // The position comes from the window, because the user may have moved it since the stored one
    // was set.
    GetWindowRect(hwnd, &frame);
    moveResize(frame.left, frame.top, w, h, true);
    requestRedraw();
  }
  return true;
}

// ---- Fonts and texts ----

bool qoWin::applyFontHandle(HFONT handle) {
  // The handle stays the caller's: it is not stored in font, so this object does not delete it,
  // and the caller must keep it alive while the window uses it.
  SendMessageA(hwnd, WM_SETFONT, (WPARAM)handle, TRUE);
  return true;
}

bool qoWin::setFont(qoStr face, int points, char bold, char italic) {
  releaseFont(font);
  // A small memory surface answers the screen's pixels per inch.
  qoBitmap probe;
  if (!probe.create(8, 8) || !probe.device()) return logError(1893);
  // One point is 1/72 inch: 12 points at 96 pixels per inch give 16 pixels. The minus sign asks
  // for that character height without the internal leading.
  int height = -MulDiv(points, GetDeviceCaps(probe.device(), LOGPIXELSY), 72);
  HFONT made = qoGdiCount::made(CreateFontA(height, 0, 0, 0, bold == 1 ? FW_MEDIUM : 0, italic == 1 ? 1 : 0,
                                             0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                             DEFAULT_QUALITY, 0, face.text()));
  if (!made) return logError(1917);
  font = made;
  SendMessageA(hwnd, WM_SETFONT, (WPARAM)font, TRUE);
  return true;
}

qoStr qoWin::text() {
  if (hwnd) return readWindowText(hwnd);
  return title;
}

bool qoWin::recalcContent(bool) { return true; }

bool qoWin::updateTitle() { return true; }

// For a window with a sizing border: with a border of 4 and a caption of 19 a client of 300 x 200
// needs a frame of 308 x 227. A menu bar or scroll bars are not counted.
bool qoWin::frameSizeForClient(int* w, int* h, int clientW, int clientH) {
  *w = 2 * GetSystemMetrics(SM_CXFRAME) + clientW;
  *h = 2 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) + clientH;
  return true;
}

// The window's real place in screen coordinates if it exists. The stored position, which for a
// child is relative to its parent, is the fallback.
qoPoint qoWin::position() {
  RECT frame;
  if (hwnd && GetWindowRect(hwnd, &frame)) return qoPoint(frame.left, frame.top);
  return storedPosition;
}

qoSize qoWin::size() {
  qoSize result;
  RECT frame;
  if (hwnd && GetWindowRect(hwnd, &frame)) {
    result.set(frame.right - frame.left, frame.bottom - frame.top);
  } else {
    result.set(storedSize.width, storedSize.height);
  }
  return result;
}

bool qoWin::setDisabled(bool disabled) {
  if (hwnd) EnableWindow(hwnd, !disabled);
  return true;
}

bool qoWin::isDisabled() { return IsWindowEnabled(hwnd) != TRUE; }

bool qoWin::setGeometryRect(const qoRect& rect) {
  return setGeometry(rect.x, rect.y, rect.width, rect.height);
}

// Only stores the values, for createWindow, attach or a later move. An existing window stays where
// it is; moveResize moves it.
bool qoWin::setGeometry(int x, int y, int w, int h) {
  storedPosition.set(x, y);
  storedSize.set(w, h);
  return true;
}

bool qoWin::getGeometry(qoRect& rect) {
  rect.set(storedPosition.x, storedPosition.y, storedSize.width, storedSize.height);
  return true;
}

bool qoWin::containsPoint(int x, int y) {
  if (!hwnd) return false;
  qoRect area;
  // Tests against the stored rectangle, so the point must be in the same coordinates: those of the
  // parent's client area for a child, screen coordinates otherwise.
  getGeometry(area);
  return area.contains(x, y);
}

bool qoWin::isMaximized() {
  return hwnd && IsIconic(hwnd) != TRUE && IsZoomed(hwnd) != 0;
}

// ---- Timer ----

bool qoWin::startTimer(UINT ms) {
  if (!hwnd) return logError(397);
  // The window has one timer, number 1. Starting again replaces it with the new interval.
  stopTimer();
  timerId = (int32_t)SetTimer(hwnd, 1, ms, nullptr);
  if (timerId == 0) return logError(402);
  return true;
}

bool qoWin::stopTimer() {
  if (timerId != 0) {
    // Without a window there is no window timer left to kill; KillTimer with
    // no window would hit a thread timer of the same number instead.
    if (hwnd) KillTimer(hwnd, 1);
    timerId = 0;
  }
  return true;
}

// ---- Focus, cursors, capture ----

bool qoWin::setCommandTarget(qoWin* target) {
  commandTarget = target;
  return true;
}

HWND qoWin::setFocus() { return hwnd ? SetFocus(hwnd) : nullptr; }

bool qoWin::isActive() { return hwnd && GetActiveWindow() == hwnd; }

bool qoWin::activate() {
  if (!hwnd) return false;
  if (IsIconic(hwnd) == TRUE) ShowWindow(hwnd, SW_RESTORE);
  SetActiveWindow(hwnd);
  return true;
}

bool qoWin::loadCursors(int n) {
  cursors.clear();
  for (int i = 0; i < n; ++i) cursors.append(cursorFor(i));
  return true;
}

bool qoWin::useCursor(int index) {
  if (index < 0 || index >= cursors.count()) return false;
  // Stored for onMouse, which sets it again on each client mouse message; the class cursor would
  // otherwise come back. A null entry leaves the shown cursor alone.
  cursor = cursors.get(index);
  if (cursor) SetCursor(cursor);
  return true;
}

bool qoWin::captureMouse() {
  // Mouse messages now arrive even when the pointer leaves the window, which lets a drag go on.
  // Each capture needs a releaseMouse.
  if (hwnd) SetCapture(hwnd);
  return true;
}

bool qoWin::releaseMouse() {
  if (hwnd) ReleaseCapture();
  return true;
}

// ---- In-place text editing (child-window classes) ----

bool qoWin::beginTextEdit(int, int, int, int, int, qoStr, qoStr, int) { return true; }

bool qoWin::endTextEdit() { return true; }

bool qoWin::endTextEditFlagged() { return true; }

bool qoWin::beginTextEditFlagged(int, int, int, int, int, qoStr, bool, qoStr, int) {
  return true;
}

qoStr qoWin::editedText() { return qoStr(""); }

// ---- Process-wide values ----

qoWin* qoWin::creatingWindow() { return s_creating; }

qoWin* qoWin::mainWindow() { return s_mainWindow; }

// Leaves the deletion to a later flushDeleteQueue, so an object is not freed while one of its own
// message handlers is still running. Without a queue it answers false and the object stays.
bool qoWin::queueDelete(qoWin* window) {
  if (!window) return false;
  qoWinDeleteQueue* queue = qoWinDeleteQueue::instance();
  if (!queue) return false;
  return queue->add(window);
}

bool qoWin::flushDeleteQueue() {
  qoWinDeleteQueue* queue = qoWinDeleteQueue::instance();
  if (!queue) return false;
  queue->flush();
  return true;
}

// ---- Window procedures ----

// The routing both procedures share: true when the message went to win and
// the procedure returns 0; false leaves it to the procedure's own cases and
// default (the default procedure, or the adopted window's previous one).
static bool routeSharedMessage(qoWin* win, HWND window, UINT msg, WPARAM wParam,
                               LPARAM lParam) {
  // Comes before everything else, so an override can hold back any message of a bound window,
  // WM_DESTROY and WM_PAINT included.
  if (win->preTranslate(msg, wParam, lParam)) return true;

  if (msg == WM_NCMOUSEMOVE || (msg >= WM_MOUSEMOVE && msg <= WM_MOUSEWHEEL)) {
    win->onMouse(msg, wParam, lParam);
    return true;
  }
  switch (msg) {
    case WM_SIZE:
      // Stored again because onSize leads to layout, which measures through hwnd.
      win->hwnd = window;
      win->onSize(wParam, lParam);
      return true;
    case WM_SETFOCUS:
      win->hasFocus = true;
      win->onSetFocus();
      return true;
    case WM_KILLFOCUS:
      win->hasFocus = false;
      win->onKillFocus();
      return true;
    case WM_PAINT:
      win->onPaint();
      return true;
    case WM_NOTIFY:
      win->onNotify(wParam, lParam);
      return true;
    case WM_KEYDOWN:
      win->onKeyDown((uint8_t)(wParam & 0xFF));
      return true;
    case WM_KEYUP:
      win->onKeyUp((uint8_t)(wParam & 0xFF));
      return true;
    case WM_COMMAND:
      // The handler's answer decides here: an override of onCommand that answers false sends the
      // command on to the default handling.
      return win->onCommand(wParam, lParam);
    case WM_SYSCOMMAND:
      return win->onSysCommand(wParam, LOWORD(lParam), HIWORD(lParam));
    case WM_TIMER:
      win->onTimerMessage();
      return true;
    case WM_HSCROLL:
      win->onHScroll(wParam);
      return true;
    case WM_VSCROLL:
      win->onVScroll(wParam);
      return true;
    case WM_DROPFILES:
      win->onDropFiles(reinterpret_cast<HDROP>(wParam));
      // The receiver of a drop frees it.
      DragFinish(reinterpret_cast<HDROP>(wParam));
      return true;
    case MM_WOM_CLOSE:
    case MM_WOM_DONE:
      win->onWaveOutMessage(msg, wParam, lParam);
      return true;
    case WM_APP + 2:
      win->onEnterKey();
      return true;
    case WM_APP + 3:
      win->onTabKey();
      return true;
    default:
      return false;
  }
}

LRESULT CALLBACK qoWin::windowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) {
    qoWin* creating = s_creating;
    // Without a waiting object the window stays unbound, and its later messages also go to the
    // default procedure.
    if (!creating) return DefWindowProcA(window, msg, wParam, lParam);
    // Taken by this window: a window created from inside onCreate must not
    // bind to the same object.
    s_creating = nullptr;
    // The handle and the slot are set before onCreate, which measures the window and may start its
    // timer through hwnd.
    creating->hwnd = window;
    SetWindowLongPtrA(window, GWLP_USERDATA, (LONG_PTR)creating);
    creating->onCreate();
    return 0;
  }
  qoWin* win = reinterpret_cast<qoWin*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (!win) return DefWindowProcA(window, msg, wParam, lParam);
  if (routeSharedMessage(win, window, msg, wParam, lParam)) return 0;

  switch (msg) {
    case WM_DESTROY:
      win->onDestroy();
      // Unbinds the window after onDestroy has run, so messages that still follow, such as
      // WM_NCDESTROY, do not reach an object that may be deleted soon.
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      if (win->deleteOnDestroy) qoWin::queueDelete(win);
      return 0;
    case WM_CLOSE:
      // The base has destroyed the window; the default procedure finds none.
      if (win->onClose()) return DefWindowProcA(window, msg, wParam, lParam);
      return 0;
    case WM_DRAWITEM:
      // False means the item is no menu item of the shared style, and the default procedure gets
      // its turn.
      if (win->onDrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam))) return 0;
      return DefWindowProcA(window, msg, wParam, lParam);
    case WM_MEASUREITEM:
      if (win->onMeasureItem(window, reinterpret_cast<MEASUREITEMSTRUCT*>(lParam))) return 0;
      return DefWindowProcA(window, msg, wParam, lParam);
    case WM_DEVICECHANGE:
      win->onDeviceChange(wParam, lParam);
      return DefWindowProcA(window, msg, wParam, lParam);
    case WM_EXITSIZEMOVE:
      win->onExitSizeMove();
      return 0;
    case WM_APP:
      // Notification-area icon messages carry the mouse message in lParam.
      if (lParam == WM_LBUTTONDOWN) {
        win->onTrayClick(1);
      } else if (lParam == WM_RBUTTONDOWN) {
        win->onTrayClick(2);
      } else if (lParam == WM_LBUTTONDBLCLK) {
        win->onTrayDoubleClick();
      }
      return 0;
    case WM_APP + 6:
      // lParam selects the handler and wParam is passed on; other values of lParam are dropped.
      if (lParam == 1) {
        win->onAppCode1(wParam);
      } else if (lParam == 8) {
        win->onAppCode8(wParam);
      } else if (lParam == 0x20) {
        win->onAppCode32(wParam);
      }
      return 0;
    case WM_APP + 7:
      win->onAppMessage7(wParam, lParam);
      return 0;
    case WM_APP + 100:
      win->onAppMessage100(wParam, lParam);
      return 0;
    case WM_APP + 101:
      win->onAppMessage101(wParam, lParam);
      return 0;
    case WM_APP + 102:
      win->onAppMessage102(wParam, lParam);
      return 0;
    default:
      return DefWindowProcA(window, msg, wParam, lParam);
  }
}

LRESULT CALLBACK qoWin::subclassProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  qoWin* win = reinterpret_cast<qoWin*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (!win) return DefWindowProcA(window, msg, wParam, lParam);
  // Read before the message is handled. A handler may destroy the window, and the nested
  // WM_DESTROY sets the field to null, while the call at the end still needs the procedure.
  WNDPROC previous = win->previousProc;
  if (routeSharedMessage(win, window, msg, wParam, lParam)) return 0;

  switch (msg) {
    case WM_DESTROY:
      // The window gets its own procedure back; the object is not queued.
      win->onDestroy();
      // onDestroy has cleared win->hwnd by now, so these calls use the window argument.
      SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      SetWindowLongPtrA(window, GWLP_WNDPROC, (LONG_PTR)win->previousProc);
      win->previousProc = nullptr;
      return 0;
    case WM_CLOSE:
      win->onClose();
      return 0;
    case WM_DRAWITEM:
      win->onSubclassDrawItem(wParam, reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
      return 0;
    default:
      break;
  }
  if (!previous) return DefWindowProcA(window, msg, wParam, lParam);
  // Messages not handled above go to the procedure the window had before attach, which keeps the
  // behaviour of a system control.
  return CallWindowProcA(previous, window, msg, wParam, lParam);
}
