// Reading and writing ".bmp" files and loading bitmap resources.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "qoBitmap.h"
#include "qoByteBuffer.h"
#include "qoFileSafeWriter.h"
#include "qoFileTyped.h"
#include "qoGdiCount.h"
#include "qoStr.h"
#include "qoTrace.h"

static const char* const logTag = "qoBitmap";

static const int fileHeaderSize = 14;
static const int infoHeaderSize = 40;

static int readLe16(const unsigned char* p) {
  return p[0] | p[1] << 8;
}

static int32_t readLe32(const unsigned char* p) {
  return (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 |
                   (uint32_t)p[3] << 24);
}

// Bytes of one padded row, in 64 bits so that a lying width cannot overflow.
static int64_t rowLength(int64_t width, int bits) {
  return (width * bits + 31) / 32 * 4;
}

namespace {
// Closes the file on every path out of the loader.
struct FileCloser {
  void operator()(FILE* file) const { fclose(file); }
};
}  // namespace

// Only uncompressed bottom-up files with 1, 4, 8 or 24 bits are read. The
// header's pixel offset, colour count and image size are honoured, and a
// file too short for its declared rows is refused before anything is read,
// so a damaged header never makes the loader read or allocate past the file.
bool qoBitmap::loadFile(qoStr path) {
  detach();
  std::unique_ptr<FILE, FileCloser> file(fopen(path.text(), "rb"));
  if (!file) {
    traceLog("not found %s\n", path.text());
    return false;
  }
  FILE* f = file.get();
  int fileSize = fileSizeOf(f);
  if (fileSize < fileHeaderSize) return false;
  unsigned char head[fileHeaderSize];
  if (!fileReadAll(f, head, fileHeaderSize)) return false;
  if (head[0] != 'B' || head[1] != 'M') return false;
  int64_t pixelOffset = (uint32_t)readLe32(head + 10);

  unsigned char info[infoHeaderSize];
  if (!fileReadAll(f, info, infoHeaderSize)) return false;
  int64_t headerSize = (uint32_t)readLe32(info);
  int width = readLe32(info + 4);
  int height = readLe32(info + 8);
  int bits = readLe16(info + 14);
  uint32_t compression = (uint32_t)readLe32(info + 16);
  int64_t declaredImageSize = (uint32_t)readLe32(info + 20);
  int64_t coloursUsed = (uint32_t)readLe32(info + 32);
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) {
    traceLog("E:%s:%d\n", logTag, 226);
    return false;
  }
  // Compressed data, older header forms and top-down rows are not read.
  if (compression != BI_RGB || headerSize < infoHeaderSize || width < 1 || height < 1) {
    traceLog("E:%s:%d\n", logTag, 226);
    return false;
  }

  int tableEntries = bits == 24 ? 0 : 1 << bits;
  int storedEntries = tableEntries;
  if (coloursUsed != 0 && coloursUsed < tableEntries) storedEntries = (int)coloursUsed;
  int64_t tableStart = fileHeaderSize + headerSize;
  int64_t rowsSize = rowLength(width, bits) * height;
  if (pixelOffset < tableStart + 4 * (int64_t)storedEntries) return false;
  if (pixelOffset + rowsSize > fileSize) return false;
  if (declaredImageSize != 0 && declaredImageSize < rowsSize) return false;

  if (!create(width, height) || !pixels_) {
    traceLog("E:%s:%d\n", logTag, 231);
    detach();
    return false;
  }
  bool ok;
  if (bits == 24) {
    ok = fseek(f, (long)pixelOffset, SEEK_SET) == 0 && fileReadAll(f, pixels_, imageSize_);
  } else {
    // The full table (entries the file leaves out stay black), then the rows.
    int tableBytes = 4 * tableEntries;
    std::unique_ptr<unsigned char[]> data(new (std::nothrow)
                                              unsigned char[tableBytes + rowsSize]);
    ok = data != nullptr;
    if (ok) {
      memset(data.get(), 0, tableBytes);
      ok = fseek(f, (long)tableStart, SEEK_SET) == 0 &&
           fileReadAll(f, data.get(), 4 * storedEntries) &&
           fseek(f, (long)pixelOffset, SEEK_SET) == 0 &&
           fileReadAll(f, data.get() + tableBytes, (int)rowsSize);
    }
    if (ok) {
      if (bits == 8) convertRows8(pixels_, data.get());
      else if (bits == 4) convertRows4(pixels_, data.get());
      else convertRows1(pixels_, data.get());
    }
  }
  if (!ok) {
    detach();
    return false;
  }
  file.reset();
  keyColour_ = getPixel(0, 0);
  return true;
}

