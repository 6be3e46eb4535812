/*
 * Turns the frame's draw and click calls into two overridable hooks. Drawing subtracts the surface
 * origin from the control's position; clicks pass on unchanged unless disabled. A derived control
 * calls report to notify its parent.
 */
#include "qoToolControl.h"

#include "qoFrameGroup.h"

static const int kKindToolControl = 20;

qoToolControl::qoToolControl() { kind = kKindToolControl; }

qoToolControl::~qoToolControl() {}

bool qoToolControl::draw(qoDraw& d, int originX, int originY) {
  return drawControl(d, pos.x - originX, pos.y - originY);
}

bool qoToolControl::onClick(int x, int y, int, int) {
  if (disabled) return false;
  return clickAt(x, y);
}

bool qoToolControl::drawControl(qoDraw&, int, int) { return true; }

bool qoToolControl::clickAt(int, int) { return false; }

bool qoToolControl::report() {
  if (!parent) return false;
  parent->onChildChanged(id, 0, 0);
  return true;
}
