#pragma once
// The installer page's control style: the light colour scheme and panel
// layout of the base, plus the four pictures of its check boxes and radio
// buttons, loaded from the program's own resources.

#include <windows.h>

#include "qoBitmap.h"
#include "qoColorSet.h"

class qocSetupStyle : public qoColorSet {
public:
  static constexpr int kCheckBox = 103;    // 13 x 13, the empty box
  static constexpr int kCheckMark = 104;   // 13 x 13, the mark drawn over it
  static constexpr int kRadioDot = 105;    // 7 x 7, centred in the frame
  static constexpr int kRadioFrame = 106;  // 13 x 13

  qocSetupStyle();
  ~qocSetupStyle() override;
  // In the order 103, 104, 106, 105; false at the first that is missing.
  virtual bool loadBitmaps(HINSTANCE instance);
  // The pixels between the page's edge and its rows, and between controls.
  int margin();
  int rowHeight();

  qoBitmap checkBox;
  qoBitmap checkMark;
  qoBitmap radioFrame;
  qoBitmap radioDot;
};
