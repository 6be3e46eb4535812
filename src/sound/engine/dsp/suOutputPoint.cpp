/*
 * Renders one positioned point of a room: filters the input, delays it for each ear and adds it to
 * a stereo output. computeFrom turns position, spread and level into delays and linear gains with
 * the room's help, and tuneFrom carries these into the delay lines, filters and run values.
 * process works from that second set, so a changed setting is not heard until prepare, or
 * computeFrom and tuneFrom, have run. setFormat creates the delay lines, so a prepare has to
 * follow it.
 */
#include "suOutputPoint.h"

#include <new>

#include "qoLevel.h"
#include "suRoomParams.h"

namespace {

double pointClamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

// The filter kinds are fixed at construction. reset restores the settings and run values but
// leaves the filters, the delay lines and sampleRate alone.
suOutputPoint::suOutputPoint()
    : filter1(suSampleFilter::kHighPass),
      filter2(suSampleFilter::kLowPass),
      linearGainLeft(1.0),
      linearGainRight(1.0),
      sampleRate(440.0),
      runGainLeft(1.0),
      runGainRight(1.0),
      runFilter1On(false),
      runFilter2On(false) {
  reset();
}

suOutputPoint::suOutputPoint(const qoStr& pointName, double x, double y, double z)
    : filter1(suSampleFilter::kHighPass),
      filter2(suSampleFilter::kLowPass),
      linearGainLeft(1.0),
      linearGainRight(1.0),
      sampleRate(440.0),
      runGainLeft(1.0),
      runGainRight(1.0),
      runFilter1On(false),
      runFilter2On(false) {
  reset();
  // Name and position are set after reset, which would overwrite them.
  name = pointName;
  position.set(x, y, z);
}

suOutputPoint::suOutputPoint(const suOutputPoint& other)
    : filter1(suSampleFilter::kHighPass),
      filter2(suSampleFilter::kLowPass),
      linearGainLeft(1.0),
      linearGainRight(1.0),
      sampleRate(440.0),
      runGainLeft(1.0),
      runGainRight(1.0),
      runFilter1On(false),
      runFilter2On(false) {
  reset();
  // copyFrom leaves some fields alone, selected among them, so they keep what reset gave them and
  // a copy starts unselected.
  copyFrom(other);
}

suOutputPoint::~suOutputPoint() {}

bool suOutputPoint::reset() {
  name = "";
  enabled = true;
  selected = false;
  position.set(0.0, 0.0, 1.0);
  delayLeft = 0.02;
  delayRight = 0.02;
  spread = 0.0;
  gainLeft = 1.0;
  gainRight = 1.0;
  level = 0.0;
  filter1Kept[0] = filter1Kept[1] = cutoff1 = 500.0;
  filter1On = false;
  filter2Kept[0] = filter2Kept[1] = cutoff2 = 1000.0;
  filter2On = false;
  delayCapacity = 2.0;
  linearGainLeft = 1.0;
  linearGainRight = 1.0;
  flag = false;
  runGainLeft = runGainRight = 1.0;
  runFilter1On = runFilter2On = false;
  return true;
}

bool suOutputPoint::copyFrom(const suOutputPoint& other) {
  if (&other == this) return true;
  copySettingsFrom(other);
  bool ok = delayLineLeft.copyFrom(other.delayLineLeft);
  // The call stands before && ok so that the right line is copied even when the left one has
  // failed.
  ok = delayLineRight.copyFrom(other.delayLineRight) && ok;
  filter1.copyFrom(other.filter1);
  filter2.copyFrom(other.filter2);
  runFilter1On = other.runFilter1On;
  runFilter2On = other.runFilter2On;
  return ok;
}

// Leaves selected, the delay lines, the filters and the run values as they are, so a point in use
// goes on sounding as before until it is computed and tuned again.
bool suOutputPoint::copySettingsFrom(const suOutputPoint& other) {
  if (&other == this) return true;
  name = other.name;
  enabled = other.enabled;
  position = other.position;
  delayLeft = other.delayLeft;
  delayRight = other.delayRight;
  spread = other.spread;
  gainLeft = other.gainLeft;
  gainRight = other.gainRight;
  level = other.level;
  filter1Kept[0] = other.filter1Kept[0];
  filter1Kept[1] = other.filter1Kept[1];
  cutoff1 = other.cutoff1;
  filter1On = other.filter1On;
  filter2Kept[0] = other.filter2Kept[0];
  filter2Kept[1] = other.filter2Kept[1];
  cutoff2 = other.cutoff2;
  filter2On = other.filter2On;
  delayCapacity = other.delayCapacity;
  flag = other.flag;
  return true;
}

// The caller owns the new point and must check for null, which is the answer when there is no
// memory for the object.
suOutputPoint* suOutputPoint::clone() const { return new (std::nothrow) suOutputPoint(*this); }

bool suOutputPoint::setSpread(double x) {
  spread = pointClamp(x, -1.0, 1.0);
  return true;
}

bool suOutputPoint::setLevel(double x) {
  level = pointClamp(x, -1.0, 1.0);
  return true;
}

bool suOutputPoint::setCutoff1(double hz) {
  cutoff1 = pointClamp(hz, 10.0, 2000.0);
  return true;
}

bool suOutputPoint::setCutoff2(double hz) {
  cutoff2 = pointClamp(hz, 10.0, 2000.0);
  return true;
}

bool suOutputPoint::prepare(const suRoomParams& room) {
  computeFrom(room);
  // tuneFrom also accepts another point, so results computed on one can drive the lines and
  // filters of a second.
  return tuneFrom(*this);
}

bool suOutputPoint::computeFrom(const suRoomParams& room) {
  // The same w goes into both room calls, so delays and gains describe one geometry. With spread
  // limited to -1 .. 1 by setSpread, w reaches at most extraDistance in either direction.
  const double w = spread * room.extraDistance;
  room.arrivalTimes(&delayLeft, &delayRight, position, w);
  room.levels(&gainLeft, &gainRight, position, w);
  // A level of -1 .. 1 stands for -12 .. 12 dB: 1 gives 10 ^ 1.2, about 15.85, 0 gives 1 and -1
  // about 0.063. Multiplying by trim below adds these decibels to the room's own.
  const double trim = dbToPower(level * 12.0);
  linearGainLeft = dbToPower(gainLeft) * trim;
  linearGainRight = dbToPower(gainRight) * trim;
  return true;
}

bool suOutputPoint::tuneFrom(const suOutputPoint& tuned) {
  // Before setFormat there is no line to set; setFormat's caller prepares
  // again once there is.
  if (delayLineLeft.length > 0) delayLineLeft.setDelay(tuned.delayLeft);
  if (delayLineRight.length > 0) delayLineRight.setDelay(tuned.delayRight);
  runGainLeft = tuned.linearGainLeft;
  runGainRight = tuned.linearGainRight;
  // The cut-off comes from tuned, but the rate is this point's own, the one its filters run at.
  filter1.setRateAndCutoff(sampleRate, tuned.cutoff1);
  filter1.recompute();
  filter2.setRateAndCutoff(sampleRate, tuned.cutoff2);
  filter2.recompute();
  runFilter1On = tuned.filter1On;
  runFilter2On = tuned.filter2On;
  return true;
}

// Maps 0 .. 1 onto 10 .. 2000 Hz, so 0.5 gives 1005. An x outside that range is caught by the
// limits in setCutoff1.
bool suOutputPoint::setCutoff1Normal(double x) { return setCutoff1(x * 1990.0 + 10.0); }

// The inverse mapping: 1005 Hz gives 995 / 1990 = 0.5.
double suOutputPoint::cutoff1Normal() const { return (cutoff1 - 10.0) / 1990.0; }

bool suOutputPoint::setCutoff2Normal(double x) { return setCutoff2(x * 1990.0 + 10.0); }

double suOutputPoint::cutoff2Normal() const { return (cutoff2 - 10.0) / 1990.0; }

// Both lines are initialised even when the first fails. The filters are not touched, so they keep
// coefficients for the earlier rate until tuneFrom runs.
bool suOutputPoint::setFormat(double rate, double capacity) {
  sampleRate = rate;
  delayCapacity = capacity;
  bool ok = delayLineLeft.init(rate, capacity);
  ok = delayLineRight.init(rate, capacity) && ok;
  return ok;
}

bool suOutputPoint::process(double* outLeft, double* outRight, const double* inLeft, const double* inRight, int n,
                            double gain) {
  // The gains are fixed for the whole block; a new gain or a retuning takes effect with the next
  // call.
  const double a = gain * runGainLeft;
  const double b = gain * runGainRight;
  for (int i = 0; i < n; ++i) {
    double l = inLeft[i];
    double r = inRight[i];
    // One filter for both ears, the left sample first.
    if (runFilter1On) {
      l = filter1.process(l);
      r = filter1.process(r);
    }
    if (runFilter2On) {
      l = filter2.process(l);
      r = filter2.process(r);
    }
    // Read before writing: a delay as long as the line (the room's longest)
    // would otherwise read the sample just written, with no delay at all.
    const double dl = delayLineLeft.read();
    const double dr = delayLineRight.read();
    delayLineLeft.write(l);
    delayLineRight.write(r);
    // Adds instead of assigning, so several points can mix into one output. The caller must
    // therefore hand in blocks that hold zeros or an earlier mix.
    outLeft[i] += a * dl;
    outRight[i] += b * dr;
    delayLineLeft.advance();
    delayLineRight.advance();
  }
  return true;
}
