/*
 * Draws value controls and turns pointer positions into values. The knob and the fader keep range
 * and value in fields and paint with their owner's style, while the slider is given them on each
 * call and uses the dark style whatever its owner. The fader also caches its track geometry, which
 * onLayout derives from the rect, the owner and the sign of min; it must run again after a direct
 * change to one of these. Values are never limited to the range here, so callers do that
 * themselves.
 */
#include "qowSkinSlider.h"

#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoDraw.h"
#include "qocGuiSkin.h"

namespace {

qoColorSet* skinSliderDarkStyle() {
  qocGuiSkin* skin = qocGuiSkin::instance();
  return skin ? &skin->darkStyle : nullptr;
}

// A missing picture counts as width 0, so layouts still work and give its space to the other part.
int skinSliderWidth(qoBitmap* p) { return p ? p->width() : 0; }

// Picture 7 (balance) for a negative minimum, else picture 8 (level).
qoBitmap* skinSliderBar(qoColorSet* style, int min) {
  return style ? qocGuiSkin::slot(*style, min < 0 ? 7 : 8) : nullptr;
}

// Half the width of the dark style's picture 6 (the thumb).
int skinSliderThumbHalf() {
  qoColorSet* dark = skinSliderDarkStyle();
  return dark ? skinSliderWidth(qocGuiSkin::slot(*dark, 6)) / 2 : 0;
}

}  // namespace

// ---- qowSkinSmallKnob ----

qowSkinSmallKnob::qowSkinSmallKnob() : min(0), max(100), current(0) { kind = 40; }

bool qowSkinSmallKnob::autoSize(qoDraw*) {
  qoBitmap* p = owner ? qocGuiSkin::slot(*owner, 3) : nullptr;
  if (!p) return true;
  rect.width = p->width();
  rect.height = p->height();
  return true;
}

// Knob and bar take separate values, so the pointer can stand at one while the number shows
// another; current is not read.
bool qowSkinSmallKnob::drawKnobBar(qoDraw* draw, int x, int y, int w, int h, int knobValue,
                                   int barValue) {
  if (!draw || !owner) return false;
  int kw = skinSliderWidth(qocGuiSkin::slot(*owner, 3));
  char off = disabled ? 1 : 0;
  owner->drawPointerKnob(draw, x, y, kw, h, min, max, knobValue, off);
  return owner->drawBarNumber(draw, x + kw, y, w - kw, h, min, max, barValue, off,
                              owner->fieldColour(7));
}

// Both parts show current here, and the bar uses the value form instead of the number form.
bool qowSkinSmallKnob::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw || !owner) return false;
  int kw = skinSliderWidth(qocGuiSkin::slot(*owner, 3));
  char off = disabled ? 1 : 0;
  owner->drawPointerKnob(draw, x, y, kw, h, min, max, current, off);
  return owner->drawBarValue(draw, x + kw, y, w - kw, h, min, max, current, off,
                             owner->fieldColour(7));
}

// Stores the limits as given: current is not moved into the new range and the order of lo and hi
// is not checked.
bool qowSkinSmallKnob::setRange(int lo, int hi) {
  min = lo;
  max = hi;
  return true;
}
int qowSkinSmallKnob::minimum() { return min; }
int qowSkinSmallKnob::maximum() { return max; }
bool qowSkinSmallKnob::setValue(int v) {
  current = v;
  return true;
}
int qowSkinSmallKnob::value() { return current; }

// Answers the bar alone: a rect 100 wide with a knob picture of 30 gives an area 70 wide, starting
// at rect.x + 30.
bool qowSkinSmallKnob::getRect(qoRect* out) {
  int kw = owner ? skinSliderWidth(qocGuiSkin::slot(*owner, 3)) : 0;
  out->set(rect.x + kw, rect.y, rect.width - kw, rect.height);
  return true;
}

bool qowSkinSmallKnob::copyFrom(const qoCtrl* other) {
  qoCtrl::copyFrom(other);
  const qowSkinSmallKnob* o = dynamic_cast<const qowSkinSmallKnob*>(other);
  if (o) {
    min = o->min;
    max = o->max;
    current = o->current;
  }
  return true;
}

// ---- qowSkinSlider ----

qowSkinSlider::qowSkinSlider() : grooveThickness(2) {
  kind = 41;
  thumbHalfWidth = 0;
  qocGuiSkin* skin = qocGuiSkin::instance();
  if (skin) thumbHalfWidth = skinSliderWidth(skin->picture(7)) / 2;
}

// Only the sign of min picks the picture. The geometry and the drawing both ask here, so an
// override changes the bar's width in both.
qoBitmap* qowSkinSlider::barPicture(int min, int) {
  return skinSliderBar(skinSliderDarkStyle(), min);
}

// The thumb's half width is read from the dark style on each call. With r.x = 10, width 200, a bar
// of 50 and a half thumb of 6, the start is 20 and the length 200 - 50 - 12 - 8 = 130. The track
// ends at 150, which leaves half a thumb and 4 pixels before the bar at 160.
bool qowSkinSlider::trackGeometry(const qoRect& r, int min, int max, int* start, int* length) {
  int half = skinSliderThumbHalf();
  *start = r.x + half + 4;
  *length = r.width - skinSliderWidth(barPicture(min, max)) - 2 * half - 8;
  return true;
}

int qowSkinSlider::valueFromPointer(int x, const qoRect& r, int min, int max) {
  int start = 0, length = 0;
  trackGeometry(r, min, max, &start, &length);
  // A slider narrower than its bar, thumb and margins has no track: every
  // point answers the minimum rather than dividing by nothing.
  if (length <= 0) return min;
  // With start 20, length 130 and a range of -50..50, x = 85 gives -50 + 100 x 65 / 130 = 0. A
  // point left of the track goes below min: x = 7 gives -60. The product is taken in 64 bits
  // because a wide range times a long distance can exceed an int.
  return min + (int)((long long)(max - min) * (x - start) / length);
}

