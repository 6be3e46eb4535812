/*
 * Keeps a small state number and translates it to and from text, either as digits or through the
 * on and off texts. Clicks change the state directly and notify the parent group, while
 * setValueText changes it silently. Drawing picks the box picture from the same state.
 */
#include "qoItemCheck.h"

#include "qoCtrlSkin.h"
#include "qoDraw.h"
#include "qoFrameGroup.h"

// Width of the cell that holds the box; the text starts after it.
static const int kBoxCell = 14;
static const int kBoxSide = 12;

qoItemCheck::qoItemCheck() : text(""), colour(0), state(0), onText(""), offText("") {
  kind = 4;
}

qoItemCheck::~qoItemCheck() {}

qoStr qoItemCheck::valueText() {
  // One non-empty text is enough to leave the numeric form; the other state then reads as an empty
  // string.
  if (onText.length() > 0 || offText.length() > 0) {
    if (state == 1) return onText;
    if (state == 0) return offText;
    return qoStr("use");
  }
  return strFormat("%d", (int)state);
}

bool qoItemCheck::setValueText(qoStr t) {
  if (t == "use") {
    state = 2;
  } else if (onText.length() > 0 || offText.length() > 0) {
    // The on text is compared first, so it wins if both texts are equal.
    if (t == onText) {
      state = 1;
    } else if (t == offText) {
      state = 0;
    }
  } else {
    state = (char)t.toInt();
  }
  return true;
}

bool qoItemCheck::draw(qoDraw& d, int originX, int originY) {
  int x = pos.x - originX;
  int y = pos.y - originY;
  int h = size.height;
  d.setFontFace("MS UI Gothic", 10, 0, 0, 1);
  if (disabled) {
    // Centres the box in the row: a height of 20 puts it (20 - 12) / 2 = 4 pixels down.
    d.frame3d(x + 1, y + (h - kBoxSide) / 2, kBoxSide, kBoxSide, 1);
  } else if (qoCtrlSkin* skin = qoCtrlSkin::instance()) {
    // The upper half of the picture is the box ticked.
    skin->drawHalf(&d, x, y, kBoxCell, h, &skin->checkImage, state);
  }
  qoSize extent = d.textSize(text);
  d.textOut(x + kBoxCell, y + (h - extent.height) / 2, text, colour);
  d.releaseFont();
  return true;
}

bool qoItemCheck::onClick(int, int, int, int) {
  if (disabled) return false;
  state = state == 0 ? 1 : 0;
  if (parent) parent->onChildChanged(id, 0, 0);
  return true;
}
