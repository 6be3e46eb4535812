/*
 * Starts an instrument's entry unmarked, under number 0 until its table numbers it.
 */
#include "qocInstUsageEntry.h"

qocInstUsageEntry::qocInstUsageEntry() : number(0), drum(0), used(0) {}

qocInstUsageEntry::~qocInstUsageEntry() {}
