/*
 * Sets up an empty lyric drag record; destroying it leaves the entry alive.
 */
#include "qocDragLyric.h"

qocDragLyric::qocDragLyric() : partIndex(0), barIndex(0), lyric(nullptr) {}

qocDragLyric::~qocDragLyric() {}
