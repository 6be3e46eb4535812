#include "qowCursor.h"

#include <windows.h>

#include "qoPoint.h"
#include "qocEditMgr.h"
#include "qocMainSw.h"
#include "qocMainSwHost.h"
#include "qocScoreView.h"

qowCursor::qowCursor() {
  className = "qowCursor";
  title = "記号ﾊﾟﾗﾒｰﾀ";
  commandId = 101;
  style = WS_SYSMENU;
  exStyle = WS_EX_TOOLWINDOW;
  storedPosition.set(-1, -1);
  list.pageMode = 0;
  list.ownerWindow = this;
}

qowCursor::~qowCursor() {}

bool qowCursor::onCreate() {
  qoWinCellList::onCreate();
  if (storedPosition.x < 0 && storedPosition.y < 0)
    centerOnDesktop();
  else
    moveTo(storedPosition.x, storedPosition.y);
  return true;
}

bool qowCursor::onDestroy() {
  // A field being edited loses the focus and commits.
  if (hwnd) SetFocus(hwnd);
  qoPoint at = position();
  storedPosition.set(at.x, at.y);
  return qoWinCellList::onDestroy();
}

bool qowCursor::onClose() {
  if (qocMainSwHost* host = qocMainSwHost::instance()) {
    host->applySwitch(6, 0);
  } else if (qocMainSw* switches = qocMainSw::instance()) {
    switches->setOn(6, false);
  }
  // Without a main window to follow the switch the window closes itself.
  return close();
}

bool qowCursor::clear() {
  return showItem(nullptr);
}

bool qowCursor::showItem(qocItem* item) {
  list.setItem(item);
  list.rebuild();
  sizeToContent();
  return redrawIfVisible() || true;
}

bool qowCursor::open() {
  if (qocEditMgr* edit = qocEditMgr::instance()) edit->setMode(1);
  qoWin* owner = qocScoreView::owner();
  if (!owner || !owner->hwnd) return false;
  // With a window already this only raises it.
  return createOwned(owner->instance ? owner->instance : GetModuleHandleA(nullptr), owner->hwnd, SW_SHOWNA);
}

bool qowCursor::close() {
  if (hwnd) destroyWindow();
  return true;
}

int qowCursor::sizeToContent() {
  qoSize size;
  size.set(list.contentWidth, list.contentHeight);
  addFrameSize(size);
  storedSize.set(size.width, size.height);
  if (hwnd) setSize(size.width, size.height);
  return size.width;
}
