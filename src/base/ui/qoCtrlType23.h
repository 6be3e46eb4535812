#pragma once

#include "qoCtrl.h"

// Colour holder (kind 23), the separator element of the element bar: a
// colour with a lighter and a darker shade. It paints nothing itself; the
// bar leaves the separator's room empty.
class qoCtrlType23 : public qoCtrl {
public:
  // The system button-face colour and its shades.
  qoCtrlType23();
  ~qoCtrlType23() override;

  // The five own fields of another colour holder; false for other kinds.
  bool copyFrom(const qoCtrl* other) override;
  // drawAt on the rect minus the origin (which paints nothing).
  bool draw(qoDraw* draw, int originX, int originY) override;

  // colour, light = colour + 30 and dark = colour - 30 on each channel,
  // each clamped to 0..255.
  virtual bool setColour(COLORREF colour);

  // Two sizes kept with the holder (4 and 2); nothing in the library reads them.
  int32_t span;
  int32_t inset;
  COLORREF colour;
  COLORREF light;
  COLORREF dark;
};
