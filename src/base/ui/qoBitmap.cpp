/*
 * Keeps a 24-bit surface that GDI draws on through a device context while the code here reads and
 * writes the same pixels directly in memory. Creating a surface first gives up the old one, so its
 * content and any pixel pointer into it are gone afterwards. The rectangle modes run through
 * eachPixel and the blit modes other than zoom through eachBlitPixel; these two clip once, then
 * hand pixel pointers to a small function that does the arithmetic. Keyed modes take the key
 * colour from the source bitmap, not from the one drawn on. GDI may still hold batched drawing, so
 * GdiFlush has to come before direct pixel access.
 */
#include "qoBitmap.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "qoGdiCount.h"
#include "qoZoomDesc.h"

namespace {
// The pixel forms of a colour: blue, green, red as they lie in memory.
struct Bgr {
  // Held as int so that sums, differences and products of two channels can leave 0..255 before
  // they are clamped or divided.
  int b, g, r;
  explicit Bgr(COLORREF c)
      : b((int)((c >> 16) & 0xFF)), g((int)((c >> 8) & 0xFF)), r((int)(c & 0xFF)) {}
};
}  // namespace

// Compares all three channels exactly; a pixel one step away from the key counts as picture.
static bool isKey(const unsigned char* p, const Bgr& key) {
  return p[0] == key.b && p[1] == key.g && p[2] == key.r;
}

// The non-negative remainder, so that a grid offset below 0 still repeats.
static int wrap(int v, int n) {
  // The remainder takes the sign of v in C++: wrap(-1, 8) gets -1 here and answers 7. n must be
  // above 0.
  int r = v % n;
  return r < 0 ? r + n : r;
}

static unsigned char clampByte(int v) {
  return (unsigned char)(v < 0 ? 0 : v > 255 ? 255 : v);
}

qoBitmap::qoBitmap() : keyColour_(0), colourUsage_(DIB_RGB_COLORS) {
  reset();
}

// The fields must be cleared before create, because create starts with detach, which tests
// bitmap_. A failed creation shows only in the missing pixel memory.
qoBitmap::qoBitmap(int width, int height) : keyColour_(0), colourUsage_(DIB_RGB_COLORS) {
  reset();
  create(width, height);
}

qoBitmap::~qoBitmap() {
  detach();
}

// Only sets the fields and releases nothing, so on a live surface it would lose the handles;
// detach is the way to give those up.
bool qoBitmap::reset() {
  bitsPerPixel_ = 24;
  dc_ = nullptr;
  bitmap_ = nullptr;
  pixels_ = nullptr;
  size_.width = 0;
  size_.height = 0;
  imageSize_ = 0;
  stride_ = 0;
  previous_ = nullptr;
  return true;
}

// ---- Surface ----

bool qoBitmap::createCompatible(int width, int height, HDC reference) {
  // The old surface goes first, so a failure further down leaves none at all rather than the
  // previous one.
  detach();
  // One bad dimension replaces both: 0 x 50 becomes 1 x 1, not 1 x 50.
  if (width < 1 || height < 1) {
    width = 1;
    height = 1;
  }
  size_.width = width;
  size_.height = height;
  // A size whose image does not fit an int cannot be made.
  int64_t rowLength = ((int64_t)width * 24 + 31) / 32 * 4;
  // Worked out in 64 bits because the product can pass the int range: 30000 x 30000 needs 90000
  // bytes a row, 2700000000 in all, and is refused.
  if (rowLength * height > INT_MAX) return false;
  stride_ = rowBytes(width, 24);
  imageSize_ = height * stride_;
  bitsPerPixel_ = 24;
  setMargins(0, 0, 0, 0);

  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;  // positive: rows bottom-up
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  info.bmiHeader.biSizeImage = (DWORD)imageSize_;

  HDC dc = qoGdiCount::made(CreateCompatibleDC(reference));
  if (!dc) return false;
  void* bits = nullptr;
  HBITMAP bitmap = qoGdiCount::made(CreateDIBSection(dc, &info, (UINT)colourUsage_, &bits, nullptr, 0));
  // Nothing has been stored in the members yet, so the local handles must be released here; detach
  // would not find them.
  if (!bitmap || !bits) {
    if (bitmap) qoGdiCount::deleteObject(bitmap);
    qoGdiCount::deleteDc(dc);  // not kept without a surface to draw on
    return false;
  }
  dc_ = dc;
  bitmap_ = bitmap;
  pixels_ = (unsigned char*)bits;
  // The bitmap the context came with is kept because detach has to select it back before the
  // surface can be deleted.
  previous_ = SelectObject(dc_, bitmap_);
  return true;
}

