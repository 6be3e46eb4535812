/*
 * Gives an envelope breakpoint its defaults and its copying. clone builds a default item and fills
 * it through copyFrom, so a new field needs adding only there.
 */
#include "suBandItem.h"

#include <new>

suBandItem::suBandItem() : enabled(1), frequency(440.0), level(1.0), curve(0) {}

suBandItem::~suBandItem() {}

bool suBandItem::copyFrom(const suBandItem& other) {
  enabled = other.enabled;
  frequency = other.frequency;
  level = other.level;
  curve = other.curve;
  label = other.label;
  return true;
}

suBandItem* suBandItem::clone() const {
  suBandItem* copy = new (std::nothrow) suBandItem();
  if (copy) copy->copyFrom(*this);
  return copy;
}

bool suBandItem::setFrequency(double hz) {
  frequency = hz;
  return true;
}
