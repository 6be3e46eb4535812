#include "qocLoopPatternSet.h"

#include <cmath>
#include <initializer_list>
#include <new>

#include "qoTrace.h"
#include "qocLoopClockMaker.h"
#include "qocLoopPatternTarget.h"

qocLoopPatternSet::qocLoopPatternSet()
    : showParameters(true),
      scoreFlag(false),
      stopped(true),
      preview(nullptr),
      previewUnits(0.0),
      previewStepUnits(0.0),
      previewSteps(0),
      previewRate(0.0) {}

qocLoopPatternSet::~qocLoopPatternSet() {
  // The clock refers to the patterns' event lists: it goes first.
  qoLockHold hold(previewLock);
  delete preview;
  preview = nullptr;
}

bool qocLoopPatternSet::reset() {
  qoLockHold hold(previewLock);
  showParameters = true;
  scoreFlag = false;
  stopped = true;
  return true;
}

bool qocLoopPatternSet::clearPatterns() {
  // A clock still filled from a pattern would read freed event lists.
  qoLockHold hold(previewLock);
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
  qoLockHold hold(previewLock);
  stop();
  qocLoopPatternTarget* clock = previewClock();
  // A tempo or rate of 0 or below (or not a number) gives event times that
  // never pass the clock's windows.
  if (!pattern || !clock || !(tempo > 0.0) || !(rate > 0.0) || !std::isfinite(tempo) ||
      !std::isfinite(rate)) {
    traceLog("E:%s:%d\n", "qocLoopPatternSet", __LINE__);
    return false;
  }
  if (!pattern->fillClock(clock)) return false;
  clock->setRate(rate);
  clock->setTempo(tempo);
  // The same arithmetic as the events' times: ticks per step over ticks
  // per quarter, times the units of a quarter note.
  const int perBeat = pattern->meter.stepsPerBeat;
  const int ticksPerStep = perBeat >= 1 ? pattern->resolution / perBeat : 0;
  previewStepUnits = pattern->resolution > 0
                         ? (double)ticksPerStep / (double)pattern->resolution * (60.0 / tempo * rate)
                         : 0.0;
  previewSteps = pattern->meter.steps;
  previewUnits = 0.0;
  previewRate = rate;
  stopped = false;
  return true;
}

bool qocLoopPatternSet::stop() {
  qoLockHold hold(previewLock);
  stopped = true;
  return true;
}

bool qocLoopPatternSet::advance(int n) {
  qoLockHold hold(previewLock);
  if (stopped || !preview) return false;
  // Time does not run backwards: the clock's windows would overlap.
  if (n < 0) {
    traceLog("E:%s:%d\n", "qocLoopPatternSet", __LINE__);
    return false;
  }
  preview->advance(n);
  previewUnits += n;
  return true;
}

int qocLoopPatternSet::previewStep() {
  qoLockHold hold(previewLock);
  if (stopped || previewSteps < 1 || !(previewStepUnits > 0.0) || !(previewUnits > 0.0)) return -1;
  // The clock strikes a step in the first window whose end lies beyond the
  // step's start: after p units that is every step i with i x length < p.
  const double passed = std::ceil(previewUnits / previewStepUnits) - 1.0;
  return (int)std::fmod(passed, (double)previewSteps);
}

double qocLoopPatternSet::previewSeconds() {
  qoLockHold hold(previewLock);
  if (stopped || !(previewRate > 0.0)) return 0.0;
  return previewUnits / previewRate;
}
