/*
 * Draws a border along the requested rectangle and keeps the current one inside it. setStyle
 * chooses the border's look and width, applyRect turns the width into the inset, and draw paints
 * according to the style.
 */
#include "qoItemFrame.h"

#include "qoCtrlSkin.h"
#include "qoDraw.h"

qoItemFrame::qoItemFrame() : style(2), borderWidth(1) { kind = 2; }

qoItemFrame::~qoItemFrame() {}

bool qoItemFrame::applyRect() {
  pos.set(requestedPos.x + borderWidth, requestedPos.y + borderWidth);
  // The width counts twice, once per side: a requested 200 x 20 with a border of 1 leaves 198 x
  // 18.
  size.set(requestedSize.width - 2 * borderWidth, requestedSize.height - 2 * borderWidth);
  return true;
}

bool qoItemFrame::draw(qoDraw& d, int originX, int originY) {
  qoCtrlSkin* skin = qoCtrlSkin::instance();
  if (!skin) return true;
  // The border surrounds the current rectangle: it takes the requested one.
  int x = requestedPos.x - originX;
  int y = requestedPos.y - originY;
  int w = requestedSize.width;
  int h = requestedSize.height;
  if (style == 1) {
    d.sunkenBorderColours(x, y, w, h, skin->baseColour, skin->shadowColour,
                          skin->highlightColour);
  } else if (style == 2) {
    d.frame3dColours(x, y, w, h, 1, skin->highlightColour, skin->shadowColour);
  }
  return true;
}

// The current rectangle keeps its old inset until applyRect runs again.
bool qoItemFrame::setStyle(int newStyle) {
  style = newStyle;
  if (newStyle == 0) {
    borderWidth = 0;
  } else if (newStyle == 1 || newStyle == 2) {
    borderWidth = 1;
  }
  return true;
}