// The groove area takes the width left of the bar and is centred vertically: h = 20 and a
// thickness of 2 put it at y + 9. Returns false before the skin exists.
bool qowSkinSlider::drawSlider(qoDraw* draw, int x, int y, int w, int h, int min, int max,
                               int value, bool second) {
  qoColorSet* dark = skinSliderDarkStyle();
  if (!draw || !dark) return false;
  int bw = skinSliderWidth(barPicture(min, max));
  int gw = w - bw;
  char off = disabled ? 1 : 0;
  dark->drawScaleSlider(draw, x, y + (h - grooveThickness) / 2, gw, grooveThickness, min, max,
                        value, (int)dark->fieldColour(1), (int)dark->fieldColour(6), 0);
  COLORREF c = dark->fieldColour(7);
  return second ? dark->drawBarNumber(draw, x + gw, y, bw, h, min, max, value, off, c)
                : dark->drawBarValue(draw, x + gw, y, bw, h, min, max, value, off, c);
}

// No value is stored, so this shows the slider at the minimum of 0..100.
bool qowSkinSlider::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  return drawSlider(draw, x, y, w, h, 0, 100, 0, false);
}

bool qowSkinSlider::drawAtOrigin(qoDraw* draw, int originX, int originY, int min, int max,
                                 int value) {
  return drawSlider(draw, rect.x - originX, rect.y - originY, rect.width, rect.height, min, max,
                    value, false);
}

bool qowSkinSlider::drawAtOrigin2(qoDraw* draw, int originX, int originY, int min, int max,
                                  int value) {
  return drawSlider(draw, rect.x - originX, rect.y - originY, rect.width, rect.height, min, max,
                    value, true);
}

bool qowSkinSlider::copyFrom(const qoCtrl* other) {
  qoCtrl::copyFrom(other);
  const qowSkinSlider* o = dynamic_cast<const qowSkinSlider*>(other);
  if (o) {
    text1 = o->text1;
    text2 = o->text2;
    grooveThickness = o->grooveThickness;
    thumbHalfWidth = o->thumbHalfWidth;
  }
  return true;
}

// ---- qowSkinFader ----

qowSkinFader::qowSkinFader()
    : inset(0),
      barGap(4),
      endMargin(4),
      knobSize(8),
      knob(true),
      min(0),
      max(100),
      current(0),
      barWidth(0),
      trackLength(0) {
  kind = 42;
}

// The order matters: the bar's width gives the track's length, which gives the end point. With
// rect.width 200, a bar of 50 and the default gap and margins, the length is 146 and the track
// runs from x + 4 to x + 141. With h = 30 both ends lie at y + 14, from (30 - 16 - 1) / 2 + 8. The
// width comes from rect, only the position from the arguments.
bool qowSkinFader::placeTrack(int x, int y, int h) {
  barWidth = skinSliderWidth(skinSliderBar(owner, min));
  trackLength = rect.width - barWidth - barGap;
  int ty = y + inset + (h - 2 * inset - 2 * knobSize - 1) / 2 + knobSize;
  trackStart.x = x + inset + endMargin;
  trackStart.y = ty;
  trackEnd.x = x + trackLength - inset - endMargin - 1;
  trackEnd.y = ty;
  return true;
}

bool qowSkinFader::onLayout() { return placeTrack(rect.x, rect.y, rect.height); }

bool qowSkinFader::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw || !owner) return false;
  (void)w;
  // Moves the end points to the drawing position, since the track is drawn from the stored points.
  // The width passed in is not used; rect.width decides.
  placeTrack(x, y, h);
  char off = disabled ? 1 : 0;
  owner->drawSliderTrack(draw, trackStart, trackEnd, inset, endMargin, knobSize, knob ? 1 : 0,
                         min, max, current, off);
  bool done = owner->drawBarValue(draw, x + trackLength + barGap, y, barWidth, h, min, max,
                                  current, off, owner->fieldColour(7));
  // The stored points stay in the rect's own coordinates.
  placeTrack(rect.x, rect.y, rect.height);
  return done;
}

bool qowSkinFader::setRange(int lo, int hi) {
  min = lo;
  max = hi;
  // The bar, and with it the track, depends on the sign of the minimum.
  return onLayout();
}
int qowSkinFader::minimum() { return min; }
int qowSkinFader::maximum() { return max; }
// The geometry does not depend on the value, so no new layout is needed.
bool qowSkinFader::setValue(int v) {
  current = v;
  return true;
}
int qowSkinFader::value() { return current; }

// Relies on the cached widths, so onLayout must have run; until then barWidth is 0 and the area is
// empty. With a track of 146 and a gap of 4 the bar starts at rect.x + 150.
bool qowSkinFader::getRect(qoRect* out) {
  out->set(rect.x + trackLength + barGap, rect.y, barWidth, rect.height);
  return true;
}

bool qowSkinFader::copyFrom(const qoCtrl* other) {
  qoCtrl::copyFrom(other);
  const qowSkinFader* o = dynamic_cast<const qowSkinFader*>(other);
  if (o) {
    inset = o->inset;
    barGap = o->barGap;
    endMargin = o->endMargin;
    knobSize = o->knobSize;
    knob = o->knob;
    min = o->min;
    max = o->max;
    current = o->current;
  }
  // Bar width, track length and end points are not copied but worked out again from this control's
  // own rect and owner. This runs for a source of another class too.
  return onLayout();
}
