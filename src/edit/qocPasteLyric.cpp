/*
 * Holds one trial placement of a lyric, whose tick and line are answered as stored, with no
 * adjustment by the entry.
 */
#include "qocPasteLyric.h"

#include <new>

#include "qoTrace.h"

qocPasteLyric::qocPasteLyric()
    : partPosition(0),
      bar(0),
      tick(0),
      line(0),
      extent(0),
      lyric(nullptr),
      source(nullptr),
      number(0),
      linkNumber(0),
      made(nullptr) {}

qocPasteLyric::~qocPasteLyric() {}

qocPasteLyric* qocPasteLyric::clone() const {
  qocPasteLyric* copy = new (std::nothrow) qocPasteLyric();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocPasteLyric", 24);
    return nullptr;
  }
  // The field made is left out and stays null from the constructor, so a clone of a committed
  // placement does not point at the score's entry.
  copy->partPosition = partPosition;
  copy->bar = bar;
  copy->tick = tick;
  copy->line = line;
  copy->extent = extent;
  copy->lyric = lyric;
  copy->source = source;
  copy->number = number;
  copy->linkNumber = linkNumber;
  return copy;
}

int qocPasteLyric::placedTick() const {
  return tick;
}

int qocPasteLyric::placedLine() const {
  return line;
}
