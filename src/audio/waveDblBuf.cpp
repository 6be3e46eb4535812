/*
 * Owns a heap array of doubles and copies, cuts, scales and measures it. data and count change
 * together: no array goes with a count of 0, which the loops over the block rely on. assignFrom
 * and removeFromTo fill a new array before freeing the old, so running out of memory there keeps
 * the values, and pointers taken from the range helpers go stale once the array is replaced. Peak,
 * scale and normalize work on the part of a range inside the block, while removing and keeping
 * move both ends into it.
 */
#include "waveDblBuf.h"

#include <cmath>
#include <cstring>
#include <new>

#include "qoTrace.h"

// A fresh array of n doubles (n > 0), or null after logging.
static double* dblBufNewArray(int32_t n, int line) {
  double* p = new (std::nothrow) double[static_cast<size_t>(n)];
  if (!p) traceLog("E:%s:%d\n", "waveDblBuf", line);
  return p;
}

static double dblBufPeakOf(const double* p, int32_t n) {
  double m = 0.0;
  for (int32_t i = 0; i < n; ++i) {
    const double a = std::fabs(p[i]);
    // NaN compares false and is passed over, so a block of nothing but NaN has peak 0.
    if (a > m) m = a;
  }
  return m;
}

// Scales so the peak becomes target; silence (or a peak that is not a
// number) leaves zeros rather than dividing by it.
static void dblBufNormalize(double* p, int32_t n, double target) {
  const double peak = dblBufPeakOf(p, n);
  if (peak > 0.0) {
    // Values 0.5 and -0.8 with target 1.0 give k = 1.25 and become 0.625 and -1.0.
    const double k = target / peak;
    for (int32_t i = 0; i < n; ++i) p[i] = p[i] * k;
  } else {
    for (int32_t i = 0; i < n; ++i) p[i] = 0.0;
  }
}

waveDblBuf::waveDblBuf() : data(nullptr), count(0) {}

waveDblBuf::waveDblBuf(int32_t n) : data(nullptr), count(0) {
  // A constructor has no result to return, so a failed allocation shows only as a count of 0.
  allocate(n);
}

waveDblBuf::~waveDblBuf() {
  delete[] data;
}

bool waveDblBuf::assignFrom(const double* source, int32_t n) {
  if (n < 1 || !source) return release();
  // An equal size is overwritten in place: no allocation, so nothing can fail and pointers into
  // the block stay valid.
  if (n == count) {
    if (source != data) std::memmove(data, source, sizeof(double) * n);
    return true;
  }
  // The new array is filled before the old one goes, so a source inside
  // this block is still readable.
  double* p = dblBufNewArray(n, __LINE__);
  if (!p) return false;
  std::memcpy(p, source, sizeof(double) * n);
  delete[] data;
  data = p;
  count = n;
  return true;
}

bool waveDblBuf::assign(const waveDblBuf& other) {
  if (&other == this) return true;
  if (other.count < 1 || !other.data) return release();
  return assignFrom(other.data, other.count);
}

waveDblBuf* waveDblBuf::clone() const {
  waveDblBuf* copy = new (std::nothrow) waveDblBuf();
  if (!copy) {
    traceLog("E:%s:%d\n", "waveDblBuf", __LINE__);
    return nullptr;
  }
  // An empty block clones to an empty one, since assign then only releases and answers true; false
  // here means no memory.
  if (!copy->assign(*this)) {
    delete copy;
    return nullptr;
  }
  return copy;
}

bool waveDblBuf::allocate(int32_t n) {
  // The old array goes before the new one is requested, so a failure leaves the block empty. The
  // new elements hold no defined values until the caller writes them or calls zero.
  release();
  if (n < 1) return true;
  data = dblBufNewArray(n, __LINE__);
  if (!data) return false;
  count = n;
  return true;
}

bool waveDblBuf::release() {
  delete[] data;
  data = nullptr;
  count = 0;
  return true;
}

bool waveDblBuf::zero() {
  for (int32_t i = 0; i < count; ++i) data[i] = 0.0;
  return true;
}

double waveDblBuf::peakRange(int32_t index, int32_t n) const {
  return peakClipped(index, n);
}

double waveDblBuf::peak() const {
  return dblBufPeakOf(data, count);
}

bool waveDblBuf::normalizeRange(int32_t index, int32_t n, double target) {
  // Only a length below 1 answers false; a range that misses the block changes nothing and is
  // still true. normalize on an empty block passes 0 and so gets false, and scale behaves the same
  // way.
  if (n < 1) return false;
  return normalizeClipped(index, n, target);
}

bool waveDblBuf::normalize(double target) {
  return normalizeRange(0, count, target);
}

bool waveDblBuf::scaleRange(int32_t index, int32_t n, double gain) {
  if (n < 1) return false;
  return scaleClipped(index, n, gain);
}

bool waveDblBuf::scale(double gain) {
  return scaleRange(0, count, gain);
}

bool waveDblBuf::removeRange(int32_t index, int32_t n) {
  if (n < 1) return false;
  return removeFromTo(index, static_cast<int32_t>(
                                 static_cast<int64_t>(index) + n - 1));
}

