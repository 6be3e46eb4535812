#pragma once
// What the list tool window tests share: a small shown top-level window
// for a tool window to open over.
#include <windows.h>

#include "qoWin.h"

namespace suListWindowTest {

class Owner : public qoWin {
public:
  Owner() {
    style = WS_POPUP;
    storedPosition.set(0, 0);
    storedSize.set(200, 100);
    createTopLevel(GetModuleHandleA(nullptr), SW_SHOWNOACTIVATE);
  }
  ~Owner() override { destroyWindow(); }
};

}  // namespace suListWindowTest
