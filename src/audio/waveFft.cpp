/*
 * Turns blocks of audio into level spectra and draws them as curves. Samples reach the transform's
 * real array either as a stream, through addTyped, or as one block cut from a buffer, through
 * analyseAt. A full block is windowed, transformed and written as levels into whichever of two
 * views is not current, and that view is then made current. Transforms of the same order share one
 * set of sine and cosine tables, while each has its own work arrays.
 */
#include "waveFft.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

#include "pcmKernels.h"
#include "qoDraw.h"
#include "qoTrace.h"
#include "sampleType.h"
#include "waveBuffer.h"
#include "waveRef.h"

static const double kFftPi = 3.14159265358979323846;

static std::unique_ptr<double[]> fftNewArray(int n) {
  return std::unique_ptr<double[]>(new (std::nothrow) double[static_cast<size_t>(n)]());
}

// An array every use writes whole before reading it: left unfilled, so its
// pages are not touched until then.
static std::unique_ptr<double[]> fftNewScratch(int n) {
  return std::unique_ptr<double[]>(new (std::nothrow) double[static_cast<size_t>(n)]);
}

namespace {

// The sine and cosine tables of each order, computed once for the process
// and shared, read only, by every transform of that order: every key node a
// loaded instrument holds carries eight spectrum analyses, and tables of
// their own for each made loading an instrument take a quarter of a second. One block per order: sinFwd, cosFwd, sinInv, cosInv, size values
// each. Published without a lock (any thread may set an order); the loser
// of a race frees its block. Kept to the end of the process, so that no
// transform outlives its tables.
std::atomic<double*> g_fftTables[waveFft::kMaxOrder + 1];

// The block of order n; null without memory.
const double* fftSharedTables(int n) {
  std::atomic<double*>& slot = g_fftTables[n];
  // Acquire pairs with the release in the exchange below, so a thread that sees the pointer also
  // sees the finished table values.
  double* have = slot.load(std::memory_order_acquire);
  if (have) return have;
  const int size = 1 << n;
  double* made = new (std::nothrow) double[4 * static_cast<size_t>(size)];
  if (!made) return nullptr;
  for (int i = 0; i < size; ++i) {
    const double a = 2.0 * kFftPi * i / size;
    made[i] = std::sin(a);
    made[size + i] = std::cos(a);
    made[2 * size + i] = std::sin(-a);
    made[3 * size + i] = std::cos(-a);
  }
  // When another thread was first, the exchange puts that thread's block into have, which is
  // returned after this one is freed.
  if (slot.compare_exchange_strong(have, made, std::memory_order_acq_rel)) return made;
  delete[] made;
  return have;
}

}  // namespace

// The index i with its low `bits` bits in reverse order.
static int fftReversed(int i, int bits) {
  // With 3 bits, index 3 (011) gives r = 1, 3, 6, that is 110.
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

// Drops only the pointers; the blocks belong to the process-wide tables.
bool waveFft::freeTables() {
  sinFwd = nullptr;
  cosFwd = nullptr;
  sinInv = nullptr;
  cosInv = nullptr;
  return true;
}

// Reorders by way of scratch, so values must be another array of at least size elements.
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
  capacity = 0;
  return true;
}

// Builds the tables of a range of orders ahead of use, so a later setOrder finds them ready. The
// range is cut to the supported orders, and one that fails does not stop the others.
bool waveFft::prepareTables(int lo, int hi) {
  if (lo < kMinOrder) lo = kMinOrder;
  if (hi > kMaxOrder) hi = kMaxOrder;
  bool ok = true;
  for (int n = lo; n <= hi; ++n) ok = fftSharedTables(n) != nullptr && ok;
  return ok;
}

bool waveFft::setOrderAgain(int n) {
  return setOrder(n);
}

// Takes over the order only, not the samples in re and im.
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
  // The same order again leaves the contents of re and im as they are.
  if (n == order && size > 0) return true;
  const int newSize = 1 << n;
  // Arrays only grow: going from order 12 to 11 keeps the 4096-element arrays and uses 2048 of
  // them. A larger order drops them all, which makes the next step allocate.
  if (newSize > capacity) release();
  if (!re) {
    re = fftNewArray(newSize);
    im = fftNewArray(newSize);
    scratch = fftNewScratch(newSize);
    if (!re || !im || !scratch) {
      release();
      traceLog("E:%s:%d\n", "waveFft", __LINE__);
      return false;
    }
    capacity = newSize;
  }
  const double* shared = fftSharedTables(n);
  if (!shared) {
    release();
    traceLog("E:%s:%d\n", "waveFft", __LINE__);
    return false;
  }
  order = n;
  size = newSize;
  sinFwd = shared;
  cosFwd = shared + size;
  sinInv = shared + 2 * size;
  cosInv = shared + 3 * size;
  return true;
}

