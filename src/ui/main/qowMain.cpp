#include "qowMain.h"

static qowMain* g_main = nullptr;

qowMain::qowMain() {}

qowMain::~qowMain() {
  if (g_main == this) g_main = nullptr;
}

bool qowMain::redrawScore() {
  return screen.redrawIfVisible();
}

qowMain* qowMain::instance() {
  return g_main;
}

qowMain* qowMain::setInstance(qowMain* window) {
  qowMain* before = g_main;
  g_main = window;
  return before;
}
