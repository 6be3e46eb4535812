// Resampling, reducing, scaling and doubling of bitmaps, on the pixel memory.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "qoBitmap.h"
#include "qoTrace.h"

static const char* const kBitmapResampleTag = "qoBitmap";

// Clamps the position to the nearest edge pixel, which lets sampleBilinear ask for one column or
// row past the end. Without a source, its pixels or a valid channel the answer is 0.
int qoBitmap::channelAt(qoBitmap* src, int x, int y, int channel) {
  if (!src || !src->pixels() || channel < 0 || channel > 2) return 0;
  if (x > src->width() - 1) x = src->width() - 1;
  if (x < 0) x = 0;
  if (y > src->height() - 1) y = src->height() - 1;
  if (y < 0) y = 0;
  return src->pixelAddress(x, y)[channel];
}

int qoBitmap::bilinear(int topLeft, int topRight, int bottomLeft, int bottomRight, double fx,
                       double fy) {
  // The weighted mean of four corners, multiplied out and truncated. Corners 0, 100, 100, 200 at
  // fractions 0.5, 0.5 give 0 + 50 + 50 + 0 = 100.
  return (int)(fx * fy * (topLeft + bottomRight - topRight - bottomLeft) +
               fx * (topRight - topLeft) + fy * (bottomLeft - topLeft) + topLeft);
}

// The whole part of the position picks the top left pixel, the rest is the blend fraction. The
// casts cut towards zero, so x and y are expected not to be negative.
int qoBitmap::sampleBilinear(qoBitmap* src, double x, double y, int channel) {
  int x0 = (int)x;
  int y0 = (int)y;
  return bilinear(channelAt(src, x0, y0, channel), channelAt(src, x0 + 1, y0, channel),
                  channelAt(src, x0, y0 + 1, channel), channelAt(src, x0 + 1, y0 + 1, channel),
                  x - x0, y - y0);
}

bool qoBitmap::resampleFrom(qoBitmap* src) {
  if (!src) return false;
  // An empty size or absent pixel memory counts as success with nothing drawn; only a null src
  // fails.
  if (src->width() <= 0 || src->height() <= 0 || size_.width <= 0 || size_.height <= 0)
    return true;
  if (!pixels_ || !src->pixels()) return true;
  // GDI may still hold batched drawing, which has to reach the memory before the loops read it.
  GdiFlush();
  // Source pixels per target pixel: 2 columns stretched to 4 give a step of 0.5 and positions 0,
  // 0.5, 1, 1.5. The last one blends column 1 with itself through the clamp in channelAt.
  double stepX = (double)src->width() / size_.width;
  double stepY = (double)src->height() / size_.height;
  double fy = 0;
  for (int i = 0; i < size_.height; ++i, fy += stepY) {
    unsigned char* p = pixelAddress(0, i);
    double fx = 0;
    for (int j = 0; j < size_.width; ++j, fx += stepX, p += 3) {
      p[2] = (unsigned char)sampleBilinear(src, fx, fy, 2);
      p[1] = (unsigned char)sampleBilinear(src, fx, fy, 1);
      p[0] = (unsigned char)sampleBilinear(src, fx, fy, 0);
    }
  }
  return true;
}

// Block sums are kept in ints, so every factor stays exact.
bool qoBitmap::reduceInto(qoBitmap* dst, int factor) {
  // The destination is recreated, so it cannot also be the source.
  if (!dst || dst == this || factor < 1) return false;
  if (factor == 1) {
    if (!dst->create(size_.width, size_.height)) return false;
    dst->blitAll(0, 0, this, 0, 100, 0);
    return true;
  }
  // The division drops source columns and rows that don't fill a whole block, which keeps every
  // read inside the source: width 10 with factor 3 gives 3 blocks, and column 9 is left out.
  int w = size_.width / factor;
  int h = size_.height / factor;
  if (!dst->create(w, h)) return false;
  if (!pixels_) return true;
  GdiFlush();
  int cells = factor * factor;
  for (int i = 0; i < h; ++i) {
    for (int j = 0; j < w; ++j) {
      int sum[3] = {0, 0, 0};
      for (int k = 0; k < factor; ++k) {
        const unsigned char* s = pixelAddress(j * factor, i * factor + k);
        for (int l = 0; l < factor; ++l, s += 3) {
          sum[0] += s[0];
          sum[1] += s[1];
          sum[2] += s[2];
        }
      }
      unsigned char* d = dst->pixelAddress(j, i);
      // The mean is truncated: a sum of 43 over 4 cells gives 10.
      for (int c = 0; c < 3; ++c) d[c] = (unsigned char)(sum[c] / cells);
    }
  }
  return true;
}

