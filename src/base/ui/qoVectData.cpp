/*
 * Loads a set of vector glyphs from a binary file and passes measuring, filling and rendering on
 * to the glyph at an index. load opens the file, read checks the magic and the glyph count, and
 * readGlyph builds one glyph after another while a running count of the remaining bytes limits
 * what the file may claim. The set owns its glyphs, so pointers from glyph() end with the next
 * clear, read or the destructor.
 */
#include "qoVectData.h"

#include <climits>
#include <cstring>
#include <new>

#include "qoFileTyped.h"
#include "qoGlyphMetrics.h"
#include "qoNumeric.h"
#include "qoOutline.h"
#include "qoStr.h"
#include "qoTrace.h"
#include "qoVectFont.h"
#include "qoVectObj.h"

static const char* const kTag = "qoVectData";
// Ten doubles and the contour count; a contour's point count; one point.
static const long long kGlyphBytes = 10 * 8 + 4;
static const long long kContourBytes = 4;
static const long long kPointBytes = 1 + 8 + 8;

// Bytes from the position to the end of the file; 0 when unknown.
static bool fail(int number) {
  // Answering false lets a caller log and leave in one statement.
  traceLog("E:%s:%d\n", kTag, number);
  return false;
}

qoVectData::qoVectData() {}

qoVectData::~qoVectData() { clear(); }

bool qoVectData::load(qoStr path) {
  FILE* file = fopen(path.text(), "rb");
  if (!file) return fail(38);
  bool ok = read(file);
  fclose(file);
  return ok;
}

// What read does when the file turns out short or damaged.
enum ReadResult { kRead, kNoMemory, kDamaged };

// One glyph record into glyph; left counts the bytes the file still holds,
// so that no count is trusted beyond them.
static ReadResult readGlyph(FILE* file, qoVectFont* glyph, long long& left, int& error) {
  // Tested before the fixed part is read: ten doubles and a count make 84 bytes, so 83 remaining
  // bytes already mean a damaged file.
  if (left < kGlyphBytes) {
    error = 41;
    return kDamaged;
  }
  glyph->width = fileReadDouble(file);
  glyph->height = fileReadDouble(file);
  glyph->boxLeft = fileReadDouble(file);
  glyph->boxTop = fileReadDouble(file);
  glyph->boxWidth = fileReadDouble(file);
  glyph->boxHeight = fileReadDouble(file);
  // The halves are not in the file. They are derived here because fillGlyph centres the glyph with
  // them.
  glyph->halfWidth = glyph->width / 2.0;
  glyph->halfHeight = glyph->height / 2.0;
  glyph->anchor1.x = fileReadDouble(file);
  glyph->anchor1.y = fileReadDouble(file);
  glyph->anchor2.x = fileReadDouble(file);
  glyph->anchor2.y = fileReadDouble(file);
  const int c = fileReadInt32(file);
  left -= kGlyphBytes;
  // Dividing the remaining bytes avoids an overflowing product. With 40 bytes left at most 10
  // contours can follow, since each needs its 4-byte count.
  if (c < 0 || c > left / kContourBytes) {
    error = 42;
    return kDamaged;
  }
  for (int i = 0; i < c; ++i) {
    // Needed again for each contour: the test before the loop ignored points, and the points of
    // earlier contours may have used up the bytes.
    if (left < kContourBytes) {
      error = 42;
      return kDamaged;
    }
    qoVectObj* contour = new (std::nothrow) qoVectObj();
    if (!contour) return kNoMemory;
    // Handed to the glyph before its points are read, so deleting the glyph on an error below also
    // frees this unfinished contour.
    glyph->contours.append(contour);
    const int p = fileReadInt32(file);
    left -= kContourBytes;
    if (p < 0 || p > left / kPointBytes) {
      error = 43;
      return kDamaged;
    }
    for (int k = 0; k < p; ++k) {
      qoVectPos* point = new (std::nothrow) qoVectPos();
      if (!point) return kNoMemory;
      point->kind = fileReadByte(file);
      point->x = fileReadDouble(file);
      point->y = fileReadDouble(file);
      contour->points.append(point);
    }
    // Keeps the running count in step with the bytes consumed; 3 points take 51. The tests for the
    // next contour and the next glyph rely on it.
    left -= p * kPointBytes;
  }
  return kRead;
}

bool qoVectData::read(FILE* file) {
  clear();
  char magic[9] = {0};
  fileReadAll(file, magic, 9);
  // Nine bytes are compared, so the zero after the eight characters must match too.
  if (memcmp(magic, "QOVF0001", 9) != 0) return false;
  long long left = fileBytesLeft(file);
  if (left < 4) return fail(40);
  const int g = fileReadInt32(file);
  left -= 4;
  if (g < 0 || g > left / kGlyphBytes) {
    clear();
    return fail(40);
  }
  for (int i = 0; i < g; ++i) {
    qoVectFont* glyph = new (std::nothrow) qoVectFont();
    if (!glyph) return false;
    int error = 0;
    ReadResult result = readGlyph(file, glyph, left, error);
    if (result == kRead) {
      // The set takes a glyph once it is complete. Until then this loop owns it and deletes it on
      // failure.
      glyphs.append(glyph);
      continue;
    }
    delete glyph;
    // Out of memory keeps the glyphs completed so far; a damaged file keeps
    // nothing, so no half-read value is ever used.
    if (result == kNoMemory) return false;
    clear();
    return fail(error);
  }
  return true;
}

bool qoVectData::clear() { return ::deleteOwnedItems(glyphs); }

qoVectFont* qoVectData::glyph(int index) const {
  if (index < 0 || index >= glyphs.count()) return nullptr;
  return glyphs.get(index);
}

bool qoVectData::measure(qoGlyphMetrics& metrics, qoOutline& outline, double width,
                         double height, int index, int segments) {
  qoVectFont* font = glyph(index);
  if (!font) return fail(44);
  // Width and height get separate scales, so the glyph is stretched to the requested size. A glyph
  // 100 x 200 measured at 50 x 50 gets 0.5 and 0.25.
  const double sx = font->scaleForWidth(width);
  const double sy = font->scaleForHeight(height);
  font->pixelSize(sx, sy, &metrics.mapWidth, &metrics.mapHeight);
  font->pixelBox(sx, sy, &metrics.boxLeft, &metrics.boxTop, &metrics.boxWidth,
                 &metrics.boxHeight, &metrics.centreX, &metrics.centreY);
  metrics.anchor1.set(trunc32(sx * font->anchor1.x) - metrics.centreX,
                      trunc32(sy * font->anchor1.y) - metrics.centreY);
  metrics.anchor2.set(trunc32(sx * font->anchor2.x) - metrics.centreX,
                      trunc32(sy * font->anchor2.y) - metrics.centreY);
  metrics.computeExtents();
  // The outline's own failure is logged by it and not passed on.
  font->buildOutline(outline, sx, sy, segments);
  return true;
}

bool qoVectData::fillGlyph(qoDraw& surface, int x, int y, int index, double scale,
                           COLORREF colour) {
  qoVectFont* font = glyph(index);
  if (!font) return fail(44);
  return font->fillGlyph(surface, x, y, scale, colour);
}

bool qoVectData::renderImage(qoBitmap& target, int index, double scale) {
  qoVectFont* font = glyph(index);
  if (!font) return fail(44);
  return font->renderImage(target, scale);
}
