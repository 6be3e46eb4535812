#include "suGuiwToneFormant.h"

#include "qoColorSet.h"
#include "qoTrace.h"
#include "qocGuiSkin.h"

suGuiwToneFormant::suGuiwToneFormant() : ws(nullptr), editor(nullptr), layers(nullptr) {
  className = "suGuiwToneFormant";
  title = "ﾌｫﾙﾏﾝﾄ";
  if (qocGuiSkin* skin = qocGuiSkin::instance()) look = &skin->darkStyle;
  // A floating helper of the editor: it must not take the focus from the
  // editor, nor open under the pointer.
  noActivate = true;
  avoidCursor = true;
}

suGuiwToneFormant::~suGuiwToneFormant() {}

bool suGuiwToneFormant::setWorkstation(suWs* station) {
  ws = station;
  return true;
}

bool suGuiwToneFormant::attachEditor(suGuiwEdTone* window, suGuiwToneLayers* pane) {
  if (!window) {
    traceLog("E:%s:%d\n", "suGuiwToneFormant", __LINE__);
    return false;
  }
  editor = window;
  layers = pane;
  return true;
}

bool suGuiwToneFormant::close() {
  if (hwnd) destroyWindow();
  return true;
}

bool suGuiwToneFormant::preferredSize(int& width, int& height) {
  const int rows = 10;
  int pitch = look ? look->layout.rowPitch : 0;
  int gap = look ? look->layout.cellGap : 0;
  if (pitch <= 0) pitch = 20;  // no skin loaded: a readable row still
  width = 200;
  height = rows * pitch + 2 * gap;
  return true;
}
