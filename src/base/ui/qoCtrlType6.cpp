/*
 * Implements a number field stepped by two stacked arrows. onMouseDown and pressWith both go
 * through stepAt, which changes the value and marks the arrow as held; the first posts a change to
 * the window, the second captures the mouse instead. The held flags shift the arrow pictures when
 * drawing and tell releaseWith whether there is anything to release. attachSpin supplies the
 * owner, picture and range; without a picture nothing is drawn.
 */
#include "qoCtrlType6.h"

#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoStr.h"
#include "qoWin.h"

// Lower bound first, as setValue does: with minimum > maximum the maximum wins.
static int32_t clampValue(long long v, int32_t minimum, int32_t maximum) {
  if (v < minimum) v = minimum;
  if (v > maximum) v = maximum;
  return (int32_t)v;
}

qoCtrlType6::qoCtrlType6()
    : minValue(0),
      maxValue(0),
      current(0),
      step(-1),
      signedDisplay(true),
      arrows(nullptr),
      upperHeld(false),
      lowerHeld(false) {
  kind = 6;
}

qoCtrlType6::~qoCtrlType6() {}

bool qoCtrlType6::copyFrom(const qoCtrl* other) {
  const qoCtrlType6* spin = dynamic_cast<const qoCtrlType6*>(other);
  if (!spin) return false;
  arrows = spin->arrows;
  return true;
}

bool qoCtrlType6::setValue(int v) {
  current = clampValue(v, minValue, maxValue);
  return true;
}

int qoCtrlType6::value() { return current; }

void qoCtrlType6::stepAt(int py) {
  // Worked in 64 bits: a large step must clamp, not wrap around.
  long long next = current;
  // With height 21, py 0 to 9 belongs to the upper arrow and 10 onwards to the lower. With the
  // default step of -1, the upper arrow takes 5 to 5 - (-1) = 6. The arrow counts as held even if
  // clamping leaves the value unchanged.
  if (py < rect.height / 2) {
    next -= step;
    upperHeld = true;
  } else {
    next += step;
    lowerHeld = true;
  }
  current = clampValue(next, minValue, maxValue);
}

int qoCtrlType6::onMouseDown(qoCtrlEvent* event) {
  if (disabled || !event) return 0;
  int px = event->x - rect.x;
  int py = event->y - rect.y;
  // In a field 60 wide the arrows begin at px 44.
  if (px < rect.width - kArrowWidth) return 0;
  int32_t old = current;
  stepAt(py);
  // At a limit the press is still consumed, but nothing is posted because the value did not move.
  if (current != old) event->notify((WPARAM)elementId, (LPARAM)15);
  return 1;
}

int qoCtrlType6::onMouseUp(qoCtrlEvent*) {
  upperHeld = false;
  lowerHeld = false;
  return 1;
}

bool qoCtrlType6::draw(qoDraw* draw, int originX, int originY) {
  if (!arrows) return false;
  return drawSpin(draw, rect.x - originX, rect.y - originY, rect.width, rect.height);
}

bool qoCtrlType6::drawSpin(qoDraw* draw, int x, int y, int w, int h) {
  // Every colour comes from the owner; without one there is nothing to paint with.
  if (!draw || !owner || !arrows) return false;
  drawBackground(draw, x, y, w, h, owner->colour(1), owner->colour(21));
  // Inside a frame of one pixel: h 22 gives inner 20 and two arrows of 10. An odd inner height
  // leaves one spare row at the bottom.
  int inner = h - 2;
  int half = inner / 2;
  int ax = x + w - kArrowWidth - 1;

  qoStr text;
  // 7 shows as "07" unsigned and "+07" signed, -5 as "-05" and 0 as "+00". The width 3 counts the
  // minus sign, which keeps signed values at two digits.
  if (!signedDisplay) {
    text = strFormat("%02d", current);
  } else if (current < 0) {
    text = strFormat("%03d", current);
  } else {
    text = strFormat("+%02d", current);
  }
  qoSize size = draw->textSize(text);
  draw->textOut(x + (w - kArrowWidth - size.width - 2) / 2 + 1, y + 1 + (inner - size.height) / 2,
                text, owner->colour(disabled ? 23 : 22));

  draw->fillBox(ax, y + 1, kArrowWidth, inner, owner->colour(11), 0);
  int iw = arrows->width();
  // The picture holds both arrows one above the other, so the lower one is read from row ih
  // onwards.
  int ih = arrows->height() / 2;
  // A disabled arrow is a silhouette in the disabled arrow colour.
  int mode = disabled ? 105 : 100;
  COLORREF tint = disabled ? owner->colour(15) : 0;
  int arrowX = ax + (kArrowWidth - iw) / 2;

  draw->frame3dColours(ax, y + 1, kArrowWidth, half, 0, owner->colour(3), owner->colour(2));
  draw->blit(arrowX, y + 1 + (half - ih) / 2 + (upperHeld ? 1 : 0), arrows, 0, 0, iw, ih, mode,
             100, (int)tint);

  draw->frame3dColours(ax, y + 1 + half, kArrowWidth, half, 0, owner->colour(3), owner->colour(2));
  draw->blit(arrowX, y + 1 + half + (half - ih) / 2 + (lowerHeld ? 1 : 0), arrows, 0, ih, iw, ih,
             mode, 100, (int)tint);
  return true;
}

bool qoCtrlType6::buildMenu(int) {
  menu.createPopup(true);
  menu.addPlainItem(kMenuReset, "リセット(&R)");
  menu.appendSeparator();
  menu.addPlainItem(kMenuCancel, "キャンセル");
  return true;
}

bool qoCtrlType6::attachSpin(qoColorSet* owner, int minimum, int maximum, int value) {
  setOwner(owner);
  setArrows(owner ? owner->resource(18) : nullptr);
  setRange(minimum, maximum, value);
  // A range of -50 to 50 shows signs; 0 to 99 does not.
  setSignedDisplay(minimum < 0);
  return true;
}

bool qoCtrlType6::setArrows(qoBitmap* arrows) {
  this->arrows = arrows;
  return true;
}

bool qoCtrlType6::setSignedDisplay(bool on) {
  signedDisplay = on;
  return true;
}

bool qoCtrlType6::setRange(int minimum, int maximum, int value) {
  minValue = minimum;
  maxValue = maximum;
  // An out-of-range value is kept until setValue or a step clamps it.
  current = value;
  return true;
}

bool qoCtrlType6::setStep(int step) {
  this->step = step;
  return true;
}

bool qoCtrlType6::pressWith(qoWin* window, int x, int y, int, int) {
  if (upperHeld || lowerHeld) return false;
  // No arrow becomes held and no capture is taken, so a releaseWith after this answers false.
  if (x - rect.x < rect.width - kArrowWidth) return true;
  stepAt(y - rect.y);
  if (window) window->captureMouse();
  return true;
}

bool qoCtrlType6::releaseWith(qoWin* window, int, int, int, int) {
  if (!upperHeld && !lowerHeld) return false;
  upperHeld = false;
  lowerHeld = false;
  if (window) window->releaseMouse();
  return true;
}

bool qoCtrlType6::releaseWindow(qoWin* window) { return releaseWith(window, 0, 0, 0, 0); }
