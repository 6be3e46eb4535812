#include "qocLoopPatternSet.h"

qocLoopPatternSet::qocLoopPatternSet() : soundKind(1) {}

qocLoopPatternSet::~qocLoopPatternSet() {}

bool qocLoopPatternSet::reset() {
  // No pattern is held yet, so a new score's set is the empty one.
  return true;
}

bool qocLoopPatternSet::setSoundKind(int kind) {
  soundKind = kind;
  return true;
}
