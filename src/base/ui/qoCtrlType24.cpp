/*
 * Keeps a checked flag that a press flips and a release reports, and paints it as a centred box
 * with a mark. setOwner has to come before drawing, since it supplies both the colours and the
 * mark image; without an image not even the empty box is drawn. It also replaces an image given
 * earlier through setMarkImage.
 */
#include "qoCtrlType24.h"

#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoDraw.h"

// The box is this size whatever the element's size; it is centred.
static const int kBox = 14;

qoCtrlType24::qoCtrlType24() : markImage(nullptr), notifyPress(false), checked(false) {
  kind = 24;
}

qoCtrlType24::~qoCtrlType24() {}

bool qoCtrlType24::copyFrom(const qoCtrl* other) {
  const qoCtrlType24* from = dynamic_cast<const qoCtrlType24*>(other);
  if (!from) return false;
  // Both boxes then share one image, which neither deletes.
  markImage = from->markImage;
  checked = from->checked;
  return true;
}

bool qoCtrlType24::setOwner(qoColorSet* owner) {
  this->owner = owner;
  markImage = owner ? owner->resource(13) : nullptr;
  return true;
}

bool qoCtrlType24::setValue(int value) {
  checked = value != 0;
  return true;
}

int qoCtrlType24::value() { return checked ? 1 : 0; }

bool qoCtrlType24::setText(qoStr text) {
  // The length is tested first, so an empty text unchecks without being converted.
  checked = text.length() > 0 && text.toInt() != 0;
  return true;
}

qoStr qoCtrlType24::text() { return strFormat("%d", checked ? 1 : 0); }

int qoCtrlType24::onMouseDown(qoCtrlEvent* event) {
  if (disabled) return 0;
  // Flipped at the press, so value() already gives the new state when the release is reported.
  checked = !checked;
  if (notifyPress && event) event->notify((WPARAM)elementId, (LPARAM)10);
  return 0;
}

int qoCtrlType24::onMouseUp(qoCtrlEvent* event) {
  // A disabled box did not toggle at the press, so there is no change to
  // report.
  if (disabled || !event) return 0;
  if (notifyPress) event->notify((WPARAM)elementId, (LPARAM)12);
  event->notify((WPARAM)elementId, (LPARAM)1);
  return 0;
}

bool qoCtrlType24::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  if (!markImage || !draw || !owner) return false;
  // An element of 30 x 20 puts the box 8 pixels in and 3 down. One smaller than 14 gives a
  // negative offset, and the box reaches past its edges.
  x += (w - kBox) / 2;
  y += (h - kBox) / 2;
  if (!disabled && opaque) {
    // The face fills the 12 x 12 inside the one-pixel outline. The 2-pixel strips at the top and
    // left lie over it, so they have to come after it.
    draw->fillBox(x + 1, y + 1, kBox - 2, kBox - 2, owner->colour(28), 0);
    draw->fillBox(x + 1, y + 1, kBox - 2, 2, owner->colour(29), 0);
    draw->fillBox(x + 1, y + 1, 2, kBox - 2, owner->colour(29), 0);
  }
  draw->roundRect(x, y, kBox, kBox, owner->colour(disabled ? 31 : 32));
  if (checked) drawMark(draw, x, y, kBox, kBox);
  return true;
}

bool qoCtrlType24::setNotifyPress(bool on) {
  notifyPress = on;
  return true;
}

bool qoCtrlType24::setMarkImage(qoBitmap* image) {
  markImage = image;
  return true;
}

bool qoCtrlType24::drawMark(qoDraw* draw, int x, int y, int w, int h) {
  if (!markImage || !draw || !owner) return false;
  // Read-only changes the mark's colour but not the outline's, which drawAt chooses by disabled
  // alone.
  COLORREF colour = owner->colour(disabled || readOnly ? 31 : 30);
  return draw->blitAll(x + (w - markImage->width()) / 2, y + (h - markImage->height()) / 2,
                       markImage, 105, 100, (int)colour);
}
