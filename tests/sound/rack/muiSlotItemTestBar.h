#pragma once
// The slot items' world for tests: a real slot bar window (control
// identifier 21, in a top-level frame) that records every WM_COMMAND it
// receives, a host that records the status texts, the main window's
// panel refreshes and holds the LED pictures, a popup-menu answerer that
// reads the shown menu and picks an entry, and a measuring surface with
// the bar's font.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "muiMain.h"
#include "muiSlotItem.h"
#include "muiWinSlotBar.h"
#include "qoBitmap.h"
#include "qoMenuDrawList.h"
#include "qoPopupMenu.h"

namespace muiSlotItemTest {

inline void pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

class RecordingBar : public muiWinSlotBar {
public:
  bool onCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back({wParam, lParam});
    return true;
  }
  std::vector<std::pair<WPARAM, LPARAM>> commands;
};

// The bar as the main window makes it: child 21 of a frame.
struct BarWindow {
  qoWin frame;
  RecordingBar bar;
  BarWindow() {
    HINSTANCE module = GetModuleHandleA(nullptr);
    frame.storedSize.set(400, 200);
    EXPECT_TRUE(frame.createTopLevel(module, SW_SHOWNA));
    bar.style |= WS_VISIBLE;
    bar.storedSize.set(380, 25);
    EXPECT_TRUE(bar.createChild(module, frame.hwnd, 21));
    pump();
  }
  ~BarWindow() {
    if (GetCapture()) ReleaseCapture();
    if (bar.hwnd) DestroyWindow(bar.hwnd);
    if (frame.hwnd) DestroyWindow(frame.hwnd);
    pump();
  }
  // The commands that reached the bar since the last call, after the
  // posted ones have been delivered.
  std::vector<std::pair<WPARAM, LPARAM>> arrived() {
    pump();
    std::vector<std::pair<WPARAM, LPARAM>> out;
    out.swap(bar.commands);
    return out;
  }
};

// The status line and the panel refreshes; a 10 x 10 LED and a 12 x 12
// green lit LED.
class ItemHost : public muiMain {
public:
  ItemHost() {
    before = muiMain::install(this);
    // A keyed copy leaves out the colour of pixel (0, 0): the LED's
    // corners are the cells' background.
    slotLed.create(10, 10);
    slotLed.clear(RGB(240, 240, 240));
    slotLed.fillBox(1, 1, 8, 8, RGB(60, 20, 20), 0);
    slotLedLamp.create(12, 12);
    slotLedLamp.clear(RGB(0, 200, 0));
  }
  ~ItemHost() override { muiMain::install(before); }
  bool showStatusText(qoStr text) override {
    status.push_back(text.text());
    return true;
  }
  bool refreshPanels() override {
    ++refreshes;
    return true;
  }
  std::string lastStatus() const { return status.empty() ? std::string("(none)") : status.back(); }
  std::vector<std::string> status;
  int refreshes = 0;
  muiMain* before;
};

// One entry of a shown menu: its command (0 for a separator), text and
// style value.
struct MenuEntry {
  int id;
  std::string text;
  int value;
  bool operator==(const MenuEntry& o) const { return id == o.id && text == o.text && value == o.value; }
};

inline std::vector<MenuEntry> shownMenu;
inline int menuPick = 0;  // the command the person picks; 0 dismisses
inline int menusShown = 0;

inline int answerMenu(HMENU menu, UINT, int, int, HWND) {
  ++menusShown;
  shownMenu.clear();
  const int n = GetMenuItemCount(menu);
  for (int i = 0; i < n; ++i) {
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_DATA;
    GetMenuItemInfoA(menu, i, TRUE, &info);
    if (info.fType & MFT_SEPARATOR) {
      shownMenu.push_back({0, "-", 0});
    } else if (info.fType & MFT_OWNERDRAW) {
      qoMenuDrawItem* item = reinterpret_cast<qoMenuDrawItem*>(info.dwItemData);
      shownMenu.push_back({(int)info.wID, item ? item->text.text() : "?", item ? item->value : -1});
    } else {
      char text[128] = {0};
      GetMenuStringA(menu, i, text, sizeof text, MF_BYPOSITION);
      shownMenu.push_back({(int)info.wID, text, -1});
    }
  }
  return menuPick;
}

// Installs answerMenu for its lifetime.
struct MenuAnswerer {
  qoPopupMenuFn before;
  MenuAnswerer() {
    before = qoPopupMenuInstall(&answerMenu);
    shownMenu.clear();
    menuPick = 0;
    menusShown = 0;
  }
  ~MenuAnswerer() { qoPopupMenuInstall(before); }
};

// The 8 x 8 surface the bar measures on, with the bar's font.
struct MeasuringSurface {
  qoBitmap surface;
  MeasuringSurface() {
    surface.create(8, 8);
    surface.setFontFace(qoStr(muiSlotItem::kFontFace), muiSlotItem::kFontPoints, 0, 0, 1);
  }
  int width(const char* text) { return surface.textSize(qoStr(text)).width; }
};

}  // namespace muiSlotItemTest
