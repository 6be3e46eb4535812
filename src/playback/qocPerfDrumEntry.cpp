/*
 * Sets the starting values of both entry types; -1 marks a drum index or key not yet set.
 */
#include "qocPerfDrumEntry.h"

qocPerfDrumEntry::qocPerfDrumEntry()
    : partNumber(0), drumIndex(-1), row(0), head(2), voice(-1), articulation(0), mode(0), key(-1),
      headIndex(0) {}

qocPerfDrumEntry::~qocPerfDrumEntry() {}

qocPerfVariationEntry::qocPerfVariationEntry()
    : partNumber(0), variationNumber(0), headFilter(0), articulationFilter(0) {}

qocPerfVariationEntry::~qocPerfVariationEntry() {}
