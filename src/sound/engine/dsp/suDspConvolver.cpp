#include "suDspConvolver.h"

#include <cstring>

#include "qoTrace.h"
#include "suDspRing.h"

suDspConvolver::suDspConvolver()
    : fftSize(0), fftBytes(0), blockSize(0), blockBytes(0), ready(false), dry(0.0), wet(0.5),
      sideGain(0.2), responseRe(nullptr), responseIm(nullptr), blockRe(nullptr),
      blockIm(nullptr) {}

suDspConvolver::~suDspConvolver() {
  release();
}

bool suDspConvolver::release() {
  ready = false;
  fftSize = fftBytes = blockSize = blockBytes = 0;
  overlap.release();
  return true;
}

bool suDspConvolver::setImpulse(const waveDblBuf& response) {
  release();
  const int32_t length = response.count;
  if (length < 1 || !response.data) {
    traceLog("E:%s:%d\n", "suDspConvolver", __LINE__);
    return false;
  }
  // The smallest power of two at or above L, doubled: the block B = N / 2
  // then holds the whole response and no tail wraps into the block.
  int order = 1;
  while (order <= waveFft::kMaxOrder && (int64_t(1) << (order - 1)) < length) ++order;
  if (order > waveFft::kMaxOrder || !responseFft.setOrder(order) || !blockFft.setOrder(order)) {
    traceLog("E:%s:%d\n", "suDspConvolver", __LINE__);
    return false;
  }
  const int32_t n = responseFft.size;
  std::memset(responseFft.re.get(), 0, sizeof(double) * n);
  std::memset(responseFft.im.get(), 0, sizeof(double) * n);
  std::memcpy(responseFft.re.get(), response.data, sizeof(double) * length);
  responseFft.transform(false, false);
  responseRe = responseFft.re.get();
  responseIm = responseFft.im.get();
  blockRe = blockFft.re.get();
  blockIm = blockFft.im.get();
  if (!overlap.allocate(n / 2)) {
    traceLog("E:%s:%d\n", "suDspConvolver", __LINE__);
    return false;
  }
  overlap.zero();
  fftSize = n;
  fftBytes = n * 8;
  blockSize = n / 2;
  blockBytes = blockSize * 8;
  ready = true;
  return true;
}

int32_t suDspConvolver::blockLength() const {
  return blockSize;
}

int32_t suDspConvolver::roundUpToBlock(int32_t n) const {
  if (blockSize < 1 || n <= 0 || n % blockSize == 0) return n;
  const int64_t up = int64_t(n) / blockSize * blockSize + blockSize;
  return up > INT32_MAX ? n : int32_t(up);
}

bool suDspConvolver::setMix(double v) {
  suDspMixGains(v, &dry, &wet);
  return true;
}

bool suDspConvolver::setSideGain(double v) {
  sideGain = suDspClamp(v, 0.0, 1.0);
  return true;
}

template <class Input>
bool suDspConvolver::convolveBlock(double* out, int32_t count, Input x) {
  if (!ready || count != blockSize) {
    if (out && count > 0) std::memset(out, 0, sizeof(double) * count);
    traceLog("E:%s:%d\n", "suDspConvolver", __LINE__);
    return false;
  }
  const int32_t b = blockSize;
  for (int32_t i = 0; i < b; ++i) blockRe[i] = x(i);
  std::memset(blockRe + b, 0, sizeof(double) * b);
  std::memset(blockIm, 0, sizeof(double) * fftSize);
  blockFft.transform(false, false);
  for (int32_t k = 0; k < fftSize; ++k) {
    const double br = blockRe[k];
    const double bi = blockIm[k];
    const double ar = responseRe[k];
    const double ai = responseIm[k];
    blockRe[k] = br * ar - bi * ai;
    blockIm[k] = br * ai + bi * ar;
  }
  blockFft.transform(true, false);
  double* tail = overlap.data;
  for (int32_t i = 0; i < b; ++i) out[i] = x(i) * dry + (blockRe[i] + tail[i]) * wet;
  std::memcpy(tail, blockRe + b, sizeof(double) * b);
  return true;
}

bool suDspConvolver::process(double* out, const double* in, int32_t count) {
  return convolveBlock(out, count, [in](int32_t i) { return in[i]; });
}

bool suDspConvolver::process2(double* out, const double* in, const double* side, int32_t count) {
  const double g = sideGain;
  return convolveBlock(out, count, [in, side, g](int32_t i) { return in[i] + side[i] * g; });
}
