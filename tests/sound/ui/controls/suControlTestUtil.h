#pragma once
// Helpers of the sound-window control tests: the element-kind helpers of the
// base (recording target, numbered colour set, post box), pixels of a real
// surface, small solid images whose key colour is magenta, and a real tool
// window that hosts controls.
#include <windows.h>

#include "../../../base/ui/qoBitmapTestUtil.h"
#include "../../../base/ui/qoCtrlKindTestUtil.h"
#include "../../../base/ui/qoWinTestUtil.h"
#include "guiWinTool.h"
#include "qoBitmap.h"
#include "qoColorSet.h"

namespace sucontrols {

using ctrlkind::DrawLog;
using ctrlkind::LookLog;
using ctrlkind::PostBox;
using ctrlkind::Posts;
using ctrlkind::pointAt;

const Rgb kKey{255, 0, 255};

// A w x h image of one colour whose key colour is magenta (so a keyed copy
// leaves out only the pixels a test paints magenta).
inline void solidImage(qoBitmap& image, int w, int h, const Rgb& colour) {
  image.create(w, h);
  fillAll(image, colour);
  image.setKeyColour(colourOf(kKey));
}

// A surface cleared to one colour.
inline void clearSurface(qoBitmap& surface, int w, int h, const Rgb& colour) {
  surface.create(w, h);
  fillAll(surface, colour);
}

// A tool window that hands presses to its controls and offers them every
// command, as the sound windows do, and records the commands that arrive.
class ControlTool : public guiWinTool {
public:
  explicit ControlTool(int width = 200, int height = 60) : width(width), height(height) {
    look = &colours;
  }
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
  qoColorSet colours;
  Posts arrived;
  int width;
  int height;
};

// The top-level window a ControlTool opens over.
class ToolOwner : public qoWin {
public:
  ToolOwner() {
    style = WS_POPUP;
    storedPosition.set(10, 10);
    storedSize.set(100, 100);
  }
};

// Pointer input from the display itself is dropped: the test programs share
// one display, and another one moving the pointer would hand a window that
// holds the capture moves the test never made. The tests drive the pointer
// by their own sent or posted messages, which are not display input.
// Only for tests that never move the display's pointer to make a hover.
inline void dropDisplayPointerInput() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE | PM_QS_INPUT)) {
  }
}

// A few rounds, so that what one message posts is dispatched too.
inline void pumpRounds() {
  for (int round = 0; round < 5; ++round) pumpAllMessages();
}

// pumpRounds for tests that drive the pointer only by their own messages
// and never by the display's (no SetCursorPos to make a hover).
inline void pumpOwnRounds() {
  for (int round = 0; round < 5; ++round) {
    dropDisplayPointerInput();
    pumpAllMessages();
  }
}

}  // namespace sucontrols
