/*
 * Draws a square face at the left and a bar to its right, and leaves the look of each to the
 * virtual drawFace and drawBar, which the lamp class replaces. The drawing entry points end in
 * drawFaceBar or drawFaceBar2, which test draw and owner before those hooks use owner. The two
 * differ only in the flag second: it picks drawBarNumber over drawBarValue in the base class and
 * is ignored by the lamp.
 */
#include "qowSkinToggle.h"

#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoDraw.h"
#include "qocGuiSkin.h"

namespace {

// Width of the skin's dark-style picture 1, the face size of the origin
// forms; 0 without a skin.
int skinToggleFaceSize() {
  qocGuiSkin* skin = qocGuiSkin::instance();
  qoBitmap* p = skin ? qocGuiSkin::slot(skin->darkStyle, 1) : nullptr;
  // At 0 the face has no width and the bar takes the whole control.
  return p ? p->width() : 0;
}

}  // namespace

qowSkinToggle::qowSkinToggle() : faceInset(1), pressed(false) { kind = 43; }

qowSkinRadioLamp::qowSkinRadioLamp() { kind = 44; }

bool qowSkinToggle::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  // With these fixed values a lamp drawn here is unlit and reads "OFF", since max 1 differs from
  // value 0.
  return drawFaceBar(draw, x, y, w, h, skinToggleFaceSize(), 0, 1, 0);
}

bool qowSkinToggle::drawFace(qoDraw* draw, int x, int y, int s, int, int, int) {
  return owner->drawPanelBox(draw, x, y + 3, s, s - 6, faceInset, pressed ? 1 : 0,
                             disabled ? 1 : 0);
}

bool qowSkinToggle::drawBar(qoDraw* draw, int x, int y, int w, int h, int min, int max,
                            int value, bool second) {
  char off = disabled ? 1 : 0;
  COLORREF c = owner->fieldColour(7);
  return second ? owner->drawBarNumber(draw, x, y, w, h, min, max, value, off, c)
                : owner->drawBarValue(draw, x, y, w, h, min, max, value, off, c);
}

bool qowSkinRadioLamp::drawFace(qoDraw* draw, int x, int y, int s, int min, int max,
                                int value) {
  qocGuiSkin* skin = qocGuiSkin::instance();
  if (!skin) return false;
  return skin->drawSwitch(draw, x, y, s, s, isLit(min, max, value) ? 1 : 0,
                          qocGuiSkin::slot(*owner, 20), qocGuiSkin::slot(*owner, 21));
}

bool qowSkinRadioLamp::drawBar(qoDraw* draw, int x, int y, int w, int h, int min, int max,
                               int value, bool) {
  return owner->drawBarCaption(draw, x, y, w, h, qocGuiSkin::slot(*owner, 8),
                               stateText(min, max, value), disabled ? 1 : 0,
                               owner->fieldColour(7));
}

// The face is centred in the height: h 24 and s 16 put it 4 lower, and a w of 100 leaves 84 for
// the bar. The result of drawFace is dropped, so drawBar still runs when the face fails and the
// return value tells of the bar alone.
bool qowSkinToggle::drawFaceBar(qoDraw* draw, int x, int y, int w, int h, int s, int min,
                                int max, int value) {
  if (!draw || !owner) return false;
  drawFace(draw, x, y + (h - s) / 2, s, min, max, value);
  return drawBar(draw, x + s, y, w - s, h, min, max, value, false);
}

bool qowSkinToggle::drawFaceBar2(qoDraw* draw, int x, int y, int w, int h, int s, int min,
                                 int max, int value) {
  if (!draw || !owner) return false;
  drawFace(draw, x, y + (h - s) / 2, s, min, max, value);
  return drawBar(draw, x + s, y, w - s, h, min, max, value, true);
}

bool qowSkinToggle::isLit(int, int b, int c) { return b == c; }

// Repeats the test of isLit instead of calling it, so a class that overrides one must override the
// other to keep lamp and text in step.
qoStr qowSkinToggle::stateText(int, int b, int c) { return qoStr(c == b ? "ON" : "OFF"); }

bool qowSkinToggle::drawAtOrigin(qoDraw* draw, int originX, int originY, int min, int max,
                                 int value) {
  return drawFaceBar(draw, rect.x - originX, rect.y - originY, rect.width, rect.height,
                     skinToggleFaceSize(), min, max, value);
}

bool qowSkinToggle::drawAtOrigin2(qoDraw* draw, int originX, int originY, int min, int max,
                                  int value) {
  return drawFaceBar2(draw, rect.x - originX, rect.y - originY, rect.width, rect.height,
                      skinToggleFaceSize(), min, max, value);
}

bool qowSkinToggle::setValue(int v) {
  pressed = v != 0;
  return true;
}

int qowSkinToggle::value() { return pressed ? 1 : 0; }

int qowSkinToggle::onMouseDown(qoCtrlEvent*) {
  if (disabled) return 0;
  pressed = true;
  return 1;
}

// Also releases a disabled control, so one disabled while held does not stay down.
int qowSkinToggle::onMouseUp(qoCtrlEvent*) {
  pressed = false;
  return 1;
}

bool qowSkinToggle::copyFrom(const qoCtrl* other) {
  qoCtrl::copyFrom(other);
  const qowSkinToggle* o = dynamic_cast<const qowSkinToggle*>(other);
  if (o) {
    faceInset = o->faceInset;
    pressed = o->pressed;
  }
  return true;
}
