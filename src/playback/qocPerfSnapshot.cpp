/*
 * The empty initialiser of values sets all 51 entries to 0.
 */
#include "qocPerfSnapshot.h"

qocPerfSnapshot::qocPerfSnapshot() : key(0), values() {}

qocPerfSnapshot::~qocPerfSnapshot() {}
