/*
 * Sets up a prefix code as empty, with its bits zeroed.
 */
#include "qocPackCode.h"

#include <cstring>

qocPackCode::qocPackCode() : value(0), length(0), byteCount(0) { memset(bits, 0, sizeof bits); }

qocPackCode::~qocPackCode() {}
