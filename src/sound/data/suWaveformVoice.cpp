#include "suWaveformVoice.h"

#include <cmath>

#include "qoCurve.h"
#include "qoTrace.h"
#include "suParamRamp.h"
#include "suToneLfo.h"
#include "suToneVoice.h"

suWaveformVoice::suWaveformVoice() : data(nullptr), end(0), loopStart(0), loopLength(0) {}

suWaveformVoice::~suWaveformVoice() {}

bool suWaveformVoice::setData(const double* samples, int32_t frames, int32_t loop) {
  if (frames < 0 || (frames > 0 && !samples)) {
    traceLog("E:%s:%d\n", "suWaveformVoice", __LINE__);
    return false;
  }
  data = samples;
  end = frames;
  loopLength = loop < 0 ? 0 : (loop > frames ? frames : loop);
  loopStart = end - loopLength;
  return true;
}

int32_t suWaveformVoice::wrapIndex(int32_t i) const {
  if (i < end) return i;
  // The loop as set by hand may be longer than the block: limited here too.
  int32_t length = loopLength > end ? end : loopLength;
  if (length <= 0) return -1;
  int32_t start = end - length;
  return start + (i - start) % length;
}

bool suWaveformVoice::readAt(double& v) {
  if (!data || position < 0.0) return false;
  // Far beyond the block (a huge ratio): the loop still wraps it, a one-shot ends.
  double whole = std::floor(position);
  if (whole >= 2147483647.0) return false;
  int32_t i0 = wrapIndex(static_cast<int32_t>(whole));
  if (i0 < 0) return false;
  int32_t i1 = wrapIndex(i0 + 1);
  if (i1 < 0) return false;
  double f = position - whole;
  v = data[i0] * (1.0 - f) + data[i1] * f;
  return true;
}

bool suWaveformVoice::render(double* block, int count) {
  if (finished) return true;
  if (lfo) lfo->restorePhase(), lfo->amount.restoreTime();
  if (mainRamp) mainRamp->restoreTime();
  if (kindRamp && kindRamp != mainRamp) kindRamp->restoreTime();
  for (int n = 0; n < count; ++n) {
    double step = ratio;
    if (lfo) {
      lfo->tick();
      step *= lfo->pitchRatio;
    }
    if (!std::isfinite(step) || step <= 0.0) {
      finished = true;
      break;
    }
    double v;
    if (!readAt(v)) {
      finished = true;
      break;
    }
    v *= gain * volume;
    if (lfo) v *= lfo->amplitudeFactor;
    if (mainRamp) v *= mainRamp->tick();
    if (kindRamp) {
      double x = kindRamp->tick();
      if (owner) v *= owner->gainFor(x, this);
    }
    if (smoothing) v = lowPass.processSample(v);
    block[n] += v;
    position += step;
  }
  return true;
}

bool suWaveformVoice::renderRelease(double* block, int count) {
  if (finished) return true;
  if (mainRamp) mainRamp->restoreTime();
  if (!std::isfinite(ratio) || ratio <= 0.0) {
    finished = true;
    return true;
  }
  for (int n = 0; n < count; ++n) {
    double r = releaseLength > 0.0 ? (position - releaseStart) / releaseLength : 2.0;
    if (r > 1.0) {
      finished = true;
      break;
    }
    releaseGain = curveValue(1.0, 0.0, -releaseCurvature, 0.0, 1.0, r) * gain * volume;
    double v;
    if (!readAt(v)) {
      finished = true;
      break;
    }
    v *= releaseGain;
    if (mainRamp) v *= mainRamp->tick();
    if (smoothing) v = lowPass.processSample(v);
    block[n] += v;
    position += ratio;
  }
  return true;
}
