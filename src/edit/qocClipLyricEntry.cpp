/*
 * Starts the record of a copied lyric empty and deletes the owned lyric with it.
 */
#include "qocClipLyricEntry.h"

#include "qocScorePosition.h"

qocClipLyricEntry::qocClipLyricEntry()
    : number(0), linkNumber(0), lineValue(0), partOffset(0), tickOffset(0), line(0), lyric(nullptr) {}

qocClipLyricEntry::~qocClipLyricEntry() {
  delete lyric;
}
