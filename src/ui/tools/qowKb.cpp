/*
 * Passes window messages to the keyboard model and tracks the pointer gesture in mouseCaptured. A
 * press may start a gesture; moves and the release reach the model only while that flag is set.
 * For sizing, the model lays itself out for a width and the window takes the resulting height.
 */
#include "qowKb.h"

#include <windows.h>

#include "qoTrace.h"
#include "qocInterfaceColours.h"

static const char* const kKbTag = "qowKb";
static const int kKbControlId = 101;

qowKb::qowKb() {
  className = "qowKb";
  commandId = kKbControlId;
  style = WS_CHILD | WS_CLIPSIBLINGS;
  doubleBuffered = true;
}

qowKb::~qowKb() {}

int qowKb::sizeForWidth(int width) {
  int height = preferredHeight(width);
  // Stored even without a window, so an owner can read the size before creation.
  storedSize.set(width, height);
  if (hwnd) {
    qoPoint at = position();
    moveResize(at.x, at.y, width, height, true);
  }
  return height;
}

// Not a pure query: the model stays laid out for the width asked last.
int qowKb::preferredHeight(int width) {
  model.layout(0, 0, width);
  return model.height;
}

int qowKb::sizeToOctaves() {
  qocInterfaceColours* pictures = model.skin ? model.skin : qocInterfaceColours::instance();
  int width = pictures ? pictures->keyboardWidth(octaves) : 0;
  // Owners set the octaves when they are built, before the pictures are
  // loaded; they size the window again when they lay it out.
  if (width <= 0) return 0;
  return sizeForWidth(width);
}

bool qowKb::setOctaves(int n) {
  if (n < 1 || n > qocKeyboard::kMaxOctaves) {
    traceLog("E:%s:%d\n", kKbTag, 2);
    return false;
  }
  // Kept even when the pictures are missing, so a later sizeToOctaves uses it.
  octaves = n;
  sizeToOctaves();
  return true;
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
  // Read before onPointerUp, which ends the model's gesture and may change the flag.
  if (model.captured) releaseMouse();
  model.onPointerUp(this, x, y, button, modifiers);
  redraw();
  mouseCaptured = false;
  return true;
}

bool qowKb::onDestroy() {
  if (mouseCaptured) {
    // Cleared first, so a button-up arriving during teardown is ignored and the model gets one
    // release. The capture is let go only if this window still has it.
    mouseCaptured = false;
    if (GetCapture() == hwnd) releaseMouse();
    model.onPointerUp(this, 0, 0, 0, 0);
  }
  return qoWin::onDestroy();
}
