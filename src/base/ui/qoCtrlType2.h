#pragma once

#include "qoCtrlType1.h"

// Lamp label (kind 2): a text label with a narrow lamp at its left that
// shows a level (0.0 off .. 1.0 fully lit).
class qoCtrlType2 : public qoCtrlType1 {
public:
  // A kind-1 label at level 0.
  qoCtrlType2();
  ~qoCtrlType2() override;

  // Level 1.0 or 0.0.
  bool setState(bool on) override;
  // level >= 0.5.
  bool state() override;
  // drawInRect with the element's own rect.
  bool draw(qoDraw* draw, int originX, int originY) override;
  // Background (when opaque), the lamp, then the text after it.
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;

  // 14 without text, else 18 + the text width measured on draw.
  virtual int lampWidth(qoDraw* draw);
  virtual bool setLevel(double level);
  virtual double level();
  // drawAt on r moved by minus the origin.
  virtual bool drawInRect(qoDraw* draw, int originX, int originY, qoRect& r);

  double lampLevel;  // 0.0 .. 1.0
};
