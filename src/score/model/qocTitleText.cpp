/*
 * Keeps one text together with its font, its millimetre spacing and the pixel values worked out by
 * the row. Both constructors go through reset, so the pixel values and the size are 0 until the
 * row fills them in.
 */
#include "qocTitleText.h"

#include <new>

#include "qoTrace.h"

qocTitleText::qocTitleText() {
  reset();
}

qocTitleText::qocTitleText(qoStr text, const qoFontSpec* font) {
  reset();
  // The parameters hide the members of the same names, so the members need this->.
  this->text = text;
  if (font) this->font.copyFrom(font);
}

qocTitleText::~qocTitleText() {}

bool qocTitleText::reset() {
  text.clear();
  font.reset();
  spaceAbove.setInt(0);
  spaceBelow.setInt(0);
  spaceAbovePx = 0;
  spaceBelowPx = 0;
  size.set(0, 0);
  return true;
}

qocTitleText* qocTitleText::clone() const {
  qocTitleText* copy = new (std::nothrow) qocTitleText();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocTitleText", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocTitleText::copyFrom(const qocTitleText& other) {
  if (&other == this) return true;
  text = other.text;
  font.copyFrom(&other.font);
  spaceAbove = other.spaceAbove;
  spaceBelow = other.spaceBelow;
  spaceAbovePx = other.spaceAbovePx;
  spaceBelowPx = other.spaceBelowPx;
  size.set(other.size.width, other.size.height);
  return true;
}
