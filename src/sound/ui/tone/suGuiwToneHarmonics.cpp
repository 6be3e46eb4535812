#include "suGuiwToneHarmonics.h"

#include "qoColorSet.h"
#include "qoTrace.h"
#include "qocGuiSkin.h"

suGuiwToneHarmonics::suGuiwToneHarmonics() : ws(nullptr), editor(nullptr), layers(nullptr) {
  className = "suGuiwToneHarmonics";
  title = "ﾏｰｶｰ";
  if (qocGuiSkin* skin = qocGuiSkin::instance()) look = &skin->darkStyle;
  // A floating helper of the editor: it must not take the focus from the
  // editor, nor open under the pointer.
  noActivate = true;
  avoidCursor = true;
}

suGuiwToneHarmonics::~suGuiwToneHarmonics() {}

bool suGuiwToneHarmonics::setWorkstation(suWs* station) {
  ws = station;
  return true;
}

bool suGuiwToneHarmonics::attachEditor(suGuiwEdTone* window, suGuiwToneLayers* pane) {
  if (!window) {
    traceLog("E:%s:%d\n", "suGuiwToneHarmonics", __LINE__);
    return false;
  }
  editor = window;
  layers = pane;
  return true;
}

bool suGuiwToneHarmonics::close() {
  if (hwnd) destroyWindow();
  return true;
}

bool suGuiwToneHarmonics::preferredSize(int& width, int& height) {
  const int rows = 9;
  int pitch = look ? look->layout.rowPitch : 0;
  int gap = look ? look->layout.cellGap : 0;
  if (pitch <= 0) pitch = 20;  // no skin loaded: a readable row still
  width = 160;
  height = rows * pitch + 2 * gap;
  return true;
}

// ---- the calls the layer graph makes; empty until the panel fills them in

bool suGuiwToneHarmonics::setSelection(suLayerMultiEdit*) { return true; }

bool suGuiwToneHarmonics::showValues() { return true; }

bool suGuiwToneHarmonics::openWith(qoWin*, int, int, suLayerMultiEdit*) { return true; }
