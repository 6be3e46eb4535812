#include "suDspConvolver.h"

#include <algorithm>
#include <cstring>

#include "qoTrace.h"
#include "suDspRing.h"

suDspConvolver::suDspConvolver()
    : partition(0), fftSize(0), partitions(0), bins(0), nextTerms(0), filled(0), newest(0), ready(false), dry(0.0),
      wet(0.5), sideGain(0.2) {}

suDspConvolver::~suDspConvolver() {
  release();
}

bool suDspConvolver::release() {
  ready = false;
  partition = fftSize = partitions = bins = 0;
  filled = newest = nextTerms = 0;
  for (waveDblBuf* b : {&responseRe, &responseIm, &delayRe, &delayIm, &pastRe, &pastIm, &nextRe, &nextIm, &frame})
    b->release();
  return true;
}

int32_t suDspConvolver::choosePartition(int32_t length, int32_t block) {
  if (block < 1) block = 1024;
  if (length < 1) length = 1;
  // Work per sample in flops, roughly: each piece of a call (a call is cut
  // at partition ends) costs two transforms of N (5 N log2 N each, plus
  // the copies) and one spectrum product; each complete partition adds the
  // delay line's K - 1 products. Larger partitions mean fewer products but
  // dearer transforms, and calls shorter than a partition pay for a whole
  // one.
  int32_t best = 1 << kMinPartitionOrder;
  double bestCost = 0.0;
  for (int order = kMinPartitionOrder; order <= kMaxPartitionOrder; ++order) {
    const int32_t p = 1 << order;
    const double n = 2.0 * p;
    const double k = double((int64_t(length) + p - 1) / p);
    double pieces;
    if (block % p == 0) {
      pieces = 1.0 / p;
    } else if (p % block == 0) {
      pieces = 1.0 / block;
    } else {
      pieces = 1.0 / block + 1.0 / p;
    }
    const double piece = 2.0 * (5.0 * n * (order + 1) + 4.0 * n) + 8.0 * (p + 1);
    const double cost = pieces * piece + 8.0 * (k - 1.0) * (p + 1) / p;
    if (order == kMinPartitionOrder || cost < bestCost) {
      best = p;
      bestCost = cost;
    }
  }
  return best;
}

bool suDspConvolver::setImpulse(const waveDblBuf& response, int32_t blockHint) {
  release();
  int32_t length = response.count;
  if (length < 1 || !response.data || length > kMaxResponse) {
    traceLog("E:%s:%d\n", "suDspConvolver", __LINE__);
    return false;
  }
  // A published impulse ends in its release fade; its zeros add only work.
  while (length > 1 && response.data[length - 1] == 0.0) --length;
  const int32_t p = choosePartition(length, blockHint);
  int order = 0;
  while ((1 << order) < 2 * p) ++order;
  const int32_t k = (length + p - 1) / p;
  const int32_t b = p + 1;
  const int32_t slots = std::max(k - 1, 1);
  if (!fft.setOrder(order) || !responseRe.allocate(k * b) || !responseIm.allocate(k * b) ||
      !delayRe.allocate(slots * b) || !delayIm.allocate(slots * b) || !pastRe.allocate(b) ||
      !pastIm.allocate(b) || !nextRe.allocate(b) || !nextIm.allocate(b) || !frame.allocate(2 * p)) {
    release();
    traceLog("E:%s:%d\n", "suDspConvolver", __LINE__);
    return false;
  }
  const int32_t n = 2 * p;
  double* re = fft.re.get();
  double* im = fft.im.get();
  // The 1 / N of the inverse transform is taken here once.
  const double scale = 1.0 / n;
  for (int32_t j = 0; j < k; ++j) {
    const int32_t from = j * p;
    const int32_t take = std::min(p, length - from);
    std::memset(re, 0, sizeof(double) * n);
    std::memset(im, 0, sizeof(double) * n);
    std::memcpy(re, response.data + from, sizeof(double) * take);
    fft.transform(false, false);
    for (int32_t i = 0; i < b; ++i) {
      responseRe.data[j * b + i] = re[i] * scale;
      responseIm.data[j * b + i] = im[i] * scale;
    }
  }
  for (waveDblBuf* z : {&delayRe, &delayIm, &pastRe, &pastIm, &nextRe, &nextIm, &frame}) z->zero();
  partition = p;
  fftSize = n;
  partitions = k;
  bins = b;
  filled = 0;
  newest = 0;
  nextTerms = 0;
  ready = true;
  return true;
}

int32_t suDspConvolver::partitionLength() const {
  return partition;
}

int32_t suDspConvolver::partitionCount() const {
  return partitions;
}

bool suDspConvolver::setMix(double v) {
  suDspMixGains(v, &dry, &wet);
  return true;
}

bool suDspConvolver::setSideGain(double v) {
  sideGain = suDspClamp(v, 0.0, 1.0);
  return true;
}

