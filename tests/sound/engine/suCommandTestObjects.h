#pragma once
// Test objects for the workstation's commands: a sound window's object
// that records the calls it gets, an object that counts its deaths, and a
// window that tells posted notifications from sent ones.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "suWsObject.h"

// A sound window's object that records what the commands call on it.
struct suRecordingObject : suWsObject {
  std::vector<std::string> calls;
  void note(const char* name, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) {
    calls.push_back(std::string(name) + ":" + std::to_string((long long)a) + "," + std::to_string((long long)b) +
                    "," + std::to_string((long long)c));
  }
  bool setValue(intptr_t v) override { note("setValue", v); return true; }
  bool setMemberValue(intptr_t v) override { note("setMember", v); return true; }
  bool setSecondMemberValue(intptr_t v) override { note("setSecondMember", v); return true; }
  bool refresh() override { note("refresh"); return true; }
  bool release() override { note("release"); return true; }
  bool callFixed(int arg) override { note("callFixed", arg); return true; }
  bool takeValue(intptr_t v) override { note("takeValue", v); return true; }
  bool resetSettings() override { note("resetSettings"); return true; }
  bool applyStored() override { note("applyStored"); return true; }
  // The rate as whole Hz in the record.
  bool applyFormat(double rate, intptr_t c) override { note("applyFormat", (intptr_t)rate, c); return true; }
  bool set2(intptr_t a, intptr_t b) override { note("set2", a, b); return true; }
};

// An object handed over for destruction that says when it dies.
struct suDoomed {
  explicit suDoomed(int* deaths) : count(deaths) {}
  ~suDoomed() { ++*count; }
  int* count;
};


// A message-only window whose procedure records the WM_COMMANDs it is
// handed: a message sent to it reaches the procedure at once (handled
// grows while the command runs), a posted one only when posted()
// dispatches the queue.
class suCommandWindowTest : public ::testing::Test {
protected:
  static LRESULT CALLBACK recordingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND) handledIds().push_back(wp);
    return DefWindowProcA(hwnd, msg, wp, lp);
  }
  static std::vector<WPARAM>& handledIds() {
    static std::vector<WPARAM> ids;
    return ids;
  }
  void SetUp() override {
    handledIds().clear();
    WNDCLASSA wc = {};
    wc.lpfnWndProc = recordingProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "suCommandTestWindow";
    RegisterClassA(&wc);
    hwnd = CreateWindowExA(0, wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(hwnd, nullptr);
  }
  void TearDown() override {
    if (hwnd) DestroyWindow(hwnd);
  }
  // The ids waiting in the window's queue, in order, dispatched; each
  // reaches the procedure once, and nothing else did before.
  std::vector<WPARAM> posted() {
    std::vector<WPARAM> found;
    MSG msg;
    while (hwnd && PeekMessageA(&msg, hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
      EXPECT_EQ(0, msg.lParam);
      found.push_back(msg.wParam);
      DispatchMessageA(&msg);
    }
    EXPECT_EQ(found, handledIds());
    handledIds().clear();
    return found;
  }
  bool nothingSent() const { return handledIds().empty(); }
  HWND hwnd = nullptr;
};
