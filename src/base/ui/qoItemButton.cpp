/*
 * Draws a push button and runs its press cycle. onClick sets pressed and takes the frame's
 * capture; onRelease requires both, undoes them and then notifies the parent group. The pointer
 * coordinates play no part in either step.
 */
#include "qoItemButton.h"

#include "qoCtrlSkin.h"
#include "qoDraw.h"
#include "qoFrameGroup.h"
#include "qoWinCtrFrame.h"

// Added to the upper half of a button that is up, so it looks raised.
static const COLORREF kUpperShade = 0x1E1E1E;

qoItemButton::qoItemButton() : text(""), colour(0), alignment(-1), pressed(0) { kind = 8; }

qoItemButton::~qoItemButton() {}

bool qoItemButton::draw(qoDraw& d, int originX, int originY) {
  int x = pos.x - originX;
  int y = pos.y - originY;
  if (!pressed)
    d.fillBox(x, y + 1, requestedSize.width, requestedSize.height / 2 - 1, kUpperShade, 2);
  if (qoCtrlSkin* skin = qoCtrlSkin::instance()) {
    d.roundFrame3dSmall(requestedPos.x - originX, requestedPos.y - originY, requestedSize.width,
                        requestedSize.height, skin->deepShadowColour, 0);
  }
  d.setFontFace("MS UI Gothic", 10, 0, 0, 1);
  qoSize extent = d.textSize(text);
  int tx = x + (size.width - extent.width) / 2;
  // The text drops one pixel while pressed, which together with the missing shade makes the button
  // look pushed in.
  int ty = y + (size.height - extent.height) / 2 + (pressed ? 1 : 0);
  d.textOut(tx, ty, text, disabled ? GetSysColor(COLOR_GRAYTEXT) : colour);
  d.releaseFont();
  return true;
}

bool qoItemButton::onClick(int, int, int, int) {
  // Without a frame there is no capture to hold the press until release.
  if (!frame || frame->captured || pressed || disabled) return false;
  pressed = 1;
  frame->captureMouseOnce();
  return true;
}

bool qoItemButton::onRelease(int, int, int, int) {
  if (!frame || !frame->captured || !pressed) return false;
  pressed = 0;
  frame->releaseMouseOnce();
  // Told last, after pressed is cleared and the capture given up, so the group's handler does not
  // find the button still held.
  if (parent) parent->onChildChanged(id, 0, 0);
  return true;
}
