/*
 * Draws a small framed image with a caption beside it and tracks whether the image is pressed. The
 * image comes from the owner's resources or from setImage, and imageRect gives its place for the
 * hit test. The pressed state can be set by the event handlers, which leave the mouse capture
 * alone, or by press and release, which pair it with capturing the window's mouse. The caption
 * reads that state when it is drawn.
 */
#include "midiCtrlIconCaption.h"

#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoRect.h"
#include "qoWin.h"

// Owner colours: the image's frame (also its see-through colour), the
// caption and the caption of a disabled control.
static const int kMidiCtrlIconCaptionFrame = 2;
static const int kMidiCtrlIconCaptionText = 7;
static const int kMidiCtrlIconCaptionTextDisabled = 8;

midiCtrlIconCaption::midiCtrlIconCaption() : captionGap(4), pressed(0), image(nullptr) {
  kind = 19;
}

midiCtrlIconCaption::~midiCtrlIconCaption() {}

// The cast also turns a null other into false. Image and pressed state are not taken over here.
bool midiCtrlIconCaption::copyFrom(const qoCtrl* other) {
  const midiCtrlIconCaption* from = dynamic_cast<const midiCtrlIconCaption*>(other);
  if (!from || !qoCtrl::copyFrom(other)) return false;
  caption = from->caption;
  captionGap = from->captionGap;
  return true;
}

// Replaces an image set earlier, so a caller with its own image has to call setImage after this. A
// null owner leaves no image.
bool midiCtrlIconCaption::setOwner(qoColorSet* colours) {
  qoCtrl::setOwner(colours);
  return setImage(colours ? colours->resource(kIconImage) : nullptr);
}

bool midiCtrlIconCaption::setText(qoStr text) {
  caption = text;
  return true;
}

qoStr midiCtrlIconCaption::text() { return caption; }

bool midiCtrlIconCaption::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw) return false;
  COLORREF frame = owner ? owner->colour(kMidiCtrlIconCaptionFrame) : 0;
  int imageWidth = 0;
  if (image && image->width() > 0 && image->height() > 0) {
    imageWidth = image->width();
    int imageHeight = image->height();
    // A 24 pixel high image in a height of 40 starts 8 pixels down. imageRect uses the same
    // centring, which keeps the clickable area on the drawn image.
    int iy = y + (h - imageHeight) / 2;
    // The image is shared: its own see-through colour is put back after.
    COLORREF key = image->keyColour();
    // Image pixels in the frame colour are left out, so the key has to follow the current owner's
    // colour at each drawing.
    image->setKeyColour(frame);
    RECT source = {0, 0, imageWidth, imageHeight};
    draw->blitKeyed(x, iy, image, source);
    image->setKeyColour(key);
    draw->rectangle(x, iy, imageWidth, imageHeight, frame);
  }
  // Without an image imageWidth is 0 and the caption moves to the left edge.
  if (caption.length() > 0) drawCaption(draw, x + imageWidth, y, w - imageWidth, h);
  return true;
}

bool midiCtrlIconCaption::drawCaption(qoDraw* draw, int x, int y, int, int h) {
  if (!draw) return false;
  COLORREF colour = 0;
  if (owner) {
    colour = owner->colour(disabled ? kMidiCtrlIconCaptionTextDisabled : kMidiCtrlIconCaptionText);
  }
  int textHeight = draw->textSize(caption).height;
  // Text 12 high in a height of 40 is drawn 14 down, or 16 while pressed.
  draw->textOut(x + captionGap, y + (h - textHeight) / 2 + (pressed ? 2 : 0), caption, colour);
  return true;
}

// Measured from the control's own rect, not from a drawing position. Without an image the size is
// 0 x 0, so hitTest then takes no point.
bool midiCtrlIconCaption::imageRect(qoRect* out) {
  if (!out) return false;
  int w = image ? image->width() : 0;
  int h = image ? image->height() : 0;
  out->x = rect.x;
  out->y = rect.y + (rect.height - h) / 2;
  out->width = w;
  out->height = h;
  return true;
}

bool midiCtrlIconCaption::setImage(qoBitmap* bitmap) {
  image = bitmap;
  return true;
}

bool midiCtrlIconCaption::setCaptionPair(qoStr main, qoStr sub) {
  caption = sub.length() > 0 ? main + " - " + sub : main;
  return true;
}

int midiCtrlIconCaption::onMouseDown(qoCtrlEvent* event) {
  if (disabled || !event) return 0;
  if (hitTest(event->x, event->y)) pressed = 1;
  return 0;
}

// Clears the state wherever the pointer is, so a press that ends off the image does not stay
// shown.
int midiCtrlIconCaption::onMouseUp(qoCtrlEvent*) {
  pressed = 0;
  return 0;
}

bool midiCtrlIconCaption::hitTest(int x, int y) {
  if (disabled) return false;
  qoRect r;
  imageRect(&r);
  return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

// A second press is refused, so one capture is matched by one release.
bool midiCtrlIconCaption::press(qoWin* window, int, int, int, int) {
  if (pressed || disabled) return false;
  pressed = 1;
  if (window) window->captureMouse();
  return true;
}

// Unlike press this does not look at disabled: a control disabled while pressed can still give the
// mouse back.
bool midiCtrlIconCaption::release(qoWin* window, int, int, int, int) {
  if (!pressed) return false;
  pressed = 0;
  if (window) window->releaseMouse();
  return true;
}

bool midiCtrlIconCaption::cancelPress(qoWin* window) { return release(window, 0, 0, 0, 0); }
