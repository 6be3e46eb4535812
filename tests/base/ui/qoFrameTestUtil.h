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
#include "qoBitmapTestUtil.h"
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

// A recording bitmap that can also answer whether one call was made.
class DrawLog : public RecordingBitmap {
public:
  DrawLog(int width, int height) : RecordingBitmap(width, height) {}

  bool roundPanelSmall(int x, int y, int w, int h, COLORREF base, int amount) override {
    Depth d(this, format("roundPanelSmall %d %d %d %d 0x%06lX %d", x, y, w, h, base, amount));
    return qoBitmap::roundPanelSmall(x, y, w, h, base, amount);
  }

  bool has(const std::string& call) const {
    for (const std::string& c : log)
      if (c == call) return true;
    return false;
  }
};

}  // namespace frametest
