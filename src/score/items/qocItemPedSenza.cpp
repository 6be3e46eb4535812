/*
 * Draws and clones the mark that ends a pedal; it adds no state, so the inherited copy and record
 * serve it unchanged.
 */
#include "qocItemPedSenza.h"

#include <new>

#include "imgData.h"
#include "qoTrace.h"

qocItemPedSenza::qocItemPedSenza() {
  typeCode = 32;
}

qocItemPedSenza::~qocItemPedSenza() {}

qocItem* qocItemPedSenza::clone() const {
  qocItemPedSenza* copy = new (std::nothrow) qocItemPedSenza();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemPedSenza", 1);
    return nullptr;
  }
  // The inherited copyFrom is enough, as this class has no fields.
  copy->copyFrom(*this);
  return copy;
}

bool qocItemPedSenza::isFreeIncompatible() const {
  return true;
}

int qocItemPedSenza::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  drawing.addGlyph(x, y, font, 217, align, 4, 0);
  return 0;
}