// Works in place on re and im. Each stage halves the span and doubles the groups: for size 8 the
// spans are 4, 2, 1 and the groups 1, 2, 4. The results come out in bit-reversed order, which the
// two bitReverse calls undo.
bool waveFft::transform(bool inverse, bool normalise) {
  if (size < 1 || !re) {
    traceLog("E:%s:%d\n", "waveFft", __LINE__);
    return false;
  }
  // The forward direction uses the positive sine. For real input this only mirrors the sign of the
  // imaginary part; the magnitudes that analyse takes are the same either way.
  const double* sinT = inverse ? sinInv : sinFwd;
  const double* cosT = inverse ? cosInv : cosFwd;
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
        // Later stages step through the one table in larger strides: for size 8 and 2 groups, k =
        // 0 and 1 read entries 0 and 2, which are 0 and 90 degrees.
        const double wr = cosT[k * groups];
        const double wi = sinT[k * groups];
        // Both differences are taken before the sums overwrite element a.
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
  // Dividing by size makes an inverse transform undo a plain forward one. normalise divides by the
  // root of size as well, 64 for size 4096.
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
  // cosFwd[i] is the cosine of a full turn times i / size, so the table yields the window
  // directly: 0 at i = 0 and 1 at size / 2.
  for (int i = 0; i < size; ++i) re[i] *= 0.5 - 0.5 * cosFwd[i];
  return true;
}

waveSpectrumView::waveSpectrumView()
    : sampleRate(44100.0), order(0), count(0), capacity(0) {}

waveSpectrumView::~waveSpectrumView() {}

// A view holds half as many levels as the transform has points, since the upper half mirrors the
// lower for real input: order 12 gives 2048. On failure the view keeps its former order and
// levels.
bool waveSpectrumView::setOrder(int n) {
  if (n < waveFft::kMinOrder || n > waveFft::kMaxOrder) {
    traceLog("E:%s:%d\n", "waveSpectrumView", __LINE__);
    return false;
  }
  const int newCount = (1 << n) / 2;
  if (newCount > capacity) {
    // Zeroed, so a view drawn before its first analysis shows silence.
    std::unique_ptr<double[]> grown(new (std::nothrow) double[static_cast<size_t>(newCount)]());
    if (!grown) {
      traceLog("E:%s:%d\n", "waveSpectrumView", __LINE__);
      return false;
    }
    levels = std::move(grown);
    capacity = newCount;
  }
  order = n;
  count = newCount;
  return true;
}

// order and sampleRate stay; with count 0 the look-ups find no bin.
bool waveSpectrumView::release() {
  levels.reset();
  count = 0;
  capacity = 0;
  return true;
}

bool waveSpectrumView::clear() {
  for (int i = 0; i < count; ++i) levels[i] = 0.0;
  return true;
}

// Copies rate and order but not the levels. This view keeps its own old values, or zeros when its
// array had to grow.
bool waveSpectrumView::copyFrom(const waveSpectrumView& other) {
  if (&other == this) return true;
  sampleRate = other.sampleRate;
  if (other.count < 1) {
    order = other.order;
    count = 0;
    return true;
  }
  return setOrder(other.order);
}

double* waveSpectrumView::levelsPtr() const {
  return levels.get();
}

double* waveSpectrumView::lastLevelPtr() const {
  return count > 0 ? &levels[count - 1] : nullptr;
}

// The bin is frequency times transform size over rate: at order 12 and 44100 Hz, 440 Hz gives
// 40.87, so bin 40. Truncation makes a value between -1 and 0 bin 0 as well.
double* waveSpectrumView::levelPtrAt(double frequency) const {
  const double p = 2.0 * count * frequency / sampleRate;
  // Compared as doubles, so a frequency out of any int's range or not a
  // number finds no bin instead of a wild index.
  if (!(p > -1.0) || !(p < count - 1)) return nullptr;
  return &levels[static_cast<int>(p)];
}

