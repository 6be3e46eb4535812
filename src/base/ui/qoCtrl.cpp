/*
 * Gives drawn elements their shared state and default behaviour, so that a kind overrides just the
 * operations it needs. The convenience calls are built on a few virtual hooks: value calls end in
 * setValue and value, text calls in setText, geometry changes in onLayout and drawing in drawAt.
 * Overriding those hooks therefore changes the calls built on them. The owner colour set has to be
 * attached before fitted text or the disabled fill can use it.
 */
#include "qoCtrl.h"

#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoFontMetrics.h"
#include "qoTextScan.h"

qoCtrl::qoCtrl()
    : kind(0),
      elementId(0),
      disabled(false),
      readOnly(false),
      opaque(true),
      styleFlag(true),
      owner(nullptr) {}

qoCtrl::~qoCtrl() {}

// ---- Drawing helpers of the kinds ----

bool qoCtrl::drawFrame(qoDraw* draw, int x, int y, int w, int h, COLORREF frameColour,
                       COLORREF faceColour) {
  draw->frame3dColours(x, y, w, h, 1, colorAddClamped(frameColour, 40),
                       colorAddClamped(frameColour, -40));
  // The shadow box is one pixel smaller on each side, so it stays inside the frame just drawn: a
  // 40 x 20 element gets a 38 x 18 shadow box.
  if (!disabled && !readOnly && opaque) drawInnerShadow(draw, x + 1, y + 1, w - 2, h - 2, faceColour);
  return true;
}

bool qoCtrl::drawInnerShadow(qoDraw* draw, int x, int y, int w, int h, COLORREF faceColour) {
  COLORREF shadow = colorAddClamped(faceColour, -15);
  draw->fillBox(x, y, w, 2, shadow, 0);
  draw->fillBox(x, y, 2, h, shadow, 0);
  return true;
}

bool qoCtrl::drawBackground(qoDraw* draw, int x, int y, int w, int h, COLORREF frameColour,
                            COLORREF faceColour) {
  if (!opaque) return true;
  if (disabled) {
    // Disabled wins over read-only here. Without an owner the fill is left out, but the frame is
    // still drawn.
    if (owner) draw->fillBox(x, y, w, h, owner->colour(1), 0);
  } else if (!readOnly) {
    // A read-only element leaves the pixels beneath it as they are, so whatever the window painted
    // there shows through.
    draw->fillBox(x, y, w, h, faceColour, 0);
  }
  // The frame goes last because the fills cover the whole box and would paint over its edges.
  return drawFrame(draw, x, y, w, h, frameColour, faceColour);
}

// ---- Identity and settings ----

bool qoCtrl::copyFrom(const qoCtrl* other) {
  // The rect is assigned directly and onLayout does not run, so a kind that derives positions from
  // its rect needs a layout() call afterwards. The other element must not be null.
  kind = other->kind;
  elementId = other->elementId;
  rect = other->rect;
  return true;
}

bool qoCtrl::setId(int id) {
  elementId = id;
  return true;
}

int qoCtrl::id() { return elementId; }

bool qoCtrl::attachWithText(qoColorSet* owner, qoStr) { return setOwner(owner); }

bool qoCtrl::setOwner(qoColorSet* owner) {
  this->owner = owner;
  return true;
}

bool qoCtrl::attachUnipolar(qoColorSet* owner) {
  setOwner(owner);
  // The range comes before the value, so a kind that limits values to its range already has the
  // new one when 10000 arrives.
  setRangeUnipolar();
  return setValueScaled(1.0);
}

bool qoCtrl::attachBipolar(qoColorSet* owner) {
  setOwner(owner);
  setRangeBipolar();
  return setValueScaled(0.0);
}

bool qoCtrl::setOpaque(bool on) {
  opaque = on;
  return true;
}

bool qoCtrl::setStyleFlag(bool on) {
  styleFlag = on;
  return true;
}

bool qoCtrl::setAlignment(int) { return true; }

bool qoCtrl::setDisabled(bool on) {
  disabled = on;
  return true;
}

bool qoCtrl::setReadOnly(bool on) {
  readOnly = on;
  return true;
}

// ---- Value ----

