/*
 * Runs a tool window from open to close. open takes the size from preferredSize, lays out the
 * elements and creates the window; onCreate settles its place and starts the tick; onDestroy
 * stores the position, so that the next open returns there. In between, input goes to the elements
 * in controls, and an edit still open is committed before a wheel step or a single press outside
 * the editor is passed on. The redraw timer and the tick share one timer, and redraw mode 2 takes
 * precedence.
 */
#include "guiWinTool.h"

#include "guiRelayTarget.h"
#include "qoColorSet.h"
#include "qoWinDropList.h"
#include "qoCtrl.h"
#include "qoDraw.h"
#include "qoDrawView.h"
#include "qoPoint.h"
#include "qoTimerMode.h"

static const char* const kWinToolPanelFace = "ＭＳ Ｐゴシック";
static const int kWinToolPanelPoints = 10;

guiWinTool::guiWinTool()
    : look(nullptr),
      layoutFollowsClient(false),
      noActivate(false),
      avoidCursor(false),
      tickEnabled(false),
      tickMs(100) {
  className = "guiWinTool";
  style = WS_CLIPCHILDREN | WS_SYSMENU;
  exStyle = 0;
  visibleOnly = true;
  // (-1, -1) stands for never placed and makes the window open centred.
  storedPosition.set(-1, -1);
  // Measures the face and size that onDraw selects, so a layout can be worked out from the metrics
  // before a window exists.
  metrics.measureFaceAtUnitScale(kWinToolPanelFace, kWinToolPanelPoints);
}

guiWinTool::~guiWinTool() {}

bool guiWinTool::rememberPosition() {
  qoPoint at = position();
  storedPosition.set(at.x, at.y);
  return true;
}

bool guiWinTool::setRedrawMode(const qoTimerMode& mode) {
  // The old mode tells whether the shared timer may be running, so it is stopped before the new
  // mode is assigned.
  if (redrawMode.mode == 2 || tickEnabled) stopTimer();
  redrawMode.assign(&mode);
  // Without a window there is no timer to start: onCreate starts the tick.
  if (!hwnd) return true;
  // With a tick of 50 ms, a change from mode 2 to mode 1 restarts the timer at 50 ms; with no tick
  // it stays stopped.
  if (redrawMode.mode == 2) {
    startTimer(redrawMode.timerInterval());
  } else if (tickEnabled) {
    startTimer(tickMs);
  }
  return true;
}

bool guiWinTool::onCreate() {
  if (storedPosition.x < 0 && storedPosition.y < 0) {
    centerOnDesktop();
  } else {
    keepOnDesktop();
  }
  qoWin::onCreate();
  // In mode 2 the redraw timer drives the tick as well.
  if (tickEnabled && redrawMode.mode != 2) startTimer(tickMs);
  onCreated();
  return true;
}

bool guiWinTool::onDestroy() {
  // The hook comes first, while the window, its position and an open editor can still be read.
  onDestroying();
  if (parent) SetFocus(parent);
  if (tickEnabled && redrawMode.mode != 2) stopTimer();
  rememberPosition();
  // The editor window is a child of ours and goes with it; forgetting its
  // handle lets the window be opened again and edit anew.
  if (editor.hwnd) editor.destroyWindow();
  return qoWin::onDestroy();
}

bool guiWinTool::onClose() {
  if (!closeWindow()) return false;
  rememberPosition();
  return qoWin::onClose();
}

bool guiWinTool::layout() {
  qoWin::layout();
  // Without the flag clientRect keeps the size given by open or fitFrame, and a change of the
  // window's size does not move the elements.
  if (layoutFollowsClient) {
    clientRect.set(0, 0, clientSize.width, clientSize.height);
    onLayout();
  }
  return requestRedraw();
}

bool guiWinTool::onTimer() {
  // A false from onTick leaves out the base class's timer handling for this tick.
  if (onTick()) return qoWin::onTimer();
  return true;
}

bool guiWinTool::onDraw(qoDrawView& view) {
  qoDraw* target = view.target();
  if (!target) return false;
  // A class that forgot its look still draws its content, on no background.
  if (look) target->fillBox(0, 0, clientSize.width, clientSize.height, look->colour(1), 0);
  target->setFontFace(kWinToolPanelFace, kWinToolPanelPoints, 0, 0, 1);
  drawContent(*target);
  target->releaseFont();
  return true;
}

bool guiWinTool::onCommand(WPARAM wParam, LPARAM lParam) {
  if (controlsCommand(this, wParam, lParam)) {
    requestRedraw();
    return true;
  }
  return qoWin::onCommand(wParam, lParam);
}

