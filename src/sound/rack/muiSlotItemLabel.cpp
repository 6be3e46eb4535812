/*
 * Measures and draws a plain caption cell from a text and a borrowed picture, either of which may
 * be absent.
 */
#include "muiSlotItemLabel.h"

#include "qoBitmap.h"
#include "qoDraw.h"

muiSlotItemLabel::muiSlotItemLabel() : muiSlotItem(0), picture(nullptr) {}

muiSlotItemLabel::muiSlotItemLabel(const char* labelText)
    : muiSlotItem(0), text(labelText), picture(nullptr) {}

muiSlotItemLabel::~muiSlotItemLabel() {}

bool muiSlotItemLabel::setLabel(qoStr labelText, qoBitmap* labelPicture) {
  text = labelText;
  picture = labelPicture;
  return true;
}

bool muiSlotItemLabel::copyLabel(const muiSlotItem& other) {
  return copyFrom(other);
}

// A text 30 wide with a picture 16 wide gives 34 + 4 + 16 = 54; paint starts the text at 20,
// leaving 4 pixels after it. Without a text the width is 4 plus the picture's.
int muiSlotItemLabel::measureWidth(qoDraw* surface) {
  const int textPart = text.length() > 0 ? textWidth(surface, text) + 4 : 0;
  return textPart + 4 + pictureWidth(picture);
}

bool muiSlotItemLabel::paint(qoDraw* target, int x, int y, int w, int h) {
  if (!target) return false;
  const int pw = pictureWidth(picture);
  if (picture) drawIcon(target, x, y, pw, h, picture);
  if (text.length() > 0) paintName(target, x + pw + 4, y, h, text, kLabelColour);
  (void)w;
  return true;
}
