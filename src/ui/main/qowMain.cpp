#include "qowMain.h"

#include "qofDocReader.h"
#include "qofDocWriter.h"

static qowMain* g_mainWindow = nullptr;

qowMain::qowMain() : paramHost(*this) {}

qowMain::~qowMain() {
  if (g_mainWindow == this) g_mainWindow = nullptr;
  qocScoreView::uninstall(this);
  qocItemParamHost::uninstall(&paramHost);
  qocTemperColouringHost::uninstall(this);
}

bool qowMain::redrawScore() {
  return screen.redrawIfVisible();
}

qoWin* qowMain::ownerWindow() {
  return this;
}

bool qowMain::giveColouring(qofDocWriter* writer) {
  if (writer) writer->colouring.copyFrom(temperColouring);
  return true;
}

bool qowMain::takeColouring(qofDocReader* reader) {
  if (reader) temperColouring.copyFrom(reader->colouring);
  return true;
}

qowMain* qowMain::instance() {
  return g_mainWindow;
}

qowMain* qowMain::setInstance(qowMain* window) {
  qowMain* before = g_mainWindow;
  g_mainWindow = window;
  qocScoreView::install(window);
  qocItemParamHost::install(window ? &window->paramHost : nullptr);
  qocTemperColouringHost::install(window);
  return before;
}
