/*
 * Owns a part's variations through plain pointers and applies sound changes to them in one pass. A
 * variation handed to add belongs to the list until takeAt gives it back or a removal deletes it.
 * The passes over sounds leave each variation's stored index alone, so resolveAll has to follow
 * them when the index must match the new sound.
 */
#include "qocVariationList.h"

#include "qocVariation.h"

qocVariationList::qocVariationList() {}

qocVariationList::~qocVariationList() {
  clear();
}

bool qocVariationList::clear() {
  return ::deleteOwnedItems(variations);
}

bool qocVariationList::copyFrom(const qocVariationList& other) {
  // Without this check a self copy would delete its own source in clear.
  if (&other == this) return true;
  clear();
  for (int i = 0; i < other.variations.count(); ++i) {
    qocVariation* copy = other.variations.get(i)->clone();
    if (!copy) return false;
    variations.append(copy);
  }
  return true;
}

bool qocVariationList::removeUnlinked() {
  // Going backwards keeps the indexes still to be visited valid, since a removal only shifts the
  // items behind it.
  for (int i = variations.count() - 1; i >= 0; --i) {
    qocVariation* v = variations.get(i);
    // Only the conditions count here; a variation with a condition but no sound stays, although
    // its isLinked is false.
    if (v->partVariation.length() == 0 && v->noteHead == 0 && v->decoration == 0) {
      variations.removeAt(i);
      delete v;
    }
  }
  return true;
}

bool qocVariationList::add(qocVariation* variation) {
  if (!variation) return false;
  variations.append(variation);
  return true;
}

bool qocVariationList::insertAt(int index, qocVariation* variation) {
  if (!variation || index < 0 || index > variations.count()) return false;
  return variations.insert(index, variation);
}

qocVariation* qocVariationList::at(int index) const {
  if (index < 0 || index >= variations.count()) return nullptr;
  return variations.get(index);
}

// Ownership passes to the caller, who must delete the variation or hand it to a list again.
qocVariation* qocVariationList::takeAt(int index) {
  if (index < 0 || index >= variations.count()) return nullptr;
  return variations.removeAt(index);
}

bool qocVariationList::removeAt(int index) {
  qocVariation* v = takeAt(index);
  if (!v) return false;
  delete v;
  return true;
}

int qocVariationList::indexOf(const qocVariation* variation) const {
  for (int i = 0; i < variations.count(); ++i) {
    if (variations.get(i) == variation) return i;
  }
  return -1;
}

bool qocVariationList::setSoundKind(int kind) {
  for (int i = 0; i < variations.count(); ++i) variations.get(i)->sound.setKind(kind);
  return true;
}

int qocVariationList::countActive() const {
  int n = 0;
  for (int i = 0; i < variations.count(); ++i) {
    if (variations.get(i)->sound.isReady()) ++n;
  }
  return n;
}

bool qocVariationList::clearSounds() {
  for (int i = 0; i < variations.count(); ++i) variations.get(i)->sound.forgetAll();
  return true;
}

bool qocVariationList::resolveAll() {
  for (int i = 0; i < variations.count(); ++i) variations.get(i)->refresh();
  return true;
}

bool qocVariationList::anyFlagged() const {
  for (int i = 0; i < variations.count(); ++i) {
    if (variations.get(i)->sound.isMidiReady()) return true;
  }
  return false;
}
