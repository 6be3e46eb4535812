/*
 * Builds the installer's progress window and turns a request to close it into a flag instead of an
 * end of the window. The flag belongs to the object and not to the window handle, so it stays set
 * until clearCancel.
 */
#include "qowProgress.h"

qowProgress::qowProgress() : cancelled(false) {
  className = "qowProgress";
  title = "ｾｯﾄｱｯﾌﾟ";
  iconId = 101;
  style = WS_CLIPCHILDREN | WS_SYSMENU;
  qoSize frame;
  frame.set(580, 60);
  addFrameSize(frame);
  storedSize = frame;
  centerOnDesktop();
}

qowProgress::~qowProgress() {}

bool qowProgress::onCreate() {
  qoWin::onCreate();
  if (!bar.createChild(instance, hwnd, kBarId)) return false;
  if (!label.create(instance, hwnd, kLabelId)) return false;
  label.setFont("MS UI Gothic", 10, 0, 0);
  layout();
  return true;
}

bool qowProgress::onDestroy() {
  label.hwnd = nullptr;
  return qoWin::onDestroy();
}

bool qowProgress::layout() {
  qoWin::layout();
  int w = clientSize.width - 20;
  // The handle tests let layout run while a child window does not exist. With a client area of 580
  // x 60 the bar is 560 wide and the label 20 high.
  if (bar.hwnd) bar.moveResize(10, 10, w, 10, true);
  if (label.hwnd) label.moveResize(10, 30, w, clientSize.height - 40, true);
  return true;
}

bool qowProgress::onClose() {
  requestCancel();
  return false;
}

bool qowProgress::requestCancel() {
  if (cancelled) return true;
  cancelled = true;
  setStatus("セットアップを中断しています。");
  return true;
}

bool qowProgress::setStatus(qoStr text) { return label.setTitle(text); }

bool qowProgress::setRange(int n) { return bar.setTotal(n); }

bool qowProgress::step() { return bar.step(); }

bool qowProgress::clearCancel() {
  cancelled = false;
  return true;
}
