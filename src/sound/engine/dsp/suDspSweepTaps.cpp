/*
 * Delays a signal in a ring and sums two interpolated taps that one sine moves in opposite senses
 * behind the write slot. The setters for delay, rate and depth only store limited values; update
 * derives the phase step and sweep width from them, so it must follow a change before process uses
 * it. setSampleRate comes first, because it creates the ring, and it runs update itself.
 */
#include "suDspSweepTaps.h"

#include <cmath>

#include "suDspRing.h"
#include "suFloatGuard.h"

static const double kSweepPi = 3.14159265358979323846;
static const double kSweepRingSeconds = 10.0;

suDspSweepTaps::suDspSweepTaps(double rateHz, double ms, double minRate)
    : sampleRate(44100.0), rate(rateHz), delayMs(ms), depth(0.5), feedback(0.0), writeIndex(0),
      dry(0.0), wet(0.5), phase(0.0), phaseStep(0.0), delaySamples(0.0), sweepSamples(0.0),
      rateFloor(minRate) {}

suDspSweepTaps::~suDspSweepTaps() {}

bool suDspSweepTaps::setSampleRate(double fs) {
  // The new ring can be shorter than the old one, so an old index could lie outside it.
  writeIndex = 0;
  if (!suDspRingAllocate(&ring, fs, kSweepRingSeconds, "suDspSweepTaps", __LINE__)) return false;
  sampleRate = fs;
  return update();
}

bool suDspSweepTaps::release() {
  return ring.release();
}

bool suDspSweepTaps::clear() {
  return ring.zero();
}

bool suDspSweepTaps::setMix(double v) {
  suDspMixGains(v, &dry, &wet);
  return true;
}

bool suDspSweepTaps::setDelayMs(double ms) {
  delayMs = suDspClamp(ms, 0.01, 1000.0);
  return true;
}

bool suDspSweepTaps::setRate(double hz) {
  rate = suDspClamp(hz, rateFloor, 10.0);
  return true;
}

bool suDspSweepTaps::setDepth(double v) {
  depth = suDspClamp(v, 0.0, 1.0);
  return true;
}

bool suDspSweepTaps::update() {
  delaySamples = sampleRate * delayMs / 1000.0;
  sweepSamples = delaySamples * depth;
  phaseStep = kSweepPi * rate / sampleRate;
  return true;
}

bool suDspSweepTaps::process(double* out, const double* in, int count) {
  const int32_t n = ring.count;
  if (n < 1) return suDspPassThrough(out, in, count, "suDspSweepTaps", __LINE__);
  double* r = ring.data;
  const double S = sweepSamples;
  for (int i = 0; i < count; ++i) {
    const double x = in[i];
    // The ring keeps NaN and infinity out: the taps read it for up to the
    // delay, the flanger's feedback for ever.
    const double kept = suFloatClean(x);
    // Stored before the taps are read, since a tap can stand on the write slot itself, as p1 does
    // at s = 1.
    r[writeIndex] = kept;
    const double s = std::sin(phase);
    // With S = 100 both taps stand 50 samples behind at s = 0; at s = 1 they stand 0 and 100
    // behind.
    const double p1 = writeIndex - S + (0.5 * s + 0.5) * S;
    const double p2 = writeIndex - S + (0.5 - 0.5 * s) * S;
    const double e = suDspFracTap(r, n, p2) + suDspFracTap(r, n, p1);
    if (feedback != 0.0) r[writeIndex] = suFloatClean(e * feedback + kept);
    if (++writeIndex >= n) writeIndex = 0;
    phase += phaseStep;
    out[i] = x * dry + e * wet;
  }
  return true;
}
