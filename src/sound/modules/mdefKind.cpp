/*
 * Gives bindings their neutral defaults: copying and forgetting report success without doing
 * anything, and cloning yields null.
 */
#include "mdefKind.h"

mdefKind::mdefKind() : kind(0) {}

mdefKind::mdefKind(int kindValue) : kind(kindValue) {}

mdefKind::~mdefKind() {}

bool mdefKind::assign(const mdefKind&) {
  return true;
}

mdefKind* mdefKind::clone() const {
  return nullptr;
}

bool mdefKind::forgetPrimary(const mdefSegment*) {
  return true;
}

bool mdefKind::forgetSecondary(const mdefParam*) {
  return true;
}