static void setFromTable(unsigned char* pixel, const unsigned char* table, int index) {
  const unsigned char* entry = table + 4 * index;
  pixel[0] = entry[0];
  pixel[1] = entry[1];
  pixel[2] = entry[2];
}

bool qoBitmap::convertRows8(unsigned char* pixels, const unsigned char* data) {
  const unsigned char* rows = data + 1024;
  int fileRow = rowBytes(size_.width, 8);
  for (int r = 0; r < size_.height; ++r) {
    const unsigned char* in = rows + (intptr_t)r * fileRow;
    unsigned char* out = pixels + (intptr_t)r * stride_;
    for (int x = 0; x < size_.width; ++x, out += 3) setFromTable(out, data, in[x]);
  }
  return true;
}

bool qoBitmap::convertRows4(unsigned char* pixels, const unsigned char* data) {
  const unsigned char* rows = data + 64;
  int fileRow = rowBytes(size_.width, 4);
  for (int r = 0; r < size_.height; ++r) {
    const unsigned char* in = rows + (intptr_t)r * fileRow;
    unsigned char* out = pixels + (intptr_t)r * stride_;
    for (int x = 0; x < size_.width; ++x, out += 3) {
      int byte = in[x / 2];
      setFromTable(out, data, x % 2 == 0 ? byte >> 4 : byte & 0x0F);
    }
  }
  return true;
}

bool qoBitmap::convertRows1(unsigned char* pixels, const unsigned char* data) {
  const unsigned char* rows = data + 8;
  int fileRow = rowBytes(size_.width, 1);
  for (int r = 0; r < size_.height; ++r) {
    const unsigned char* in = rows + (intptr_t)r * fileRow;
    unsigned char* out = pixels + (intptr_t)r * stride_;
    for (int x = 0; x < size_.width; ++x, out += 3) {
      int bit = (in[x / 8] >> (7 - x % 8)) & 1;
      setFromTable(out, data, bit);
    }
  }
  return true;
}

// Every field little-endian on its own; the file is made in memory and
// written whole, so a failed save keeps the picture that was there.
bool qoBitmap::saveFile(qoStr path) {
  if (!bitmap_ || !pixels_) {
    traceLog("E:%s:%d\n", logTag, 1540);
    return false;
  }
  GdiFlush();
  qoByteBuffer file;
  file.appendBytes("BM", 2);
  file.appendInt32(imageSize_ + 54);
  file.appendInt16(0);
  file.appendInt16(0);
  file.appendInt32(54);
  file.appendInt32(infoHeaderSize);
  file.appendInt32(size_.width);
  file.appendInt32(size_.height);
  file.appendInt16(1);
  file.appendInt16(24);
  file.appendInt32(0);
  file.appendInt32(stride_ * size_.height);
  for (int i = 0; i < 4; ++i) file.appendInt32(0);
  file.appendBytes(pixels_, imageSize_);
  qoFileSafeWriter writer;
  if (file.failure() || !writer.begin(path)) {
    traceLog("E:%s:%d\n", logTag, 1570);
    return false;
  }
  // A failed write or replace is logged by the file layer.
  return writer.write(file.data, file.size) && writer.commit();
}

bool qoBitmap::loadResource(HINSTANCE instance, HWND window, int number) {
  HBITMAP loaded = (HBITMAP)qoGdiCount::made(
      LoadImageA(instance, MAKEINTRESOURCEA(number), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
  if (!loaded) return false;
  HDC windowDc = GetDC(window);
  HDC memory = qoGdiCount::made(CreateCompatibleDC(windowDc));
  HGDIOBJ old = SelectObject(memory, loaded);
  BITMAP info = {};
  GetObjectA(loaded, sizeof(info), &info);
  bool ok = create(info.bmWidth, info.bmHeight);
  if (ok) {
    BitBlt(dc_, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
    keyColour_ = getPixel(0, 0);
  }
  SelectObject(memory, old);
  qoGdiCount::deleteDc(memory);
  ReleaseDC(window, windowDc);
  qoGdiCount::deleteObject(loaded);
  return ok;
}

bool qoBitmap::loadResourceDesktop(HINSTANCE instance, int number) {
  return loadResource(instance, GetDesktopWindow(), number);
}