bool qoBitmap::create(int width, int height) {
  // Without a reference the context is made compatible with the screen; the surface is 24-bit
  // either way, as the bitmap header fixes its format.
  return createCompatible(width, height, nullptr);
}

// Keeps a surface that is already large enough, so the real size may exceed the request. Otherwise
// the new one has exactly the requested size and the content is lost: 100 x 50 asked for 60 x 80
// becomes 60 x 80, narrower than before.
bool qoBitmap::ensureSize(int width, int height) {
  if (size_.width < width || size_.height < height) return create(width, height);
  return true;
}

bool qoBitmap::detach() {
  // The bitmap handle marks a live surface, which makes a second call harmless and lets
  // createCompatible and the destructor call this without a test.
  if (!bitmap_) return true;
  // GDI does not delete a bitmap that is still selected into a context, so the order is deselect,
  // delete the context, delete the bitmap.
  SelectObject(dc_, previous_);
  qoGdiCount::deleteDc(dc_);
  qoGdiCount::deleteObject(bitmap_);
  bitsPerPixel_ = 24;
  bitmap_ = nullptr;
  previous_ = nullptr;
  pixels_ = nullptr;
  imageSize_ = 0;
  stride_ = 0;
  return qoDraw::detach();
}

// The caller owns the copy. Null means its surface could not be made.
qoBitmap* qoBitmap::clone() {
  qoBitmap* copy = new qoBitmap();
  if (!copy->create(size_.width, size_.height)) {
    delete copy;
    return nullptr;
  }
  copy->blitAll(0, 0, this, 0, 100, 0);
  // The key colour is not part of the pixels, so it is carried over separately; keyed blits from
  // the copy would otherwise test against 0.
  copy->keyColour_ = keyColour_;
  return copy;
}

int qoBitmap::rowBytes(int width, int bitsPerPixel) {
  // Rows of a DIB are padded to 32 bits: 5 pixels of 24 bits are 120 bits, rounded up to 128, so
  // 16 bytes with 1 of padding.
  return ((width * bitsPerPixel + 31) & ~31) / 8;
}

int qoBitmap::rowRemainder(int bytes) {
  return stride_ - bytes;
}

// Does not check the coordinates; callers clip first. Rows lie bottom-up, so with height 10 row 0
// starts 9 strides into memory and the next row down is one stride lower. Within a row pixels
// ascend by 3 bytes.
unsigned char* qoBitmap::pixelAddress(int x, int y) {
  if (!pixels_) return nullptr;
  return pixels_ + (intptr_t)(size_.height - y - 1) * stride_ + 3 * (intptr_t)x;
}

bool qoBitmap::setKeyColour(COLORREF colour) {
  keyColour_ = colour;
  return true;
}

// ---- Pixels ----

bool qoBitmap::setPixel(int x, int y, COLORREF colour) {
  // A point outside the surface, or a missing surface, is skipped and still answers true.
  if (!pixels_ || x < 0 || y < 0 || x >= size_.width || y >= size_.height) return true;
  GdiFlush();
  unsigned char* p = pixelAddress(x, y);
  p[0] = (unsigned char)(colour >> 16);
  p[1] = (unsigned char)(colour >> 8);
  p[2] = (unsigned char)colour;
  return true;
}

COLORREF qoBitmap::getPixel(int x, int y) {
  // CLR_INVALID differs from every colour a pixel can give, since those leave the top byte 0.
  if (!pixels_ || x < 0 || y < 0 || x >= size_.width || y >= size_.height) return CLR_INVALID;
  GdiFlush();
  const unsigned char* p = pixelAddress(x, y);
  return (COLORREF)p[2] | (COLORREF)p[1] << 8 | (COLORREF)p[0] << 16;
}

