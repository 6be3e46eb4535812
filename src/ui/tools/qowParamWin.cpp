/*
 * Puts a row of square page tabs above a parameter list in a small tool window. The strip's height
 * is worked out in one place from the tab size and the tab codes, and the hit test, the top of the
 * list, the window size and the drawing all use it. A press on a tab ends the open edit, switches
 * the page, rebuilds the list and then resizes the window. The window's place is stored when it is
 * destroyed and used again by the next creation.
 */
#include "qowParamWin.h"

#include <windows.h>

#include "qoDraw.h"
#include "qoDrawView.h"
#include "qoPoint.h"
#include "qocEditMgr.h"
#include "qocScoreView.h"

qowParamWin::qowParamWin(const char* windowClass, const char* windowTitle, int pageMode)
    : tabPixels(0), tabMinWidth(0) {
  className = windowClass;
  title = windowTitle;
  commandId = 101;
  style = WS_SYSMENU;
  exStyle = WS_EX_TOOLWINDOW;
  storedPosition.set(-1, -1);
  list.pageMode = pageMode;
  list.ownerWindow = this;
  setCellList(&list);
}

qowParamWin::~qowParamWin() {}

bool qowParamWin::onCreate() {
  // While the picture has no width each creation tries the file again; once loaded it is kept.
  if (tabPicturePath.length() > 0 && tabPictures.width() <= 0) tabPictures.loadFile(tabPicturePath);
  qoWinCellList::onCreate();
  // Both coordinates must be negative to count as unset, so a window left at (-200, 50) is still
  // put back there.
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
  int width = list.contentWidth;
  int strip = tabStripHeight();
  if (strip > 0 && width < tabMinWidth) width = tabMinWidth;
  size.set(width, list.contentHeight + strip);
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

bool qowParamWin::setTabStrip(int pixels, int minWidth, qoStr picturePath) {
  tabPixels = pixels;
  tabMinWidth = minWidth;
  tabPicturePath = picturePath;
  return true;
}

int qowParamWin::tabStripHeight() const {
  return tabPixels > 0 && tabCodes.count() > 0 ? tabPixels + 2 : 0;
}

int qowParamWin::tabAt(int x, int y) const {
  // A negative x needs its own test: -5 / 32 truncates to 0 and would hit the first tab. With
  // 32-pixel tabs, rows 32 and 33 belong to the strip but to no tab.
  if (tabStripHeight() == 0 || x < 0 || y < 0 || y >= tabPixels) return -1;
  int index = x / tabPixels;
  return index < tabCodes.count() ? index : -1;
}

bool qowParamWin::showTab(int index) {
  if (index < 0 || index >= tabCodes.count()) return false;
  selectedTab = index;
  // The rebuild comes first because sizeToContent reads the list's new content size.
  list.rebuild();
  sizeToContent();
  redrawIfVisible();
  return true;
}

bool qowParamWin::onButtonDown(int x, int y, int button, int modifiers) {
  int index = tabAt(x, y);
  if (index >= 0) {
    // The field's text belongs to the page it was opened on.
    endCellEdit();
    return showTab(index);
  }
  return qoWinCellList::onButtonDown(x, y, button, modifiers);
}

int qowParamWin::listTop() const {
  return tabStripHeight();
}

bool qowParamWin::onDraw(qoDrawView& view) {
  qoWinCellList::onDraw(view);
  qoDraw* d = view.target();
  if (!d) return true;
  if (list.holds(&list.pictureCell)) {
    qocEditMgr* edit = qocEditMgr::instance();
    qocDrawFontBmp* font = edit ? edit->musicFont : nullptr;
    // An item is drawn only with the music font; the hint needs none.
    if (font || !list.pictureCell.item) list.pictureCell.draw(*d, font);
  }
  int strip = tabStripHeight();
  if (strip == 0) return true;
  int w = tabPixels;
  for (int i = 0; i < tabCodes.count(); ++i) {
    int x = i * w;
    int code = tabCodes.get(i);
    if (i == selectedTab) {
      d->roundPanelSmall(x + 1, 1, w - 2, w - 2, 0xFFFFFF, 0);
      // The index gives the place and the code gives the source column: code 3 at index 0 with
      // 32-pixel tabs copies from x = 96 to x = 0.
      d->blit(x, 0, &tabPictures, w * code, 0, w, w, 105, 100, 0);
      d->roundFrame3dSmall(x + 1, 1, w - 2, w - 2, 0x646464, 0);
    } else {
      d->blit(x, 0, &tabPictures, w * code, 0, w, w, 105, 100, 0x787878);
    }
  }
  return true;
}
