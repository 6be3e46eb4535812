/*
 * Paints a lamp strip in front of the inherited label, with one stored level behind both the
 * on/off state and the lamp.
 */
#include "qoCtrlType2.h"

#include "qoColorSet.h"
#include "qoDraw.h"

// Width of the lamp strip, and the gaps before and after it.
static const int kLamp = 4;

qoCtrlType2::qoCtrlType2() : lampLevel(0.0) { kind = 2; }

qoCtrlType2::~qoCtrlType2() {}

bool qoCtrlType2::setState(bool on) { return setLevel(on ? 1.0 : 0.0); }

// Levels between the ends come from setLevel: 0.5 counts as on, 0.49 as off.
bool qoCtrlType2::state() { return lampLevel >= 0.5; }

bool qoCtrlType2::draw(qoDraw* draw, int originX, int originY) {
  return drawInRect(draw, originX, originY, rect);
}

bool qoCtrlType2::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw || !owner) return false;
  if (opaque) draw->fillBox(x, y, w, h, owner->colour(1), 0);
  // For w = 100 the lamp starts at x + 5 and is 4 wide; the text box starts at x + 13 and is 86
  // wide, ending one pixel before the right edge.
  x += 1 + kLamp;
  y += 1;
  w -= 2 + kLamp;
  h -= 2;
  owner->drawLamp(draw, x, y, kLamp, h, lampLevel, disabled ? 1 : 0);
  x += kLamp;
  w -= kLamp;
  if (label.length() > 0) drawLabel(draw, x + kLamp, y, w - kLamp, h);
  return true;
}

int qoCtrlType2::lampWidth(qoDraw* draw) {
  // 14 is 1 + 4 + 4 + 4 + 1: border, gap, lamp, gap, border. 18 adds the label's default margin of
  // 2 on both sides.
  if (label.length() == 0) return 14;
  return 18 + (draw ? draw->textSize(label).width : 0);
}

bool qoCtrlType2::setLevel(double level) {
  lampLevel = level;
  return true;
}

double qoCtrlType2::level() { return lampLevel; }

bool qoCtrlType2::drawInRect(qoDraw* draw, int originX, int originY, qoRect& r) {
  return drawAt(draw, r.x - originX, r.y - originY, r.width, r.height);
}
