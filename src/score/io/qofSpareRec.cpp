/*
 * Starts a record with all eight numbers at zero.
 */
#include "qofSpareRec.h"

qofSpareRec::qofSpareRec() : numbers{0, 0, 0, 0, 0, 0, 0, 0} {}

qofSpareRec::~qofSpareRec() {}