bool guiWinTool::onKeyDown(uint8_t virtualKey) {
  if (controlsKeyDown(virtualKey)) return requestRedraw();
  // A key that no element takes ends here; it is not passed to qoWin.
  return true;
}

bool guiWinTool::onKeyUp(uint8_t virtualKey) {
  if (controlsKeyUp(virtualKey)) return requestRedraw();
  return true;
}

bool guiWinTool::onEnterKey() {
  // One commit: offering the text a second time would apply it twice.
  endTextEdit();
  return redrawIfVisible();
}

bool guiWinTool::onWheel(int steps, int modifiers) {
  if (editor.hwnd) endTextEdit();
  if (controlsWheel(steps) != 0) return requestRedraw();
  return qoWin::onWheel(steps, modifiers);
}

bool guiWinTool::fitFrame() {
  if (!preferredSize(storedSize.width, storedSize.height)) return false;
  clientRect.set(0, 0, storedSize.width, storedSize.height);
  onLayout();
  // storedSize is the client size up to this point and the outer window size after it, so
  // clientRect and onLayout have to come first.
  addFrame(storedSize);
  return setSize(storedSize.width, storedSize.height);
}

bool guiWinTool::beginTextEdit(int id, int x, int y, int w, int h, qoStr text, qoStr fontFace,
                                int fontPoints) {
  // The open edit is committed under its own id before the single editor is given another text.
  endTextEdit();
  editor.setSingleLine();
  return editor.openOver(*this, id, x, y, w, h, text, fontFace, fontPoints);
}

bool guiWinTool::endTextEdit() {
  qoStr text;
  int id = 0;
  // False means that no edit was open. Otherwise the editor is closed already, so a nested call
  // cannot offer the text twice.
  if (!editor.closeOver(*this, &text, &id)) return true;
  controlsEditedText(this, id, text);
  return requestRedraw();
}

bool guiWinTool::onPointerDown(qoCtrlEvent* event) {
  // The window holds the capture while editing: a press inside the editor
  // arrives here and belongs to the editor.
  if (editor.containsPoint(event->x, event->y)) return true;
  // A double click leaves an open edit alone unless an element answers it with a new edit.
  if (!event->doubleClick) endTextEdit();
  if (controlsPointerDown(event) != 0) return requestRedraw();
  return true;
}

bool guiWinTool::onPointerMove(qoCtrlEvent* event) {
  // The elements get no moves while an edit is open.
  if (editor.hwnd) return true;
  if (offerToChildren(event) != 0) return requestRedraw();
  return redrawIfVisible();
}

bool guiWinTool::onPointerUp(qoCtrlEvent* event) {
  if (controlsPointerUp(event) != 0) return requestRedraw();
  return true;
}

bool guiWinTool::setTickInterval(int ms) {
  // The interval is fixed once the window exists: onCreate starts the timer from these fields, and
  // onDestroy relies on tickEnabled to know whether to stop it.
  if (hwnd) return false;
  if (ms > 0) {
    tickEnabled = true;
    tickMs = ms;
  } else {
    // Zero or a negative interval switches the tick off; tickMs keeps its last value.
    tickEnabled = false;
  }
  return true;
}

bool guiWinTool::open(qoWin& owner) {
  // An open window is redrawn and, unless noActivate is set, activated; its size, position and
  // owner stay as they are.
  if (hwnd) {
    redrawIfVisible();
    if (!noActivate) return activate();
    return true;
  }
  if (!preferredSize(storedSize.width, storedSize.height)) return false;
  clientRect.set(0, 0, storedSize.width, storedSize.height);
  onLayout();
  addFrame(storedSize);
  if (storedPosition.x < 0 || storedPosition.y < 0) centerOnDesktop();
  // Size and layout are ready here but the window is not, so the hook can prepare content but
  // cannot use hwnd.
  beforeOpen();
  // SW_SHOWNA shows the window without activating it, so the user's typing stays where it was.
  if (!createOwned(owner.instance, owner.hwnd, noActivate ? SW_SHOWNA : SW_SHOW)) return false;
  // Moving away from the cursor needs the window: before it exists the
  // move has nothing to act on.
  if (avoidCursor) moveAwayFromCursor(50);
  return true;
}

bool guiWinTool::closeWindow() {
  // Destroying the window leads to onDestroy, which stores the position and drops an open edit
  // uncommitted; a caller that wants the text calls endTextEdit first.
  if (hwnd) destroyWindow();
  return true;
}

bool guiWinTool::trackPointer(qoCtrlEvent* event, qoCtrl* element) {
  return controls.drags.startPress(event, element) != nullptr;
}

