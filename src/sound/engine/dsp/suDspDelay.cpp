#include "suDspDelay.h"

#include "suDspRing.h"
#include "suFloatGuard.h"

suDspDelay::suDspDelay() : feedback(0.0), dry(0.0), wet(0.0) {}

suDspDelay::~suDspDelay() {}

bool suDspDelay::copyFrom(const suDspDelay& other) {
  if (&other == this) return true;
  if (!line.copyFrom(other.line)) return false;
  feedback = other.feedback;
  dry = other.dry;
  wet = other.wet;
  return true;
}

bool suDspDelay::init(double rate, double maxSeconds) {
  return line.init(rate, maxSeconds);
}

bool suDspDelay::release() {
  return line.release();
}

bool suDspDelay::clear() {
  return line.clear();
}

bool suDspDelay::process(double* out, const double* in, int count) {
  const int32_t n = line.length;
  if (n < 1) return suDspPassThrough(out, in, count, "suDspDelay", __LINE__);
  double* r = line.data;
  int32_t readAt = line.readIndex;
  int32_t writeAt = line.writeIndex;
  for (int i = 0; i < count; ++i) {
    const double x = in[i];
    const double v = r[readAt];
    r[writeAt] = suFloatClean(v * feedback + x);
    if (++readAt >= n) readAt = 0;
    if (++writeAt >= n) writeAt = 0;
    out[i] = x * dry + v * wet;
  }
  line.readIndex = readAt;
  line.writeIndex = writeAt;
  return true;
}

bool suDspDelay::setMix(double v) {
  suDspMixGains(v, &dry, &wet);
  return true;
}

bool suDspDelay::setDelay(double seconds) {
  return line.setDelay(seconds);
}

bool suDspDelay::setFeedback(double v) {
  feedback = suDspClamp(v, 0.0, 1.0);
  return true;
}
