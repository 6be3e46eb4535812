/*
 * Gives cells their defaults: placement stores the box unchanged, clone yields none and drawing
 * reports success without touching anything, so concrete cells override what they need.
 */
#include "qocUserMenuFace.h"

qocUserMenuFace::qocUserMenuFace(int faceKind) : kind(faceKind) {}

qocUserMenuFace::~qocUserMenuFace() {}

bool qocUserMenuFace::copyFrom(const qocUserMenuFace* other) {
  if (other) rect = other->rect;
  return true;
}

qocUserMenuFace* qocUserMenuFace::clone() const {
  return nullptr;
}

bool qocUserMenuFace::setRect(int x, int y, int width, int height, qocDrawFontBmp*) {
  rect.set(x, y, width, height);
  return true;
}

bool qocUserMenuFace::draw(qoDraw*, int, int, int, int, qocDrawFontBmp*, qoColorSet*) {
  return true;
}
