#pragma once
// Helpers of the qoBitmap tests: pixels as (r, g, b) triples read straight
// from the pixel memory, a scratch folder and a captured trace log.
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "../core/qoTraceCapture.h"
#include "qoBitmap.h"
#include "qoStr.h"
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
  std::string text() const { return traceFileText(path); }
  bool has(const std::string& message) const {
    return text().find(message) != std::string::npos;
  }

  ScratchFolder folder;
  std::string path;
};

// Records the outermost drawing calls as texts ("fillBox 1 2 3 4 0xF0F0F0 0")
// and then draws them; the calls a recorded call makes itself are left out.
class RecordingBitmap : public qoBitmap {
public:
  RecordingBitmap(int width, int height) : qoBitmap(width, height) {}

  bool fillBox(int x, int y, int w, int h, COLORREF c, int mode) override {
    Depth d(this, callText("fillBox %d %d %d %d 0x%06lX %d", x, y, w, h, c, mode));
    return qoBitmap::fillBox(x, y, w, h, c, mode);
  }
  bool rectangle(int x, int y, int w, int h, COLORREF c) override {
    Depth d(this, callText("rectangle %d %d %d %d 0x%06lX", x, y, w, h, c));
    return qoBitmap::rectangle(x, y, w, h, c);
  }
  bool frame3dColours(int x, int y, int w, int h, char sunken, COLORREF light,
                      COLORREF dark) override {
    Depth d(this, callText("frame3dColours %d %d %d %d %d 0x%06lX 0x%06lX", x, y, w, h, sunken,
                           light, dark));
    return qoBitmap::frame3dColours(x, y, w, h, sunken, light, dark);
  }
  bool roundFrame3dSmall(int x, int y, int w, int h, COLORREF base, int amount) override {
    Depth d(this, callText("roundFrame3dSmall %d %d %d %d 0x%06lX %d", x, y, w, h, base, amount));
    return qoBitmap::roundFrame3dSmall(x, y, w, h, base, amount);
  }
  bool dashedLine(int x1, int y1, int x2, int y2, COLORREF c, int dash, int gap) override {
    Depth d(this, callText("dashedLine %d %d %d %d 0x%06lX %d %d", x1, y1, x2, y2, c, dash, gap));
    return qoBitmap::dashedLine(x1, y1, x2, y2, c, dash, gap);
  }
  bool textOut(int x, int y, qoStr text, COLORREF c) override {
    Depth d(this, callText("textOut %d %d %s 0x%06lX", x, y, text.text(), c));
    return qoBitmap::textOut(x, y, text, c);
  }
  bool blit(int x, int y, qoDraw* src, int sx, int sy, int w, int h, int mode, int p,
            int q) override {
    Depth d(this, callText("blit %d %d %d %d %d %d %d %d 0x%06X", x, y, sx, sy, w, h, mode, p, q));
    return qoBitmap::blit(x, y, src, sx, sy, w, h, mode, p, q);
  }

  // The recorded calls that start with the prefix.
  std::vector<std::string> calls(const std::string& prefix = "") const {
    std::vector<std::string> found;
    for (const std::string& c : log)
      if (c.compare(0, prefix.size(), prefix) == 0) found.push_back(c);
    return found;
  }

  std::vector<std::string> log;

protected:
  static std::string callText(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    return buffer;
  }

  // Counts the nesting, so only the outermost call is recorded.
  struct Depth {
    Depth(RecordingBitmap* owner, const std::string& call) : self(owner) {
      if (self->depth++ == 0) self->log.push_back(call);
    }
    ~Depth() { --self->depth; }
    RecordingBitmap* self;
  };
  int depth = 0;
};
