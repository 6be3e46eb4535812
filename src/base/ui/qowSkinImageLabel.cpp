/*
 * Paints picture cells whose content comes mostly from the caller. The knob and level cells store
 * no value: range, value, text or level arrive with each draw call, and their variants all end in
 * one shared routine, drawKnobBar or drawWithLevel. The state picture is different, as it keeps
 * its picture and state in fields and needs no style.
 */
#include "qowSkinImageLabel.h"

#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoDraw.h"
#include "qocGuiSkin.h"

namespace {

qoColorSet* skinLabelDarkStyle() {
  qocGuiSkin* skin = qocGuiSkin::instance();
  return skin ? &skin->darkStyle : nullptr;
}

qoBitmap* skinLabelPicture(const qoCtrl* c, int n) {
  return c->owner ? qocGuiSkin::slot(*c->owner, n) : nullptr;
}

}  // namespace

// ---- qowSkinImageLabel ----

qowSkinImageLabel::qowSkinImageLabel() {
  kind = 39;
  owner = skinLabelDarkStyle();
}

// Without a style or picture the rect keeps its size and the call still succeeds.
bool qowSkinImageLabel::autoSize(qoDraw*) {
  qoBitmap* p = skinLabelPicture(this, 1);
  if (!p) return true;
  rect.width = p->width();
  rect.height = p->height();
  return true;
}

// The knob takes the picture's width at the left and the bar takes the rest: with w = 120 and a
// picture 40 wide, the bar starts at x + 40 and is 80 wide. Without the picture the knob's width
// is 0 and the bar fills the area.
bool qowSkinImageLabel::drawKnobBar(qoDraw* draw, int x, int y, int w, int h, int min, int max,
                                    int value, bool second) {
  if (!draw || !owner) return false;
  qoBitmap* p = skinLabelPicture(this, 1);
  int kw = p ? p->width() : 0;
  char off = disabled ? 1 : 0;
  owner->drawImageKnob(draw, x, y, kw, h, min, max, value, 0);
  COLORREF c = owner->fieldColour(7);
  return second ? owner->drawBarNumber(draw, x + kw, y, w - kw, h, min, max, value, off, c)
                : owner->drawBarValue(draw, x + kw, y, w - kw, h, min, max, value, off, c);
}

// There is no stored value to show, so this paints an empty 0..100 range; callers with a value use
// the other draw methods.
bool qowSkinImageLabel::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  return drawKnobBar(draw, x, y, w, h, 0, 100, 0, false);
}

bool qowSkinImageLabel::drawAtOrigin(qoDraw* draw, int originX, int originY, int min, int max,
                                     int value) {
  return drawKnobBar(draw, rect.x - originX, rect.y - originY, rect.width, rect.height, min,
                     max, value, false);
}

bool qowSkinImageLabel::drawWithValue(qoDraw* draw, int x, int y, int w, int h, int min,
                                      int max, int value) {
  return drawKnobBar(draw, x, y, w, h, min, max, value, false);
}

bool qowSkinImageLabel::drawWithValue2(qoDraw* draw, int x, int y, int w, int h, int min,
                                       int max, int value) {
  return drawKnobBar(draw, x, y, w, h, min, max, value, true);
}

// ---- qowSkinLevelLabel ----

qowSkinLevelLabel::qowSkinLevelLabel() {
  kind = 47;
  owner = skinLabelDarkStyle();
}

bool qowSkinLevelLabel::autoSize(qoDraw*) {
  qoBitmap* p = skinLabelPicture(this, 9);
  if (!p) return true;
  rect.width = p->width();
  // Half the picture's height is more than one of its three rows: a picture 24 high gives a cell
  // of 12 and a strip row of 8, with 2 pixels free above and below.
  rect.height = p->height() / 2;
  return true;
}

// Width 100 at 0.5 gives 50, less 50 % 3 = 2, so 48. A fraction of 1 gives 99, and 1.5 gives 150,
// which is cut to 100. Negative results end at 0 before the rounding.
int qowSkinLevelLabel::litLength(int width, double fraction) {
  int n = (int)(width * fraction);
  if (n < 0) return 0;
  n -= n % 3;
  return n > width ? width : n;
}

// The caption is drawn first over the full width, so the strip lies on top at the right end. If
// the strip picture is missing, the marker is skipped too and the caption alone counts as success.
bool qowSkinLevelLabel::drawWithLevel(qoDraw* draw, int x, int y, int w, int h, qoStr text,
                                      double fraction, bool over, bool marker) {
  if (!draw || !owner) return false;
  owner->drawLabel(draw, x, y, w, h, text, 1, disabled ? 1 : 0);
  qoBitmap* strip = skinLabelPicture(this, 9);
  if (!strip) return true;
  int pw = strip->width(), row = strip->height() / 3;
  // The strip sits at the right end, centred vertically.
  int px = x + w - pw, py = y + (h - row) / 2;
  // An over strip ignores fraction and shows the third row whole, or the unlit first row when
  // disabled.
  if (over) {
    draw->blit(px, py, strip, 0, disabled ? 0 : 2 * row, pw, row, 0, 100, 0);
  } else {
    draw->blit(px, py, strip, 0, 0, pw, row, 0, 100, 0);
    int lit = litLength(pw, fraction);
    // The lit row is copied over the unlit one from the left, so the rest of the strip stays
    // unlit. Disabled strips get no lit part.
    if (!disabled && lit > 0) draw->blit(px, py, strip, 0, row, lit, row, 0, 100, 0);
  }
  if (marker) {
    // The triangle's tip is its lowest row; the rows above widen to 9 pixels, ending 5 pixels
    // short of the strip's right edge.
    int tipX = px + pw - 10, tipY = py + 4;
    COLORREF c = owner->fieldColour(6);
    for (int r = 0; r <= 4; ++r) draw->fillBox(tipX - r, tipY - r, 2 * r + 1, 1, c, 0);
  }
  return true;
}

bool qowSkinLevelLabel::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  return drawWithLevel(draw, x, y, w, h, qoStr(""), 0, false, false);
}

bool qowSkinLevelLabel::drawAtOrigin(qoDraw* draw, int originX, int originY, qoStr text,
                                     double level, bool over, bool marker) {
  return drawWithLevel(draw, rect.x - originX, rect.y - originY, rect.width, rect.height, text,
                       level, over, marker);
}

// ---- qowSkinStatePicture ----

qowSkinStatePicture::qowSkinStatePicture() : picture(nullptr), stateOn(false) { kind = 45; }

// Fails until picture is set. The half is drawn centred at its own size.
bool qowSkinStatePicture::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw || !picture) return false;
  int pw = picture->width(), ph = picture->height() / 2;
  return draw->blit(x + (w - pw) / 2, y + (h - ph) / 2, picture, 0, stateOn ? 0 : ph, pw, ph,
                    100, 100, 0);
}

bool qowSkinStatePicture::setValue(int v) {
  stateOn = v != 0;
  return true;
}

int qowSkinStatePicture::value() { return stateOn ? 1 : 0; }

bool qowSkinStatePicture::copyFrom(const qoCtrl* other) {
  qoCtrl::copyFrom(other);
  const qowSkinStatePicture* o = dynamic_cast<const qowSkinStatePicture*>(other);
  if (o) {
    // Both controls now point at the same bitmap, which has to outlive them both.
    picture = o->picture;
    stateOn = o->stateOn;
  }
  return true;
}

// The picture stays set; only the state is cleared.
bool qowSkinStatePicture::reset() {
  stateOn = false;
  return true;
}
