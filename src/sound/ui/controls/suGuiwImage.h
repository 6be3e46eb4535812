#pragma once

#include "qoCtrl.h"

class qoBitmap;

// Picture toggle of the sound windows (kind 28): an image centred in its
// area with an overlay on top while checked. A press flips the checked flag
// and posts code 10, the release code 12, whatever the id (0 included);
// while disabled the images are silhouettes and presses are ignored.
// Interface thread only.
class suGuiwImage : public qoCtrl {
public:
  suGuiwImage();

  // Checked flag, normal and overlay image; false for another kind.
  bool copyFrom(const qoCtrl* other) override;
  // Also takes the colour set's three picture images.
  bool setOwner(qoColorSet* owner) override;
  // Not owned; any may be null (then it is not drawn).
  virtual bool setImages(qoBitmap* normal, qoBitmap* disabledImage, qoBitmap* overlay);
  // 1 checks, 0 unchecks (a byte flag: any other value counts by its low byte).
  bool setValue(int value) override;
  int value() override;
  // The decimal value of a non-empty text; an empty text unchecks.
  bool setText(qoStr text) override;
  qoStr text() override;
  // Both answer 0 so the window may offer the event further.
  int onMouseDown(qoCtrlEvent* event) override;
  int onMouseUp(qoCtrlEvent* event) override;
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;

  qoBitmap* normalImage;
  qoBitmap* disabledImage;
  qoBitmap* overlayImage;
  uint8_t checked;
};
