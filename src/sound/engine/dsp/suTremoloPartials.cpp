/*
 * Builds, copies and frees the partials a tremolo setting owns. New ones, default or cloned, enter
 * through adopt, which takes them over even when it fails. copyFrom, and reset through it, frees
 * the old partials, so pointers taken earlier from at are dead afterwards.
 */
#include "suTremoloPartials.h"

#include <new>

#include "qoTrace.h"
#include "suTonePartial.h"

suTremoloPartials::suTremoloPartials() : percent(0) {
  appendDefaults();
}

suTremoloPartials::~suTremoloPartials() {
  deleteOwnedItems(partials);
}

bool suTremoloPartials::appendDefaults() {
  for (int i = 0; i < 6; ++i) {
    suTonePartial* p = new (std::nothrow) suTonePartial();
    if (p) {
      p->multiplier = i + 1.0;
      if (i == 0) {
        p->enabled = 1;
        p->level = 100;
      }
    }
    if (!adopt(p)) return false;
  }
  return true;
}

bool suTremoloPartials::adopt(suTonePartial* p) {
  if (p) {
    const int before = partials.count();
    partials.append(p);
    // An unchanged count means the append failed, so the partial is still held here and has to be
    // deleted.
    if (partials.count() > before) return true;
    delete p;
  }
  traceLog("E:%s:%d\n", "suTremoloPartials", __LINE__);
  return false;
}

bool suTremoloPartials::reset() {
  suTremoloPartials fresh;
  return copyFrom(fresh);
}

bool suTremoloPartials::copyFrom(const suTremoloPartials& other) {
  // Without this check a self-copy would delete the partials it is about to clone.
  if (&other == this) return true;
  deleteOwnedItems(partials);
  percent = other.percent;
  for (int i = 0; i < other.partials.count(); ++i) {
    const suTonePartial* source = other.partials.get(i);
    if (!adopt(source ? source->clone() : nullptr)) return false;
  }
  return true;
}

bool suTremoloPartials::setPercent(int v) {
  // Just the low byte counts: 200 is 0xC8 and reads as -56, while 128 reads as -128 and is then
  // limited to -100.
  const int8_t b = int8_t(uint8_t(v & 0xFF));
  percent = b < -100 ? -100 : (b > 100 ? 100 : b);
  return true;
}

int suTremoloPartials::count() const {
  return partials.count();
}

suTonePartial* suTremoloPartials::at(int index) const {
  if (index < 0 || index >= partials.count()) return nullptr;
  return partials.get(index);
}
