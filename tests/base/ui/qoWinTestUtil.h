#pragma once
// Test helpers for window classes: message pumping, a fake clock, reading
// the trace log back and a window object that records the operations the
// window procedure calls.
#include <windows.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "../core/qoTraceCapture.h"
#include "qoClock.h"
#include "qoDrawView.h"
#include "qoTrace.h"
#include "qoWin.h"

// Dispatches every message waiting for this thread.
inline void pumpAllMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// The GDI objects this process holds, as the system counts them: a test
// that frees what it made finds the count back where it started. 0 where the
// count is not kept: Wine (8.0) answers 0 always (its GetGuiResources is a
// stub), so tests there judge by the handles they saved instead: once
// deleted, GetObjectType answers 0 for them. A handle still alive (leaked)
// never passes that check; a freed value handed out again would only make
// the check fail, never pass wrongly.
inline DWORD gdiObjectCount() { return GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); }

// A clock the test sets by hand; installed for the lifetime of the object.
class FakeClock {
public:
  FakeClock(uint32_t start) {
    now() = start;
    step() = 0;
    previous = qoClockInstall(&FakeClock::read);
  }
  ~FakeClock() { qoClockInstall(previous); }
  void set(uint32_t ms) { now() = ms; }
  // Every reading advances the clock by ms afterwards.
  void advanceOnRead(uint32_t ms) { step() = ms; }

private:
  static uint32_t& now() {
    static uint32_t value = 0;
    return value;
  }
  static uint32_t& step() {
    static uint32_t value = 0;
    return value;
  }
  static uint32_t read() {
    uint32_t value = now();
    now() += step();
    return value;
  }
  qoClockFn previous;
};

// Sends the trace log to a fresh temporary file; lines() answers the
// messages without their time stamps.
class TraceFile : public qoTraceCapture {
public:
  std::vector<std::string> lines() const { return messages(); }
};

inline std::string fmt(const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  vsnprintf(buffer, sizeof(buffer), format, args);
  va_end(args);
  return buffer;
}

// Records every operation the window procedure reaches, with its decoded
// arguments, as one text each ("onButtonDown -5 7 1 16777216"). Each
// operation answers what answers[name] says when the test set it, and
// otherwise runs the base behaviour.
class RecWin : public qoWin {
public:
  RecWin() {
    style = WS_POPUP;
    storedPosition.set(20, 30);
    storedSize.set(120, 90);
  }

  std::vector<std::string> calls;
  std::map<std::string, bool> answers;
  bool swallowAll = false;  // preTranslate's answer
  int drawCount = 0;
  COLORREF drawColour = RGB(200, 10, 30);
  bool recordDraw = false;
  HCURSOR cursorTable[2] = {nullptr, nullptr};

  bool rec(const std::string& name, const std::string& args, bool baseAnswer) {
    calls.push_back(args.empty() ? name : name + " " + args);
    auto found = answers.find(name);
    return found != answers.end() ? found->second : baseAnswer;
  }
  bool has(const std::string& name) const {
    auto found = answers.find(name);
    return found != answers.end();
  }

