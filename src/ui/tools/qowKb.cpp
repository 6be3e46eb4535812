#include "qowKb.h"

#include <windows.h>

qowKb::qowKb() {
  className = "qowKb";
  style = WS_CHILD | WS_CLIPSIBLINGS;
  doubleBuffered = true;
}

qowKb::~qowKb() {}

int qowKb::sizeForWidth(int width) {
  int height = preferredHeight(width);
  if (hwnd) {
    qoPoint at = position();
    moveResize(at.x, at.y, width, height, true);
  }
  return height;
}

int qowKb::preferredHeight(int width) {
  model.layout(0, 0, width);
  return model.height;
}

bool qowKb::onDraw(qoDrawView& view) {
  return model.paint(view, clientSize.width, clientSize.height);
}

bool qowKb::onCommand(WPARAM wParam, LPARAM lParam) {
  if (model.onCommand(this, (int)LOWORD(wParam), (int)lParam)) {
    redraw();
    return true;
  }
  return qoWin::onCommand(wParam, lParam);
}

bool qowKb::onDoubleClick(int x, int y, int button, int modifiers) {
  if (mouseCaptured) return true;
  model.onDoubleClick(this, x, y, button, modifiers);
  return onButtonDown(x, y, button, modifiers);
}

bool qowKb::onButtonDown(int x, int y, int button, int modifiers) {
  if (mouseCaptured) return true;
  model.onPointerDown(this, x, y, button, modifiers);
  if (model.captured) {
    mouseCaptured = true;
    captureMouse();
  }
  redraw();
  return true;
}

bool qowKb::onMouseMove(int x, int y, int modifiers) {
  if (!mouseCaptured) return true;
  model.onPointerMove(this, x, y, modifiers);
  redraw();
  return true;
}

bool qowKb::onButtonUp(int x, int y, int button, int modifiers) {
  if (!mouseCaptured) return true;
  if (model.captured) releaseMouse();
  model.onPointerUp(this, x, y, button, modifiers);
  redraw();
  mouseCaptured = false;
  return true;
}
