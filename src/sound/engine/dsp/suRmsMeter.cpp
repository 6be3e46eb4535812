#include "suRmsMeter.h"

#include <cmath>

#include "qoTrace.h"
#include "suDspRing.h"
#include "suFloatGuard.h"

suRmsMeter::suRmsMeter() : windowLength(0.0), sumSquares(0.0), rms(0.0) {}

suRmsMeter::~suRmsMeter() {}

bool suRmsMeter::init(double sampleRate, double maxSeconds) {
  const bool ok = suDelayLine::init(sampleRate, maxSeconds);
  sumSquares = 0.0;
  rms = 0.0;
  if (length < 1) return ok;
  // A window set before keeps its length as far as the new ring allows;
  // without one the window is the whole ring, where init's delay put it.
  int32_t w = length;
  if (windowLength >= 1.0 && windowLength < double(length)) w = int32_t(windowLength);
  windowLength = w;
  readIndex = suDspReadIndex(writeIndex, w, length);
  return ok;
}

bool suRmsMeter::clear() {
  return reset();
}

bool suRmsMeter::reset() {
  suDelayLine::clear();
  sumSquares = 0.0;
  rms = 0.0;
  return true;
}

bool suRmsMeter::copyFrom(const suRmsMeter& other) {
  suDelayLine::copyFrom(other);
  windowLength = other.windowLength;
  sumSquares = other.sumSquares;
  rms = other.rms;
  return true;
}

bool suRmsMeter::setWindow(double sampleRate, double ms) {
  if (length < 1 || !data) {
    traceLog("E:%s:%d\n", "suRmsMeter", __LINE__);
    return false;
  }
  // A window of 0 would divide by 0, and one longer than the ring would
  // drop samples that never entered the sum.
  const double wanted = std::trunc(sampleRate * ms / 1000.0);
  int32_t w = 1;
  if (wanted >= double(length)) {
    w = length;
  } else if (wanted > 1.0) {
    w = int32_t(wanted);
  }
  windowLength = w;
  readIndex = suDspReadIndex(writeIndex, w, length);
  // The sum of the squares now inside the window, so a changed window
  // starts right instead of keeping samples that will never leave it.
  double sum = 0.0;
  for (int32_t k = 0, i = readIndex; k < w; ++k, i = (i + 1) % length) sum += data[i];
  sumSquares = sum;
  return true;
}

double suRmsMeter::process(double x) {
  if (length < 1 || !data) return rms;
  sumSquares -= read();
  // The running sum integrates: a NaN or infinity in it would stay after
  // its sample left the window, so neither enters.
  const double square = suFloatClean(x * x);
  write(square);
  sumSquares += square;
  // Rounding in the running sum may leave it a little below 0 after loud
  // samples leave; the square root must not see that, nor an overflow.
  if (!(sumSquares >= 0.0 && sumSquares <= DBL_MAX)) sumSquares = 0.0;
  rms = std::sqrt(sumSquares / windowLength);
  advance();
  return rms;
}
