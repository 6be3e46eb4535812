/*
 * Sizes sample rings and turns times, delays and fractional positions into slots inside them.
 * Allocation goes through suDspRingLength, whose minimum of one sample is what lets suDspWrap
 * divide by the length; the index functions do not check it themselves. Comparisons are written so
 * that NaN takes a defined branch before any cast to an integer.
 */
#include "suDspRing.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "qoTrace.h"
#include "waveDblBuf.h"

bool suDspRingLength(int32_t* length, double sampleRate, double seconds) {
  *length = 0;
  if (!(sampleRate > 0.0) || !std::isfinite(sampleRate)) return false;
  const double n = std::trunc(sampleRate * seconds);
  if (n > static_cast<double>(INT32_MAX)) return false;  // infinite too
  *length = (n >= 1.0) ? static_cast<int32_t>(n) : 1;  // NaN and below one sample
  return true;
}

bool suDspRingAllocate(waveDblBuf* ring, double sampleRate, double seconds, const char* tag, int line) {
  ring->release();
  int32_t n = 0;
  if (!suDspRingLength(&n, sampleRate, seconds)) {
    traceLog("E:%s:%d\n", tag, line);
    return false;
  }
  if (!ring->allocate(n)) return false;
  return ring->zero();
}

int64_t suDspDelaySamples(double seconds, double sampleRate) {
  const double maxExact = 9007199254740992.0;  // 2^53
  const double d = std::trunc(seconds * sampleRate);
  if (!(d >= 1.0)) return 1;
  if (d > maxExact) return static_cast<int64_t>(maxExact);
  return static_cast<int64_t>(d);
}

int32_t suDspWrap(int64_t v, int32_t length) {
  int64_t r = v % length;
  // The remainder takes the sign of v: -3 % 10 is -3, moved up to 7.
  if (r < 0) r += length;
  return static_cast<int32_t>(r);
}

int32_t suDspReadIndex(int32_t writeIndex, int64_t delay, int32_t length) {
  // Reducing delay first keeps the difference far inside int64. With length 1000, writeIndex 10
  // and delay 2030 it is 10 - 30 = -20, which wraps to 980.
  return suDspWrap(static_cast<int64_t>(writeIndex) - delay % length, length);
}

double suDspFracTap(const double* data, int32_t length, double p) {
  const double limit = 4.0e18;  // well inside int64
  if (!(std::fabs(p) < limit)) return 0.0;
  const double whole = std::trunc(p);
  const double f = p - whole;
  const int32_t j = suDspWrap(static_cast<int64_t>(whole), length);
  // With length 4 and p = 3.25, j is 3 and k is 0, giving 0.75 x data[3] + 0.25 x data[0].
  const int32_t k = (j + 1 == length) ? 0 : j + 1;
  return data[j] * (1.0 - f) + data[k] * f;
}

void suDspMixGains(double v, double* dry, double* wet) {
  v = suDspClamp(v, -1.0, 1.0);
  *wet = (v + 1.0) / 2.0;
  *dry = 1.0 - *wet;
}

double suDspClamp(double v, double lo, double hi) {
  if (!(v >= lo)) return lo;
  if (v > hi) return hi;
  return v;
}

bool suDspPassThrough(double* out, const double* in, int count, const char* tag, int line) {
  traceLog("E:%s:%d\n", tag, line);
  // A negative count must stop here, as the cast to size_t would make it huge.
  if (count > 0 && out && in && out != in)
    std::memmove(out, in, sizeof(double) * static_cast<size_t>(count));
  return false;
}
