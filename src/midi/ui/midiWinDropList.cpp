/*
 * Draws a pop-up list of choices and adapts how the base drop-down list opens, measures itself and
 * follows the pointer. Every way of opening here ends in one call of the base, after which the
 * first row is highlighted. Painting, pointer moves and opening share hoverRow, where -1 stands
 * for no row.
 */
#include "midiWinDropList.h"

#include "qoBitmap.h"
#include "qoDraw.h"
#include "qoDrawView.h"
#include "qoTextScan.h"

static const char* const kMidiWinDropListFont = "MS UI Gothic";
static const int kMidiWinDropListPoints = 10;
static const int kMidiWinDropListInset = 4;  // text left of each row
static const int kMidiWinDropListMinWidth = 100;
static const COLORREF kMidiWinDropListWhite = 0xFFFFFF;
static const COLORREF kMidiWinDropListBlack = 0x000000;
static const COLORREF kMidiWinDropListHover = 0xFFDCC8;  // pale blue

// The base's mark column doubles as the text inset: its measured width is
// then the widest text plus 4 pixels on each side.
midiWinDropList::midiWinDropList() : items(choices) {
  iconWidth = kMidiWinDropListInset;
  rowHeight = 20;
}

midiWinDropList::~midiWinDropList() {}

bool midiWinDropList::onDraw(qoDrawView& view) {
  qoDraw* draw = view.target();
  if (!draw) return false;
  int ox = view.origin().x;
  int oy = view.origin().y;
  int w = view.width();
  int h = view.height();
  view.fill(kMidiWinDropListWhite, 0);
  view.setFontFace(kMidiWinDropListFont, kMidiWinDropListPoints, 0, 0, 1);
  // One character is measured for all rows, so the text sits at the same height in each, whatever
  // its label.
  int textHeight = view.textSize("あ").height;
  for (int i = 0; i < items.count(); ++i) {
    // Row 0 starts below the one-pixel frame. With 20-pixel rows and a scroll position of 30, row
    // 2 starts at 1 - 30 + 40 = 11.
    int y = 1 - scroll.position + i * rowHeight;
    if (y + rowHeight <= 0 || y >= h) continue;
    if (i == hoverRow) view.fillBox(0, y, w, rowHeight, kMidiWinDropListHover, 0);
    // This goes straight to the draw target, so the view's origin is added; calls on the view take
    // positions relative to it.
    draw->textOut(ox + kMidiWinDropListInset, oy + y + (rowHeight - textHeight) / 2,
                  items.labelAt(i), kMidiWinDropListBlack);
  }
  view.releaseFont();
  // Drawn after the rows, because a highlight fills the full width and would cover the frame's
  // sides.
  view.rectangle(0, 0, w, h, kMidiWinDropListBlack);
  if (needsBar) {
    scroll.drawVertical(*draw, ox + w - barWidth - 1, oy + 1, barWidth, h - 2,
                        colorAddClamped(kMidiWinDropListWhite, -20),
                        colorAddClamped(kMidiWinDropListWhite, -40));
  }
  return true;
}

bool midiWinDropList::onMouseMove(int x, int y, int modifiers) {
  // During a scroll bar drag the pointer may leave the window, and those moves must still reach
  // the base.
  if (!scroll.dragging && hwnd) {
    RECT client = {0, 0, 0, 0};
    GetClientRect(hwnd, &client);
    if (x < 0 || y < 0 || x >= client.right || y >= client.bottom) return clearHighlight();
  }
  return qoWinDropList::onMouseMove(x, y, modifiers);
}

bool midiWinDropList::onWheel(int steps, int modifiers) { return qoWin::onWheel(steps, modifiers); }

int midiWinDropList::widthAtLeast(int minimum) {
  int width = widestItem();
  return width > minimum ? width : minimum;
}

bool midiWinDropList::clearHighlight() {
  hoverRow = -1;
  if (hwnd && IsWindowVisible(hwnd)) redraw();
  return true;
}

int midiWinDropList::widestItem() {
  if (items.count() == 0) return 0;
  // Takes the inset off both sides: a content width of 108 gives 108 - 8 = 100.
  return contentWidth() - 2 * iconWidth;
}

bool midiWinDropList::open(qoWin* anchor, qoWin* targetWindow, int id, int x, int y) {
  // An empty anchor rectangle puts the list's corner at the point; its
  // width is the least width of the list.
  if (!qoWinDropList::open(anchor, targetWindow, id, x, y, kMidiWinDropListMinWidth, 0, -1)) {
    return false;
  }
  hoverRow = 0;
  redraw();
  return true;
}

bool midiWinDropList::openAt(qoWin* anchor, qoWin* targetWindow, int id, int x, int y) {
  return open(anchor, targetWindow, id, x, y);
}

bool midiWinDropList::openInDialog(qoWin* anchor, qoWin* targetWindow, int id, int x, int y) {
  return open(anchor, targetWindow, id, x + GetSystemMetrics(SM_CXDLGFRAME),
              y + GetSystemMetrics(SM_CYDLGFRAME));
}
