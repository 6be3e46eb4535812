/*
 * Supplies neutral stream handlers and two pair operations that split a block between them. The
 * splitting goes through virtual calls, so a derived class receives its stream without overriding
 * the pair operation.
 */
#include "suAudioFeed.h"

suAudioFeed::suAudioFeed() {}

suAudioFeed::~suAudioFeed() {}

bool suAudioFeed::reset() { return true; }

bool suAudioFeed::feedPair(const void* first, const void* second, int frames, double rate,
                           int type) {
  // Both results are stored before they are combined, so a false from the second stream cannot
  // skip the first.
  const bool secondOk = feedSecond(second, frames, rate, type);
  const bool firstOk = feedFirst(first, frames, rate, type);
  return secondOk && firstOk;
}

bool suAudioFeed::feedSecond(const void*, int, double, int) { return true; }

bool suAudioFeed::feedFirst(const void*, int, double, int) { return true; }

bool suAudioFeed::feedPair2(const double* firstLeft, const double* firstRight,
                            const double* second, int count) {
  const bool secondOk = analyseSecond(second, count);
  const bool firstOk = analyseFirstPair(firstLeft, firstRight, count);
  return secondOk && firstOk;
}

bool suAudioFeed::analyseSecond(const double*, int) { return true; }

// Does not forward to analyseFirst; overriding that alone receives nothing from feedPair2.
bool suAudioFeed::analyseFirstPair(const double*, const double*, int) { return true; }

bool suAudioFeed::analyseFirst(const double*, int) { return true; }
