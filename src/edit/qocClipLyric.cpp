/*
 * Holds one copied lyric entry, which it deletes with itself and duplicates in clone.
 */
#include "qocClipLyric.h"

#include <new>

#include "qoTrace.h"
#include "qocScorePosition.h"

qocClipLyric::qocClipLyric()
    : partOffset(0),
      bar(0),
      tickOffset(0),
      line(0),
      extent(0),
      lyric(nullptr),
      number(0),
      linkNumber(0),
      lineValue(0),
      source(nullptr),
      sourceLink(nullptr) {}

qocClipLyric::~qocClipLyric() {
  delete lyric;
}

qocClipLyric* qocClipLyric::clone() const {
  qocClipLyric* copy = new (std::nothrow) qocClipLyric();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocClipLyric", 28);
    return nullptr;
  }
  copy->partOffset = partOffset;
  copy->bar = bar;
  copy->tickOffset = tickOffset;
  copy->line = line;
  copy->extent = extent;
  // Without an entry the copy keeps its null and still succeeds; a failed entry clone deletes the
  // copy, whose destructor accepts the null pointer.
  if (lyric) {
    copy->lyric = lyric->clone();
    if (!copy->lyric) {
      delete copy;
      return nullptr;
    }
  }
  return copy;
}
