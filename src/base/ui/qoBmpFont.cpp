#include "qoBmpFont.h"

#include <windows.h>

#include <new>

#include "qoBitmap.h"
#include "qoTrace.h"

qoBmpFont::qoBmpFont()
    : pixelOffset(0),
      attribute1(0),
      attribute2(0),
      pixels(nullptr),
      width(0),
      height(0),
      boxLeft(0),
      boxTop(0),
      boxWidth(0),
      boxHeight(0),
      centreX(0),
      centreY(0),
      captured_(nullptr) {}

qoBmpFont::~qoBmpFont() { delete[] captured_; }

bool qoBmpFont::capture(qoBitmap& source) {
  // The glyph keeps the block it captured, so a second capture or the end of
  // the glyph releases it instead of leaking it.
  delete[] captured_;
  const int w = width > 0 ? width : 0;
  const int h = height > 0 ? height : 0;
  captured_ = new (std::nothrow) unsigned char[(size_t)w * h];
  pixels = captured_;
  if (!pixels) {
    traceLog("E:%s:%d\n", "qoBmpFont", 32);
    return false;
  }
  GdiFlush();
  const bool surface = source.pixels() != nullptr;
  unsigned char* next = pixels;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // A source smaller than the glyph must not be read past its end.
      const bool inside = surface && x < source.width() && y < source.height();
      *next++ = inside ? source.pixelAddress(x, y)[2] : 255;
    }
  }
  return true;
}

int qoBmpFont::mapLeftExtent() const { return width / 2; }
int qoBmpFont::mapRightExtent() const { return width - width / 2; }
int qoBmpFont::mapTopExtent() const { return height / 2; }
int qoBmpFont::mapBottomExtent() const { return height - height / 2; }
int qoBmpFont::leftExtent() const { return boxWidth / 2; }
int qoBmpFont::rightExtent() const { return boxWidth - boxWidth / 2; }
int qoBmpFont::topExtent() const { return boxHeight / 2; }
int qoBmpFont::bottomExtent() const { return boxHeight - boxHeight / 2; }
