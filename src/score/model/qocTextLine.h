#pragma once
// Reads the line-based text files of the score model ("tempo.txt", item
// menu files) one line at a time.

#include <cstdio>

// One line into line (NUL-terminated, without its line end; CR, LF and
// CR LF each end a line). A line longer than maxBytes keeps its first
// maxBytes bytes, less a lead byte cut from its trail byte; the rest is
// skipped, so it never reads as a line of its own. line holds maxBytes + 1
// bytes. False at the end of the file.
bool qocReadTextLine(FILE* file, char* line, int maxBytes);
