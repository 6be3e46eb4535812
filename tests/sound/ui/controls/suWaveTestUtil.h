#pragma once
// The wave view the marker and selection tests share: 100 pixels at x 0
// (20 rows from y 0) showing samples 1000 .. 1999 of a 5000-sample wave,
// ten samples a pixel, and mouse events without a window.
#include <windows.h>

#include "../../../base/ui/qoBitmapTestUtil.h"
#include "qoCtrl.h"
#include "qoScrollBar.h"
#include "suWaveMarkerSet.h"

namespace sucontrols {

// What the surfaces are cleared to before a marker is added onto them.
const Rgb kWaveGround{10, 10, 10};

struct WaveView {
  qoScrollBar range;
  qoCtrlEvent event;

  WaveView() { showSamples(1000, 5000, 1000); }
  void showSamples(int first, int total, int visible) {
    range.position = first;
    range.total = total;
    range.page = visible;
  }
  void attach(suWaveMarkerSet& set) { set.setView(0, 0, 100, 20, &range); }
  qoCtrlEvent* at(int kind, int x) {
    event.kind = kind;
    event.x = x;
    event.y = 10;
    event.button = 1;
    return &event;
  }
};

}  // namespace sucontrols
