/*
 * Implements a push button whose lamp brightness is a separate level, independent of the pressed
 * flag. Mouse events post codes to the window, while pressWith and releaseWith handle the capture
 * and post nothing. Drawing builds up in layers: frame, face, caption, highlight, mark and finally
 * the glow. Clicking does not alter the lamp; that takes setLevel or setState.
 */
#include "qoCtrlType4.h"

#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoWin.h"

// Added to the upper half of a raised face to light it.
static const COLORREF kRaisedLight = 0x1E1E1E;

qoCtrlType4::qoCtrlType4()
    : label(""), margin(4), notifyPress(false), pressed(false), lampLevel(0.0) {
  kind = 4;
}

qoCtrlType4::~qoCtrlType4() {}

bool qoCtrlType4::copyFrom(const qoCtrl* other) {
  const qoCtrlType4* from = dynamic_cast<const qoCtrlType4*>(other);
  if (!from) return false;
  // The lamp level and the pressed flag stay as they are.
  notifyPress = from->notifyPress;
  label = from->label;
  margin = from->margin;
  return true;
}

bool qoCtrlType4::attachWithText(qoColorSet* owner, qoStr text) {
  setOwner(owner);
  setText(text);
  return true;
}

bool qoCtrlType4::setText(qoStr text) {
  label = text;
  return true;
}

bool qoCtrlType4::setState(bool on) { return setLevel(on ? 1.0 : 0.0); }

// A level of 0.3 reads as off here although drawAt still paints a faint glow for it.
bool qoCtrlType4::state() { return lampLevel >= 0.5; }

int qoCtrlType4::onMouseDown(qoCtrlEvent* event) {
  if (disabled) return 0;
  pressed = true;
  if (notifyPress && event) event->notify((WPARAM)elementId, (LPARAM)10);
  return 0;
}

int qoCtrlType4::onMouseUp(qoCtrlEvent* event) {
  bool wasPressed = pressed;
  pressed = false;
  // As the push button: only a release over the enabled button it was
  // pressed on is a click.
  if (wasPressed && event && hitTest(event->x, event->y)) {
    if (notifyPress) event->notify((WPARAM)elementId, (LPARAM)12);
    event->notify((WPARAM)elementId, (LPARAM)1);
  }
  return 0;
}

int qoCtrlType4::preferredWidth(qoDraw* draw) {
  int tw = draw ? draw->textSize(label).width : 0;
  qoBitmap* mark = owner ? owner->resource(25) : nullptr;
  // Text 40 wide and a mark 10 wide give 70; a missing owner or mark adds no width.
  return tw + (mark ? mark->width() : 0) + 20;
}

bool qoCtrlType4::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw || !owner) return false;
  draw->fillBox(x, y, w, h, owner->colour(1), 0);
  draw->roundFrame3dSmall(x, y, w, h, owner->colour(12), 0);
  // The frame keeps the outermost pixel; everything after this is laid out in the box inside it.
  x += 1;
  y += 1;
  w -= 2;
  h -= 2;
  draw->fillBox(x, y, w, h, owner->colour(11), 0);
  qoBitmap* mark = owner->resource(25);
  int iw = mark ? mark->width() : 0;
  if (label.length() > 0) drawLabel(draw, x + iw, y, w - iw, h);
  // Painted after the caption, so the highlight also falls on whatever part of the text lies in
  // the upper half. A pressed button goes without it.
  if (!pressed) draw->fillBox(x + 1, y + 1, w - 2, (h - 2) / 2, kRaisedLight, 2);
  if (mark) {
    int my = y + (h - mark->height()) / 2;
    if (disabled) {
      draw->blitAll(x + iw, my, mark, 1, 50, 0);
    } else {
      draw->blitAll(x + iw, my, mark, 0, 100, 0);
    }
  }
  qoBitmap* glow = owner->resource(26);
  if (lampLevel > 0.0 && glow) {
    // Centres the glow on the mark: with a mark 10 wide and a glow 20 wide, the mark's middle is x
    // + 15 and the glow starts at x + 5. A level of 0.25 is passed as 25.
    draw->blitAll(x + iw + iw / 2 - glow->width() / 2, y + (h - glow->height()) / 2, glow, 2,
                  (int)(lampLevel * 100.0), 0);
  }
  return true;
}

bool qoCtrlType4::drawLabel(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw || !owner) return false;
  qoSize size = draw->textSize(label);
  x += margin;
  w -= 2 * margin;
  y += (h - size.height) / 2;
  // With w 100, margin 4 and text 40 wide, the caption starts at x + 4 + (92 - 40) / 2 = x + 30.
  x += (w - size.width) / 2;
  if (pressed) y += 2;
  draw->textOut(x, y, label, owner->colour(disabled ? 15 : 14));
  return true;
}

bool qoCtrlType4::setNotifyPress(bool on) {
  notifyPress = on;
  return true;
}

// Stored unclamped: callers keep to 0.0 .. 1.0, since drawAt scales the level straight to a
// percentage.
bool qoCtrlType4::setLevel(double level) {
  lampLevel = level;
  return true;
}

double qoCtrlType4::level() { return lampLevel; }

bool qoCtrlType4::pressWith(qoWin* window, int, int, int, int) {
  if (pressed || disabled) return false;
  pressed = true;
  if (window) window->captureMouse();
  return true;
}

bool qoCtrlType4::releaseWith(qoWin* window, int, int, int, int) {
  if (!pressed) return false;
  pressed = false;
  if (window) window->releaseMouse();
  return true;
}

bool qoCtrlType4::releaseWindow(qoWin* window) { return releaseWith(window, 0, 0, 0, 0); }
