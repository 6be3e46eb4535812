/*
 * Draws a two-state button with its text and selects it on a click, reporting last so that the
 * parent's handler already finds the new selection.
 */
#include "qoItemRadio.h"

#include "qoCtrlSkin.h"
#include "qoDraw.h"
#include "qoFrameGroup.h"

static const int kButtonCell = 14;

qoItemRadio::qoItemRadio() : group(0), text(""), colour(0), checked(0) { kind = 5; }

qoItemRadio::~qoItemRadio() {}

bool qoItemRadio::draw(qoDraw& d, int originX, int originY) {
  int x = pos.x - originX;
  int y = pos.y - originY;
  int h = size.height;
  d.setFontFace("MS UI Gothic", 10, 0, 0, 1);
  // The upper half of the picture is the button selected.
  if (qoCtrlSkin* skin = qoCtrlSkin::instance())
    skin->drawHalf(&d, x, y, kButtonCell, h, &skin->radioImage, checked);
  qoSize extent = d.textSize(text);
  d.textOut(x + kButtonCell, y + (h - extent.height) / 2, text, colour);
  d.releaseFont();
  return true;
}

bool qoItemRadio::onClick(int, int, int, int) {
  // Clearing comes before the check, so this button ends up checked even if the clearing reaches
  // it too.
  if (parent) parent->clearRadioGroup(group);
  checked = 1;
  if (parent) parent->onChildChanged(id, 0, 0);
  return true;
}
