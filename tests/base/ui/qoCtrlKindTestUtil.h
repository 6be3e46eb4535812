#pragma once
// Helpers of the element kind tests: a drawing target that records the
// calls the kinds make (text measured at 6 x 12 pixels a byte), a colour
// set whose colour n is 0xA00000 + n and whose painting operations write to
// the same record, and a message-only window that collects posted commands.
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoCtrl.h"
#include "qoDraw.h"
#include "qoFontMetrics.h"
#include "qoStr.h"
#include "qoWin.h"

namespace ctrlkind {

typedef std::vector<std::pair<WPARAM, LPARAM>> Posts;

// "c7" for the colour set's colour 7, else the hex value.
inline std::string colourName(COLORREF c) {
  char text[32];
  int n = (int)(c & 0xFF);
  if (n > 0 && n < qoColorSet::kColourCount && (c & 0xFFFF00) == 0xA00000) {
    snprintf(text, sizeof text, "c%d", n);
  } else {
    snprintf(text, sizeof text, "%06lX", (unsigned long)c);
  }
  return text;
}

class DrawLog : public qoDraw {
public:
  std::vector<std::string> calls;
  std::map<const qoDraw*, std::string> names;  // images by name

  void note(const char* format, ...) __attribute__((format(gnu_printf, 2, 3))) {
    char line[256];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    calls.push_back(line);
  }
  qoSize textSize(qoStr text) override {
    qoSize s;
    s.set(6 * text.length(), 12);
    return s;
  }
  bool textOut(int x, int y, qoStr text, COLORREF c) override {
    note("text %d %d '%s' %s", x, y, text.text(), colourName(c).c_str());
    return true;
  }
  bool drawText(int x, int y, int w, int h, qoStr text, COLORREF c, int ha, int va) override {
    note("wrap %d %d %d %d '%s' %s %d %d", x, y, w, h, text.text(), colourName(c).c_str(), ha,
         va);
    return true;
  }
  bool fillBox(int x, int y, int w, int h, COLORREF c, int mode) override {
    note("fill %d %d %d %d %s %d", x, y, w, h, colourName(c).c_str(), mode);
    return true;
  }
  bool frame3dColours(int x, int y, int w, int h, char sunken, COLORREF light,
                      COLORREF dark) override {
    note("frame3d %d %d %d %d %d %06lX %06lX", x, y, w, h, sunken, (unsigned long)light,
         (unsigned long)dark);
    return true;
  }
  bool roundRect(int x, int y, int w, int h, COLORREF c) override {
    note("roundRect %d %d %d %d %s", x, y, w, h, colourName(c).c_str());
    return true;
  }
  bool roundFrame3d(int x, int y, int w, int h, COLORREF c, int amount) override {
    note("roundFrame %d %d %d %d %s %d", x, y, w, h, colourName(c).c_str(), amount);
    return true;
  }
  bool roundFrame3dSmall(int x, int y, int w, int h, COLORREF c, int amount) override {
    note("roundFrameSmall %d %d %d %d %s %d", x, y, w, h, colourName(c).c_str(), amount);
    return true;
  }
  bool fillArrowHeadV(int x, int y, int length, COLORREF c) override {
    note("arrowV %d %d %d %s", x, y, length, colourName(c).c_str());
    return true;
  }
  bool blitAll(int x, int y, qoDraw* src, int mode, int p, int q) override {
    auto found = names.find(src);
    note("blit %s %d %d %d %d %s", found != names.end() ? found->second.c_str() : "?", x, y,
         mode, p, colourName((COLORREF)q).c_str());
    return true;
  }
};

// A colour set with distinct colours and painting operations that note
// their arguments on the DrawLog they are handed. Images 13 (check mark,
// 10 x 8), 25 (lamp mark, 12 x 10) and 26 (glow, 20 x 16) are real bitmaps.
class LookLog : public qoColorSet {
public:
  LookLog() : check(10, 8), mark(12, 10), glow(20, 16) {
    for (int n = 1; n < kColourCount; ++n) colours[n] = (COLORREF)(0xA00000 + n);
    resources[13] = &check;
    resources[25] = &mark;
    resources[26] = &glow;
  }
  ~LookLog() override {
    resources[13] = nullptr;
    resources[25] = nullptr;
    resources[26] = nullptr;
  }
  // Lets the log print the images by name.
  void nameImages(DrawLog& log) {
    log.names[&check] = "check";
    log.names[&mark] = "mark";
    log.names[&glow] = "glow";
  }
  bool drawTextBox(qoDraw* draw, int x, int y, int w, int h, qoStr text, char pressed,
                   char disabled) override {
    static_cast<DrawLog*>(draw)->note("textBox %d %d %d %d '%s' %d %d", x, y, w, h,
                                      text.text(), pressed, disabled);
    return true;
  }
  bool drawLamp(qoDraw* draw, int x, int y, int w, int h, double level,
                char disabled) override {
    static_cast<DrawLog*>(draw)->note("lamp %d %d %d %d %.2f %d", x, y, w, h, level, disabled);
    return true;
  }
  bool drawGrip(qoDraw* draw, int x, int y, int w, int h) override {
    static_cast<DrawLog*>(draw)->note("grip %d %d %d %d", x, y, w, h);
    return gripAnswer;
  }

  bool gripAnswer = true;
  qoBitmap check;
  qoBitmap mark;
  qoBitmap glow;
};

// A text fitter that notes the width it is asked for and keeps the first
// three bytes of the text.
class FitterLog : public qoFontMetrics {
public:
  qoStr fitText(qoStr text, int width) override {
    widths.push_back(width);
    return text.left(3);
  }
  std::vector<int> widths;
};

// A message-only window: posts land in this thread's queue and are read
// back; capture calls are counted instead of reaching the system.
class PostBox : public qoWin {
public:
  PostBox() {
    hwnd = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  }
  ~PostBox() override {
    if (hwnd) DestroyWindow(hwnd);
    hwnd = nullptr;
  }
  bool captureMouse() override {
    ++captures;
    return true;
  }
  bool releaseMouse() override {
    ++releases;
    return true;
  }
  Posts commands() {
    Posts found;
    MSG msg;
    while (PeekMessageA(&msg, hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
      found.push_back({msg.wParam, msg.lParam});
    }
    return found;
  }
  int captures = 0;
  int releases = 0;
};

// A mouse event record of the post box at (x, y).
inline void pointAt(qoCtrlEvent& event, PostBox& box, int kind, int x, int y) {
  event.pointerId = qoCtrlEvent::kMousePointer;
  event.kind = kind;
  event.x = x;
  event.y = y;
  event.button = 1;
  event.primary = true;
  event.window = &box;
}

}  // namespace ctrlkind
