#include "qowItemEdit.h"

#include <windows.h>

#include "qoPoint.h"
#include "qocItem.h"
#include "qocScoreView.h"

qowItemEdit::qowItemEdit() {
  className = "qowItemEdit";
  title = "記号の編集";
  commandId = 101;
  style = WS_SYSMENU;
  exStyle = WS_EX_TOOLWINDOW;
  storedPosition.set(-1, -1);
  list.pageMode = 1;
  list.valueWidth = 150;
  list.ownerWindow = this;
}

qowItemEdit::~qowItemEdit() {}

bool qowItemEdit::onCreate() {
  qoWinCellList::onCreate();
  if (storedPosition.x < 0 && storedPosition.y < 0)
    centerOnDesktop();
  else
    moveTo(storedPosition.x, storedPosition.y);
  return true;
}

bool qowItemEdit::onDestroy() {
  // A field being edited loses the focus and commits.
  if (hwnd) SetFocus(hwnd);
  qoPoint at = position();
  storedPosition.set(at.x, at.y);
  return qoWinCellList::onDestroy();
}

bool qowItemEdit::clear() {
  return showItem(nullptr, 0, 0);
}

bool qowItemEdit::showItem(qocItem* item, int bar, int part) {
  list.setItemAt(item, bar, part);
  qoPtrList<int> rows;
  if (item) item->listProperties(rows);
  if (rows.count() > 0)
    open();
  else
    close();
  return true;
}

bool qowItemEdit::open() {
  list.rebuild();
  sizeToContent();
  if (hwnd) return redrawIfVisible() || true;
  qoWin* owner = qocScoreView::owner();
  if (!owner || !owner->hwnd) return false;
  return createOwned(owner->instance ? owner->instance : GetModuleHandleA(nullptr), owner->hwnd, SW_SHOWNA);
}

bool qowItemEdit::close() {
  if (hwnd) destroyWindow();
  return true;
}

int qowItemEdit::sizeToContent() {
  qoSize size;
  size.set(list.contentWidth, list.contentHeight);
  addFrameSize(size);
  storedSize.set(size.width, size.height);
  if (hwnd) setSize(size.width, size.height);
  return size.width;
}