// Each result pixel sums the source pixels under it (a position outside the
// source counts as white); an enlarging factor takes the one source pixel.
bool qoBitmap::scaleInto(qoBitmap* dst, double factor) {
  // Written as a negation so that NaN is refused along with zero and negative factors.
  if (!dst || dst == this || !(factor > 0)) return false;
  double e = 1.0 / factor;
  if (!dst->create((int)(factor * size_.width), (int)(factor * size_.height))) return false;
  if (!pixels_) return true;
  GdiFlush();
  int u = (factor < 1 && std::fmod(1.0, factor) != 0) ? 1 : 0;
  // For factor 0.5, e is 2 and u is 0, so the loops sum 2 x 2 pixels and the total is later
  // divided by 4. For factor 2, e is 0.5 and only k = l = 0 passes, so one pixel is taken
  // undivided.
  double limit = e + u;
  for (int i = 0; i < dst->height(); ++i) {
    for (int j = 0; j < dst->width(); ++j) {
      double sum[3] = {0, 0, 0};
      // With factor 2, target columns 0, 1, 2, 3 map to source columns 0, 0, 1, 1.
      int baseX = (int)(j * e);
      int baseY = (int)(i * e);
      for (int k = 0; k < limit; ++k) {
        for (int l = 0; l < limit; ++l) {
          int sx = baseX + l, sy = baseY + k;
          if (sx < 0 || sy < 0 || sx >= size_.width || sy >= size_.height) {
            sum[0] += 255;
            sum[1] += 255;
            sum[2] += 255;
          } else {
            const unsigned char* s = pixelAddress(sx, sy);
            sum[0] += s[0];
            sum[1] += s[1];
            sum[2] += s[2];
          }
        }
      }
      unsigned char* d = dst->pixelAddress(j, i);
      for (int c = 0; c < 3; ++c) {
        double v = sum[c];
        if (factor <= 1) {
          v /= e * e;
          if (u) v /= 4;
        }
        // Capped before the cast, since a larger value doesn't fit in the byte.
        if (v > 255) v = 255;
        d[c] = (unsigned char)v;
      }
    }
  }
  return true;
}

bool qoBitmap::enlarge(int factor) {
  if (factor != 2 || !pixels_) return true;
  int w = size_.width, h = size_.height;
  int newStride = rowBytes(2 * w, 24);
  // The trailing () zeroes the buffer so that row padding is defined: w = 1 gives 6 colour bytes
  // in an 8-byte row.
  std::unique_ptr<unsigned char[]> buffer(new (std::nothrow)
                                              unsigned char[(size_t)newStride * 2 * h]());
  if (!buffer) {
    traceLog("E:%s:%d\n", kBitmapResampleTag, 1486);
    return false;
  }
  GdiFlush();
  // Both layouts are bottom-up, so memory row r of the result is row r / 2.
  for (int r = 0; r < 2 * h; ++r) {
    const unsigned char* s = pixels_ + (intptr_t)(r / 2) * stride_;
    unsigned char* d = buffer.get() + (intptr_t)r * newStride;
    for (int x = 0; x < w; ++x, s += 3, d += 6) {
      d[0] = d[3] = s[0];
      d[1] = d[4] = s[1];
      d[2] = d[5] = s[2];
    }
  }
  // Frees pixels_, which is why the doubled image is built in its own buffer first. If create then
  // fails, the old picture is gone.
  detach();
  if (!create(2 * w, 2 * h)) {
    traceLog("E:%s:%d\n", kBitmapResampleTag, 1521);
    detach();
    return false;
  }
  // A single copy works only while create uses the same stride that rowBytes gave for newStride.
  memcpy(pixels_, buffer.get(), (size_t)newStride * 2 * h);
  return true;
}
