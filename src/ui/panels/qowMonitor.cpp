#include "qowMonitor.h"

#include <windows.h>

#include "qoDrawView.h"
#include "qoRect.h"
#include "qocDrawData.h"

qowMonitor::qowMonitor() {
  className = "qowMonitor";
  style = WS_CHILD | WS_VISIBLE;
  exStyle = 0;
  storedSize.set(kWidth, kHeight);
}

qowMonitor::~qowMonitor() {}

bool qowMonitor::onCreate() { return qoWin::onCreate(); }

bool qowMonitor::onDestroy() { return qoWin::onDestroy(); }

bool qowMonitor::onDraw(qoDrawView& view) {
  view.fill(GetSysColor(COLOR_BTNFACE), 0);
  return true;
}

bool qowMonitor::onButtonDown(int x, int y, int button, int modifiers) {
  (void)x;
  (void)y;
  (void)button;
  (void)modifiers;
  return true;
}

bool qowMonitor::drawTime(qoDrawView& view, const qoRect& content, qocDrawData* data) {
  (void)view;
  (void)content;
  (void)data;
  return true;
}

bool qowMonitor::drawPosition(qoDrawView& view, const qoRect& content, qocDrawData* data) {
  (void)view;
  (void)content;
  (void)data;
  return true;
}

bool qowMonitor::drawPartLevels(qoDrawView& view, const qoRect& content, qocDrawData* data) {
  (void)view;
  (void)content;
  (void)data;
  return true;
}

bool qowMonitor::drawMasterLevels(qoDrawView& view, const qoRect& content, qocDrawData* data) {
  (void)view;
  (void)content;
  (void)data;
  return true;
}