static int32_t dblBufLimit(int32_t i, int32_t count) {
  if (i < 0) return 0;
  if (i > count - 1) return count - 1;
  return i;
}

// Removes both ends and all between; they may come in either order. In a block of 10, (7, 3)
// becomes lo 3 and hi 7, leaving 5 values.
bool waveDblBuf::removeFromTo(int32_t first, int32_t last) {
  if (count <= 0) return true;
  first = dblBufLimit(first, count);
  last = dblBufLimit(last, count);
  const int32_t lo = first < last ? first : last;
  const int32_t hi = first < last ? last : first;
  const int32_t remaining = count - (hi - lo + 1);
  // Removing everything needs no new array, so it cannot fail.
  if (remaining <= 0) return release();
  double* p = dblBufNewArray(remaining, __LINE__);
  if (!p) return false;
  std::memcpy(p, data, sizeof(double) * lo);
  // Closes the gap: for 3 .. 7 out of 10, the 3 values before it are followed by the 2 after it.
  std::memcpy(p + lo, data + hi + 1, sizeof(double) * (count - hi - 1));
  delete[] data;
  data = p;
  count = remaining;
  return true;
}

bool waveDblBuf::keepRange(int32_t index, int32_t n) {
  if (n < 1) return false;
  return keepFromTo(index, static_cast<int32_t>(
                               static_cast<int64_t>(index) + n - 1));
}

bool waveDblBuf::keepFromTo(int32_t first, int32_t last) {
  if (count <= 0) return true;
  first = dblBufLimit(first, count);
  last = dblBufLimit(last, count);
  const int32_t lo = first < last ? first : last;
  const int32_t hi = first < last ? last : first;
  // The tail goes first so lo still points at the same element.
  if (hi < count - 1 && !removeFromTo(hi + 1, count - 1)) return false;
  // Keeping 3 .. 6 of 10 first drops 7 .. 9, leaving 7 values, then 0 .. 2, leaving 4.
  if (lo > 0 && !removeFromTo(0, lo - 1)) return false;
  return true;
}

bool waveDblBuf::copyOut(double* destination, int32_t index,
                         int32_t n) const {
  return copyOutScaled(destination, index, n, 1.0);
}

bool waveDblBuf::copyOutScaled(double* destination, int32_t index, int32_t n,
                               double gain) const {
  for (int32_t i = 0; i < n; ++i) {
    // The sum is 64-bit so an index near the integer limit cannot wrap. Positions outside the
    // block give 0.0: index -2 with n 4 writes two zeros, then the first two values. destination
    // needs room for n values in every case.
    const int64_t at = static_cast<int64_t>(index) + i;
    destination[i] = (at >= 0 && at < count) ? data[at] * gain : 0.0;
  }
  return true;
}

double* waveDblBuf::rangeBase(int32_t* offset, int32_t index,
                              int32_t n) const {
  // Only the start is tested, so the range may run past the end. The pointer is the block's base
  // and the caller adds the offset.
  if (n > 0 && index >= 0 && index < count) {
    *offset = index;
    return data;
  }
  *offset = 0;
  return nullptr;
}

double* waveDblBuf::rangeTail(int32_t* tailCount, int32_t index,
                              int32_t n) const {
  const int64_t end = static_cast<int64_t>(index) + n;
  if (n > 0 && end >= 0 && end <= count &&
      ((index >= 0 && index < count) || (index < 0 && end < count))) {
    *tailCount = count - static_cast<int32_t>(end);
    // Points just past the range: in a block of 10, index 6 with n 3 gives data + 9 and a tail of
    // 1. A range ending exactly at count gives a non-null pointer with a tail of 0, which must not
    // be read.
    return data + end;
  }
  *tailCount = 0;
  return nullptr;
}

double* waveDblBuf::rangeClip(int32_t* clipCount, int32_t index,
                              int32_t n) const {
  const int64_t lo = index < 0 ? 0 : index;
  int64_t end = static_cast<int64_t>(index) + n;
  if (end > count) end = count;
  // In a block of 10, index -2 with n 5 leaves 3 values from the first, and index 8 with n 5
  // leaves 2. No overlap gives null and 0, so a loop over the clipped count does nothing.
  if (n <= 0 || lo >= end) {
    *clipCount = 0;
    return nullptr;
  }
  *clipCount = static_cast<int32_t>(end - lo);
  return data + lo;
}

double waveDblBuf::peakClipped(int32_t index, int32_t n) const {
  int32_t inside = 0;
  const double* p = rangeClip(&inside, index, n);
  return p ? dblBufPeakOf(p, inside) : 0.0;
}

bool waveDblBuf::scaleClipped(int32_t index, int32_t n, double gain) {
  int32_t inside = 0;
  double* p = rangeClip(&inside, index, n);
  for (int32_t i = 0; i < inside; ++i) p[i] = p[i] * gain;
  return true;
}

bool waveDblBuf::normalizeClipped(int32_t index, int32_t n, double target) {
  int32_t inside = 0;
  double* p = rangeClip(&inside, index, n);
  if (p) dblBufNormalize(p, inside, target);
  return true;
}
