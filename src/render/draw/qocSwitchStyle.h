#pragma once
// The look of the application's on/off switches: a 3-D frame, sunken when
// on, a lamp from the store's "led" pictures and a label. Keeps nothing.
// A lamp picture the store does not have is left out. Interface thread
// only.

#include "qoStr.h"

class qoDraw;
class qocBitmapStore;

class qocSwitchStyle {
public:
  qocSwitchStyle();
  virtual ~qocSwitchStyle();
  // The switch in the box (x, y, w, h). True.
  virtual bool draw(qoDraw* d, qocBitmapStore* store, int x, int y, int w, int h, qoStr label,
                    bool on);
  // The state a click leaves.
  virtual bool toggle(bool on);
};
