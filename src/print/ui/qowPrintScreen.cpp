/*
 * Shows a scaled copy of a page image rendered elsewhere, with a tool bar for paging and zooming.
 * Two bitmaps carry the data: pageImage is filled from outside, and rescale derives zoomedImage
 * from it, which onDraw paints at pageOrigin. Scrolling and dragging only shift that origin. A
 * click on the bar goes from onButtonDown to a page or zoom method. A page method changes the
 * counter first, then pageMoved notifies the parent, which has to refill pageImage and call
 * rescale; a zoom needs no parent, since it reuses the image already held.
 */
#include "qowPrintScreen.h"

#include <new>

#include "qoDraw.h"
#include "qoDrawView.h"
#include "qoToolData.h"
#include "qoToolFrame.h"
#include "qoToolItem.h"
#include "qoTrace.h"

static const char* const kPrintScreenTag = "qowPrintScreen";
static const int kToolBarInset = 4;
static const COLORREF kErrorColour = 255;  // red

qowPrintScreen::qowPrintScreen()
    : busy(true),
      zoom(0.08),
      minimumZoom(0.08),
      maximumZoom(1.0),
      toolBar(nullptr),
      counter(nullptr),
      dragging(false),
      dragStart(0, 0),
      scrollStart(0, 0),
      ownTools(nullptr) {
  className = "qowPrintScreen";
  style = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL;
  exStyle = WS_EX_CLIENTEDGE;
  storedSize.set(800, 480);
  measuring.create(8, 8);

  qoToolData* tools = qoToolData::instance();
  // ownTools is set only when the registry is created here, so the destructor can delete it
  // without a test. Without any tool bar, counter stays null and the page methods report failure
  // or 0.
  if (!tools) tools = ownTools = new (std::nothrow) qoToolData;
  if (tools) toolBar = tools->addFrame("プレビューツール");
  if (!toolBar) {
    traceLog("E:%s:%d\n", kPrintScreenTag, 41);
    return;
  }
  toolBar->addIcon(kFirstPageId, "先頭ページ", 1);
  toolBar->addIcon(kPreviousPageId, "前へ", 2);
  counter = static_cast<qoToolPageCounter*>(toolBar->addPageCounter(kCounterId, "ページ数"));
  toolBar->addIcon(kNextPageId, "次へ", 3);
  toolBar->addIcon(kLastPageId, "最終ページ", 4);
  toolBar->addIcon(kZoomInId, "ズームイン", 5);
  toolBar->addIcon(kZoomOutId, "ズームアウト", 6);
  toolBar->layoutItems(measuring, true, true);
}

qowPrintScreen::~qowPrintScreen() {
  // The frame leaves its registry before ownTools is deleted, because that registry may be
  // ownTools itself.
  if (toolBar && toolBar->registry) toolBar->registry->removeFrame(toolBar);
  toolBar = nullptr;
  counter = nullptr;
  delete ownTools;
}

bool qowPrintScreen::onCreate() {
  bool done = qoWin::onCreate();
  setFocus();
  return done;
}

bool qowPrintScreen::layout() {
  bool done = qoWin::layout();
  if (toolBar) {
    // In a client area of 800 x 480 with a bar 32 high, the bar becomes 792 wide and sits at (4,
    // 444).
    toolBar->size.width = clientSize.width - 2 * kToolBarInset;
    toolBar->position.set(kToolBarInset, clientSize.height - toolBar->size.height - kToolBarInset);
    // The base drew before the bar had its place.
    if (hwnd) render();
  }
  return done;
}

int qowPrintScreen::pageAreaHeight() {
  int bar = toolBar ? toolBar->size.height : 0;
  return clientSize.height - bar - 2 * kToolBarInset;
}

qoPoint qowPrintScreen::pageOrigin() {
  // An image smaller than the area is centred: 300 pixels in a width of 800 start at 250. A larger
  // one starts at 0 and is reached by scrolling.
  int x0 = zoomedImage.width() < clientSize.width ? (clientSize.width - zoomedImage.width()) / 2 : 0;
  int areaHeight = pageAreaHeight();
  int y0 = zoomedImage.height() < areaHeight ? (areaHeight - zoomedImage.height()) / 2 : 0;
  return qoPoint(x0 - hScroll.nPos, y0 - vScroll.nPos);
}

bool qowPrintScreen::onDraw(qoDrawView& view) {
  qoDraw* target = view.target();
  if (!target) return false;
  view.fill(GetSysColor(COLOR_APPWORKSPACE), 0);
  if (zoomedImage.width() > 0 && zoomedImage.height() > 0) {
    qoPoint origin = pageOrigin();
    view.blit(origin.x, origin.y, &zoomedImage, 0, 0, zoomedImage.width(), zoomedImage.height(), 0,
              100, 0);
  }
  if (message.length() > 0) {
    int w = clientSize.width;
    int h = clientSize.height;
    view.fillBox(0, 0, w, h, GetSysColor(COLOR_BTNFACE), 0);
    target->setFontFace("ＭＳ Ｐゴシック", 10, 0, 0, 1);
    if (busy) {
      target->textAnchored(w / 2, h / 2, message, 0, 4, 4);
    } else {
      target->wrapText(10, 10, w - 20, h / 2, message, kErrorColour, 1);
    }
    target->releaseFont();
  }
  // The bar is drawn last, so it stays visible over both the page and the message, whose box fills
  // the whole client area.
  if (toolBar) toolBar->draw(*target);
  return true;
}

