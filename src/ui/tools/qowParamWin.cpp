#include "qowParamWin.h"

#include <windows.h>

#include "qoPoint.h"
#include "qocScoreView.h"

qowParamWin::qowParamWin(const char* windowClass, const char* windowTitle, int pageMode) {
  className = windowClass;
  title = windowTitle;
  commandId = 101;
  style = WS_SYSMENU;
  exStyle = WS_EX_TOOLWINDOW;
  storedPosition.set(-1, -1);
  list.pageMode = pageMode;
  list.ownerWindow = this;
}

qowParamWin::~qowParamWin() {}

bool qowParamWin::onCreate() {
  qoWinCellList::onCreate();
  if (storedPosition.x < 0 && storedPosition.y < 0)
    centerOnDesktop();
  else
    moveTo(storedPosition.x, storedPosition.y);
  return true;
}

bool qowParamWin::onDestroy() {
  // A field being edited loses the focus and commits.
  if (hwnd) SetFocus(hwnd);
  qoPoint at = position();
  storedPosition.set(at.x, at.y);
  return qoWinCellList::onDestroy();
}

bool qowParamWin::close() {
  if (hwnd) destroyWindow();
  return true;
}

int qowParamWin::sizeToContent() {
  qoSize size;
  size.set(list.contentWidth, list.contentHeight);
  addFrameSize(size);
  storedSize.set(size.width, size.height);
  if (hwnd) setSize(size.width, size.height);
  return size.width;
}

bool qowParamWin::createOverScore() {
  qoWin* owner = qocScoreView::owner();
  if (!owner || !owner->hwnd) return false;
  return createOwned(owner->instance ? owner->instance : GetModuleHandleA(nullptr), owner->hwnd, SW_SHOWNA);
}
