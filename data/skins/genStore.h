#pragma once

#include "qoStr.h"

// Draws the interface bitmap store's images into the image folder; answers
// the number of files that could not be written.
int genStoreFiles(const qoStr& folder);
