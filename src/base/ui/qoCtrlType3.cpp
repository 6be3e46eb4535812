/*
 * Implements a push button with two separate input paths. Mouse events go through onMouseDown and
 * onMouseUp, which post codes to the window; pressWith and releaseWith post nothing but take and
 * give back the mouse capture. Both paths share the pressed flag, which also selects the sunken
 * face when drawing.
 */
#include "qoCtrlType3.h"

#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoWin.h"

qoCtrlType3::qoCtrlType3() : label(""), margin(4), notifyPress(false), pressed(false) {
  kind = 3;
}

qoCtrlType3::qoCtrlType3(qoStr text) : qoCtrlType3() { label = text; }

qoCtrlType3::~qoCtrlType3() {}

bool qoCtrlType3::copyFrom(const qoCtrl* other) {
  const qoCtrlType3* from = dynamic_cast<const qoCtrlType3*>(other);
  if (!from) return false;
  // pressed, the owner and the position are not copied here, so a held button stays held.
  notifyPress = from->notifyPress;
  label = from->label;
  margin = from->margin;
  return true;
}

bool qoCtrlType3::attachWithText(qoColorSet* owner, qoStr text) {
  setOwner(owner);
  setText(text);
  return true;
}

bool qoCtrlType3::setText(qoStr text) {
  label = text;
  return true;
}

int qoCtrlType3::onMouseDown(qoCtrlEvent* event) {
  if (disabled) return 0;
  pressed = true;
  if (notifyPress && event) event->notify((WPARAM)elementId, (LPARAM)10);
  return 1;
}

int qoCtrlType3::onMouseUp(qoCtrlEvent* event) {
  bool wasPressed = pressed;
  pressed = false;
  if (!wasPressed) return 0;
  // Moving off the button before the release cancels the click; hitTest
  // also fails for a button disabled while it was held.
  if (event && hitTest(event->x, event->y)) {
    // The release code 12 goes out before the click code 1, so a window handling the click has
    // already seen the release.
    if (notifyPress) event->notify((WPARAM)elementId, (LPARAM)12);
    event->notify((WPARAM)elementId, (LPARAM)1);
  }
  return 1;
}

int qoCtrlType3::preferredWidth(qoDraw* draw) {
  int tw = draw ? draw->textSize(label).width : 0;
  // Text 40 wide gives 60; without a surface to measure on, the answer is the bare 20.
  return tw + 20;
}

bool qoCtrlType3::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw || !owner) return false;
  return owner->drawTextBox(draw, x, y, w, h, label, pressed, disabled);
}

bool qoCtrlType3::drawLabel(qoDraw*, int, int, int, int) { return true; }

bool qoCtrlType3::setNotifyPress(bool on) {
  notifyPress = on;
  return true;
}

bool qoCtrlType3::pressWith(qoWin* window, int, int, int, int) {
  // Refusing a second press keeps the capture from being taken again before releaseWith has run.
  if (pressed || disabled) return false;
  pressed = true;
  if (window) window->captureMouse();
  return true;
}

bool qoCtrlType3::releaseWith(qoWin* window, int, int, int, int) {
  if (!pressed) return false;
  pressed = false;
  if (window) window->releaseMouse();
  return true;
}

bool qoCtrlType3::releaseWindow(qoWin* window) { return releaseWith(window, 0, 0, 0, 0); }
