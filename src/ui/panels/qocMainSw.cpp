#include "qocMainSw.h"

#include <new>

#include "qoErrorNumber.h"
#include "qoTrace.h"
#include "qoaPath.h"

static qocMainSw* g_mainSw = nullptr;
static const int kMainSwFolder = 4;
// The pictures of switches 1..11.
static const char* const kSwitchFiles[qocMainSw::kSwitchCount] = {
    "setup.bmp", "slot.bmp", "art.bmp", "kb.bmp", "part.bmp",    "cursor.bmp",
    "tool.bmp",  "menu.bmp", "seq.bmp", "se.bmp", "vqs-inst.bmp"};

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

bool qocMainSw::loadBitmaps() {
  qoaPath* paths = qoaPath::instance();
  qoStr folder = paths ? paths->folder(kMainSwFolder, false) : qoStr("");
  for (int i = 0; i < kSwitchCount; ++i) {
    if (bitmaps[i + 1].loadFile(folder + "\\" + kSwitchFiles[i])) continue;
    qoErrorNumber* errors = qoErrorNumber::instance();
    if (errors) errors->recordError("qocMainSw", 6, strFormat("%d", i));
    traceLog("E:%s:%d\n", "qocMainSw", 68);
    return false;
  }
  return true;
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
