/*
 * Counts steps towards a total and paints the share done as a bar. setTotal restarts the count,
 * then step is called once per finished unit.
 */
#include "qowInsSts.h"

#include "qoDrawView.h"

qowInsSts::qowInsSts(bool emptyWhenNoTotal)
    : position(0), total(0), emptyWhenNoTotal(emptyWhenNoTotal) {
  className = "qowInsSts";
  style = WS_CHILD | WS_VISIBLE;
  exStyle = 0;
}

qowInsSts::~qowInsSts() {}

bool qowInsSts::setTotal(int n) {
  position = 0;
  total = n;
  if (hwnd) redraw();
  return true;
}

bool qowInsSts::step() {
  if (position >= total) return false;
  ++position;
  if (hwnd) redraw();
  return true;
}

int qowInsSts::fillWidth(int w) {
  // Also keeps the division below from a zero divisor.
  if (total == 0) return emptyWhenNoTotal ? 0 : w;
  // 64-bit product: a large total times a wide bar must not overflow.
  return (int)((long long)w * position / total);
}

bool qowInsSts::onDraw(qoDrawView& view) {
  int w = view.width();
  int h = view.height();
  view.fillBox(0, 0, w, h, 0xFFFFFF, 0);
  int fill = fillWidth(w);
  if (fill > 0) view.fillBox(0, 0, fill, h, kFillColour, 0);
  view.rectangle(0, 0, w, h, kFrameColour);
  return true;
}
