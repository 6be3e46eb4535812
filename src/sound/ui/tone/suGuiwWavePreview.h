#pragma once

#include "qoBitmap.h"
#include "qoCtrl.h"

class suBasicWaveGen;

// A small picture of an oscillator frame's one-cycle table beside the
// basic-waveform panel's controls: a dashed cross through the middle and,
// with a table, its values from -1 to +1 across the height inside a
// 4-pixel margin. It is drawn once into a surface of its own, again when
// the bounds change or the panel asks (after the table was rebuilt), and
// copied at every paint. No pointer handling. The wave is not owned.
// Interface thread only.
class suGuiwWavePreview : public qoCtrl {
public:
  static constexpr int kMargin = 4;

  suGuiwWavePreview();
  ~suGuiwWavePreview() override;

  // The bounds are stored by the base; the surface is drawn again.
  bool onLayout() override;
  // Copies the surface to the control's place; false before it exists.
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;

  // Stores it (null for none); the panel then calls rebuildPreview.
  virtual bool setWave(suBasicWaveGen* wave);
  // The surface sized to the control, the background and the dashed cross,
  // then the table's curve. False without a wave or table (the cross
  // alone) and when the surface cannot be made.
  virtual bool rebuildPreview();

  suBasicWaveGen* wave;
  qoBitmap surface;
  bool surfaceMade;
};
