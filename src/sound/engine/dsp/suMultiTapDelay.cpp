/*
 * Keeps recent samples in a ring and reads them at a main position and at a set of further taps.
 * init builds the ring and the taps, then setTaps places the readers relative to the write slot.
 * For each sample the caller reads, writes and then calls advance, which moves all indexes
 * together so that their distances hold. tapCount stays 0 without a ring, and the tap readers rely
 * on that.
 */
#include "suMultiTapDelay.h"

#include <new>

#include "qoTrace.h"
#include "suDspRing.h"
#include "suFloatGuard.h"

suMultiTapDelay::suMultiTapDelay() : sampleRate(44100.0), tapCount(0), writeIndex(0), readIndex(0) {}

suMultiTapDelay::~suMultiTapDelay() {}

bool suMultiTapDelay::copyFrom(const suMultiTapDelay& other) {
  if (&other == this) return true;
  try {
    // The indexes and the count are taken over only after the two copies that can fail; release on
    // failure keeps taps from pointing into a ring of another size.
    taps = other.taps;
  } catch (const std::bad_alloc&) {
    traceLog("E:%s:%d\n", "suMultiTapDelay", __LINE__);
    release();
    return false;
  }
  if (!ring.assign(other.ring)) {
    release();
    return false;
  }
  tapCount = other.tapCount;
  sampleRate = other.sampleRate;
  writeIndex = other.writeIndex;
  readIndex = other.readIndex;
  return true;
}

bool suMultiTapDelay::init(double rate, double maxSeconds, int32_t count) {
  release();
  if (count < 0) {
    traceLog("E:%s:%d\n", "suMultiTapDelay", __LINE__);
    return false;
  }
  if (!suDspRingAllocate(&ring, rate, maxSeconds, "suMultiTapDelay", __LINE__)) return false;
  sampleRate = rate;
  try {
    taps.assign(static_cast<size_t>(count), 0);
  } catch (const std::bad_alloc&) {
    traceLog("E:%s:%d\n", "suMultiTapDelay", __LINE__);
    release();
    return false;
  }
  // setTaps loops over tapCount and converts with sampleRate, so both must be stored before it is
  // called.
  tapCount = count;
  return setTaps(maxSeconds, maxSeconds / 10.0);
}

bool suMultiTapDelay::release() {
  // Swapping with an empty vector gives the memory back, while clear would keep the capacity.
  std::vector<int32_t>().swap(taps);
  tapCount = 0;
  writeIndex = readIndex = 0;
  return ring.release();
}

bool suMultiTapDelay::setTaps(double delaySeconds, double spacingSeconds) {
  const int32_t n = ring.count;
  if (n < 1) {
    traceLog("E:%s:%d\n", "suMultiTapDelay", __LINE__);
    return false;
  }
  // Only the delays modulo the ring matter, so the steps stay small.
  int64_t d = suDspDelaySamples(delaySeconds, sampleRate) % n;
  readIndex = suDspReadIndex(writeIndex, d, n);
  const int64_t s = suDspDelaySamples(spacingSeconds, sampleRate) % n;
  for (int32_t i = 0; i < tapCount; ++i) {
    // At rate 1000 with a 1 s ring and delay and 0.1 s spacing, n is 1000, d starts at 0 and s is
    // 100. The first pass makes d 900, so with writeIndex 0 the taps fall on slots 100, 200, 300
    // and so on.
    d = suDspWrap(d - s, n);
    taps[static_cast<size_t>(i)] = suDspReadIndex(readIndex, d, n);
  }
  return true;
}

bool suMultiTapDelay::clear() {
  return ring.zero();
}

double suMultiTapDelay::read() {
  return ring.count > 0 ? ring.data[readIndex] : 0.0;
}

double suMultiTapDelay::readTap(int32_t i) {
  if (i < 0 || i >= tapCount) return 0.0;
  return ring.data[taps[static_cast<size_t>(i)]];
}

double suMultiTapDelay::sumTaps(double x) {
  double sum = 0.0;
  double weight = 1.0;
  for (int32_t i = 0; i < tapCount; ++i) {
    sum += ring.data[taps[static_cast<size_t>(i)]] * weight;
    weight *= x;
  }
  return sum;
}

double suMultiTapDelay::readRelative(int32_t k) {
  const int32_t n = ring.count;
  if (n < 1) return 0.0;
  // Adding in 64 bits keeps a large k from overflowing before the wrap.
  return ring.data[suDspWrap(static_cast<int64_t>(readIndex) + k, n)];
}

bool suMultiTapDelay::write(double v) {
  if (ring.count < 1) return false;
  ring.data[writeIndex] = suFloatClean(v);
  return true;
}

bool suMultiTapDelay::advance() {
  const int32_t n = ring.count;
  if (n < 1) return false;
  if (++writeIndex >= n) writeIndex = 0;
  if (++readIndex >= n) readIndex = 0;
  for (int32_t i = 0; i < tapCount; ++i) {
    int32_t& t = taps[static_cast<size_t>(i)];
    if (++t >= n) t = 0;
  }
  return true;
}
