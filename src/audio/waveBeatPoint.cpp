/*
 * Stores a beat and its frame unchecked, both 0 by default.
 */
#include "waveBeatPoint.h"

waveBeatPoint::waveBeatPoint() : beat(0), frame(0) {}

waveBeatPoint::waveBeatPoint(int32_t beat, int32_t frame) : beat(beat), frame(frame) {}

waveBeatPoint::~waveBeatPoint() {}
