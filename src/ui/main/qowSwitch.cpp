/*
 * Keeps a two-valued state that a press flips and onDraw turns into one half of a picture, a frame
 * and a label. A press takes the mouse capture and sets held, which blocks further flips until
 * onButtonUp clears both. The parent learns of a press by a posted command and can then read the
 * new value through state().
 */
#include "qowSwitch.h"

#include "qoaFolderKind.h"
#include "qoaPath.h"

static qoStr switchImageFile(const char* name) {
  qoaPath* paths = qoaPath::instance();
  return paths ? paths->path(folderImage, name, false) : qoStr(name);
}

qowSwitch::qowSwitch() : on(0), held(false) {
  className = "qowSwitch";
  style = WS_CHILD | WS_VISIBLE;
  exStyle = 0;
  // A missing picture leaves an empty one; the switch still works.
  button.loadFile(switchImageFile("button-on.bmp"));
  lamp.loadFile(switchImageFile("button-on-lamp.bmp"));
}

qowSwitch::~qowSwitch() {}

bool qowSwitch::setState(int value) {
  on = value ? 1 : 0;
  redraw();
  return true;
}

int qowSwitch::state() { return on; }

bool qowSwitch::onDraw(qoDrawView& view) {
  const bool disabled = hwnd && !IsWindowEnabled(hwnd);
  view.fill(GetSysColor(COLOR_BTNFACE), 0);
  // A picture 40 high gives halves of 20: off is copied from row 0, on from row 20. An empty
  // picture gives 0 and is skipped below.
  const int half = button.height() / 2;
  const int x = 3;
  const int y = (view.height() - half) / 2;
  view.setFontFace("ＭＳ Ｐゴシック", 10, 0, 0, 1);
  view.textAnchored(x + button.width() + 10, y, on ? "有効" : "無効",
                    disabled ? GetSysColor(COLOR_GRAYTEXT) : RGB(0, 0, 0), 1);
  view.releaseFont();
  // Enabled: a plain copy; disabled: blended half into the face.
  const int mode = disabled ? 1 : 0;
  const int level = disabled ? 50 : 100;
  if (on) {
    if (half > 0) view.blit(x, y, &button, 0, half, button.width(), half, mode, level, 0);
    view.frame3d(0, 0, view.width(), view.height(), 1);
    if (!disabled && lamp.width() > 0) view.blitAll(x - 6, y - 3, &lamp, 2, 100, 0);
  } else {
    view.frame3d(0, 0, view.width(), view.height(), 0);
    if (half > 0) view.blit(x, y, &button, 0, 0, button.width(), half, mode, level, 0);
  }
  return true;
}

bool qowSwitch::onDoubleClick(int x, int y, int button, int modifiers) {
  // Windows can deliver the second of two quick presses as a double click instead of a press;
  // without this it would not flip the switch.
  return onButtonDown(x, y, button, modifiers);
}

bool qowSwitch::onButtonDown(int, int, int, int) {
  // A second mouse button pressed while the first is down must not flip the state back.
  if (held) return true;
  if (hwnd) SetCapture(hwnd);
  held = true;
  on = on ? 0 : 1;
  redraw();
  HWND owner = hwnd ? GetParent(hwnd) : nullptr;
  // Posted after the flip, so the parent finds the new state when it handles the command. The cast
  // keeps the id in the low word and leaves the high word, the notification code, zero.
  if (owner) PostMessageA(owner, WM_COMMAND, (WPARAM)(uint16_t)commandId, 0);
  return true;
}

bool qowSwitch::onButtonUp(int, int, int, int) {
  // A release whose press began elsewhere must not give up a capture this switch never took.
  if (!held) return true;
  ReleaseCapture();
  held = false;
  return true;
}

bool qowSwitch::onMouseMove(int, int, int) { return true; }
