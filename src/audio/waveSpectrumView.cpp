/*
 * Keeps one array of spectrum levels and reads it back by frequency, as single values or as a
 * polyline. setOrder fixes how many bins are in use and may replace the array, so a pointer taken
 * earlier from levelsPtr, lastLevelPtr or levelPtrAt is invalid once the array has grown or been
 * released. The lookups and drawings share one fractional bin position, 2 x count x frequency /
 * sampleRate. The two drawings differ only in the function that gives a column its frequency;
 * drawColumns does the rest.
 */
#include "waveSpectrumView.h"

#include <cmath>
#include <new>

#include "qoDraw.h"
#include "qoTrace.h"
#include "waveFft.h"

waveSpectrumView::waveSpectrumView()
    : sampleRate(44100.0), order(0), count(0), capacity(0) {}

waveSpectrumView::~waveSpectrumView() {}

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
    // Swapped in only after the allocation succeeded, so a failure leaves the old levels, order
    // and count usable.
    levels = std::move(grown);
    capacity = newCount;
  }
  order = n;
  count = newCount;
  return true;
}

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

// A source without levels passes on its order but sets count to 0 here; the array and its capacity
// stay for a later setOrder.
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

// Positions between -1 and 0 truncate to bin 0. With count 0 the upper test fails, so the answer
// is null.
double* waveSpectrumView::levelPtrAt(double frequency) const {
  const double p = 2.0 * count * frequency / sampleRate;
  // Compared as doubles, so a frequency out of any int's range or not a
  // number finds no bin instead of a wild index.
  if (!(p > -1.0) || !(p < count - 1)) return nullptr;
  return &levels[static_cast<int>(p)];
}

bool waveSpectrumView::setSampleRate(double rate) {
  // The negated comparison also refuses NaN; sampleRate divides in every lookup.
  if (!(rate > 0.0) || !std::isfinite(rate)) {
    traceLog("E:%s:%d\n", "waveSpectrumView", __LINE__);
    return false;
  }
  sampleRate = rate;
  return true;
}

// With count 2048 at 44100 Hz, 1000 Hz gives p = 92.88, so bins 92 and 93 are blended with t =
// 0.88.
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
    // Compared as a double before the cast, so a huge level stops at the top row instead of
    // overflowing. With h = 100, level 0.5 lies 50 rows above bottom.
    const double rise = h * level;
    int py = bottom;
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
  if (i < w) {
    draw.line(lastX, lastY, x + i, bottom, colour);
    draw.line(x + i, bottom, x + w - 1, bottom, colour);
  }
  return afterDraw();
}

bool waveSpectrumView::drawLinear(qoDraw& draw, int x, int y, int w, int h, double fLo,
                                  double fHi, COLORREF colour) {
  const double step = w > 0 ? (fHi - fLo) / w : 0.0;
  return drawColumns(draw, x, y, w, h, colour,
                     [fLo, step](int i) { return fLo + i * step; });
}

bool waveSpectrumView::drawLog(qoDraw& draw, int x, int y, int w, int h, double d, double e,
                               COLORREF colour) {
  const double step = w > 0 ? e / w : 0.0;
  return drawColumns(draw, x, y, w, h, colour,
                     [d, step](int i) { return std::pow(2.0, d + i * step); });
}
