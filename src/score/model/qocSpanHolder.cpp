/*
 * Keeps one shared pair of borrowed pointers, an item and its part; forget compares addresses
 * without dereferencing and drops both when the item matches.
 */
#include "qocSpanHolder.h"

qocSpanHolder::qocSpanHolder() : part(nullptr), item(nullptr) {}

qocSpanHolder::~qocSpanHolder() {}

bool qocSpanHolder::set(qocPart* owner, qocItem* span) {
  part = owner;
  item = span;
  return true;
}

bool qocSpanHolder::clear() {
  return set(nullptr, nullptr);
}

bool qocSpanHolder::forget(const qocItem* span) {
  if (!span || item != span) return false;
  return clear();
}

qocSpanHolder* qocSpanHolder::instance() {
  static qocSpanHolder holder;
  return &holder;
}
