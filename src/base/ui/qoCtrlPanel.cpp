/*
 * Passes a panel's input on to the group it holds, and opens editors and drop-down lists over its
 * elements. Mouse moves, releases, wheel steps, commands and edited texts go straight to the
 * group, whose answer is returned unchanged. The plain editor helpers narrow down to editInRect,
 * and the numbered drop-down helpers to openDropListForNumber. Element rectangles are handed to
 * the window as they stand, with no offset for the panel's own position.
 */
#include "qoCtrlPanel.h"

#include "qoDraw.h"
#include "qoWin.h"
#include "qoWinDropList.h"

// The face and size of every in-place editor a panel opens.
static const char* const kEditFont = "ＭＳ Ｐゴシック";
static const int kEditPoints = 10;

qoCtrlPanel::qoCtrlPanel() : spare{0, 0, 0} {}

qoCtrlPanel::~qoCtrlPanel() {}

int qoCtrlPanel::onMouseMove(qoCtrlEvent* event) { return group.onMouseMove(event); }

int qoCtrlPanel::onMouseUp(qoCtrlEvent* event) { return group.onMouseUp(event); }

int qoCtrlPanel::scrollTo(int v) { return group.scrollTo(v); }

int qoCtrlPanel::onCommandText(int a, int b, qoStr text) {
  return group.onCommandText(a, b, text);
}

bool qoCtrlPanel::onCommand(int source, unsigned command, int code) {
  return group.onCommand(source, command, code);
}

// Goes to the group's drag list directly, the same list startPressDrag fills.
bool qoCtrlPanel::releasePresses() { return group.drags.finishAll(); }

// A derived panel places its elements by overriding arrange; this call then reaches it at each
// layout.
bool qoCtrlPanel::onLayout() { return arrange(); }

qoDragOp* qoCtrlPanel::startPressDrag(qoCtrlEvent* event, qoCtrl* element) {
  return group.drags.startPress(event, element);
}

// The four unflagged element helpers end here, so an override of this method changes them all, but
// not editElementFlagged.
bool qoCtrlPanel::editInRect(qoWin* window, int id, const qoRect& r, qoStr text) {
  if (!window) return false;
  return window->beginTextEdit(id, r.x, r.y, r.width, r.height, text, kEditFont, kEditPoints);
}

bool qoCtrlPanel::editElementWithId(qoWin* window, int id, qoCtrl* element, qoStr text) {
  if (!element) return false;
  return editInRect(window, id, element->rect, text);
}

// The element is tested before its text is read; a null window is only noticed later, in
// editInRect.
bool qoCtrlPanel::editElementOwnTextWithId(qoWin* window, int id, qoCtrl* element) {
  if (!element) return false;
  return editElementWithId(window, id, element, element->text());
}

bool qoCtrlPanel::editElementText(qoWin* window, qoCtrl* element, qoStr text) {
  if (!element) return false;
  return editElementWithId(window, element->id(), element, text);
}

bool qoCtrlPanel::editElement(qoWin* window, qoCtrl* element) {
  if (!element) return false;
  return editElementWithId(window, element->id(), element, element->text());
}

// Calls the window itself instead of editInRect, so both pointers have to be tested here.
bool qoCtrlPanel::editElementFlagged(qoWin* window, int id, qoCtrl* element) {
  if (!window || !element) return false;
  const qoRect& r = element->rect;
  return window->beginTextEditFlagged(id, r.x, r.y, r.width, r.height, element->text(),
                                      element->readOnly, kEditFont, kEditPoints);
}

bool qoCtrlPanel::openDropListForNumber(qoWin* window, qoWinDropList* list, int id,
                                        const qoRect& r, int number) {
  if (!window || !list) return false;
  return list->openSelectingValue(window, window, id, r, strFormat("%d", number));
}

// Only the element is tested, because its id and rect are read here; openDropListForNumber tests
// the window and list.
bool qoCtrlPanel::openDropListForElement(qoWin* window, qoWinDropList* list, qoCtrl* element,
                                         int number) {
  if (!element) return false;
  return openDropListForNumber(window, list, element->id(), element->rect, number);
}

bool qoCtrlPanel::openDropListAtElement(qoWin* window, qoWinDropList* list, qoCtrl* element) {
  if (!window || !list || !element) return false;
  return list->openAt(window, window, element->id(), element->rect);
}

bool qoCtrlPanel::spareQuery(int, int) { return false; }
bool qoCtrlPanel::spareHook1() { return true; }
bool qoCtrlPanel::spareHook2() { return true; }
bool qoCtrlPanel::spareHook3() { return true; }
bool qoCtrlPanel::spareHook4() { return true; }
bool qoCtrlPanel::spareNotify(int) { return true; }
bool qoCtrlPanel::arrange() { return true; }
bool qoCtrlPanel::spareNotify2(int) { return true; }

bool qoCtrlPanel::drawPanelFrame(qoDraw* draw, COLORREF base) {
  if (!draw) return false;
  return draw->roundFrame3d(rect.x, rect.y, rect.width, rect.height, base, 0);
}

bool qoCtrlPanel::spareHook5() { return true; }
// A virtual call, so a derived panel's spareHook4 answers here too.
bool qoCtrlPanel::forwardSpareHook4() { return spareHook4(); }
bool qoCtrlPanel::spareHook6() { return true; }
