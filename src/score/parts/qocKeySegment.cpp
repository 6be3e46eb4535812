/*
 * Starts a segment without items, direction or keys, for its user to fill.
 */
#include "qocKeySegment.h"

qocKeySegment::qocKeySegment() : clefOffset(0), direction(0), oldKey(0), newKey(0) {}

qocKeySegment::~qocKeySegment() {}
