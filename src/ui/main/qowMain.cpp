#include "qowMain.h"

#include "qocMainSw.h"

static qowMain* g_mainWindow = nullptr;

qowMain::qowMain() : paramHost(*this) {}

qowMain::~qowMain() {
  if (g_mainWindow == this) g_mainWindow = nullptr;
  qocScoreView::uninstall(this);
  qocItemParamHost::uninstall(&paramHost);
}

bool qowMain::redrawScore() {
  return screen.redrawIfVisible();
}

qoWin* qowMain::ownerWindow() {
  return this;
}

bool qowMain::applySwitch(int id, int value) {
  qocMainSw* switches = qocMainSw::instance();
  if (switches) switches->setOn(id, value != 0);
  return true;
}

qowMain* qowMain::instance() {
  return g_mainWindow;
}

qowMain* qowMain::setInstance(qowMain* window) {
  qowMain* before = g_mainWindow;
  g_mainWindow = window;
  qocScoreView::install(window);
  qocMainSwHost::setInstance(window);
  qocItemParamHost::install(window ? &window->paramHost : nullptr);
  return before;
}
