#include "qocLoopPatternSet.h"

#include <initializer_list>
#include <new>

#include "qoTrace.h"
#include "qocLoopClockMaker.h"
#include "qocLoopPatternTarget.h"

qocLoopPatternSet::qocLoopPatternSet()
    : showParameters(true), scoreFlag(false), stopped(true), preview(nullptr) {}

qocLoopPatternSet::~qocLoopPatternSet() {
  // The clock refers to the patterns' event lists: it goes first.
  delete preview;
}

bool qocLoopPatternSet::reset() {
  showParameters = true;
  scoreFlag = false;
  stopped = true;
  return true;
}

bool qocLoopPatternSet::clearPatterns() {
  // A clock still filled from a pattern would read freed event lists.
  stop();
  if (preview) preview->clear();
  return patterns.clear();
}

bool qocLoopPatternSet::buildDefault() {
  clearPatterns();
  qocLoopPattern* pattern = patterns.append(new (std::nothrow) qocLoopPattern());
  if (!pattern) {
    traceLog("E:%s:%d\n", "qocLoopPatternSet", __LINE__);
    return false;
  }
  for (const char* trackName : {"chord", "bass", "dr", "dr"}) {
    qocLoopTrack* track = pattern->tracks.append(new (std::nothrow) qocLoopTrack());
    if (!track) {
      traceLog("E:%s:%d\n", "qocLoopPatternSet", __LINE__);
      return false;
    }
    track->name = qoStr(trackName);
  }
  return pattern->applyMeter() && pattern->buildEvents(96);
}

bool qocLoopPatternSet::setSoundKind(int kind) {
  return patterns.setSoundKind(kind);
}

qocLoopPatternTarget* qocLoopPatternSet::previewClock() {
  qocLoopClockMaker* maker = qocLoopClockMaker::instance();
  if (!preview && maker) preview = maker->makeClock();
  return preview;
}

bool qocLoopPatternSet::start(const qocLoopPattern* pattern, double tempo, double rate) {
  stop();
  qocLoopPatternTarget* clock = previewClock();
  if (!pattern || !clock) {
    traceLog("E:%s:%d\n", "qocLoopPatternSet", __LINE__);
    return false;
  }
  if (!pattern->fillClock(clock)) return false;
  clock->setRate(rate);
  clock->setTempo(tempo);
  stopped = false;
  return true;
}

bool qocLoopPatternSet::stop() {
  stopped = true;
  return true;
}

bool qocLoopPatternSet::advance(int n) {
  if (stopped || !preview) return false;
  preview->advance(n);
  return true;
}