bool waveSpectrumView::setSampleRate(double rate) {
  if (!(rate > 0.0) || !std::isfinite(rate)) {
    traceLog("E:%s:%d\n", "waveSpectrumView", __LINE__);
    return false;
  }
  sampleRate = rate;
  return true;
}

// Interpolates between two bins, so 440 Hz in that setting reads bin 40 plus 0.87 of the step to
// bin 41. Anything below 0 or from the last bin up gives 0.0.
double waveSpectrumView::levelAt(double frequency) const {
  const double p = 2.0 * count * frequency / sampleRate;
  if (!(p >= 0.0) || !(p < count - 1)) return 0.0;
  const int k = static_cast<int>(p);
  const double t = p - k;
  return levels[k] + (levels[k + 1] - levels[k]) * t;
}

bool waveSpectrumView::afterDraw() {
  return true;
}

// Joins one point per pixel column, starting from the bottom left corner. frequencyAt gives the
// frequency of column i in Hz.
template <class F>
bool waveSpectrumView::drawColumns(qoDraw& draw, int x, int y, int w, int h,
                                   COLORREF colour, F frequencyAt) {
  if (w < 1 || h < 1) return afterDraw();
  const int bottom = y + h - 1;
  int lastX = x;
  int lastY = bottom;
  int i = 0;
  for (; i < w; ++i) {
    const double p = 2.0 * count * frequencyAt(i) / sampleRate;
    // Up to the last bin but one, so the interpolation has both its bins.
    if (!(p < count - 1)) break;
    double level = 0.0;
    if (p >= 0.0) {
      const int k = static_cast<int>(p);
      level = levels[k] + (levels[k + 1] - levels[k]) * (p - k);
    }
    const double rise = h * level;
    int py = bottom;
    // Tested before the cast, so a huge level cannot overflow the int. With y = 0 and h = 100,
    // level 0.25 lands on row 99 - 25 = 74; one that is no number stays on the bottom row.
    if (rise >= h) {
      py = y;
    } else if (rise > 0.0) {
      py = bottom - static_cast<int>(rise);
      if (py < y) py = y;
    }
    draw.line(lastX, lastY, x + i, py, colour);
    lastX = x + i;
    lastY = py;
  }
  // The columns ran past the last usable bin: the curve drops to the bottom and follows it to the
  // right edge.
  if (i < w) {
    draw.line(lastX, lastY, x + i, bottom, colour);
    draw.line(x + i, bottom, x + w - 1, bottom, colour);
  }
  return afterDraw();
}

bool waveSpectrumView::drawLinear(qoDraw& draw, int x, int y, int w, int h, double fLo,
                                  double fHi, COLORREF colour) {
  // fHi belongs to the column just past the right edge: 0 to 1000 Hz over 100 columns ends at 990.
  const double step = w > 0 ? (fHi - fLo) / w : 0.0;
  return drawColumns(draw, x, y, w, h, colour,
                     [fLo, step](int i) { return fLo + i * step; });
}

// Column i shows 2^(d + i * e / w) Hz, so d is the exponent at the left edge and e the octaves
// across. With d = 5, e = 10 and w = 100, column 50 is 1024 Hz.
bool waveSpectrumView::drawLog(qoDraw& draw, int x, int y, int w, int h, double d, double e,
                               COLORREF colour) {
  const double step = w > 0 ? e / w : 0.0;
  return drawColumns(draw, x, y, w, h, colour,
                     [d, step](int i) { return std::pow(2.0, d + i * step); });
}

static bool spectrumKnownCode(int code) {
  return code >= 1 && code <= 10;
}

// The starting gain 1 and scale -1 are what setInputLevel and setSensitivity compute for 0.
waveSpectrum::waveSpectrum()
    : enabled(true),
      inputLevel(0.0),
      sensitivity(0.0),
      levelBase(100.0),
      order(12),
      current(&viewA),
      inputGain(1.0),
      levelScale(-1.0),
      writePos(nullptr),
      filled(0) {
  applyOrder(order);
}

waveSpectrum::~waveSpectrum() {}

waveSpectrumView* waveSpectrum::otherView() {
  return current.load(std::memory_order_relaxed) == &viewA ? &viewB : &viewA;
}

