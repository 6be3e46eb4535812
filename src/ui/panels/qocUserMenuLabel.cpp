/*
 * Measures and paints a tab row text. A nonzero fixedWidth decides the width alone; otherwise it
 * follows from the text and the row's margin.
 */
#include "qocUserMenuLabel.h"

#include "qoDraw.h"

qocUserMenuLabel::qocUserMenuLabel(qoStr labelText, int width) : qocUserMenuEntry(kLabel), fixedWidth(0) {
  // reset empties both fields, so the arguments are stored after it.
  reset();
  text = labelText;
  fixedWidth = width;
}

qocUserMenuLabel::~qocUserMenuLabel() {}

bool qocUserMenuLabel::reset() {
  qocUserMenuEntry::reset();
  text.clear();
  fixedWidth = 0;
  return true;
}

bool qocUserMenuLabel::copyFrom(const qocUserMenuEntry* other) {
  if (!other) return reset();
  qocUserMenuEntry::copyFrom(other);
  const qocUserMenuLabel* label = static_cast<const qocUserMenuLabel*>(other);
  text = label->text;
  fixedWidth = label->fixedWidth;
  return true;
}

int qocUserMenuLabel::preferredWidth(qoDraw* d, int margin) {
  if (fixedWidth != 0) return fixedWidth;
  int textWidth = d ? d->textSize(text).width : 0;
  // A text 60 wide with margin 5 gives 70.
  return textWidth + 2 * margin;
}

bool qocUserMenuLabel::draw(qoDraw* d, COLORREF) {
  drawCentredText(d, text.text(), RGB(150, 150, 150));
  return true;
}
