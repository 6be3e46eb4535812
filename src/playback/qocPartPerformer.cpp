#include "qocPartPerformer.h"

qocPartPerformer::qocPartPerformer()
    : partIndex(0),
      partIndexCopy(0),
      kind(0),
      transposition(0),
      octaveShift(0),
      mainVariation(0),
      activeLoopClock(nullptr) {}

qocPartPerformer::~qocPartPerformer() {}
