/*
 * Paints an on/off switch in one pass: frame, lamp, then label. The on state layers two pictures
 * and the off state uses a third; one that is missing or empty is skipped without stopping the
 * rest. The caller holds the state, passes it to draw, and gets the opposite back from toggle.
 */
#include "qocSwitchStyle.h"

#include "qoBitmap.h"
#include "qoDraw.h"
#include "qocBitmapStore.h"

// Store fields of the lamp pictures.
static const int kLed = 7;      // "led.bmp"
static const int kLedLamp = 8;  // "led-lamp.bmp"
static const int kLed2 = 9;     // "led2.bmp"

// The store must not be null; draw checks that first.
static qoBitmap* usable(qocBitmapStore* store, int field) {
  qoBitmap* image = store->bitmaps[field];
  if (!image || !image->pixels() || image->width() <= 0 || image->height() <= 0) return nullptr;
  return image;
}

qocSwitchStyle::qocSwitchStyle() {}

qocSwitchStyle::~qocSwitchStyle() {}

bool qocSwitchStyle::draw(qoDraw* d, qocBitmapStore* store, int x, int y, int w, int h,
                          qoStr label, bool on) {
  if (!d || !store) return true;
  d->frame3d(x + 4, y, w - 8, h, on ? 1 : 0);
  qoBitmap* led = usable(store, kLed);
  qoBitmap* lamp = usable(store, kLedLamp);
  qoBitmap* led2 = usable(store, kLed2);
  int lampX = x + 8;
  // Both states centre on the height of led2, so the lamp keeps its row when switched: h 24 and a
  // 12-pixel picture give y + 6.
  int lampY = y + (h - (led2 ? led2->height() : 0)) / 2;
  if (on) {
    if (led) d->blitAll(lampX, lampY, led, 100, 100, 0);
    if (lamp) d->blitAll(lampX - 3, lampY - 1, lamp, 2, 100, 0);
  } else if (led2) {
    d->blitAll(lampX, lampY, led2, 100, 100, 0);
  }
  d->setFontFace("ＭＳ Ｐゴシック", 8, 0, 0, 1);
  qoSize size = d->textSize(label);
  d->textOut(x + 20, y + (h - size.height) / 2, label, store->colours[1]);
  d->releaseFont();
  return true;
}

bool qocSwitchStyle::toggle(bool on) {
  return !on;
}
