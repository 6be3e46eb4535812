#pragma once
// Helpers of the qoBitmap tests: pixels as (r, g, b) triples read straight
// from the pixel memory, a scratch folder and a captured trace log.
#include <windows.h>

#include <cstdio>
#include <string>

#include "qoBitmap.h"
#include "qoTrace.h"

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline COLORREF colourOf(const Rgb& c) {
  return RGB(c.r, c.g, c.b);
}

// The three bytes of the pixel, as they lie in memory (blue, green, red).
inline Rgb pixelAt(qoBitmap& bitmap, int x, int y) {
  GdiFlush();
  const unsigned char* p = bitmap.pixelAddress(x, y);
  return Rgb{p[2], p[1], p[0]};
}

inline void putPixel(qoBitmap& bitmap, int x, int y, const Rgb& c) {
  GdiFlush();
  unsigned char* p = bitmap.pixelAddress(x, y);
  p[0] = (unsigned char)c.b;
  p[1] = (unsigned char)c.g;
  p[2] = (unsigned char)c.r;
}

inline void fillAll(qoBitmap& bitmap, const Rgb& c) {
  for (int y = 0; y < bitmap.height(); ++y)
    for (int x = 0; x < bitmap.width(); ++x) putPixel(bitmap, x, y, c);
}

// A fresh folder in the temporary folder; removed with its files.
class ScratchFolder {
public:
  ScratchFolder() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    static int serial = 0;
    path = std::string(temp) + "qoBitmapTest_" + std::to_string(GetCurrentProcessId()) + "_" +
           std::to_string(++serial);
    CreateDirectoryA(path.c_str(), nullptr);
  }
  ~ScratchFolder() {
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((path + "\\*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
      do {
        std::string name = found.cFileName;
        if (name != "." && name != "..") DeleteFileA((path + "\\" + name).c_str());
      } while (FindNextFileA(h, &found));
      FindClose(h);
    }
    RemoveDirectoryA(path.c_str());
  }
  std::string file(const std::string& name) const { return path + "\\" + name; }

  std::string path;
};

// Sends the trace log to a file of a scratch folder; text() reads it back.
class LogCapture {
public:
  LogCapture() : path(folder.file("trace.log")) { traceOpen(path.c_str()); }
  std::string text() const {
    std::string all;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return all;
    int c;
    while ((c = fgetc(f)) != EOF) all += (char)c;
    fclose(f);
    return all;
  }
  bool has(const std::string& message) const {
    return text().find(message) != std::string::npos;
  }

  ScratchFolder folder;
  std::string path;
};
