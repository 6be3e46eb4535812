#include "qocItemGradual.h"

qocItemGradual::qocItemGradual(const char* defaultText) : text(defaultText), addLen(1), curveOn(1) {}

qocItemGradual::~qocItemGradual() {}

bool qocItemGradual::isSpan() const {
  return true;
}

bool qocItemGradual::isFreeIncompatible() const {
  return true;
}

int qocItemGradual::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  return drawSpan(drawing, x, y, spanUnits, spanRows, font);
}

qoStr qocItemGradual::paramText(int number) const {
  return number == 1 ? text : qoStr("");
}

bool qocItemGradual::lineFlag() const {
  return addLen != 0;
}

qoStr qocItemGradual::getProperty(qoStr key) const {
  if (key == "text") return text;
  return qocItem::getProperty(key);
}

int qocItemGradual::minimumSpan(qocDrawFontBase*) const {
  return 4;
}

bool qocItemGradual::setEndPoint(int which, int bar, int position, int row, qocDrawFontBase* unit) {
  return moveEndPointKeepingMinimum(which, bar, position, row, unit, true);
}

int qocItemGradual::gradualKind() const {
  return 12;
}
