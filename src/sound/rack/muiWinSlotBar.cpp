#include "muiWinSlotBar.h"

#include <windows.h>

#include "muiSlotItem.h"

muiWinSlotBar::muiWinSlotBar() : background(GetSysColor(COLOR_BTNFACE)) {
  className = "muiWinSlotBar";
  style = WS_CHILD | WS_CLIPSIBLINGS;
}

muiWinSlotBar::~muiWinSlotBar() {}

bool muiWinSlotBar::registerClass(HINSTANCE instance) { return qoWin::registerClass(instance); }

bool muiWinSlotBar::onCreate() { return qoWin::onCreate(); }

bool muiWinSlotBar::onDraw(qoDrawView& view) { return qoWin::onDraw(view); }

bool muiWinSlotBar::onCommand(WPARAM wParam, LPARAM lParam) { return qoWin::onCommand(wParam, lParam); }

bool muiWinSlotBar::onDoubleClick(int x, int y, int b, int m) { return qoWin::onDoubleClick(x, y, b, m); }

bool muiWinSlotBar::onButtonDown(int x, int y, int b, int m) { return qoWin::onButtonDown(x, y, b, m); }

bool muiWinSlotBar::onButtonUp(int x, int y, int b, int m) { return qoWin::onButtonUp(x, y, b, m); }

bool muiWinSlotBar::onMouseMove(int x, int y, int m) { return qoWin::onMouseMove(x, y, m); }

bool muiWinSlotBar::preTranslate(UINT msg, WPARAM wParam, LPARAM lParam) {
  // lParam is the window gaining the mouse; the bar taking it again is no
  // loss.
  if (msg == WM_CAPTURECHANGED && capturedItem && (HWND)lParam != hwnd) {
    muiSlotItem* item = capturedItem;
    capturedItem = nullptr;
    item->onCaptureLost();
    return false;
  }
  return qoWin::preTranslate(msg, wParam, lParam);
}

muiSlotItem* muiWinSlotBar::itemAt(int, int) { return nullptr; }

bool muiWinSlotBar::editModuleLabel(muiSlotMidi*) { return false; }

bool muiWinSlotBar::moduleOpenEditor(muiSlotMidi*) { return false; }

bool muiWinSlotBar::moduleCloseEditor(muiSlotMidi*) { return false; }

bool muiWinSlotBar::moduleOpenSystemEditor(muiSlotMidi*) { return false; }

bool muiWinSlotBar::moduleCloseSystemEditor(muiSlotMidi*) { return false; }

bool muiWinSlotBar::refreshModuleDisplay(muiSlotMidi*) { return false; }

bool muiWinSlotBar::renameModuleSlot(muiSlotMidi*) { return false; }

bool muiWinSlotBar::addMidiModule() { return false; }

bool muiWinSlotBar::removeMidiModule(muiSlotMidi*) { return false; }

int muiWinSlotBar::arrangeItems(int) { return 0; }

void muiWinSlotBar::rearrangeItems() {}

int muiWinSlotBar::preferredHeight(int) { return 32; }

suRack* muiWinSlotBar::rack() const { return nullptr; }
