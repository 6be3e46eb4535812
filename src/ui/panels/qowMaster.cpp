#include "qowMaster.h"

#include <windows.h>

#include "qocMainSw.h"

// The strip stands this far right of what is left of it.
static const int kMasterStripLead = 4;
static const int kMasterChildTop = 2;

qowMaster::qowMaster() {
  className = "qowMaster";
  style = WS_CHILD | WS_CLIPSIBLINGS;
}

qowMaster::~qowMaster() {}

bool qowMaster::onCreate() {
  qoWin::onCreate();
  strip.createChild(instance ? instance : GetModuleHandleA(nullptr), hwnd, kStripId);
  return layout();
}

bool qowMaster::onDestroy() {
  if (strip.hwnd) strip.destroyWindow();
  return qoWin::onDestroy();
}

bool qowMaster::layout() {
  qoWin::layout();
  if (!strip.hwnd) return true;
  qocMainSw* model = qocMainSw::instance();
  int width = model ? model->layout(clientSize.height, qowMainSw::kMargin, qowMainSw::kMargin) : 0;
  strip.storedSize.set(width, strip.storedSize.height);
  placeChild(strip, kMasterStripLead, 0);
  // A move to the same size sends no size message: the switches take the
  // strip's own height here.
  return strip.layout();
}

int qowMaster::placeChild(qoWin& child, int x, int gap) {
  const int width = child.storedSize.width;
  if (child.hwnd) child.moveResize(x, kMasterChildTop, width, clientSize.height - kMasterChildTop, true);
  return x + width + gap;
}
