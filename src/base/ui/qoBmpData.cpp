/*
 * Loads a glyph set in stages: the headers are read and their map sizes summed, each glyph's range
 * is checked against that sum, and only then is the pixel block read. Every loaded glyph points
 * into that one block, so its pixels last only until the next clear or load. Refusals after
 * opening share one lambda that closes the file and empties the set.
 */
#include "qoBmpData.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "qoBmpFont.h"
#include "qoFileTyped.h"
#include "qoStr.h"
#include "qoTrace.h"

static const char* const kTag = "qoBmpData";
static const int kHeaderBytes = 16;

// Bytes from the position to the end of the file; 0 when unknown.
static void placeCentre(qoBmpFont* glyph) {
  glyph->centreX = glyph->boxLeft + glyph->boxWidth / 2;
  glyph->centreY = glyph->boxTop + glyph->boxHeight / 2;
}

static bool readHeader(FILE* file, qoBmpFont* glyph) {
  unsigned char h[kHeaderBytes];
  if (!fileReadAll(file, h, kHeaderBytes)) return false;
  // Assembled as unsigned because shifting a high byte into the sign bit of an int is not
  // portable. An offset with the top bit set is stored negative, and load turns it back to
  // unsigned for its range check.
  glyph->pixelOffset = (int)((unsigned)h[0] | (unsigned)h[1] << 8 | (unsigned)h[2] << 16 |
                             (unsigned)h[3] << 24);
  glyph->attribute1 = h[4];
  glyph->attribute2 = h[5];
  glyph->width = h[6];
  glyph->height = h[7];
  glyph->boxLeft = h[8];
  glyph->boxTop = h[9];
  glyph->boxWidth = h[10];
  glyph->boxHeight = h[11];
  // Has to come before the anchors, which are stored relative to the centre: box left 2 and width
  // 9 give centre 6, so an anchor byte of 10 becomes 4.
  placeCentre(glyph);
  glyph->anchor1.set(h[12] - glyph->centreX, h[13] - glyph->centreY);
  glyph->anchor2.set(h[14] - glyph->centreX, h[15] - glyph->centreY);
  return true;
}

qoBmpData::qoBmpData() : block_(nullptr), blockSize_(0), formatByte_(0) {}

qoBmpData::~qoBmpData() { clear(); }

// The glyphs don't own their part of the block, so it is freed once here and the glyphs
// separately.
bool qoBmpData::clear() {
  delete[] block_;
  block_ = nullptr;
  blockSize_ = 0;
  ::deleteOwnedItems(glyphs_);
  return true;
}

bool qoBmpData::load(qoStr path) {
  clear();
  FILE* file = fopen(path.text(), "rb");
  if (!file) {
    traceLog("E:%s:%d\n", kTag, 234);
    return false;
  }
  // Every count and length is checked against the bytes the file holds
  // before anything is allocated or read, so a short or damaged file is
  // refused rather than loaded with undefined pixels.
  auto refuse = [&](int number) {
    if (number) traceLog("E:%s:%d\n", kTag, number);
    fclose(file);
    clear();
    return false;
  };
  char magic[6] = {0};
  fileReadAll(file, magic, 6);
  // The sixth byte compared is the literal's terminating zero.
  if (memcmp(magic, "QOBMF", 6) != 0) return refuse(0);
  // One format byte and four count bytes.
  if (fileBytesLeft(file) < 5) return refuse(235);
  formatByte_ = fileReadByte(file);
  const int n = fileReadInt32(file);
  // The product is taken in 64 bits, as a large count times 16 would overflow an int.
  if (n < 0 || (long long)n * kHeaderBytes > fileBytesLeft(file)) return refuse(236);

  long long total = 0;
  for (int i = 0; i < n; ++i) {
    qoBmpFont* glyph = new (std::nothrow) qoBmpFont();
    if (!glyph) {
      // Out of memory: the glyphs so far stay, without pixels.
      fclose(file);
      return false;
    }
    readHeader(file, glyph);
    glyphs_.append(glyph);
    total += (long long)glyph->width * glyph->height;
  }
  if (total > fileBytesLeft(file)) return refuse(237);
  for (int i = 0; i < n; ++i) {
    const qoBmpFont* glyph = glyphs_.get(i);
    // With a total of 100, a 10 x 5 glyph at offset 60 ends at 110 and is refused.
    const long long end =
        (long long)(unsigned)glyph->pixelOffset + (long long)glyph->width * glyph->height;
    if (end > total) return refuse(238);
  }

  blockSize_ = (int)total;
  // A total of 0 still yields a non-null pointer, so null here means only that memory ran out.
  block_ = new (std::nothrow) unsigned char[(size_t)total];
  if (!block_) {
    blockSize_ = 0;
    fclose(file);
    return false;
  }
  if (!fileReadAll(file, block_, blockSize_)) return refuse(237);
  fclose(file);
  for (int i = 0; i < n; ++i) {
    qoBmpFont* glyph = glyphs_.get(i);
    glyph->pixels = block_ + glyph->pixelOffset;
    placeCentre(glyph);
  }
  return true;
}