bool waveSpectrum::analyse() {
  const int n = fft.size;
  if (n < 1) return false;
  // im still holds the last transform's result, and the input is real.
  for (int i = 0; i < n; ++i) fft.im[i] = 0.0;
  fft.applyHannWindow();
  fft.transform(false, true);
  waveSpectrumView* v = otherView();
  const double* re = fft.re.get();
  const double* im = fft.im.get();
  double* level = v->levels.get();
  for (int k = 0; k < v->count && k < n; ++k) {
    // levelScale is negative, so silence gives 0 and growing magnitudes approach 1: with scale -1
    // a magnitude of 1 gives 0.9.
    const double m = std::sqrt(re[k] * re[k] + im[k] * im[k]);
    level[k] = 1.0 - std::pow(10.0, m / levelScale);
  }
  // Published only now: the drawing reads nothing of this view before.
  current.store(v, std::memory_order_release);
  return true;
}

// data points at the frame for block[0], whose index in a buffer of total frames is first. With
// first -100, count 512 and total 1000, the block gets 100 zeros and then 412 converted frames
// times the input gain.
bool waveSpectrum::fillBlock(double* block, const void* data, int code, int count, int first,
                             int total) const {
  if (!spectrumKnownCode(code)) {
    traceLog("E:%s:%d\n", "waveSpectrum", __LINE__);
    return false;
  }
  if (count < 1) return true;
  // Indexes lo .. hi - 1 of the block lie inside the buffer.
  int64_t lo = -static_cast<int64_t>(first);
  int64_t hi = static_cast<int64_t>(total) - first;
  if (lo < 0) lo = 0;
  // These limits keep 0 <= lo <= hi <= count, so the three loops write each element once even when
  // the block misses the buffer entirely.
  if (lo > count) lo = count;
  if (hi > count) hi = count;
  if (hi < lo) hi = lo;
  for (int64_t j = 0; j < lo; ++j) block[j] = 0.0;
  if (hi > lo) {
    const uint8_t* from =
        static_cast<const uint8_t*>(data) + lo * sampleTypeFrameBytes(code);
    pcmToMonoBlock(from, block + lo, static_cast<int>(hi - lo), code);
    for (int64_t j = lo; j < hi; ++j) block[j] *= inputGain;
  }
  for (int64_t j = hi; j < count; ++j) block[j] = 0.0;
  return true;
}

bool waveSpectrum::applyOrder(int n) {
  bool ok = fft.setOrder(n);
  ok = viewA.setOrder(n) && ok;
  ok = viewB.setOrder(n) && ok;
  // A new order may have replaced fft.re, which would leave writePos pointing into freed memory.
  restartInput();
  return ok;
}

// The transform stays usable; analyse then meets a count of 0 and writes no levels.
bool waveSpectrum::releaseViews() {
  viewA.release();
  viewB.release();
  return true;
}

// Blanks the view not shown and publishes it, so the shown one is not altered under a reader.
// Samples collected so far are dropped.
bool waveSpectrum::clear() {
  for (int i = 0; i < fft.size; ++i) fft.im[i] = 0.0;
  waveSpectrumView* v = otherView();
  v->clear();
  current.store(v, std::memory_order_release);
  return restartInput();
}

// Copies settings and sizes, not spectra or collected input: viewA becomes current with whatever
// levels it holds here, and the next block starts empty.
bool waveSpectrum::copyFrom(const waveSpectrum& other) {
  if (&other == this) return true;
  enabled = other.enabled;
  inputLevel = other.inputLevel;
  sensitivity = other.sensitivity;
  levelBase = other.levelBase;
  order = other.order;
  bool ok = fft.copyOrder(other.fft);
  ok = viewA.copyFrom(other.viewA) && ok;
  ok = viewB.copyFrom(other.viewB) && ok;
  inputGain = other.inputGain;
  levelScale = other.levelScale;
  current.store(&viewA, std::memory_order_release);
  restartInput();
  return ok;
}

bool waveSpectrum::setOrder(int n) {
  if (n < waveFft::kMinOrder || n > waveFft::kMaxOrder) {
    traceLog("E:%s:%d\n", "waveSpectrum", __LINE__);
    return false;
  }
  // Stored first, so order keeps the requested value even if applyOrder runs out of memory.
  order = n;
  return applyOrder(n);
}

bool waveSpectrum::setSampleRate(double rate) {
  if (!(rate > 0.0) || !std::isfinite(rate)) {
    traceLog("E:%s:%d\n", "waveSpectrum", __LINE__);
    return false;
  }
  // The old levels belong to bins of the old rate and would show at wrong frequencies under the
  // new one.
  clear();
  viewA.setSampleRate(rate);
  viewB.setSampleRate(rate);
  return true;
}

