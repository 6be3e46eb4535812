#include "qocLoopPatternSet.h"

qocLoopPatternSet::qocLoopPatternSet() {}

qocLoopPatternSet::~qocLoopPatternSet() {}

bool qocLoopPatternSet::reset() {
  // No pattern is held yet, so a new score's set is the empty one.
  return true;
}
