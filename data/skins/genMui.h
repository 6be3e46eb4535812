#pragma once

#include "qoStr.h"

// Draws the 52 pictures of the sound source's interface folder into
// folder; answers the number of files that could not be written.
int genMuiFiles(const qoStr& folder);
