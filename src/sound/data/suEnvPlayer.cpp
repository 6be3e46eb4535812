/*
 * Turns a volume curve and a pitch curve into values on a rising sample clock, one segment at a
 * time. setup stores the curve and rewinds, rewind loads the first segment through advance, and
 * valueAt interpolates and calls advance when the segment is complete. Both players share this
 * scheme but end differently: the volume player holds its last level, the pitch player goes to 0
 * and clears active.
 */
#include "suEnvPlayer.h"

#include "qoCurve.h"
#include "suBreakCurve.h"
#include "suEnvelope.h"

// Position 0 .. 1 along the running segment; a segment without length (or
// with a length that is not a number) counts as complete.
static double envPlayerPosition(double now, double start, double length) {
  return length > 0.0 ? (now - start) / length : 1.0;
}

suEnvPlayer::suEnvPlayer()
    : curve(nullptr), sampleRate(44100.0), useStoredTimes(false), nextIndex(0), count(0), previousTime(0.0),
      segmentStart(0.0), segmentLength(0.0), curvature(0.0), startLevel(0.0), endLevel(0.0) {}

suEnvPlayer::~suEnvPlayer() {}

bool suEnvPlayer::advance(double now) {
  // Past the last point nothing changes: the old segment stays complete, and valueAt goes on
  // answering endLevel.
  if (!curve || nextIndex >= count) return true;
  const suEnvPoint* p = curve->pointAt(nextIndex++);
  if (!p) return true;
  startLevel = endLevel;
  endLevel = p->level();
  double t = useStoredTimes ? p->time() : p->scaledTime();
  curvature = p->curve();
  // Point times count from the start of the curve, so the previous one is subtracted. At 44100,
  // points at 0.05 and 0.2 give 2205 and then 6615 samples. A repeated or earlier time gives no
  // positive length, and the segment counts as complete.
  segmentLength = (t - previousTime) * sampleRate;
  segmentStart = now;
  previousTime = t;
  return true;
}

bool suEnvPlayer::setup(const suEnvelope* c, double rate, bool stored) {
  curve = c;
  sampleRate = rate;
  useStoredTimes = stored;
  return rewind();
}

bool suEnvPlayer::rewind() {
  nextIndex = 0;
  count = 0;
  previousTime = 0.0;
  startLevel = 0.0;
  endLevel = 0.0;
  segmentStart = 0.0;
  segmentLength = 0.0;
  if (curve) count = curve->count();
  return advance(0.0);
}

double suEnvPlayer::valueAt(double now) {
  double u = envPlayerPosition(now, segmentStart, segmentLength);
  if (u >= 1.0 || u != u) {
    // Saved first, because advance replaces endLevel with the next point's level.
    double v = endLevel;
    advance(now);
    return v;
  }
  return curveValue(startLevel, endLevel, curvature, 0.0, 1.0, u);
}

suEnvPlayerKey::suEnvPlayerKey()
    : curve(nullptr), sampleRate(44100.0), useStoredTimes(false), active(false), nextIndex(0), count(0),
      previousTime(0.0), segmentStart(0.0), segmentLength(0.0), curvature(0.0), startLevel(0.0), endLevel(0.0),
      rangeOctaves(1.0 / 12.0) {}

suEnvPlayerKey::~suEnvPlayerKey() {}

bool suEnvPlayerKey::advance(double now) {
  if (!curve || nextIndex >= count) {
    active = false;
    return true;
  }
  const suCurvePoint* p = curve->pointAt(nextIndex);
  // Raised before the test below, so there nextIndex equals count exactly at the last point.
  ++nextIndex;
  if (!p) {
    active = false;
    return true;
  }
  startLevel = endLevel;
  // The curve ends at 0: the last point gives its time, not its value.
  endLevel = nextIndex < count ? p->value() / 100.0 : 0.0;
  double t = useStoredTimes ? p->milliseconds() / 1000.0 : p->scaledTime();
  curvature = p->curve() / 100.0;
  segmentLength = (t - previousTime) * sampleRate;
  segmentStart = now;
  previousTime = t;
  return true;
}

bool suEnvPlayerKey::setup(const suBreakCurve* c, double rate, bool stored) {
  curve = c;
  sampleRate = rate;
  useStoredTimes = stored;
  // A range of 12 gives 1 octave, a range of 6 half an octave.
  rangeOctaves = c ? c->range() / 12.0 : 1.0;
  return rewind();
}

bool suEnvPlayerKey::rewind() {
  nextIndex = 0;
  count = 0;
  previousTime = 0.0;
  segmentLength = 0.0;
  segmentStart = 0.0;
  // A restart plays the curve again, so it is live again if switched on.
  active = curve ? curve->enabled != 0 : false;
  if (curve) count = curve->count();
  startLevel = curve ? curve->startPoint.value() / 100.0 : 0.0;
  // advance moves endLevel into startLevel, so the start value has to be placed here: a start
  // point of 50 makes the first segment begin at 0.5. Without points the target is 0, and advance
  // clears active.
  endLevel = count > 0 ? startLevel : 0.0;
  return advance(0.0);
}

double suEnvPlayerKey::valueAt(double now) {
  double u = envPlayerPosition(now, segmentStart, segmentLength);
  if (u != u) u = 1.0;
  double v = curveValue(startLevel, endLevel, curvature, -1.0, 1.0, u);
  // Comes after the value is computed, since advance overwrites the levels and the curvature used
  // for it.
  if (u >= 1.0) advance(now);
  return v;
}