  bool preTranslate(UINT, WPARAM, LPARAM) override { return swallowAll; }
  bool onTimerMessage() override {
    calls.push_back("onTimerMessage");
    return qoWin::onTimerMessage();
  }
  bool onDropFiles(HDROP drop) override {
    calls.push_back("onDropFiles");
    return qoWin::onDropFiles(drop);
  }
  bool onSysCommand(WPARAM cmd, int x, int y) override {
    calls.push_back(fmt("onSysCommand %llu %d %d", (unsigned long long)cmd, x, y));
    return qoWin::onSysCommand(cmd, x, y);
  }
  bool onMinimize(int x, int y) override {
    return rec("onMinimize", fmt("%d %d", x, y), qoWin::onMinimize(x, y));
  }
  bool onCreate() override {
    calls.push_back("onCreate");
    return qoWin::onCreate();
  }
  bool onDestroy() override {
    calls.push_back("onDestroy");
    return qoWin::onDestroy();
  }
  bool onClose() override {
    calls.push_back("onClose");
    if (has("onClose")) return answers["onClose"];
    return qoWin::onClose();
  }
  bool onSize(WPARAM w, LPARAM l) override {
    calls.push_back(fmt("onSize %llu %lld", (unsigned long long)w, (long long)l));
    return qoWin::onSize(w, l);
  }
  bool onExitSizeMove() override {
    calls.push_back("onExitSizeMove");
    return qoWin::onExitSizeMove();
  }
  bool onPaint() override {
    calls.push_back("onPaint");
    return qoWin::onPaint();
  }
  bool onSetFocus() override { return rec("onSetFocus", "", true); }
  bool onKillFocus() override { return rec("onKillFocus", "", true); }
  bool onTimer() override {
    calls.push_back("onTimer");
    return qoWin::onTimer();
  }
  bool onDraw(qoDrawView& view) override {
    ++drawCount;
    if (recordDraw) calls.push_back(fmt("onDraw %d %d", view.width(), view.height()));
    view.fill(drawColour, 0);
    return true;
  }
  bool onNotify(WPARAM w, LPARAM l) override {
    return rec("onNotify", fmt("%llu %lld", (unsigned long long)w, (long long)l), true);
  }
  bool onCommand(WPARAM w, LPARAM l) override {
    calls.push_back(fmt("onCommand %llu %lld", (unsigned long long)w, (long long)l));
    if (has("onCommand")) return answers["onCommand"];
    return qoWin::onCommand(w, l);
  }
  bool onCommandId(WPARAM w, LPARAM l) override {
    return rec("onCommandId", fmt("%llu %lld", (unsigned long long)w, (long long)l), true);
  }
  bool onFilesDropped(qoStrList paths) override {
    std::string all;
    for (int i = 0; i < paths.count(); ++i) all += (i ? "|" : "") + std::string(paths.get(i).text());
    droppedCount = paths.count();
    return rec("onFilesDropped", all, true);
  }
  int droppedCount = 0;
  bool onKeyDown(uint8_t key) override { return rec("onKeyDown", fmt("%d", key), true); }
  bool onKeyUp(uint8_t key) override { return rec("onKeyUp", fmt("%d", key), true); }
  bool onEnterKey() override { return rec("onEnterKey", "", true); }
  bool onTabKey() override { return rec("onTabKey", "", true); }
  bool onMouse(UINT msg, WPARAM w, LPARAM l) override {
    calls.push_back(fmt("onMouse 0x%X", msg));
    return qoWin::onMouse(msg, w, l);
  }
  bool onDoubleClick(int x, int y, int button, int mods) override {
    calls.push_back(fmt("onDoubleClick %d %d %d %d", x, y, button, mods));
    return qoWin::onDoubleClick(x, y, button, mods);
  }
  bool onButtonDown(int x, int y, int button, int mods) override {
    return rec("onButtonDown", fmt("%d %d %d %d", x, y, button, mods), true);
  }
  bool onButtonUp(int x, int y, int button, int mods) override {
    return rec("onButtonUp", fmt("%d %d %d %d", x, y, button, mods), true);
  }
  bool onMouseMove(int x, int y, int mods) override {
    return rec("onMouseMove", fmt("%d %d %d", x, y, mods), true);
  }
  bool onWheel(int steps, int mods) override {
    calls.push_back(fmt("onWheel %d %d", steps, mods));
    return qoWin::onWheel(steps, mods);
  }
  bool onHScroll(WPARAM w) override {
    calls.push_back(fmt("onHScroll %llu", (unsigned long long)w));
    return qoWin::onHScroll(w);
  }
  bool onVScroll(WPARAM w) override {
    calls.push_back(fmt("onVScroll %llu", (unsigned long long)w));
    return qoWin::onVScroll(w);
  }
  bool onTrayDoubleClick() override { return rec("onTrayDoubleClick", "", true); }
  bool onTrayClick(int button) override { return rec("onTrayClick", fmt("%d", button), true); }
  bool onAppCode8(WPARAM w) override {
    return rec("onAppCode8", fmt("%llu", (unsigned long long)w), true);
  }
  bool onAppCode32(WPARAM w) override {
    return rec("onAppCode32", fmt("%llu", (unsigned long long)w), true);
  }
  bool onAppCode1(WPARAM w) override {
    return rec("onAppCode1", fmt("%llu", (unsigned long long)w), true);
  }
  bool onAppMessage7(WPARAM w, LPARAM l) override {
    return rec("onAppMessage7", fmt("%llu %lld", (unsigned long long)w, (long long)l), true);
  }
  bool onSubclassDrawItem(WPARAM w, DRAWITEMSTRUCT* item) override {
    return rec("onSubclassDrawItem", fmt("%llu %p", (unsigned long long)w, (void*)item), true);
  }
  bool onWaveOutMessage(UINT msg, WPARAM w, LPARAM l) override {
    return rec("onWaveOutMessage",
               fmt("0x%X %llu %lld", msg, (unsigned long long)w, (long long)l), true);
  }
  bool onMeasureItem(HWND window, MEASUREITEMSTRUCT* item) override {
    calls.push_back(fmt("onMeasureItem %p %p", (void*)window, (void*)item));
    if (has("onMeasureItem")) return answers["onMeasureItem"];
    return qoWin::onMeasureItem(window, item);
  }
  bool onDrawItem(DRAWITEMSTRUCT* item) override {
    calls.push_back(fmt("onDrawItem %p", (void*)item));
    if (has("onDrawItem")) return answers["onDrawItem"];
    return qoWin::onDrawItem(item);
  }
  bool onDeviceChange(WPARAM w, LPARAM l) override {
    return rec("onDeviceChange", fmt("%llu %lld", (unsigned long long)w, (long long)l), true);
  }
  HCURSOR cursorFor(int index) override {
    return index >= 0 && index < 2 ? cursorTable[index] : nullptr;
  }
  bool onAppMessage101(WPARAM w, LPARAM l) override {
    return rec("onAppMessage101", fmt("%llu %lld", (unsigned long long)w, (long long)l), true);
  }
  bool onAppMessage100(WPARAM w, LPARAM l) override {
    return rec("onAppMessage100", fmt("%llu %lld", (unsigned long long)w, (long long)l), true);
  }
  bool onAppMessage102(WPARAM w, LPARAM l) override {
    return rec("onAppMessage102", fmt("%llu %lld", (unsigned long long)w, (long long)l), true);
  }
  bool requestRedraw() override {
    calls.push_back("requestRedraw");
    return qoWin::requestRedraw();
  }
  bool recalcContent(bool full) override { return rec("recalcContent", fmt("%d", full), true); }
  bool beforeCreate() override { return rec("beforeCreate", "", true); }
  bool registerClass(HINSTANCE inst) override {
    if (has("registerClass")) return answers["registerClass"];
    return qoWin::registerClass(inst);
  }
};

// Owns a window object and destroys its window before deleting it.
template <class T>
struct WinHolder {
  T* win = new T();
  ~WinHolder() {
    if (win->hwnd && IsWindow(win->hwnd)) DestroyWindow(win->hwnd);
    pumpAllMessages();
    delete win;
  }
  T* operator->() { return win; }
};

inline HINSTANCE testInstance() { return GetModuleHandleA(nullptr); }
