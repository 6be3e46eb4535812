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

int suWaveformVoice::readRun(double* out, int n, double step) {
  // The loop as wrapIndex limits it.
  const int32_t length = loopLength > end ? end : loopLength;
  const double start = static_cast<double>(end - length);
  const double last = static_cast<double>(end) - 1.0;
  int k = 0;
  while (k < n) {
    // Past the data's end a loop reads the frames a whole number of loop
    // lengths back: q is the position moved there (exactly, as both are
    // whole numbers of frames apart), and runs on beside it.
    double q = position;
    if (length > 0 && position >= last && position < 2147483647.0)
      q = position - std::floor((position - start) / length) * length;
    // Both frames of a reading lie before the data's last frame while q
    // stays below end - 1: no wrap, no check. One reading short of that
    // bound, so the running sums' rounding cannot cross it.
    if (data && q >= 0.0 && q < last) {
      const double room = (last - q) / step - 1.0;
      int safe = n - k;
      if (room < safe) safe = room > 0.0 ? static_cast<int>(room) : 0;
      const double* d = data;
      // A step below the position's rounding can move it faster than the
      // step: the frame bound is kept per reading too (a branch never taken).
      const int32_t lastFrame = end - 1;
      double p = position;
      int j = 0;
      for (; j < safe; ++j) {
        const int32_t i0 = static_cast<int32_t>(q);
        if (i0 >= lastFrame) break;
        const double f = q - i0;
        out[k + j] = d[i0] * (1.0 - f) + d[i0 + 1] * f;
        q += step;
        p += step;
      }
      position = p;
      k += j;
      if (k >= n) break;
    }
    double v;
    if (!readAt(v)) {
      finished = true;
      break;
    }
    out[k++] = v;
    position += step;
  }
  return k;
}

int suWaveformVoice::readSteps(double* out, const double* pitch, int n) {
  int k = 0;
  for (; k < n; ++k) {
    const double step = ratio * pitch[k];
    double v;
    if (!std::isfinite(step) || step <= 0.0 || !readAt(v)) {
      finished = true;
      break;
    }
    out[k] = v;
    position += step;
  }
  return k;
}

bool suWaveformVoice::renderRuns(double* block, int count) {
  const double level = gain * volume;
  double v[kRun];
  double amp[kRun];
  double pitch[kRun];
  double g[kRun];
  for (int done = 0; done < count && !finished;) {
    const int want = count - done < kRun ? count - done : kRun;
    const bool flat = lfo ? lfo->fill(amp, pitch, want) : true;
    // A tremolo alone leaves the pitch steady.
    bool steady = true;
    if (!flat)
      for (int k = 0; k < want; ++k) steady = steady && pitch[k] == 1.0;
    int n = 0;
    if (steady) {
      if (!std::isfinite(ratio) || ratio <= 0.0) {
        finished = true;
        break;
      }
      n = readRun(v, want, ratio);
    } else {
      n = readSteps(v, pitch, want);
    }
    if (flat)
      for (int k = 0; k < n; ++k) v[k] *= level;
    else
      for (int k = 0; k < n; ++k) v[k] *= level * amp[k];
    if (mainRamp) {
      mainRamp->fill(g, n);
      for (int k = 0; k < n; ++k) v[k] *= g[k];
    }
    if (kindRamp) {
      kindRamp->fill(g, n);
      if (owner) {
        owner->gainsFor(g, n, this);
        for (int k = 0; k < n; ++k) v[k] *= g[k];
      }
    }
    if (smoothing) lowPass.processInPlace(v, n);
    double* out = block + done;
    for (int k = 0; k < n; ++k) out[k] += v[k];
    done += n;
  }
  return true;
}

bool suWaveformVoice::render(double* block, int count) {
  if (finished) return true;
  if (lfo) lfo->restorePhase(), lfo->amount.restoreTime();
  if (mainRamp) mainRamp->restoreTime();
  if (kindRamp && kindRamp != mainRamp) kindRamp->restoreTime();
  // One ramp in both places ticks twice a sample: left to the sample loop.
  if (!kindRamp || kindRamp != mainRamp) return renderRuns(block, count);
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
  if (!(releaseLength > 0.0)) {
    finished = true;
    return true;
  }
  const double level = gain * volume;
  const double curv = -releaseCurvature;
  double v[kRun];
  double g[kRun];
  double m[kRun];
  for (int done = 0; done < count && !finished;) {
    int want = count - done < kRun ? count - done : kRun;
    // The release ends after the last sample whose place in it is at most 1.
    const double r0 = (position - releaseStart) / releaseLength;
    // A position that is no number ends the release rather than sound.
    if (!(r0 <= 1.0)) {
      finished = true;
      break;
    }
    const double dr = ratio / releaseLength;
    const double left = (1.0 - r0) / dr;
    bool ends = false;
    if (left < want - 1) {
      want = static_cast<int>(left) + 1;
      ends = true;
    }
    curveValueRun(1.0, 0.0, curv, 0.0, 1.0, r0, dr, g, want);
    const int n = readRun(v, want, ratio);
    if (mainRamp) {
      mainRamp->fill(m, n);
      for (int k = 0; k < n; ++k) v[k] *= g[k] * level * m[k];
    } else {
      for (int k = 0; k < n; ++k) v[k] *= g[k] * level;
    }
    if (n > 0) releaseGain = g[n - 1] * level;
    if (smoothing) lowPass.processInPlace(v, n);
    double* out = block + done;
    for (int k = 0; k < n; ++k) out[k] += v[k];
    done += n;
    if (ends) finished = true;
  }
  return true;
}
