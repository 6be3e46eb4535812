#pragma once

#include "qoStr.h"

// Draws the score screen's shared pictures into the image folder; answers
// the number of files that could not be written.
int genDrawDataFiles(const qoStr& folder);
