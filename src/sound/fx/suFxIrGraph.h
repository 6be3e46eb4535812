#pragma once

#include "qoBitmap.h"
#include "qoCtrl.h"

class suFxConvolution;
class suFxIrData;

// The waveform picture of a convolution unit's shaped impulse: the marker
// between attack and release, both envelopes, the level of the impulse in
// a 96 dB scale and its length. The picture is drawn into an off-screen
// bitmap by refresh and copied to the window when the element draws. A
// press captures the pointer: the moves after it report 17 and the release
// 18 to the window under the element's id (lParam 0). Interface thread
// only.
class suFxIrGraph : public qoCtrl {
public:
  static constexpr int kDragged = 17;
  static constexpr int kReleased = 18;
  // The picture's colours over the panel shade.
  static constexpr COLORREF kMarkerColour = RGB(200, 200, 80);
  static constexpr COLORREF kEnvelopeColour = RGB(250, 120, 50);
  static constexpr COLORREF kWaveColour = RGB(80, 220, 120);
  static constexpr COLORREF kTextColour = RGB(220, 220, 220);

  suFxIrGraph();
  ~suFxIrGraph() override;

  // Neither is owned; null data draws an empty picture. Then refresh.
  virtual bool bind(suFxConvolution* unit, suFxIrData* data);
  // The bitmap sized to the element and drawn again; false when the
  // element has no area.
  virtual bool refresh();
  // The picture into draw at x, y in w x h.
  virtual bool paint(qoDraw* draw, int w, int h);

  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  int onMouseDown(qoCtrlEvent* event) override;
  int onMouseMove(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  bool onLayout() override;

  suFxConvolution* unit;  // not owned; null
  suFxIrData* irData;     // not owned; null
  qoBitmap picture;       // redrawn on refresh
  bool pressed;           // between a press and its release
};
