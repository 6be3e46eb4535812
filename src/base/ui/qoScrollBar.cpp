/*
 * Models a scroll bar as a position, a total and a page in the same units, draws it and converts
 * mouse movement into positions. The drawing methods get the thumb's place from thumbOffset and
 * thumbLength, given the bar's length along its axis. A drag runs beginDrag, dragTo for each move,
 * then endDrag; dragTo does nothing outside that span.
 */
#include "qoScrollBar.h"

#include "qoDraw.h"
#include "qoTextScan.h"

qoScrollBar::qoScrollBar()
    : position(0),
      total(0),
      page(0),
      flag(false),
      dragging(false),
      dragStartPosition(0),
      dragStartPixel(0) {}

qoScrollBar::~qoScrollBar() {}

bool qoScrollBar::copyFrom(const qoScrollBar& other) {
  // The flag and the state of a running drag are not copied.
  position = other.position;
  total = other.total;
  page = other.page;
  return true;
}

bool qoScrollBar::setTotal(int value) {
  // Neither setTotal nor setPosition checks the range; call fitPage or clampPosition afterwards,
  // or setPage, which does both.
  total = value;
  return true;
}

bool qoScrollBar::setPosition(int value) {
  position = value;
  return true;
}

bool qoScrollBar::setPage(int value) {
  page = value;
  return fitPage();
}

bool qoScrollBar::clampPosition() {
  // The upper limit comes first: if the page exceeds the total, total - page is negative and the
  // next line brings it back to 0. With total 100 and page 30, position 90 becomes 70.
  if (position + page > total) position = total - page;
  if (position < 0) position = 0;
  return true;
}

bool qoScrollBar::fitPage() {
  if (page > total) page = total;
  return clampPosition();
}

bool qoScrollBar::isScrollable() { return total > 0 && total > page; }

bool qoScrollBar::toStart() {
  position = 0;
  return clampPosition();
}

bool qoScrollBar::toEnd() {
  position = total - page;
  return clampPosition();
}

bool qoScrollBar::toMiddle() {
  position = (total - page) / 2;
  return clampPosition();
}

bool qoScrollBar::drawVertical(qoDraw& draw, int x, int y, int w, int h, COLORREF trackColour,
                               COLORREF thumbColour) {
  // With nothing to scroll not even the track is painted.
  if (!isScrollable()) return true;
  draw.fillBox(x, y, w, h, trackColour, 0);
  int off = thumbOffset(h);
  int len = thumbLength(h);
  draw.panel3dShade(x, y + off, w, len, colorAddClamped(thumbColour, -10), 0);
  // Inset by one at the top and left, so a strip of the previous panel stays visible there.
  draw.panel3dShade(x + 1, y + off + 1, w - 1, len - 1, thumbColour, 100);
  draw.fillBox(x + 2, y + off + 2, (w - 4) / 2, len - 4, 0x1E1E1E, 2);
  // The grip is five bars, 2 pixels each, from 4 above the middle to 6 below it; a shorter thumb
  // goes without.
  if (len >= 18) {
    int gx = x + 4;
    int gy = y + off + len / 2;
    int gw = w - 8;
    draw.frame3dShade(gx, gy, gw, 2, thumbColour, 50);
    for (int i = 1; i <= 2; ++i) {
      draw.frame3dShade(gx, gy - 2 * i, gw, 2, thumbColour, 50);
      draw.frame3dShade(gx, gy + 2 * i, gw, 2, thumbColour, 50);
    }
  }
  return true;
}

bool qoScrollBar::drawHorizontal(qoDraw& draw, int x, int y, int w, int h, COLORREF trackColour,
                                 COLORREF thumbColour) {
  if (!isScrollable()) return true;
  draw.fillBox(x, y, w, h, trackColour, 0);
  int off = thumbOffset(w);
  int len = thumbLength(w);
  draw.panel3dShade(x + off, y, len, h, colorAddClamped(thumbColour, -30), 0);
  draw.panel3dShade(x + off + 1, y + 1, len - 1, h - 1, thumbColour, 100);
  draw.fillBox(x + off + 2, y + 2, len - 4, (h - 4) / 2, 0x1E1E1E, 2);
  if (len >= 18) {
    int gx = x + off + len / 2;
    int gy = y + 4;
    int gh = h - 8;
    draw.frame3dShade(gx, gy, 2, gh, thumbColour, 50);
    for (int i = 1; i <= 2; ++i) {
      draw.frame3dShade(gx - 2 * i, gy, 2, gh, thumbColour, 50);
      draw.frame3dShade(gx + 2 * i, gy, 2, gh, thumbColour, 50);
    }
  }
  return true;
}

// Callers ask only for a scrollable state; a total of 0 still answers a
// whole-bar thumb rather than dividing by zero.
int qoScrollBar::thumbOffset(int length) {
  if (total <= 0) return 0;
  // Length 200, total 100 and position 35 give 70.
  return (int)((double)length * position / total);
}

int qoScrollBar::thumbLength(int length) {
  if (total <= 0) return length;
  // Subtracting the truncated rest, instead of scaling the page, makes the thumb end exactly at
  // the bar's end in the last position: length 100, total 3, page 1 give offset 66 and length 34.
  return length - (int)((double)length * (total - page) / total);
}

bool qoScrollBar::setFlag(bool value) {
  flag = value;
  return true;
}

bool qoScrollBar::beginDrag(int pixel) {
  dragging = true;
  dragStartPixel = pixel;
  dragStartPosition = position;
  return true;
}

bool qoScrollBar::dragTo(int length, int pixel) {
  if (!dragging || length <= 0) return true;
  // Measured from the start of the drag and not from the last move, so rounding does not add up.
  // With total 100 and length 200, moving 40 pixels shifts the position by 20. The product is
  // taken in double, which avoids int overflow.
  position = (int)((double)total * (pixel - dragStartPixel) / length) + dragStartPosition;
  if (position < 0) position = 0;
  if (position + page >= total) position = total - page;
  return true;
}

bool qoScrollBar::endDrag() {
  dragging = false;
  return true;
}