bool qowPrintScreen::rescale() {
  // Sizes are truncated, so 3307 pixels at zoom 0.08 give 264. An empty page image yields 0 and
  // fails here, before zoomedImage is touched.
  int width = (int)(pageImage.width() * zoom);
  int height = (int)(pageImage.height() * zoom);
  if (width <= 0 || height <= 0 || !zoomedImage.create(width, height)) {
    traceLog("E:%s:%d\n", kPrintScreenTag, 223);
    return false;
  }
  zoomedImage.clear(RGB(255, 255, 255));
  zoomedImage.stretchFrom(&pageImage);
  setScrollRange(width + GetSystemMetrics(SM_CXVSCROLL), height + GetSystemMetrics(SM_CYHSCROLL));
  redraw();
  return true;
}

bool qowPrintScreen::layoutToolBar() {
  if (!toolBar) return false;
  // The width the window gave it stays.
  qoSize kept = toolBar->size;
  toolBar->layoutItems(measuring, false, false);
  toolBar->size = kept;
  return true;
}

bool qowPrintScreen::pageMoved() {
  layoutToolBar();
  redraw();
  // The message is posted, not sent, so this returns before the parent has rendered; the redraw
  // above still shows the former page image under the new page number.
  if (parent) PostMessageA(parent, WM_COMMAND, MAKEWPARAM((WORD)commandId, 0), 0);
  return true;
}

bool qowPrintScreen::setPageCount(int count) {
  if (!counter || !counter->setPageCount(count)) return false;
  layoutToolBar();
  redraw();
  return true;
}

// The chain stops at the first false, so a counter that did not move causes no redraw and no
// message to the parent. The other three page moves work alike.
bool qowPrintScreen::firstPage() { return counter && counter->firstPage() && pageMoved(); }

bool qowPrintScreen::lastPage() { return counter && counter->lastPage() && pageMoved(); }

bool qowPrintScreen::previousPage() { return counter && counter->stepPage(-1) && pageMoved(); }

bool qowPrintScreen::nextPage() { return counter && counter->stepPage(1) && pageMoved(); }

int qowPrintScreen::currentPage() { return counter ? counter->page : 0; }

int qowPrintScreen::pageCount() { return counter ? counter->pageCount : 0; }

int qowPrintScreen::lastPageIndex() {
  int last = pageCount() - 1;
  return last < 0 ? 0 : last;
}

bool qowPrintScreen::zoomIn() {
  // From 0.08 the steps are 0.12, 0.18, 0.27, 0.405, 0.6075, 0.91125 and then 1.0, where 1.366875
  // is capped.
  zoom *= 1.5;
  if (zoom >= maximumZoom) zoom = maximumZoom;
  return rescale();
}

bool qowPrintScreen::zoomOut() {
  zoom = zoom * 2 / 3;
  if (zoom < minimumZoom) zoom = minimumZoom;
  return rescale();
}

bool qowPrintScreen::onDoubleClick(int x, int y, int button, int modifiers) {
  return onButtonDown(x, y, button, modifiers);
}

bool qowPrintScreen::onButtonDown(int x, int y, int, int) {
  // A second button pressed during a drag is ignored, so it cannot replace the drag's starting
  // values.
  if (dragging) return true;
  setFocus();
  if (!toolBar || !toolBar->contains(x, y)) {
    dragging = true;
    dragStart.set(x, y);
    scrollStart.set(hScroll.nPos, vScroll.nPos);
    captureMouse();
    return true;
  }
  switch (toolBar->idAt(x, y)) {
    case kFirstPageId: firstPage(); break;
    case kPreviousPageId: previousPage(); break;
    case kNextPageId: nextPage(); break;
    case kLastPageId: lastPage(); break;
    case kZoomInId: zoomIn(); break;
    case kZoomOutId: zoomOut(); break;
    default: break;  // the counter and the empty parts of the bar
  }
  return true;
}

bool qowPrintScreen::onMouseMove(int x, int y, int) {
  if (!dragging) return true;
  // The position is worked out from the start of the drag, not from the last move, so errors do
  // not add up. With scroll 50 and the drag begun at x = 200, a pointer at 170 gives 80.
  setScrollPos(scrollStart.x + dragStart.x - x, scrollStart.y + dragStart.y - y);
  redraw();
  return true;
}

bool qowPrintScreen::onButtonUp(int, int, int, int) {
  if (!dragging) return true;
  dragging = false;
  releaseMouse();
  return true;
}
