/*
 * Delays a signal by keeping it in a ring with one read and one write index, whose distance is the
 * delay. init allocates the ring and sets the longest delay; after that each sample is a read, a
 * write and an advance.
 */
#include "suDelayLine.h"

#include "qoTrace.h"
#include "suDspRing.h"
#include "suFloatGuard.h"

suDelayLine::suDelayLine()
    : sampleRate(0.0), data(nullptr), length(0), writeIndex(0), readIndex(0) {}

suDelayLine::~suDelayLine() {}

bool suDelayLine::copyFrom(const suDelayLine& other) {
  if (&other == this) return true;
  const bool ok = ring.assign(other.ring);
  // Assigning the ring may move its storage, so the cached pointer and length are taken again even
  // on failure.
  data = ring.data;
  length = ring.count;
  if (!ok) {
    writeIndex = readIndex = 0;
    return false;
  }
  sampleRate = other.sampleRate;
  writeIndex = other.writeIndex;
  readIndex = other.readIndex;
  return true;
}

bool suDelayLine::init(double rate, double maxSeconds) {
  release();
  writeIndex = readIndex = 0;
  if (!suDspRingAllocate(&ring, rate, maxSeconds, "suDelayLine", __LINE__)) return false;
  sampleRate = rate;
  data = ring.data;
  length = ring.count;
  // Comes last because setDelay needs the length, rate and write index set above.
  return setDelay(maxSeconds);
}

bool suDelayLine::release() {
  data = nullptr;
  length = 0;
  return ring.release();
}

bool suDelayLine::setDelay(double seconds) {
  if (length < 1) {
    traceLog("E:%s:%d\n", "suDelayLine", __LINE__);
    return false;
  }
  // At 8000 Hz, 0.5 seconds puts the read index 4000 samples behind the write index.
  readIndex = suDspReadIndex(writeIndex, suDspDelaySamples(seconds, sampleRate), length);
  return true;
}

bool suDelayLine::clear() {
  return ring.zero();
}

double suDelayLine::read() {
  return length > 0 ? data[readIndex] : 0.0;
}

double suDelayLine::readFrac(double offset) {
  if (length < 1) return 0.0;
  return suDspFracTap(data, length, readIndex + offset);
}

bool suDelayLine::write(double v) {
  if (length < 1) return false;
  // The combs and all-passes feed their reads back through here.
  data[writeIndex] = suFloatClean(v);
  return true;
}

bool suDelayLine::advance() {
  if (length < 1) return false;
  // Both indexes step together, which keeps the delay constant; in a ring of 4, index 3 is
  // followed by 0.
  if (++readIndex >= length) readIndex = 0;
  if (++writeIndex >= length) writeIndex = 0;
  return true;
}
