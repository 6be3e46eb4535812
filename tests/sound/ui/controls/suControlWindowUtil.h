#pragma once
// A real tool window for the sound-window control tests: it routes the
// pointer to its controls as the sound windows do and records every command
// that reaches it; with its owner window and a message pump.
#include <windows.h>

#include "guiWinTool.h"
#include "qoColorSet.h"
#include "suControlTestUtil.h"

namespace sucontrols {

class ControlTool : public guiWinTool {
public:
  ControlTool(int width, int height) : width(width), height(height) { look = &colours; }
  bool preferredSize(int& w, int& h) override {
    w = width;
    h = height;
    return true;
  }
  int controlsPointerDown(qoCtrlEvent* event) override { return controls.onMouseDown(event); }
  bool onCommand(WPARAM wParam, LPARAM lParam) override {
    arrived.push_back({wParam, lParam});
    return guiWinTool::onCommand(wParam, lParam);
  }
  int width;
  int height;
  qoColorSet colours;
  Posts arrived;
};

class ToolOwner : public qoWin {
public:
  ToolOwner() {
    style = WS_POPUP;
    storedPosition.set(10, 10);
    storedSize.set(100, 100);
  }
};

// Dispatches what is waiting, a few rounds, so the posts the handlers made
// arrive too.
inline void pumpRounds() {
  MSG msg;
  for (int round = 0; round < 5; ++round)
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
}

}  // namespace sucontrols
