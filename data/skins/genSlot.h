#pragma once

#include "qoStr.h"

// Draws the mixer slot bar's pictures into the image folder: the nine cell
// pictures and the LED with its lit overlay; answers the number of files
// that could not be written.
int genSlotFiles(const qoStr& folder);
