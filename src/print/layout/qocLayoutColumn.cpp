/*
 * Keeps a bar column's widths as running maxima: after resetWidths the grow calls can come in
 * whatever order and leave the largest request. headLeft and headRight are reset too but have no
 * grow call.
 */
#include "qocLayoutColumn.h"

qocLayoutColumn::qocLayoutColumn()
    : kind(kNote),
      index(0),
      ordinal(0),
      position(0),
      x(0),
      enabled(1),
      contentLeft(0),
      contentRight(0),
      spaceBefore(0),
      spaceAfter(0),
      headLeft(0),
      headRight(0),
      scaledPosition(0) {}

qocLayoutColumn::~qocLayoutColumn() {}

bool qocLayoutColumn::resetWidths() {
  contentLeft = contentRight = spaceBefore = spaceAfter = headLeft = headRight = 0;
  return true;
}

// A value at or below the present one changes nothing, so negative requests cannot take a width
// below 0 after a reset.
static void raise(int& member, int value) {
  if (value > member) member = value;
}

bool qocLayoutColumn::growContent(int left, int right) {
  raise(contentLeft, left);
  raise(contentRight, right);
  return true;
}

bool qocLayoutColumn::growContentLeft(int w) {
  raise(contentLeft, w);
  return true;
}

bool qocLayoutColumn::growContentRight(int w) {
  raise(contentRight, w);
  return true;
}

bool qocLayoutColumn::growSpaceBefore(int w) {
  raise(spaceBefore, w);
  return true;
}

bool qocLayoutColumn::growSpaceAfter(int w) {
  raise(spaceAfter, w);
  return true;
}

bool qocLayoutColumn::isBarEndChange() const {
  return kind >= 16 && kind <= 20;
}
