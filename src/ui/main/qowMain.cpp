#include "qowMain.h"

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

qowMain* qowMain::instance() {
  return g_mainWindow;
}

qowMain* qowMain::setInstance(qowMain* window) {
  qowMain* before = g_mainWindow;
  g_mainWindow = window;
  qocScoreView::install(window);
  qocItemParamHost::install(window ? &window->paramHost : nullptr);
  return before;
}
