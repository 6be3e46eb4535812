/*
 * Turns on two MXCSR bits for the lifetime of a scope and merges only those two back at its end.
 */
#include "suFloatGuard.h"

#include <xmmintrin.h>

static const unsigned kFloatGuardBits = suFloatGuard::kFlushToZero | suFloatGuard::kDenormalsAreZero;

suFloatGuard::suFloatGuard() : m_saved(_mm_getcsr()) {
  _mm_setcsr(m_saved | kFloatGuardBits);
}

suFloatGuard::~suFloatGuard() {
  // An inner guard saved both bits as set, so its end leaves them set for the outer one.
  _mm_setcsr((_mm_getcsr() & ~kFloatGuardBits) | (m_saved & kFloatGuardBits));
}

unsigned suFloatGuard::controlWord() {
  return _mm_getcsr();
}

bool suFloatGuard::flushing() {
  return (_mm_getcsr() & kFloatGuardBits) == kFloatGuardBits;
}