bool waveSpectrum::setInputLevel(double x) {
  // Not a number would slip through both limits below.
  if (std::isnan(x)) return false;
  if (x < -1.0) x = -1.0;
  if (x > 1.0) x = 1.0;
  inputLevel = x;
  // With levelBase 100, 0.5 gives gain 10 and -1 gives 0.01.
  inputGain = std::pow(levelBase, x);
  return true;
}

bool waveSpectrum::setSensitivity(double y) {
  if (std::isnan(y)) return false;
  if (y < 0.0) y = 0.0;
  if (y > 1.0) y = 1.0;
  sensitivity = y;
  // With levelBase 100, sensitivity 0.5 gives -0.1, so a magnitude of 0.1 already reaches level
  // 0.9.
  levelScale = -std::pow(levelBase, -y);
  return true;
}

bool waveSpectrum::restartInput() {
  writePos = fft.re.get();
  filled = 0;
  return true;
}

bool waveSpectrum::addBuffer(const waveBuffer& buffer) {
  return addTyped(buffer.data, buffer.typeCode, buffer.frameCount);
}

// Returns true when at least one block was analysed. With size 4096 and 4000 samples waiting, 200
// new frames complete a block with 96 and leave 104 in the next.
bool waveSpectrum::addTyped(const void* data, int code, int n) {
  if (!spectrumKnownCode(code)) {
    traceLog("E:%s:%d\n", "waveSpectrum", __LINE__);
    return false;
  }
  const int size = fft.size;
  if (size < 1 || n < 1 || !data) return false;
  const uint8_t* from = static_cast<const uint8_t*>(data);
  const int frameBytes = sampleTypeFrameBytes(code);
  bool analysed = false;
  // Converted a run at a time with the kernel of the code; the block is
  // analysed as soon as it is full, so the next frame starts a new one.
  while (n > 0) {
    int take = size - filled;
    if (take > n) take = n;
    pcmToMonoBlock(from, writePos, take, code);
    if (inputGain != 1.0)
      for (int i = 0; i < take; ++i) writePos[i] *= inputGain;
    writePos += take;
    filled += take;
    from += static_cast<size_t>(take) * frameBytes;
    n -= take;
    if (filled >= size) {
      restartInput();
      // analyse comes first in the expression so that it runs for each full block, not just the
      // first.
      analysed = analyse() || analysed;
    }
  }
  return analysed;
}

// Analyses the size frames that end just before frame end, with zeros where the block reaches
// outside the buffer: end 1000 with size 4096 starts at -3096, so the block opens with 3096 zeros.
// A partly collected stream block is lost.
bool waveSpectrum::analyseAt(const waveBuffer& buffer, int end) {
  const int size = fft.size;
  if (size < 1) return false;
  const int total = buffer.data ? buffer.frameCount : 0;
  if (total > 0 && !spectrumKnownCode(buffer.typeCode)) {
    traceLog("E:%s:%d\n", "waveSpectrum", __LINE__);
    return false;
  }
  // The block is about to be overwritten, so a stream's partial block
  // could not be continued anyway.
  restartInput();
  double* block = fft.re.get();
  const int64_t start = static_cast<int64_t>(end) - size;
  if (total < 1 || start >= total || end <= 0) {
    for (int i = 0; i < size; ++i) block[i] = 0.0;
  } else {
    // Here -size < start < total, so the index fits; the ring hands the
    // frames in wrapping chunks and fillBlock zeroes the indexes that
    // wrapped from outside the buffer.
    waveRef ring(buffer);
    int32_t chunk = 0;
    int32_t index = static_cast<int32_t>(start);
    int filledTo = 0;
    for (uint8_t* p = ring.beginChunks(index, size, chunk); p && filledTo < size;
         p = ring.nextChunk(chunk)) {
      fillBlock(block + filledTo, p, buffer.typeCode, chunk, index, total);
      filledTo += chunk;
      // index keeps counting without wrapping, which is how fillBlock recognises frames from
      // beyond either end.
      index += chunk;
    }
    for (int i = filledTo; i < size; ++i) block[i] = 0.0;
  }
  const bool analysed = analyse();
  restartInput();
  return analysed;
}
