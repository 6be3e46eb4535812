/*
 * Shows a popup list of choices below a rectangle of an anchor window and reports the picked row
 * to a target window as a command. The open variants all end in open, which turns anchor
 * coordinates into screen ones, sets up scrolling, sizes the popup and creates it. Once created,
 * the popup takes the mouse capture and the focus; a press on the scroll bar drags, and any other
 * press closes the list. Two values tie the handlers together: hoverRow is set by mouse moves,
 * painted by onDraw and sent by the press, while scroll.position shifts both drawing and hit
 * testing.
 */
#include "qoWinDropList.h"

#include "qoBitmap.h"
#include "qoDraw.h"
#include "qoDrawView.h"
#include "qoRect.h"
#include "qoTextScan.h"

static const char* const kListFont = "MS UI Gothic";
static const int kListFontPoints = 10;
static const COLORREF kWhite = 0xFFFFFF;
static const COLORREF kBlack = 0x000000;
static const COLORREF kHoverColour = 0xFFDCC8;  // pale blue

qoWinDropList::qoWinDropList()
    : iconWidth(16),
      barWidth(16),
      maxRows(16),
      rowHeight(16),
      needsBar(false),
      markImage(nullptr),
      markedRow(-1),
      hoverRow(-1),
      target(nullptr) {
  // A bare popup has no frame or caption, so heights and widths computed in open are also the
  // client size.
  style = WS_POPUP;
  exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
}

// The owner may delete the list while it is still open; the window must not
// outlive the object its procedure calls.
qoWinDropList::~qoWinDropList() {
  if (hwnd) destroyWindow();
}

bool qoWinDropList::onCreate() {
  bool done = qoWin::onCreate();
  // Capture also delivers presses made over this thread's other windows, which is how a press
  // outside the list reaches onButtonDown and closes it.
  captureMouse();
  setFocus();
  return done;
}

bool qoWinDropList::onDestroy() {
  releaseMouse();
  if (parent) SetFocus(parent);
  return qoWin::onDestroy();
}

// The live client size; the popup has no frame, so it is the window size.
static void clientSizeOf(HWND window, int* w, int* h) {
  RECT rect = {0, 0, 0, 0};
  if (window) GetClientRect(window, &rect);
  *w = rect.right - rect.left;
  *h = rect.bottom - rect.top;
}

bool qoWinDropList::onDraw(qoDrawView& view) {
  qoDraw* draw = view.target();
  if (!draw) return false;
  int ox = view.origin().x;
  int oy = view.origin().y;
  int w = view.width();
  int h = view.height();
  view.fill(kWhite, 0);
  view.setFontFace(kListFont, kListFontPoints, 0, 0, 1);
  int textHeight = view.textSize("あ").height;
  for (int i = 0; i < choices.count(); ++i) {
    // The 1 leaves room for the frame line. With rows of 16 and position 32, row 2 starts at 1,
    // row 1 at -15 and is still drawn for its last pixel, and row 0 at -31 is skipped.
    int y = 1 - scroll.position + i * rowHeight;
    if (y + rowHeight <= 0 || y >= h) continue;
    if (i == hoverRow) view.fillBox(0, y, w, rowHeight, kHoverColour, 0);
    if (i == markedRow && markImage) {
      draw->blitCentred(ox + 4, oy + y, iconWidth, rowHeight, markImage, 100);
    }
    // Calls on draw need the view's origin added, unlike the calls on view. Text of height 13 in a
    // row of 16 starts 1 pixel down.
    draw->textOut(ox + 4 + iconWidth, oy + y + (rowHeight - textHeight) / 2, choices.labelAt(i),
                  kBlack);
  }
  view.releaseFont();
  // Drawn after the rows, because the hover box spans the full width and would paint over the side
  // lines.
  view.rectangle(0, 0, w, h, kBlack);
  if (needsBar) {
    scroll.drawVertical(*draw, ox + w - barWidth - 1, oy + 1, barWidth, h - 2,
                        colorAddClamped(kWhite, -20), colorAddClamped(kWhite, -40));
  }
  return true;
}

