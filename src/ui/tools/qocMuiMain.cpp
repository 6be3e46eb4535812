#include "qocMuiMain.h"

#include <new>

static qocMuiMain* g_muiMain = nullptr;

qocMuiMain::qocMuiMain() {}

qocMuiMain::~qocMuiMain() {}

qocMuiMain* qocMuiMain::instance() {
  return g_muiMain;
}

bool qocMuiMain::createGlobal() {
  destroyGlobal();
  g_muiMain = new (std::nothrow) qocMuiMain();
  return g_muiMain != nullptr;
}

bool qocMuiMain::destroyGlobal() {
  delete g_muiMain;
  g_muiMain = nullptr;
  return true;
}
