#include "suDspDelay.h"

#include "qoTrace.h"
#include "suDspRing.h"

suDspDelay::suDspDelay()
    : sampleRate(0.0), writeIndex(0), readIndex(0), feedback(0.0), dry(0.0), wet(0.0) {}

suDspDelay::~suDspDelay() {}

bool suDspDelay::copyFrom(const suDspDelay& other) {
  if (&other == this) return true;
  if (!ring.assign(other.ring)) {
    writeIndex = readIndex = 0;
    return false;
  }
  sampleRate = other.sampleRate;
  writeIndex = other.writeIndex;
  readIndex = other.readIndex;
  feedback = other.feedback;
  dry = other.dry;
  wet = other.wet;
  return true;
}

bool suDspDelay::init(double rate, double maxSeconds) {
  release();
  writeIndex = readIndex = 0;
  if (!suDspRingAllocate(&ring, rate, maxSeconds, "suDspDelay", __LINE__)) return false;
  sampleRate = rate;
  return setDelay(maxSeconds);
}

bool suDspDelay::release() {
  return ring.release();
}

bool suDspDelay::clear() {
  return ring.zero();
}

bool suDspDelay::process(double* out, const double* in, int count) {
  const int32_t n = ring.count;
  if (n < 1) return suDspPassThrough(out, in, count, "suDspDelay", __LINE__);
  double* r = ring.data;
  for (int i = 0; i < count; ++i) {
    const double x = in[i];
    const double v = r[readIndex];
    r[writeIndex] = v * feedback + x;
    if (++readIndex >= n) readIndex = 0;
    if (++writeIndex >= n) writeIndex = 0;
    out[i] = x * dry + v * wet;
  }
  return true;
}

bool suDspDelay::setMix(double v) {
  suDspMixGains(v, &dry, &wet);
  return true;
}

bool suDspDelay::setDelay(double seconds) {
  if (ring.count < 1) {
    traceLog("E:%s:%d\n", "suDspDelay", __LINE__);
    return false;
  }
  readIndex = suDspReadIndex(writeIndex, suDspDelaySamples(seconds, sampleRate), ring.count);
  return true;
}

bool suDspDelay::setFeedback(double v) {
  feedback = suDspClamp(v, 0.0, 1.0);
  return true;
}