// The four functions that edit an element differ in two choices: the text comes back under the
// caller's id or the element's own, and it starts from a given text or the element's. They share
// the element's rect and the panel font, so the editor covers the element and its text looks like
// the drawn one.
bool guiWinTool::beginElementEditWithText(int, int id, qoCtrl* element, qoStr text) {
  if (!element) return false;
  const qoRect& r = element->rect;
  return beginTextEdit(id, r.x, r.y, r.width, r.height, text, kWinToolPanelFace, kWinToolPanelPoints);
}

bool guiWinTool::editElement(int, qoCtrl* element) {
  if (!element) return false;
  const qoRect& r = element->rect;
  return beginTextEdit(element->elementId, r.x, r.y, r.width, r.height, element->text(),
                       kWinToolPanelFace, kWinToolPanelPoints);
}

bool guiWinTool::editElementWithText(int, qoCtrl* element, qoStr text) {
  if (!element) return false;
  const qoRect& r = element->rect;
  return beginTextEdit(element->elementId, r.x, r.y, r.width, r.height, text, kWinToolPanelFace,
                       kWinToolPanelPoints);
}

bool guiWinTool::beginElementEdit(int, int id, qoCtrl* element) {
  if (!element) return false;
  const qoRect& r = element->rect;
  return beginTextEdit(id, r.x, r.y, r.width, r.height, element->text(), kWinToolPanelFace, kWinToolPanelPoints);
}

bool guiWinTool::spareHook(int, int, int) { return true; }

// A null text is relayed as an empty one, and the number before the text is not used. False
// without a target, else the target's own answer.
bool guiWinTool::relayText(int a, guiRelayTarget* target, int id, int, const char* text) {
  if (!target) return false;
  return target->relayText(a, id, qoStr(text ? text : ""));
}

bool guiWinTool::relayElementText(int a, guiRelayTarget* target, qoCtrl* element,
                                  const char* text) {
  if (!target || !element) return false;
  return target->relayText(a, element->elementId, qoStr(text ? text : ""));
}

bool guiWinTool::relayElementRect(int a, guiRelayTarget* target, qoCtrl* element) {
  if (!target || !element) return false;
  return target->relayRect(a, element->elementId, element->rect);
}

// A derived class answers true and gives the client size, without frame or caption; while this
// answers false, open and fitFrame fail.
bool guiWinTool::preferredSize(int&, int&) { return false; }

// Turns a client size into a window size. With a dialog frame of 3 pixels and a caption of 23, a
// client area of 200 x 100 becomes 206 x 129: 200 + 2 * 3, and 100 + 2 * 3 + 23.
bool guiWinTool::addFrame(qoSize& size) {
  size.width += 2 * GetSystemMetrics(SM_CXDLGFRAME);
  size.height += 2 * GetSystemMetrics(SM_CYDLGFRAME);
  // Tool windows have the small caption, so exStyle has to be final before the size is computed.
  size.height += GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
  return true;
}

bool guiWinTool::onLayout() { return true; }

bool guiWinTool::beforeOpen() {
  onBeforeOpen();
  return true;
}

bool guiWinTool::onBeforeOpen() { return true; }

bool guiWinTool::drawContent(qoDraw&) { return true; }

bool guiWinTool::onTick() { return true; }

// Presses are not offered to controls here; a derived class picks the element and can pass it to
// trackPointer.
int guiWinTool::controlsPointerDown(qoCtrlEvent*) { return 0; }

int guiWinTool::offerToChildren(qoCtrlEvent* event) { return controls.onMouseMove(event); }

int guiWinTool::controlsPointerUp(qoCtrlEvent* event) { return controls.onMouseUp(event); }

bool guiWinTool::controlsKeyDown(unsigned char key) { return controls.onKeyDown(key); }

bool guiWinTool::controlsKeyUp(unsigned char key) { return controls.onKeyUp(key); }

// A window pointer does not fit the elements' int source on 64-bit; the
// window's control identifier names the reporting window instead.

bool guiWinTool::controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) {
  // Without a window the source is reported as 0.
  return controls.onCommand(window ? window->commandId : 0, (unsigned)wParam, (int)lParam);
}

int guiWinTool::controlsWheel(int steps) { return controls.scrollTo(steps); }

int guiWinTool::controlsEditedText(qoWin* window, int id, qoStr text) {
  return controls.onCommandText(window ? window->commandId : 0, id, text);
}

bool guiWinTool::onCreated() { return true; }

bool guiWinTool::onDestroying() { return true; }

bool guiWinTool::openDropList(qoWinDropList& list, qoCtrl& selector, int markedValue) {
  // The list drops from the selector's rectangle. Its choices have to be filled before the call,
  // because the entry to mark is looked up by value, not by position.
  const qoRect& r = selector.rect;
  return list.open(this, this, selector.id(), r.x, r.y, r.width, r.height,
                   list.choices.indexOfValue(markedValue));
}