bool qoWinDropList::onButtonDown(int x, int y, int, int) {
  int w, h;
  clientSizeOf(hwnd, &w, &h);
  if (x >= 0 && y >= 0 && x < w && y < h) {
    // Matches the left edge where onDraw puts the bar: in a client width of 100 with a bar of 16,
    // x from 83 on belongs to the bar.
    if (needsBar && x >= w - barWidth - 1) return scroll.beginDrag(y);
    // The low word carries the id, the high word the notification code, and the second value the
    // row. That row is the last one hovered, not one worked out from x and y, and is -1 if no move
    // has reached a row since open.
    if (target) target->postCommand((WPARAM)(commandId + qoDropListChosen * 65536), hoverRow);
  }
  destroyWindow();
  return true;
}

bool qoWinDropList::onButtonUp(int, int, int, int) {
  if (scroll.dragging) return scroll.endDrag();
  return true;
}

bool qoWinDropList::onMouseMove(int x, int y, int) {
  int w, h;
  clientSizeOf(hwnd, &w, &h);
  if (scroll.dragging) {
    // The track length h - 2 is the bar height used in onDraw, so the drag follows what is drawn.
    scroll.dragTo(h - 2, y);
    redraw();
    return true;
  }
  // With the pointer outside, hoverRow keeps its last row and the highlight stays there.
  if (x < 0 || y < 0 || x >= w || y >= h) return true;
  if (needsBar && x >= w - barWidth - 1) {
    redraw();
    return true;
  }
  // Rows start one pixel down, below the frame line.
  int row = rowHeight > 0 ? (y + scroll.position - 1) / rowHeight : 0;
  // With rows of 16, y 20 at position 32 gives (20 + 32 - 1) / 16 = 3, the row drawn from 17 to
  // 32. The limits keep the index on an existing choice.
  if (row > choices.count() - 1) row = choices.count() - 1;
  if (row < 0) row = 0;
  hoverRow = row;
  redraw();
  return true;
}

bool qoWinDropList::onWheel(int steps, int) {
  scroll.position += steps * rowHeight;
  scroll.clampPosition();
  redraw();
  return true;
}

bool qoWinDropList::setMarkImage(qoBitmap* image) {
  markImage = image;
  return true;
}

int qoWinDropList::widthAtLeast(int minimum) {
  int width = contentWidth();
  return width > minimum ? width : minimum;
}

int qoWinDropList::contentWidth() {
  // Measured on a scratch surface so that it works before the window exists.
  qoBitmap scratch;
  int widest = 0;
  if (scratch.create(8, 8) && scratch.setFontFace(kListFont, kListFontPoints, 0, 0, 1)) {
    for (int i = 0; i < choices.count(); ++i) {
      int width = scratch.textSize(choices.labelAt(i)).width;
      if (width > widest) widest = width;
    }
    scratch.releaseFont();
  }
  // Text starts after 4 pixels and one icon width; the rest is right margin. A widest label of 80
  // with icons of 16 gives 112, leaving 12 on the right. If the scratch surface or font fails,
  // only the 32 remain.
  return widest + 2 * iconWidth;
}

// The style bits of the live window when there is one, else the settings.
static void stylesOf(qoWin* window, uint32_t* styleBits, uint32_t* exStyleBits, bool* hasMenu) {
  if (window->hwnd) {
    *styleBits = (uint32_t)GetWindowLongPtrA(window->hwnd, GWL_STYLE);
    *exStyleBits = (uint32_t)GetWindowLongPtrA(window->hwnd, GWL_EXSTYLE);
    *hasMenu = GetMenu(window->hwnd) != nullptr;
  } else {
    *styleBits = window->style;
    *exStyleBits = window->exStyle;
    *hasMenu = false;
  }
}

