#include "qocMainSw.h"

#include <new>

static qocMainSw* g_mainSw = nullptr;

qocMainSw::qocMainSw() {
  for (int id = 0; id <= kSwitchCount; ++id) states[id] = false;
  states[3] = true;
  states[8] = true;
}

qocMainSw::~qocMainSw() {}

bool qocMainSw::setOn(int id, bool on) {
  if (on && (id == 7 || id == 11)) {
    states[7] = false;
    states[11] = false;
  }
  if (id >= 1 && id <= kSwitchCount) states[id] = on;
  return true;
}

bool qocMainSw::isOn(int id) const {
  return id >= 1 && id <= kSwitchCount && states[id];
}

qocMainSw* qocMainSw::instance() {
  return g_mainSw;
}

bool qocMainSw::createGlobal() {
  destroyGlobal();
  g_mainSw = new (std::nothrow) qocMainSw();
  return g_mainSw != nullptr;
}

bool qocMainSw::destroyGlobal() {
  delete g_mainSw;
  g_mainSw = nullptr;
  return true;
}
