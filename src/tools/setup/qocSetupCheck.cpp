/*
 * Draws a check box or radio button as two layered pictures, the frame first and the mark over it
 * while the state is on. setImages has to run before anything shows, since drawCentred skips a
 * null picture.
 */
#include "qocSetupCheck.h"

#include "qoBitmap.h"

qocSetupCheck::qocSetupCheck() : frameImage(nullptr), markImage(nullptr), checked(false) {}

qocSetupCheck::~qocSetupCheck() {}

bool qocSetupCheck::setImages(qoBitmap* frame, qoBitmap* mark) {
  frameImage = frame;
  markImage = mark;
  return true;
}

bool qocSetupCheck::setState(bool on) {
  checked = on;
  return true;
}

bool qocSetupCheck::state() { return checked; }

static void drawCentred(qoDraw* draw, int x, int y, int w, int h, qoBitmap* image, bool dim) {
  if (!image) return;
  int iw = image->size().width;
  int ih = image->size().height;
  RECT source = {0, 0, iw, ih};
  // A picture 13 wide in an element 16 wide starts (16 - 13) / 2 = 1 pixel in; the odd pixel is
  // left on the right.
  int left = x + (w - iw) / 2;
  int top = y + (h - ih) / 2;
  if (dim) {
    draw->blitHalfKeyed(left, top, image, source);
  } else {
    draw->blitKeyed(left, top, image, source);
  }
}

bool qocSetupCheck::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw) return false;
  drawCentred(draw, x, y, w, h, frameImage, disabled);
  if (checked) drawCentred(draw, x, y, w, h, markImage, disabled);
  return true;
}
