/*
 * Keeps a checked flag and draws one of two pictures by the disabled state, with an overlay on top
 * while checked. A press flips the flag first and notifies the window afterwards. The pictures are
 * borrowed pointers, taken from the colour set in setOwner or given through setImages.
 */
#include "suGuiwImage.h"

#include "qoBitmap.h"
#include "qoColorSet.h"
#include "suGuiwControl.h"

suGuiwImage::suGuiwImage()
    : normalImage(nullptr), disabledImage(nullptr), overlayImage(nullptr), checked(0) {
  kind = suGuiwControl::kKindImage;
}

bool suGuiwImage::copyFrom(const qoCtrl* other) {
  const suGuiwImage* image = dynamic_cast<const suGuiwImage*>(other);
  if (!image) return false;
  checked = image->checked;
  normalImage = image->normalImage;
  overlayImage = image->overlayImage;
  return true;
}

bool suGuiwImage::setOwner(qoColorSet* owner) {
  qoCtrl::setOwner(owner);
  // Replaces whatever setImages gave before, so a control with its own pictures must get them
  // after its owner.
  return setImages(suGuiwControl::image(this, qoColorSet::kSoundPicture),
                   suGuiwControl::image(this, qoColorSet::kSoundPictureDisabled),
                   suGuiwControl::image(this, qoColorSet::kSoundPictureOverlay));
}

bool suGuiwImage::setImages(qoBitmap* normal, qoBitmap* disabledPicture, qoBitmap* overlay) {
  normalImage = normal;
  disabledImage = disabledPicture;
  overlayImage = overlay;
  return true;
}

bool suGuiwImage::setValue(int value) {
  // Only the low byte is kept: 256 becomes 0 and unchecks, while -1 becomes 255 and counts as
  // checked.
  checked = (uint8_t)value;
  return true;
}

int suGuiwImage::value() { return checked; }

bool suGuiwImage::setText(qoStr text) {
  return setValue(text.length() ? text.toInt() : 0);
}

qoStr suGuiwImage::text() { return qoStr((int)checked); }

int suGuiwImage::onMouseDown(qoCtrlEvent* event) {
  if (disabled || !event) return 0;
  // Any nonzero flag goes to 0, so a value such as 255 is not restored by a second press, which
  // gives 1.
  checked = checked ? 0 : 1;
  event->notify((WPARAM)elementId, (LPARAM)suGuiwControl::kPressed);
  return 0;
}

int suGuiwImage::onMouseUp(qoCtrlEvent* event) {
  if (event) event->notify((WPARAM)elementId, (LPARAM)suGuiwControl::kReleased);
  return 0;
}

// Centred in the box; a silhouette in the disabled colour while disabled.
static void drawCentredPicture(qoCtrl* control, qoDraw* draw, qoBitmap* picture, int x, int y,
                               int w, int h) {
  if (!picture) return;
  // A picture larger than the box sticks out on both sides: 40 wide in a box of 30 starts 5 pixels
  // left of x.
  int px = x + (w - picture->width()) / 2;
  int py = y + (h - picture->height()) / 2;
  if (control->disabled) {
    draw->blitAll(px, py, picture, 105, 0,
                  (int)suGuiwControl::colour(control, qoColorSet::kSoundDisabled));
  } else {
    draw->blitAll(px, py, picture, 100, 0, 0);
  }
}

bool suGuiwImage::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw) return false;
  drawCentredPicture(this, draw, disabled ? disabledImage : normalImage, x, y, w, h);
  if (checked) drawCentredPicture(this, draw, overlayImage, x, y, w, h);
  return true;
}
