#include "qoToolButton.h"

qoToolButton::qoToolButton(qoStr face) : facePressed(false) { text = face; }

qoToolButton::~qoToolButton() {}

bool qoToolButton::draw(qoDraw& d, int originX, int originY) {
  // The base draws its mouse-press state; the face borrows it for drawing
  // only, so a click on a pressed face still goes through.
  char held = pressed;
  if (facePressed) pressed = 1;
  bool done = qoItemButton::draw(d, originX, originY);
  pressed = held;
  return done;
}
