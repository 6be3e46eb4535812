#pragma once
// Helpers of the sound-window control tests: the element-kind helpers of the
// base (recording target, numbered colour set, post box), pixels of a real
// surface, and small solid images whose key colour is magenta.
#include <windows.h>

#include "../../../base/ui/qoBitmapTestUtil.h"
#include "../../../base/ui/qoCtrlKindTestUtil.h"
#include "qoBitmap.h"

namespace sucontrols {

using ctrlkind::DrawLog;
using ctrlkind::LookLog;
using ctrlkind::PostBox;
using ctrlkind::Posts;
using ctrlkind::pointAt;

const Rgb kKey{255, 0, 255};

// A w x h image of one colour whose key colour is magenta (so a keyed copy
// leaves out only the pixels a test paints magenta).
inline void solidImage(qoBitmap& image, int w, int h, const Rgb& colour) {
  image.create(w, h);
  fillAll(image, colour);
  image.setKeyColour(colourOf(kKey));
}

// A surface cleared to one colour.
inline void clearSurface(qoBitmap& surface, int w, int h, const Rgb& colour) {
  surface.create(w, h);
  fillAll(surface, colour);
}

}  // namespace sucontrols
