#pragma once
// A check box or radio button of the installer page: a picture of the box
// (or the radio frame) centred in the element, with the mark (or the dot)
// over it while checked. The page toggles and selects it; the element
// itself takes no press.

#include "qoCtrl.h"

class qoBitmap;

class qocSetupCheck : public qoCtrl {
public:
  qocSetupCheck();
  ~qocSetupCheck() override;
  // Pictures of the style, not owned.
  virtual bool setImages(qoBitmap* frame, qoBitmap* mark);
  bool setState(bool on) override;
  bool state() override;
  // Disabled: the pictures at half strength.
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;

  qoBitmap* frameImage;
  qoBitmap* markImage;
  bool checked;
};
