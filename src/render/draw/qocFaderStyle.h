#pragma once
// The look and the pointer handling of the application's vertical faders:
// a slot with five ticks and the store's fader knob (bitmap field 15) on
// it, the maximum at the top. Keeps no control: only the grab offset of the
// drag in progress. Without a knob image nothing is drawn or hit; with no
// travel or a maximum of 0 the knob sits at the minimum. Interface thread
// only.

class qoDraw;
class qocBitmapStore;

class qocFaderStyle {
public:
  qocFaderStyle();
  virtual ~qocFaderStyle();
  // The fader in the box (x, y, -, h) showing value of 0..maximum. True.
  virtual bool draw(qoDraw* d, qocBitmapStore* store, int x, int y, int ignored, int h, int value,
                    int ignored2, int maximum);
  // True when (px, py) lies on the knob; the grab offset (knob centre minus
  // py) is kept for valueAt.
  virtual bool hitKnob(qocBitmapStore* store, int px, int py, int x, int y, int ignored, int h,
                       int value, int ignored2, int maximum);
  // The value whose knob centre lies at py plus the grab offset, limited to
  // minimum..maximum.
  virtual int valueAt(qocBitmapStore* store, int ignored, int py, int ignored2, int y,
                      int ignored3, int h, int minimum, int maximum);
  virtual int valueAtForward(qocBitmapStore* store, int ignored, int py, int ignored2, int y,
                             int ignored3, int h, int minimum, int maximum);

  int grabOffset;
};
