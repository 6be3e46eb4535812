#pragma once
// Test helpers for the control frame and its items: a loaded control skin
// for the test's lifetime, a message pump, and a bitmap that records the
// drawing calls made on it (and draws them).
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "qoBitmap.h"
#include "qoCtrlSkin.h"
#include "qoStr.h"

namespace frametest {

// The window test helpers' pumpMessages clashes at link time with the core
// library's function of the same name, so these tests pump with their own.
inline void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

inline std::string format(const char* fmt, ...) {
  char buffer[512];
  va_list args;
  va_start(args, fmt);
  vsnprintf(buffer, sizeof(buffer), fmt, args);
  va_end(args);
  return buffer;
}

// The program-wide skin with its colours set (and its images, when the
// staged image folder is known), removed again at the end of the scope.
struct SkinScope {
  SkinScope() {
    qoCtrlSkin::createGlobal();
    const char* stage = getenv("QO_STAGE_DIR");
    std::string folder = stage ? std::string(stage) + "\\system\\image" : std::string();
    qoCtrlSkin::instance()->load(folder.c_str());
  }
  ~SkinScope() { qoCtrlSkin::destroyGlobal(); }
  qoCtrlSkin* operator->() { return qoCtrlSkin::instance(); }
};

// Records the outermost drawing calls as texts ("fillBox 1 2 3 4 0xF0F0F0 0")
// and then draws them.
class DrawLog : public qoBitmap {
public:
  DrawLog(int width, int height) : qoBitmap(width, height) {}

  bool fillBox(int x, int y, int w, int h, COLORREF c, int mode) override {
    Depth d(this, format("fillBox %d %d %d %d 0x%06lX %d", x, y, w, h, c, mode));
    return qoBitmap::fillBox(x, y, w, h, c, mode);
  }
  bool rectangle(int x, int y, int w, int h, COLORREF c) override {
    Depth d(this, format("rectangle %d %d %d %d 0x%06lX", x, y, w, h, c));
    return qoBitmap::rectangle(x, y, w, h, c);
  }
  bool frame3dColours(int x, int y, int w, int h, char sunken, COLORREF light,
                      COLORREF dark) override {
    Depth d(this, format("frame3dColours %d %d %d %d %d 0x%06lX 0x%06lX", x, y, w, h, sunken,
                         light, dark));
    return qoBitmap::frame3dColours(x, y, w, h, sunken, light, dark);
  }
  bool roundFrame3dSmall(int x, int y, int w, int h, COLORREF base, int amount) override {
    Depth d(this, format("roundFrame3dSmall %d %d %d %d 0x%06lX %d", x, y, w, h, base, amount));
    return qoBitmap::roundFrame3dSmall(x, y, w, h, base, amount);
  }
  bool roundPanelSmall(int x, int y, int w, int h, COLORREF base, int amount) override {
    Depth d(this, format("roundPanelSmall %d %d %d %d 0x%06lX %d", x, y, w, h, base, amount));
    return qoBitmap::roundPanelSmall(x, y, w, h, base, amount);
  }
  bool dashedLine(int x1, int y1, int x2, int y2, COLORREF c, int dash, int gap) override {
    Depth d(this, format("dashedLine %d %d %d %d 0x%06lX %d %d", x1, y1, x2, y2, c, dash, gap));
    return qoBitmap::dashedLine(x1, y1, x2, y2, c, dash, gap);
  }
  bool textOut(int x, int y, qoStr text, COLORREF c) override {
    Depth d(this, format("textOut %d %d %s 0x%06lX", x, y, text.text(), c));
    return qoBitmap::textOut(x, y, text, c);
  }
  bool blit(int x, int y, qoDraw* src, int sx, int sy, int w, int h, int mode, int p,
            int q) override {
    Depth d(this, format("blit %d %d %d %d %d %d %d %d 0x%06X", x, y, sx, sy, w, h, mode, p, q));
    return qoBitmap::blit(x, y, src, sx, sy, w, h, mode, p, q);
  }

  // The recorded calls that start with the prefix.
  std::vector<std::string> calls(const std::string& prefix = "") const {
    std::vector<std::string> found;
    for (const std::string& c : log)
      if (c.compare(0, prefix.size(), prefix) == 0) found.push_back(c);
    return found;
  }
  bool has(const std::string& call) const {
    for (const std::string& c : log)
      if (c == call) return true;
    return false;
  }

  std::vector<std::string> log;

private:
  struct Depth {
    Depth(DrawLog* owner, const std::string& call) : self(owner) {
      if (self->depth++ == 0) self->log.push_back(call);
    }
    ~Depth() { --self->depth; }
    DrawLog* self;
  };
  int depth = 0;
};

}  // namespace frametest
