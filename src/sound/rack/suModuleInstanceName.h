#pragma once
// The name of one instance of a sound module: the module's base name for
// the first instance, "GS '2" and on from the second.

#include "qoStr.h"

// instance: counted from 1; 1 or less gives the base name itself.
qoStr moduleInstanceName(qoStr baseName, int instance);
