/*
 * Shows a string in a box and hands it to the frame's in-place editor on a click. The editor's
 * result comes back through setValueText, which stores it without any check and does not redraw.
 * The normal colours are read from the skin once, at construction.
 */
#include "qoItemText.h"

#include "qoCtrlSkin.h"
#include "qoDraw.h"
#include "qoWinCtrFrame.h"

// Text starts this far right of the field's left edge.
static const int kTextInset = 4;

qoItemText::qoItemText() : text(""), textColour(0), backgroundColour(0xFFFFFF) {
  kind = 7;
  if (qoCtrlSkin* skin = qoCtrlSkin::instance()) {
    textColour = skin->textColour;
    backgroundColour = skin->whiteColour;
  }
}

qoItemText::~qoItemText() {}

qoStr qoItemText::valueText() { return text; }

bool qoItemText::setValueText(qoStr t) {
  text = t;
  return true;
}

bool qoItemText::draw(qoDraw& d, int originX, int originY) {
  int x = pos.x - originX;
  int y = pos.y - originY;
  int w = size.width;
  int h = size.height;
  qoCtrlSkin* skin = qoCtrlSkin::instance();
  COLORREF face = backgroundColour;
  COLORREF ink = textColour;
  // The disabled colours replace only the local copies, so the field's own colours return when it
  // is enabled again.
  if (disabled && skin) {
    face = skin->plainFaceColour;
    ink = skin->greyColour;
  }
  d.fillBox(x, y, w, h, face, 0);
  d.rectangle(x + 1, y + 1, w - 2, h - 2, GetSysColor(COLOR_BTNFACE));
  d.frame3d(x, y, w, h, 1);
  d.setFontFace("MS UI Gothic", 10, 0, 0, 1);
  qoSize extent = d.textSize(text);
  d.textOut(x + kTextInset, y + (h - extent.height) / 2, text, ink);
  d.releaseFont();
  return true;
}

bool qoItemText::onClick(int, int, int, int) {
  if (disabled) return false;
  // Without a frame no editor opens, but the click still counts as handled.
  if (frame) frame->editItem(this);
  return true;
}