bool qoWinDropList::open(qoWin* anchor, qoWin* targetWindow, int id, int x, int y, int w, int h,
                         int marked) {
  // An empty list is refused before any state changes.
  if (choices.count() == 0 || !anchor) return false;
  target = targetWindow;
  // Cut to 16 bits because the id shares the command value with the notification code.
  commandId = (int16_t)id;
  markedRow = marked;
  hoverRow = -1;

  // From the anchor's outer rectangle to the screen; a framed anchor's
  // coordinates start inside its frame, caption and menu bar.
  qoPoint origin = anchor->position();
  x += origin.x;
  y += origin.y;
  uint32_t anchorStyle, anchorExStyle;
  bool anchorMenu;
  stylesOf(anchor, &anchorStyle, &anchorExStyle, &anchorMenu);
  if (!(anchorStyle & (WS_POPUP | WS_CHILD))) {
    x += GetSystemMetrics(SM_CXDLGFRAME);
    if (anchorExStyle & WS_EX_TOOLWINDOW) {
      y += GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYSMCAPTION);
    } else {
      y += GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION);
      if (anchorMenu) y += GetSystemMetrics(SM_CYMENU);
    }
  }

  int rows = choices.count();
  needsBar = false;
  // With 20 choices, 16 rows at most and rows of 16, the total is 320 and the page becomes 256.
  if (maxRows < rows) {
    scroll.setTotal(rows * rowHeight);
    rows = maxRows;
    needsBar = true;
  } else {
    scroll.setTotal(0);
  }
  int height = rows * rowHeight;
  // Must be set before ensureRowVisible, which compares rows against the page.
  scroll.page = height;
  scroll.setPosition(0);
  if (needsBar) ensureRowVisible(markedRow);

  int top = y + h;
  RECT desktop = {0, 0, 0, 0};
  GetWindowRect(GetDesktopWindow(), &desktop);
  // A list that would reach the desktop's bottom is moved up to end 10 pixels above it, so it may
  // cover the anchor rectangle. For a bottom of 1080 and a height of 256, top becomes 814.
  if (top + height >= desktop.bottom) top = desktop.bottom - height - 10;

  int width = contentWidth() + (needsBar ? barWidth : 0);
  // The caller's width is a minimum; longer labels widen the list.
  if (w > width) width = w;

  moveResize(x, top, width, height, true);
  // SW_SHOWNA shows the window without activating it; onCreate asks for the focus itself.
  return createTopLevel(anchor->instance, SW_SHOWNA);
}

bool qoWinDropList::openSelectingValue(qoWin* anchor, qoWin* targetWindow, int id,
                                       const qoRect& rect, qoStr value) {
  // The selection stays in choices, so a later openAt marks the same row.
  choices.selectByValue(value);
  return open(anchor, targetWindow, id, rect.x, rect.y, rect.width, rect.height,
              choices.selectedIndex());
}

bool qoWinDropList::openAt(qoWin* anchor, qoWin* targetWindow, int id, const qoRect& rect) {
  return open(anchor, targetWindow, id, rect.x, rect.y, rect.width, rect.height,
              choices.selectedIndex());
}

bool qoWinDropList::openAtPoint(qoWin* anchor, qoWin* targetWindow, int id, int x, int y, int w,
                                int h) {
  return open(anchor, targetWindow, id, x, y, w, h, choices.selectedIndex());
}

bool qoWinDropList::openInDialogAt(qoWin* anchor, qoWin* targetWindow, int id,
                                   const qoRect& rect) {
  return openInDialog(anchor, targetWindow, id, rect.x, rect.y, rect.width, rect.height);
}

bool qoWinDropList::openInDialog(qoWin* anchor, qoWin* targetWindow, int id, int x, int y, int w,
                                 int h) {
  // These frame sizes come on top of whatever open adds for the anchor's style.
  return open(anchor, targetWindow, id, x + GetSystemMetrics(SM_CXDLGFRAME),
              y + GetSystemMetrics(SM_CYDLGFRAME), w, h, choices.selectedIndex());
}

bool qoWinDropList::ensureRowVisible(int row) {
  if (row < 0) return false;
  // Aims half a page past the row so that it lands near the middle. With 16 rows of 16, row 10
  // gives p 288 and position 288 + 16 - 256 = 48, putting the row 112 pixels down; row 3 gives
  // 176, which already fits, and nothing scrolls.
  int p = (row + maxRows / 2) * rowHeight;
  if (rowHeight >= scroll.page) {
    scroll.position = p;
  } else if (p < scroll.position) {
    scroll.position = p;
    scroll.clampPosition();
  } else if (p + rowHeight > scroll.position + scroll.page) {
    scroll.position = p + rowHeight - scroll.page;
    scroll.clampPosition();
  }
  return true;
}