bool qoCtrl::setRange(int, int) { return true; }
bool qoCtrl::setRangeUnipolar() { return setRange(0, 10000); }
bool qoCtrl::setRangeBipolar() { return setRange(-10000, 10000); }
int qoCtrl::minimum() { return 0; }
int qoCtrl::maximum() { return 0; }
int qoCtrl::defaultValue() { return 0; }
bool qoCtrl::resetValue() { return setValue(defaultValue()); }
bool qoCtrl::setValue(int) { return true; }
int qoCtrl::value() { return 0; }
bool qoCtrl::setValueDouble(double value) { return setValue((int)value); }
double qoCtrl::valueDouble() { return (double)value(); }
// -0.25 becomes -2500, and valueScaled turns that back into -0.25. The product must fit an int, as
// the cast is undefined beyond that.
bool qoCtrl::setValueScaled(double x) { return setValue((int)(x * 10000.0)); }
double qoCtrl::valueScaled() { return value() / 10000.0; }

bool qoCtrl::setTextFitted(qoStr text) {
  if (!owner || !owner->textFitter()) return setText(text);
  // The fit uses the width at this moment: a 100 wide element fits its text to 88. A later setRect
  // does not fit it again here, so set the bounds first.
  return setText(owner->textFitter()->fitText(text, width() - 12));
}

bool qoCtrl::setText(qoStr) { return true; }
qoStr qoCtrl::text() { return qoStr(""); }
bool qoCtrl::setState(bool) { return true; }
bool qoCtrl::state() { return false; }
bool qoCtrl::apply() { return true; }
bool qoCtrl::applyAndNotify() { return true; }

// ---- Input ----

bool qoCtrl::onKeyDown(uint8_t) { return false; }
bool qoCtrl::onKeyUp(uint8_t) { return false; }
int qoCtrl::onMouseDown(qoCtrlEvent*) { return 0; }
int qoCtrl::onMouseMove(qoCtrlEvent*) { return 0; }
int qoCtrl::onMouseUp(qoCtrlEvent*) { return 0; }
bool qoCtrl::onNote(qoCtrlEvent*, qoDragOp*) { return true; }
bool qoCtrl::isBusy() { return false; }
bool qoCtrl::releasePresses() { return true; }
int qoCtrl::dragIntValue(qoCtrlEvent*, int) { return 0; }
double qoCtrl::dragDoubleValue(qoCtrlEvent*, int) { return 0.0; }
bool qoCtrl::setDragInt(qoCtrlEvent*, int, int) { return true; }
bool qoCtrl::setDragDouble(qoCtrlEvent*, int, double) { return true; }
bool qoCtrl::endDragInt(qoCtrlEvent*, int) { return true; }
bool qoCtrl::endDragDouble(qoCtrlEvent*, int) { return true; }

// ---- Geometry ----

int qoCtrl::width() { return rect.width; }
int qoCtrl::height() { return rect.height; }
int qoCtrl::preferredWidth(qoDraw*) { return 0; }
int qoCtrl::preferredHeight(qoDraw*) { return 0; }
bool qoCtrl::layout() { return onLayout(); }

bool qoCtrl::setRect(const qoRect& r) {
  rect = r;
  // Runs after the rect is stored, so an override reads the new size. It runs even when the rect
  // has not changed.
  return onLayout();
}

bool qoCtrl::setBounds(int x, int y, int w, int h) {
  rect.set(x, y, w, h);
  return onLayout();
}

bool qoCtrl::hitTest(int x, int y) { return !disabled && rect.contains(x, y); }
bool qoCtrl::onLayout() { return true; }
bool qoCtrl::autoSize(qoDraw*) { return true; }

bool qoCtrl::draw(qoDraw* draw, int originX, int originY) {
  // With the rect at x 50 and the visible part starting at 30, the element is drawn at x 20.
  return drawAt(draw, rect.x - originX, rect.y - originY, rect.width, rect.height);
}

bool qoCtrl::drawAt(qoDraw*, int, int, int, int) { return true; }
int qoCtrl::scrollTo(int) { return 0; }
int qoCtrl::onCommandText(int, int, qoStr) { return 0; }
bool qoCtrl::onCommand(int, unsigned, int) { return false; }

bool qoCtrl::getRect(qoRect* out) {
  *out = rect;
  return true;
}

bool qoCtrl::contains(int x, int y) {
  qoRect r;
  // Asks the virtual getRect, whereas hitTest and draw read rect directly; a kind overriding
  // getRect changes this answer but not theirs.
  getRect(&r);
  return r.contains(x, y);
}
