#pragma once

#include "qoCtrl.h"

class qoBitmap;

// Two-state image switch of the sound windows (kind 27): one half of its
// image, the upper for the first value A, the lower for anything else. A
// press posts code 1 and leaves the value to the window; a second press
// before the release posts nothing. Disabled: presses are ignored and the
// upper half is a silhouette. Interface thread only.
class suGuiwImageSwitch : public qoCtrl {
public:
  suGuiwImageSwitch();

  // The image; false for another kind.
  bool copyFrom(const qoCtrl* other) override;
  // A null image takes the colour set's standard switch image.
  virtual bool setOwner(qoColorSet* owner, qoBitmap* picture);
  bool setOwner(qoColorSet* owner) override;
  // The two values A and B; the current value is not re-limited.
  bool setRange(int a, int b) override;
  int minimum() override;
  int maximum() override;
  // Raised to A, then lowered to B.
  bool setValue(int value) override;
  int value() override;
  // B for a non-empty text whose decimal value is not 0, else A.
  bool setText(qoStr text) override;
  // B in decimal when the value is not 0, else A.
  qoStr text() override;
  int onMouseDown(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;

  qoBitmap* image;  // not owned; upper half state A, lower half state B
  int32_t first;    // A, 0
  int32_t second;   // B, 1
  int32_t current;
  bool pressed;
};
