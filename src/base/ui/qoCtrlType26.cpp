/*
 * Paints a two-state switch and reports presses and releases to the window, leaving the value
 * itself alone. Drawing runs from draw through drawInRect, drawAt and drawSwitch to
 * drawSwitchFace, each step handing on a more exact box. The mouse handlers share the pressed flag
 * with the drawing, which lowers the knob while it is set. setRange belongs before setValue, which
 * clamps to the bounds stored at that moment.
 */
#include "qoCtrlType26.h"

#include "qoColorSet.h"
#include "qoDraw.h"

// The switch face in the owner's colours: a framed track with the knob at
// its left end when off and its right end, in the selection colour, when
// on. Opaque elements fill their box with the panel background first.
static bool drawSwitchFace(qoColorSet* look, qoDraw* draw, int x, int y, int w, int h,
                           bool opaque, bool on, bool pressed, bool disabled) {
  if (!look || !draw) return true;
  if (opaque) draw->fillBox(x, y, w, h, look->colour(1), 0);
  const int trackHeight = 12;
  // With h 20 the track starts at y + 4; with h 8 it starts at y - 2 and overhangs the box.
  int ty = y + (h - trackHeight) / 2;
  draw->fillBox(x + 1, ty + 1, w - 2, trackHeight - 2, disabled ? look->colour(1) : look->colour(11), 0);
  draw->roundRect(x, ty, w, trackHeight, disabled ? look->colour(8) : look->colour(12));
  int knob = trackHeight - 4;
  // For w 24 the knob is 8 wide and starts at x + 2 when off or x + 14 when on, 2 pixels short of
  // either end.
  int kx = on ? x + w - 2 - knob : x + 2;
  int ky = ty + 2 + (pressed ? 1 : 0);
  COLORREF knobColour = disabled ? look->colour(8) : on ? look->colour(36) : look->colour(15);
  // Pressed, the top drops by one pixel and the height goes from 8 to 7, so the bottom edge stays
  // put.
  draw->fillBox(kx, ky, knob, knob - (pressed ? 1 : 0), knobColour, 0);
  return true;
}

qoCtrlType26::qoCtrlType26()
    : notifyPress(false), offValue(0), onValue(1), current(0), pressed(false) {
  kind = 26;
}

qoCtrlType26::~qoCtrlType26() {}

bool qoCtrlType26::setRange(int min, int max) {
  // current is not clamped here: a value outside the new bounds stays until the next setValue or
  // setText.
  offValue = min;
  onValue = max;
  return true;
}

bool qoCtrlType26::setValue(int v) {
  if (v < offValue) v = offValue;
  if (v > onValue) v = onValue;
  current = v;
  return true;
}

int qoCtrlType26::value() { return current; }

bool qoCtrlType26::setText(qoStr t) {
  if (t.length() == 0) {
    current = offValue;
  } else {
    current = t.toInt() != 0 ? onValue : offValue;
  }
  return true;
}

qoStr qoCtrlType26::text() { return qoStr(current != 0 ? onValue : offValue); }

int qoCtrlType26::onMouseDown(qoCtrlEvent* event) {
  if (disabled) return 0;
  pressed = true;
  if (notifyPress && event) event->notify((WPARAM)elementId, (LPARAM)10);
  return 1;
}

int qoCtrlType26::onMouseUp(qoCtrlEvent* event) {
  pressed = false;
  if (!event) return 1;
  if (notifyPress) event->notify((WPARAM)elementId, (LPARAM)12);
  event->notify((WPARAM)elementId, (LPARAM)1);
  return 1;
}

bool qoCtrlType26::draw(qoDraw* draw, int originX, int originY) {
  return drawInRect(draw, originX, originY, rect);
}

bool qoCtrlType26::drawAt(qoDraw* draw, int x, int y, int, int h) {
  // drawSwitch takes the height before the width, hence h ahead of the fixed 24.
  return drawSwitch(draw, x, y, h, 24, current != offValue, pressed);
}

bool qoCtrlType26::drawSwitch(qoDraw* draw, int x, int y, int height, int width, bool on,
                              bool pressed) {
  drawSwitchFace(owner, draw, x, y, width, height, opaque, on, pressed, disabled);
  return true;
}

bool qoCtrlType26::setNotifyPress(bool on) {
  notifyPress = on;
  return true;
}

bool qoCtrlType26::drawInRect(qoDraw* draw, int originX, int originY, qoRect r) {
  return drawAt(draw, r.x - originX, r.y - originY, r.width, r.height);
}
