/*
 * Turns the window events of a panel into calls on its element group, by way of the controls
 * functions that a derived class can override, and asks for a redraw afterwards. Edits end in
 * endTextEdit, which the other handlers call before they pass their own event on, so the elements
 * have the typed text first. A change is reported for commands, presses, releases and edited text
 * that the elements took, but not for moves or wheel steps.
 */
#include "guiWinChild.h"

#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoDraw.h"
#include "qoDrawView.h"

static const char* const kPanelFace = "ＭＳ Ｐゴシック";
static const int kPanelPoints = 10;

guiWinChild::guiWinChild() : look(nullptr) {
  className = "guiWinChild";
  // WS_CLIPCHILDREN keeps the panel's own painting from drawing over the editor, which is a child
  // window.
  style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
  exStyle = 0;
  visibleOnly = true;
}

guiWinChild::~guiWinChild() {}

bool guiWinChild::onDestroy() {
  // The editor window is a child of ours and goes with it; forgetting its
  // handle keeps a later edit from committing the text of a dead window.
  if (editor.hwnd) editor.destroyWindow();
  return guiWinTouch::onDestroy();
}

bool guiWinChild::layout() {
  qoWin::layout();
  clientRect.set(0, 0, clientSize.width, clientSize.height);
  onLayout();
  return requestRedraw();
}

bool guiWinChild::onDraw(qoDrawView& view) {
  qoDraw* target = view.target();
  if (!target) return false;
  // No font is selected on this path, so drawContent has to choose its own when there is no look.
  if (!look) return drawContent(*target);
  target->fillBox(clientRect.x, clientRect.y, clientRect.width, clientRect.height, look->colour(1),
                  0);
  target->setFontFace(kPanelFace, kPanelPoints, 0, 0, 1);
  drawContent(*target);
  target->releaseFont();
  return true;
}

bool guiWinChild::onCommand(WPARAM wParam, LPARAM lParam) {
  if (controlsCommand(this, wParam, lParam)) {
    notifyChanged();
    requestRedraw();
    return true;
  }
  return qoWin::onCommand(wParam, lParam);
}

bool guiWinChild::onEnterKey() {
  // One commit: offering the text a second time would apply it twice.
  endTextEdit();
  return requestRedraw();
}

bool guiWinChild::onWheel(int steps, int modifiers) {
  if (editor.hwnd) endTextEdit();
  if (controlsWheel(steps) != 0) return requestRedraw();
  return qoWin::onWheel(steps, modifiers);
}

bool guiWinChild::beginTextEdit(int id, int x, int y, int w, int h, qoStr text, qoStr fontFace,
                                int fontPoints) {
  // One editor serves all elements: an edit still open has to be committed under its old id before
  // openOver gives the editor a new one.
  endTextEdit();
  editor.setSingleLine();
  return editor.openOver(*this, id, x, y, w, h, text, fontFace, fontPoints);
}

bool guiWinChild::endTextEdit() {
  qoStr text;
  int id = 0;
  // The editor is already closed when the elements get the text, so an endTextEdit called from
  // their handlers finds nothing open and cannot offer it again.
  if (!editor.closeOver(*this, &text, &id)) return true;
  if (controlsEditedText(this, id, text) != 0) notifyChanged();
  return requestRedraw();
}

bool guiWinChild::onPointerDown(qoCtrlEvent* event) {
  // The panel holds the capture while editing: a press inside the editor
  // arrives here and belongs to the editor.
  if (editor.containsPoint(event->x, event->y)) return true;
  // A double click does not commit by itself; an element that answers it with a new edit commits
  // the old one through beginTextEdit.
  if (!event->doubleClick) endTextEdit();
  if (controlsPointerDown(event) != 0) notifyChanged();
  return requestRedraw();
}

bool guiWinChild::onPointerMove(qoCtrlEvent* event) {
  // The elements see no moves during an edit, so nothing beneath the editor reacts to the pointer.
  if (editor.hwnd) return true;
  controlsPointerMove(event);
  return requestRedraw();
}

bool guiWinChild::onPointerUp(qoCtrlEvent* event) {
  if (controlsPointerUp(event) != 0) notifyChanged();
  return requestRedraw();
}

bool guiWinChild::create(qoWin& parentWindow, int id, int width, int height,
                         qoColorSet* newLook) {
  if (hwnd) return true;
  if (newLook) look = newLook;
  // Provisional: layout replaces it with the real client size.
  clientRect.set(0, 0, width, height);
  return createChild(parentWindow.instance, parentWindow.hwnd, id);
}

bool guiWinChild::destroy() {
  if (hwnd) DestroyWindow(hwnd);
  return true;
}

bool guiWinChild::trackPointer(qoCtrlEvent* event, qoCtrl* element) {
  return controls.drags.startPress(event, element) != nullptr;
}

bool guiWinChild::beginElementEdit(int, int id, qoCtrl* element) {
  if (!element) return false;
  const qoRect& r = element->rect;
  return beginTextEdit(id, r.x, r.y, r.width, r.height, element->text(), kPanelFace, kPanelPoints);
}

bool guiWinChild::editElement(int a, qoCtrl* element) {
  if (!element) return false;
  return beginElementEdit(a, element->elementId, element);
}

bool guiWinChild::spareHook(int, int, int) { return true; }

bool guiWinChild::preferredSize(int&, int&) { return false; }

// The first value of preferredSize is read as the width and the second as the height, so a derived
// class overrides preferredSize alone to answer both.
int guiWinChild::preferredWidth() {
  int first = 0;
  int second = 0;
  return preferredSize(first, second) ? first : 0;
}

int guiWinChild::preferredHeight() {
  int first = 0;
  int second = 0;
  return preferredSize(first, second) ? second : 0;
}

bool guiWinChild::onLayout() { return true; }

bool guiWinChild::onChanged() { return true; }

bool guiWinChild::drawContent(qoDraw&) { return true; }

// A derived class has to find the pressed element itself and can hand it to trackPointer; the
// moves and the release that follow go to controls.
int guiWinChild::controlsPointerDown(qoCtrlEvent*) { return 0; }

int guiWinChild::controlsPointerMove(qoCtrlEvent* event) { return controls.onMouseMove(event); }

int guiWinChild::controlsPointerUp(qoCtrlEvent* event) { return controls.onMouseUp(event); }

// A window pointer does not fit the elements' int source on 64-bit; the
// window's control identifier names the reporting window instead.

bool guiWinChild::controlsCommand(qoWin* window, WPARAM wParam, LPARAM lParam) {
  return controls.onCommand(window ? window->commandId : 0, (unsigned)wParam, (int)lParam);
}

int guiWinChild::controlsWheel(int steps) { return controls.scrollTo(steps); }

int guiWinChild::controlsEditedText(qoWin* window, int id, qoStr text) {
  return controls.onCommandText(window ? window->commandId : 0, id, text);
}

bool guiWinChild::notifyChanged() { return onChanged(); }