void suDspConvolver::convolveFrame(bool complete) {
  const int32_t n = fftSize;
  const int32_t b = bins;
  double* re = fft.re.get();
  double* im = fft.im.get();
  std::memcpy(re, frame.data, sizeof(double) * n);
  std::memset(im, 0, sizeof(double) * n);
  fft.transform(false, false);
  if (complete && partitions > 1) {
    newest = newest + 1 < partitions - 1 ? newest + 1 : 0;
    std::memcpy(delayRe.data + newest * b, re, sizeof(double) * b);
    std::memcpy(delayIm.data + newest * b, im, sizeof(double) * b);
  }
  // Y = past + X x H0, stored conjugated: the forward transform of conj(Y)
  // is N x conj(y) = N x y for the real y wanted.
  const double* hr = responseRe.data;
  const double* hi = responseIm.data;
  const double* pr = pastRe.data;
  const double* pi = pastIm.data;
  for (int32_t i = 0; i < b; ++i) {
    const double xr = re[i];
    const double xi = im[i];
    re[i] = pr[i] + xr * hr[i] - xi * hi[i];
    im[i] = -(pi[i] + xr * hi[i] + xi * hr[i]);
  }
  // The upper half mirrors the lower (the spectrum of a real signal).
  for (int32_t i = 1; i < b - 1; ++i) {
    re[n - i] = re[i];
    im[n - i] = -im[i];
  }
  fft.transform(false, false);
}

void suDspConvolver::formNext(int32_t gathered) {
  const int32_t terms = partitions - 2;
  if (terms < 1) return;
  const int32_t target = int32_t(int64_t(terms) * gathered / partition);
  const int32_t b = bins;
  double* nr = nextRe.data;
  double* ni = nextIm.data;
  // Response partition k meets the frame k - 1 partitions before the next
  // one's own: k = 2 the newest complete frame, then older ones.
  for (; nextTerms < target; ++nextTerms) {
    int32_t slot = newest - nextTerms;
    if (slot < 0) slot += partitions - 1;
    const double* xr = delayRe.data + slot * b;
    const double* xi = delayIm.data + slot * b;
    const double* hr = responseRe.data + (nextTerms + 2) * b;
    const double* hi = responseIm.data + (nextTerms + 2) * b;
    for (int32_t i = 0; i < b; ++i) {
      nr[i] += xr[i] * hr[i] - xi[i] * hi[i];
      ni[i] += xr[i] * hi[i] + xi[i] * hr[i];
    }
  }
}

void suDspConvolver::advancePartition() {
  const int32_t p = partition;
  std::memcpy(frame.data, frame.data + p, sizeof(double) * p);
  std::memset(frame.data + p, 0, sizeof(double) * p);
  filled = 0;
  const int32_t b = bins;
  double* pr = pastRe.data;
  double* pi = pastIm.data;
  double* nr = nextRe.data;
  double* ni = nextIm.data;
  if (partitions < 2) return;
  const double* xr = delayRe.data + newest * b;
  const double* xi = delayIm.data + newest * b;
  const double* hr = responseRe.data + b;
  const double* hi = responseIm.data + b;
  for (int32_t i = 0; i < b; ++i) {
    pr[i] = nr[i] + xr[i] * hr[i] - xi[i] * hi[i];
    pi[i] = ni[i] + xr[i] * hi[i] + xi[i] * hr[i];
    nr[i] = 0.0;
    ni[i] = 0.0;
  }
  nextTerms = 0;
}

template <class Input>
bool suDspConvolver::convolve(double* out, const double* own, int32_t count, Input x) {
  if (count < 0) return false;
  // Read once: the interface may set the mix while a block runs.
  const double d = dry;
  const double w = wet;
  if (!ready) {
    for (int32_t i = 0; i < count; ++i) out[i] = own[i] * d;
    return true;
  }
  const int32_t p = partition;
  const double* y = fft.re.get();
  int32_t done = 0;
  while (done < count) {
    const int32_t take = std::min(p - filled, count - done);
    // Gathered before anything is written: out may be the input.
    double* fresh = frame.data + p + filled;
    for (int32_t i = 0; i < take; ++i) fresh[i] = x(done + i);
    const bool complete = filled + take == p;
    // Before the frame enters the delay line: formNext reads the slots as
    // they were when this partition began.
    formNext(filled + take);
    convolveFrame(complete);
    const double* wetPart = y + p + filled;
    for (int32_t i = 0; i < take; ++i) out[done + i] = own[done + i] * d + wetPart[i] * w;
    filled += take;
    done += take;
    if (complete) advancePartition();
  }
  return true;
}

bool suDspConvolver::process(double* out, const double* in, int32_t count) {
  return convolve(out, in, count, [in](int32_t i) { return in[i]; });
}

bool suDspConvolver::process2(double* out, const double* in, const double* side, int32_t count) {
  const double g = sideGain;
  return convolve(out, in, count, [in, side, g](int32_t i) { return in[i] + side[i] * g; });
}