// An integer line walk that takes one pixel per step on the longer axis, both ends included. From
// (0, 0) to (4, 2) the error starts at 2 and the pixels are (0, 0), (1, 0), (2, 1), (3, 1), (4,
// 2).
bool qoBitmap::dashedLine(int x1, int y1, int x2, int y2, COLORREF colour, int dash, int gap) {
  if (gap == 0) return line(x1, y1, x2, y2, colour);
  if (!pixels_) return true;
  GdiFlush();
  int dx = std::abs(x2 - x1);
  int dy = std::abs(y2 - y1);
  bool alongX = dx >= dy;
  // Walk from the end with the smaller coordinate on the longer axis.
  if ((alongX && x1 > x2) || (!alongX && y1 > y2)) {
    // Both coordinates swap together, so the line stays the same but the dash pattern starts at
    // the smaller end whichever way the caller gives the points.
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  int longer = alongX ? dx : dy;
  int shorter = alongX ? dy : dx;
  int step = alongX ? (y2 > y1 ? 1 : -1) : (x2 > x1 ? 1 : -1);
  int error = longer / 2;
  int x = x1, y = y1;
  bool on = true;
  int count = dash;
  Bgr c(colour);
  for (int i = 0; i <= longer; ++i) {
    // Only the writing is clipped; the walk and the dash count go on outside, so the pattern does
    // not shift at the edge of the surface.
    if (on && x >= 0 && y >= 0 && x < size_.width && y < size_.height) {
      unsigned char* p = pixelAddress(x, y);
      p[0] = (unsigned char)c.b;
      p[1] = (unsigned char)c.g;
      p[2] = (unsigned char)c.r;
    }
    // The count includes the current pixel: dash 3 and gap 2 give three drawn and two left out. A
    // length below 1 acts as 1.
    if (count >= 2) {
      --count;
    } else {
      on = !on;
      count = on ? dash : gap;
    }
    error -= shorter;
    if (error < 0) {
      error += longer;
      if (alongX) y += step; else x += step;
    }
    if (alongX) ++x; else ++y;
  }
  return true;
}

// ---- Pixel modes of rectangles ----

// Calls op(pixel, colour) for every pixel of the rect that lies inside.
template <typename Op>
static void eachPixel(qoBitmap* bitmap, const RECT& rect, COLORREF colour, Op op) {
  if (!bitmap->pixels()) return;
  int left = rect.left < 0 ? 0 : (int)rect.left;
  int top = rect.top < 0 ? 0 : (int)rect.top;
  int right = rect.right > bitmap->width() ? bitmap->width() : (int)rect.right;
  int bottom = rect.bottom > bitmap->height() ? bitmap->height() : (int)rect.bottom;
  // Right and bottom are exclusive. An empty or inverted rectangle, or one wholly outside, ends
  // here.
  if (left >= right || top >= bottom) return;
  GdiFlush();
  Bgr c(colour);
  for (int y = top; y < bottom; ++y) {
    // The address is taken anew for each row because rows are padded and run backwards in memory.
    unsigned char* p = bitmap->pixelAddress(left, y);
    for (int x = left; x < right; ++x, p += 3) op(p, c);
  }
}

bool qoBitmap::blendRectHalf(const RECT& rect, COLORREF colour) {
  eachPixel(this, rect, colour, [](unsigned char* p, const Bgr& c) {
    p[0] = (unsigned char)((c.b + p[0]) / 2);
    p[1] = (unsigned char)((c.g + p[1]) / 2);
    p[2] = (unsigned char)((c.r + p[2]) / 2);
  });
  return true;
}

bool qoBitmap::addRect(const RECT& rect, COLORREF colour) {
  eachPixel(this, rect, colour, [](unsigned char* p, const Bgr& c) {
    p[0] = clampByte(p[0] + c.b);
    p[1] = clampByte(p[1] + c.g);
    p[2] = clampByte(p[2] + c.r);
  });
  return true;
}

// A channel of 255 keeps the pixel and 0 makes it black; 200 under 128 becomes 25600 / 255 = 100.
bool qoBitmap::multiplyRect(const RECT& rect, COLORREF colour) {
  eachPixel(this, rect, colour, [](unsigned char* p, const Bgr& c) {
    p[0] = (unsigned char)(p[0] * c.b / 255);
    p[1] = (unsigned char)(p[1] * c.g / 255);
    p[2] = (unsigned char)(p[2] * c.r / 255);
  });
  return true;
}

bool qoBitmap::subtractRect(const RECT& rect, COLORREF colour) {
  eachPixel(this, rect, colour, [](unsigned char* p, const Bgr& c) {
    p[0] = clampByte(p[0] - c.b);
    p[1] = clampByte(p[1] - c.g);
    p[2] = clampByte(p[2] - c.r);
  });
  return true;
}

// Averages the grey of the colour with the grey of the pixel: white over a pixel of 90, 60, 30
// gives (255 + 60) / 2 = 157 in all three channels.
bool qoBitmap::greyRect(const RECT& rect, COLORREF colour) {
  eachPixel(this, rect, colour, [](unsigned char* p, const Bgr& c) {
    int v = ((c.r + c.g + c.b) / 3 + (p[0] + p[1] + p[2]) / 3) / 2;
    p[0] = p[1] = p[2] = (unsigned char)v;
  });
  return true;
}

// ---- Blit modes ----

// Clips the source RECT to the source and the destination span to this
// surface, then calls op(destination pixel, source pixel) for every pixel.
// Only a qoBitmap with pixel memory can be a source.
template <typename Op>
static void eachBlitPixel(qoBitmap* dst, int x, int y, qoDraw* source, const RECT& srcRect,
                          Op op) {
  qoBitmap* src = dynamic_cast<qoBitmap*>(source);
  // Any other kind of source draws nothing, and the blit methods still answer true.
  if (!src || !src->pixels() || !dst->pixels()) return;
  int left = srcRect.left, top = srcRect.top, right = srcRect.right, bottom = srcRect.bottom;
  // Cutting the source moves the destination by the same amount, so the remaining pixels land
  // where they would have: left -3 with x 10 becomes left 0 with x 13.
  if (left < 0) { x -= left; left = 0; }
  if (top < 0) { y -= top; top = 0; }
  if (right > src->width()) right = src->width();
  if (bottom > src->height()) bottom = src->height();
  // The reverse case: x -5 with left 2 becomes x 0 with left 7. It must follow the source
  // clipping, which can change x.
  if (x < 0) { left -= x; x = 0; }
  if (y < 0) { top -= y; y = 0; }
  // Uses the already adjusted x and left: at x 90 on a surface 100 wide, a 20-pixel span keeps 10.
  if (x + (right - left) > dst->width()) right = left + dst->width() - x;
  if (y + (bottom - top) > dst->height()) bottom = top + dst->height() - y;
  if (left >= right || top >= bottom) return;
  GdiFlush();
  for (int row = top; row < bottom; ++row) {
    unsigned char* d = dst->pixelAddress(x, y + row - top);
    const unsigned char* s = src->pixelAddress(left, row);
    for (int col = left; col < right; ++col, d += 3, s += 3) op(d, s);
  }
}

static Bgr keyOf(qoDraw* source) {
  qoBitmap* src = dynamic_cast<qoBitmap*>(source);
  // The fallback 0 is never compared with a pixel, since eachBlitPixel refuses the same sources.
  return Bgr(src ? src->keyColour() : 0);
}

static void copyPixel(unsigned char* d, const unsigned char* s) {
  d[0] = s[0];
  d[1] = s[1];
  d[2] = s[2];
}

// d = k * s / 100 + d * (100 - k) / 100, each product divided on its own.
static void alphaPixel(unsigned char* d, const unsigned char* s, int k) {
  // k has to stay within 0..100 for the result to fit a byte. 0 and 100 are exact; between them
  // the two divisions can lose one: white over white at 50 gives 127 + 127 = 254.
  for (int i = 0; i < 3; ++i) d[i] = (unsigned char)(k * s[i] / 100 + d[i] * (100 - k) / 100);
}

bool qoBitmap::blitKeyed(int x, int y, qoDraw* src, const RECT& srcRect) {
  Bgr key = keyOf(src);
  eachBlitPixel(this, x, y, src, srcRect, [&](unsigned char* d, const unsigned char* s) {
    if (!isKey(s, key)) copyPixel(d, s);
  });
  return true;
}

bool qoBitmap::blitHalf(int x, int y, qoDraw* src, const RECT& srcRect) {
  eachBlitPixel(this, x, y, src, srcRect, [](unsigned char* d, const unsigned char* s) {
    for (int i = 0; i < 3; ++i) d[i] = (unsigned char)((s[i] + d[i]) / 2);
  });
  return true;
}

bool qoBitmap::blitHalfKeyed(int x, int y, qoDraw* src, const RECT& srcRect) {
  Bgr key = keyOf(src);
  eachBlitPixel(this, x, y, src, srcRect, [&](unsigned char* d, const unsigned char* s) {
    if (isKey(s, key)) return;
    for (int i = 0; i < 3; ++i) d[i] = (unsigned char)((s[i] + d[i]) / 2);
  });
  return true;
}

bool qoBitmap::blitAlpha(int x, int y, qoDraw* src, const RECT& srcRect, int percent) {
  eachBlitPixel(this, x, y, src, srcRect, [&](unsigned char* d, const unsigned char* s) {
    alphaPixel(d, s, percent);
  });
  return true;
}

bool qoBitmap::blitAlphaKeyed(int x, int y, qoDraw* src, const RECT& srcRect, int percent) {
  Bgr key = keyOf(src);
  eachBlitPixel(this, x, y, src, srcRect, [&](unsigned char* d, const unsigned char* s) {
    if (!isKey(s, key)) alphaPixel(d, s, percent);
  });
  return true;
}

bool qoBitmap::blitAdd(int x, int y, qoDraw* src, const RECT& srcRect, int percent) {
  eachBlitPixel(this, x, y, src, srcRect, [&](unsigned char* d, const unsigned char* s) {
    for (int i = 0; i < 3; ++i) {
      // Clamped at the top only, so percent must not be negative. With d 200 and s 100, 50 percent
      // gives 250 and 80 percent gives 255.
      int v = d[i] + percent * s[i] / 100;
      d[i] = (unsigned char)(v > 255 ? 255 : v);
    }
  });
  return true;
}

bool qoBitmap::blitBurn(int x, int y, qoDraw* src, const RECT& srcRect, int percent) {
  eachBlitPixel(this, x, y, src, srcRect, [&](unsigned char* d, const unsigned char* s) {
    // At 100 percent a white source leaves the destination as it is and a black one makes it
    // black; 200 with 100 gives 45.
    for (int i = 0; i < 3; ++i) d[i] = clampByte(d[i] + percent * s[i] / 100 - 255);
  });
  return true;
}

// The last parameter has no effect here; the product is applied in full.
bool qoBitmap::blitMultiply(int x, int y, qoDraw* src, const RECT& srcRect, int) {
  eachBlitPixel(this, x, y, src, srcRect, [](unsigned char* d, const unsigned char* s) {
    for (int i = 0; i < 3; ++i) d[i] = (unsigned char)(d[i] * s[i] / 255);
  });
  return true;
}

// Source pixels decide only the shape: whatever is not the key is painted in the one colour.
bool qoBitmap::blitSilhouette(int x, int y, qoDraw* src, const RECT& srcRect, COLORREF colour) {
  Bgr key = keyOf(src);
  Bgr c(colour);
  eachBlitPixel(this, x, y, src, srcRect, [&](unsigned char* d, const unsigned char* s) {
    if (isKey(s, key)) return;
    d[0] = (unsigned char)c.b;
    d[1] = (unsigned char)c.g;
    d[2] = (unsigned char)c.r;
  });
  return true;
}

// The tinted source replaces the destination instead of mixing with it, so white as the colour
// amounts to a plain keyed copy.
bool qoBitmap::blitModulate(int x, int y, qoDraw* src, const RECT& srcRect, COLORREF colour) {
  Bgr key = keyOf(src);
  Bgr c(colour);
  eachBlitPixel(this, x, y, src, srcRect, [&](unsigned char* d, const unsigned char* s) {
    if (isKey(s, key)) return;
    d[0] = (unsigned char)(c.b * s[0] / 255);
    d[1] = (unsigned char)(c.g * s[1] / 255);
    d[2] = (unsigned char)(c.r * s[2] / 255);
  });
  return true;
}

// Each source pixel becomes an m x m cell; with the gap flag (and m > 2) the
// cell's last column and row are black; the grid is grey (200, 200, 200)
// over the last column of every spacing-th cell and every spacing-th row of
// cells. Pixels that would fall outside this surface are not written.
bool qoBitmap::blitZoom(int x, int y, qoDraw* source, const RECT& srcRect,
                        const qoZoomDesc& zoom) {
  qoBitmap* src = dynamic_cast<qoBitmap*>(source);
  int m = zoom.magnification;
  if (!src || !src->pixels() || !pixels_ || m < 1) return true;
  // Unlike eachBlitPixel, cutting the source here does not move x and y: the first pixel left
  // after clipping is drawn at (x, y).
  int left = srcRect.left < 0 ? 0 : (int)srcRect.left;
  int top = srcRect.top < 0 ? 0 : (int)srcRect.top;
  int right = srcRect.right > src->width() ? src->width() : (int)srcRect.right;
  int bottom = srcRect.bottom > src->height() ? src->height() : (int)srcRect.bottom;
  if (left >= right || top >= bottom) return true;
  GdiFlush();
  const int gap = (zoom.cellGap == 1 && m > 2) ? 1 : 0;
  const int w = size_.width, h = size_.height;
  // The destination is clipped for each pixel, because its edge can cut through the middle of a
  // magnified cell.
  auto put = [&](int px, int py, int b, int g, int r) {
    if (px < 0 || py < 0 || px >= w || py >= h) return;
    unsigned char* p = pixelAddress(px, py);
    p[0] = (unsigned char)b;
    p[1] = (unsigned char)g;
    p[2] = (unsigned char)r;
  };
  for (int row = top; row < bottom; ++row) {
    int y0 = y + (row - top) * m;
    for (int col = left; col < right; ++col) {
      const unsigned char* s = src->pixelAddress(col, row);
      int x0 = x + (col - left) * m;
      for (int i = 0; i < m; ++i) {
        for (int j = 0; j < m; ++j) {
          if (gap && (i == m - 1 || j == m - 1)) put(x0 + j, y0 + i, 0, 0, 0);
          else put(x0 + j, y0 + i, s[0], s[1], s[2]);
        }
      }
    }
  }
  // Drawn after the cells so that it covers their last column and row, black gap lines included.
  if (zoom.grid == 1) {
    // A spacing below 1 would divide by zero; it draws every line instead.
    int spacingX = zoom.gridSpacingX < 1 ? 1 : zoom.gridSpacingX;
    int spacingY = zoom.gridSpacingY < 1 ? 1 : zoom.gridSpacingY;
    int cells = right - left;
    int rows = (bottom - top) * m;
    int spanY = spacingY * m;
    for (int i = 0; i < rows; ++i) {
      // Counts in surface rows, with the offset in cells scaled by m. With m 4, spacing 8 and
      // offset 3 the span is 32 and the first line falls at i = 19, since 19 + 12 = 31, the last
      // pixel row of the fifth cell.
      if (wrap(i + zoom.gridOffsetY * m, spanY) == spanY - 1) {
        for (int j = 0; j < cells * m; ++j) put(x + j, y + i, 200, 200, 200);
      } else {
        for (int j = 0; j < cells; ++j) {
          // The same rule counted in cells: spacing 8 and offset 3 put the first line on cell 4,
          // at x + 19 for m 4. It repeats on each pixel row, which joins the dots into a vertical
          // line.
          if (wrap(j + zoom.gridOffsetX, spacingX) == spacingX - 1)
            put(x + j * m + m - 1, y + i, 200, 200, 200);
        }
      }
    }
  }
  return true;
}

// ---- Other replaced operations ----

bool qoBitmap::mirrorFrom(qoDraw* source) {
  qoBitmap* src = dynamic_cast<qoBitmap*>(source);
  if (!src) return false;
  if (src == this) {
    // Recreating the surface would free the source: reverse in place.
    if (!pixels_) return true;
    GdiFlush();
    for (int y = 0; y < size_.height; ++y) {
      unsigned char* a = pixelAddress(0, y);
      unsigned char* b = pixelAddress(size_.width - 1, y);
      // The pointers meet in the middle; with an odd width the centre pixel stays where it is.
      for (; a < b; a += 3, b -= 3) {
        for (int i = 0; i < 3; ++i) std::swap(a[i], b[i]);
      }
    }
    return true;
  }
  if (!create(src->width(), src->height())) return false;
  // Mirrored pixels are still tested against the source's key, so it has to come along.
  keyColour_ = src->keyColour();
  if (!src->pixels()) return true;
  GdiFlush();
  int w = size_.width;
  for (int y = 0; y < size_.height; ++y) {
    unsigned char* d = pixelAddress(0, y);
    // Reads from the last pixel of the source row leftwards while writing from the first
    // rightwards; both surfaces have the same size here, so w serves for both.
    const unsigned char* s = src->pixelAddress(w - 1, y);
    for (int j = 0; j < w; ++j, d += 3, s -= 3) copyPixel(d, s);
  }
  return true;
}
