#include "waveFft.h"

#include <cmath>
#include <cstring>
#include <new>

#include "qoTrace.h"

static const double kFftPi = 3.14159265358979323846;

static std::unique_ptr<double[]> fftNewArray(int n) {
  return std::unique_ptr<double[]>(new (std::nothrow) double[static_cast<size_t>(n)]());
}

// The index i with its low `bits` bits in reverse order.
static int fftReversed(int i, int bits) {
  int r = 0;
  for (int b = 0; b < bits; ++b) {
    r = (r << 1) | (i & 1);
    i >>= 1;
  }
  return r;
}

waveFft::waveFft() : order(0), size(0) {}

waveFft::~waveFft() {
  release();
}

bool waveFft::freeTables() {
  sinFwd.reset();
  cosFwd.reset();
  sinInv.reset();
  cosInv.reset();
  return true;
}

bool waveFft::bitReverse(double* values) {
  if (!values || !scratch || size < 1) return false;
  for (int i = 0; i < size; ++i) scratch[fftReversed(i, order)] = values[i];
  std::memcpy(values, scratch.get(), sizeof(double) * static_cast<size_t>(size));
  return true;
}

bool waveFft::release() {
  freeTables();
  re.reset();
  im.reset();
  scratch.reset();
  order = 0;
  size = 0;
  return true;
}

bool waveFft::setOrderAgain(int n) {
  return setOrder(n);
}

bool waveFft::copyOrder(const waveFft& other) {
  if (other.size < 1) {
    release();
    return true;
  }
  return setOrder(other.order);
}

bool waveFft::setOrder(int n) {
  if (n < kMinOrder || n > kMaxOrder) {
    traceLog("E:%s:%d\n", "waveFft", __LINE__);
    return false;
  }
  if (n == order && size > 0) return true;
  if (n > order) release();
  const int newSize = 1 << n;
  if (!re) {
    re = fftNewArray(newSize);
    im = fftNewArray(newSize);
    scratch = fftNewArray(newSize);
    sinFwd = fftNewArray(newSize);
    cosFwd = fftNewArray(newSize);
    sinInv = fftNewArray(newSize);
    cosInv = fftNewArray(newSize);
    if (!re || !im || !scratch || !sinFwd || !cosFwd || !sinInv || !cosInv) {
      release();
      traceLog("E:%s:%d\n", "waveFft", __LINE__);
      return false;
    }
  }
  order = n;
  size = newSize;
  for (int i = 0; i < size; ++i) {
    const double a = 2.0 * kFftPi * i / size;
    sinFwd[i] = std::sin(a);
    cosFwd[i] = std::cos(a);
    sinInv[i] = std::sin(-a);
    cosInv[i] = std::cos(-a);
  }
  return true;
}

bool waveFft::transform(bool inverse, bool normalise) {
  if (size < 1 || !re) {
    traceLog("E:%s:%d\n", "waveFft", __LINE__);
    return false;
  }
  const double* sinT = inverse ? sinInv.get() : sinFwd.get();
  const double* cosT = inverse ? cosInv.get() : cosFwd.get();
  double* xr = re.get();
  double* xi = im.get();
  for (int s = 0; s < order; ++s) {
    const int span = size >> (s + 1);
    const int groups = 1 << s;
    for (int j = 0; j < groups; ++j) {
      const int base = j * 2 * span;
      for (int k = 0; k < span; ++k) {
        const int a = base + k;
        const int b = a + span;
        const double wr = cosT[k * groups];
        const double wi = sinT[k * groups];
        const double dr = xr[a] - xr[b];
        const double di = xi[a] - xi[b];
        xr[a] += xr[b];
        xi[a] += xi[b];
        xr[b] = dr * wr - di * wi;
        xi[b] = dr * wi + di * wr;
      }
    }
  }
  bitReverse(xr);
  bitReverse(xi);
  double factor = 1.0;
  if (inverse) factor /= size;
  if (normalise) factor /= std::sqrt(static_cast<double>(size));
  if (factor != 1.0) {
    for (int i = 0; i < size; ++i) {
      xr[i] *= factor;
      xi[i] *= factor;
    }
  }
  return true;
}

bool waveFft::applyHannWindow() {
  if (size < 1 || !re) return false;
  for (int i = 0; i < size; ++i) re[i] *= 0.5 - 0.5 * cosFwd[i];
  return true;
}
