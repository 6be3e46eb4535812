/*
 * Starts the record as no hit; destruction leaves item alone.
 */
#include "qocSpanEndHit.h"

qocSpanEndHit::qocSpanEndHit() : end(0), partIndex(0), bar(0), position(0), row(0), item(nullptr) {}

qocSpanEndHit::~qocSpanEndHit() {}
