/*
 * Runs a window whose controls are drawn elements, with one real child, the text editor, placed
 * over a field while it is edited. Window events arrive in the on... methods, which deal with a
 * running edit and then call virtual hooks; the default hooks mostly pass on to the control group.
 * Derived classes override the hooks, at least the one that gives the client size. create lays out
 * and refreshes before the window exists, so those hooks must work without a handle.
 */
#include "guiWinMain.h"

#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoDraw.h"
#include "qoDrawView.h"
#include "qoWinDropList.h"

// Shared by drawing and the in-place editor, so text keeps its face and size when an edit opens.
static const char* const kMainFace = "ＭＳ Ｐゴシック";
static const int kMainPoints = 10;

guiWinMain::guiWinMain() : timerOn(false), timerMs(100), colours(nullptr), modified(false) {
  className = "guiWinMain";
  style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  exStyle = WS_EX_ACCEPTFILES;
  storedPosition.set(-1, -1);
  setIcon(101);
}

guiWinMain::~guiWinMain() {}

qoMenuBase* guiWinMain::menu() { return menuBar.hmenu() ? &menuBar : nullptr; }

bool guiWinMain::onCreate() {
  qoWin::onCreate();
  if (timerOn) startTimer(timerMs);
  onCreated();
  return true;
}

bool guiWinMain::onDestroy() {
  // The hook runs first, while the window, its timer and the editor still exist.
  onDestroying();
  if (parent) SetFocus(parent);
  if (timerOn) stopTimer();
  if (editor.hwnd) editor.destroyWindow();
  return qoWin::onDestroy();
}

bool guiWinMain::onClose() {
  requestClose();
  return false;
}

bool guiWinMain::layout() {
  qoWin::layout();
  clientArea.set(0, 0, clientSize.width, clientSize.height);
  layoutControls();
  return requestRedraw();
}

bool guiWinMain::onDraw(qoDrawView& view) {
  qoDraw* target = view.target();
  if (!target) return false;
  if (colours) target->fillBox(0, 0, clientSize.width, clientSize.height, colours->colour(1), 0);
  target->setFontFace(kMainFace, kMainPoints, 0, 0, 1);
  drawControls(*target);
  target->releaseFont();
  return true;
}

bool guiWinMain::onCommand(WPARAM wParam, LPARAM lParam) {
  int id = LOWORD(wParam);
  int code = HIWORD(wParam);
  // A real control puts its window handle in lParam, an element a plain value, so code 0 without a
  // window behind lParam means an element. A menu command (code 0, lParam 0) takes the same path.
  bool fromElement = code == 0 && !IsWindow(reinterpret_cast<HWND>(lParam));
  if (code == qoDropListChosen || fromElement) {
    onControlCommand(id, (int)lParam);
    return requestRedraw();
  }
  return qoWin::onCommand(wParam, lParam);
}

bool guiWinMain::onEnterKey() {
  endEdit();
  return redrawIfVisible();
}

bool guiWinMain::onWheel(int steps, int modifiers) {
  // Committed before scrolling, which could move the field away from under the editor.
  if (editor.hwnd) endEdit();
  if (onControlWheel(steps)) return requestRedraw();
  return qoWin::onWheel(steps, modifiers);
}

bool guiWinMain::onPointerDown(qoCtrlEvent* event) {
  // The window holds the capture while editing: a press inside the editor
  // belongs to the editor.
  if (editor.hwnd && editor.containsPoint(event->x, event->y)) return true;
  // The commit comes before the hook, so the hook meets the press with the edited value already in
  // place.
  if (!event->doubleClick) endEdit();
  if (onControlMouseDown(event)) refresh();
  return requestRedraw();
}

bool guiWinMain::onPointerMove(qoCtrlEvent* event) {
  if (editor.hwnd) return true;
  onControlMouseMove(event);
  return requestRedraw();
}

bool guiWinMain::onPointerUp(qoCtrlEvent* event) {
  if (onControlMouseUp(event)) refresh();
  return requestRedraw();
}

bool guiWinMain::beginEdit(int id, int x, int y, int width, int height, qoStr text) {
  // One editor serves every field, so the old text must go out under its own id before the editor
  // is reused.
  endEdit();
  editor.setSingleLine();
  return editor.openOver(*this, id, x, y, width, height, text, kMainFace, kMainPoints);
}

bool guiWinMain::endEdit() {
  qoStr text;
  int id = 0;
  if (!editor.closeOver(*this, &text, &id)) return true;
  onTextEdited(id, text);
  return requestRedraw();
}

bool guiWinMain::setTimerPeriod(int ms) {
  // onCreate and onDestroy start and stop the timer by the same flag, so it must not change while
  // the window lives.
  if (hwnd) return false;
  timerOn = ms > 0;
  if (timerOn) timerMs = ms;
  return true;
}

bool guiWinMain::create(HINSTANCE inst, qoColorSet* look) {
  if (look) colours = look;
  int width = 0;
  int height = 0;
  if (!wantedClientSize(width, height)) return false;
  // No client rectangle can be asked for yet, so the wanted size serves the first layout.
  clientArea.set(0, 0, width, height);
  layoutControls();
  // The window size is the client plus a border on each side and one caption: 640 x 480 with
  // 4-pixel borders and a 23-pixel caption gives 648 x 511.
  int frameWidth = width + 2 * GetSystemMetrics(SM_CXFRAME);
  int frameHeight = height + 2 * GetSystemMetrics(SM_CYFRAME) +
                    GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
  storedSize.set(frameWidth, frameHeight);
  // One negative coordinate is enough to count as unplaced, which the constructor's (-1, -1)
  // relies on.
  if (storedPosition.x < 0 || storedPosition.y < 0) centerOnDesktop();
  refresh();
  return createTopLevel(inst, SW_SHOW);
}

bool guiWinMain::requestClose() {
  if (hwnd) destroyWindow();
  return true;
}

bool guiWinMain::setModified() {
  modified = true;
  return true;
}

bool guiWinMain::setModifiedText(qoStr) { return setModified(); }

bool guiWinMain::clearModified() {
  modified = false;
  return true;
}

bool guiWinMain::pressControl(qoCtrl* control, qoCtrlEvent* event) {
  if (!control || !event) return false;
  return controls.drags.startPress(event, control) != nullptr;
}

bool guiWinMain::wantedClientSize(int&, int&) { return false; }

bool guiWinMain::layoutControls() { return true; }

bool guiWinMain::refresh() { return updateStates(); }

bool guiWinMain::updateStates() { return true; }

bool guiWinMain::drawControls(qoDraw& draw) { return controls.drawAll(&draw); }

bool guiWinMain::onControlMouseDown(qoCtrlEvent*) { return false; }

bool guiWinMain::onControlMouseMove(qoCtrlEvent* event) { return controls.onMouseMove(event) != 0; }

bool guiWinMain::onControlMouseUp(qoCtrlEvent* event) { return controls.onMouseUp(event) != 0; }

bool guiWinMain::onControlCommand(int id, int value) {
  return controls.onCommand(commandId, (unsigned)id, value);
}

bool guiWinMain::onControlWheel(int steps) { return controls.scrollTo(steps) != 0; }

bool guiWinMain::onTextEdited(int id, qoStr text) {
  return controls.onCommandText(commandId, id, text) != 0;
}

bool guiWinMain::onCreated() { return true; }

bool guiWinMain::onDestroying() { return true; }
