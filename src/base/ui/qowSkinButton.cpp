/*
 * Paints button cells from the colours and pictures of the style that owner points to. Drawing
 * only reads fields such as on, glow and pressed, so they must be set before the paint; for the
 * lamp button, setValue and the mouse handlers do that. With no owner, colours fall back to 0 and
 * pictures to null: the captioned button and the letter cell still draw, while the lamp and blank
 * buttons return false. Each copyFrom runs the base copy first and adds its own fields only when
 * the source is of its own class.
 */
#include "qowSkinButton.h"

#include <cstdio>

#include "qoBitmap.h"
#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoTextScan.h"
#include "qocGuiSkin.h"

namespace {

COLORREF skinButtonColour(const qoCtrl* c, int n) {
  return c->owner ? c->owner->fieldColour(n) : 0;
}

qoBitmap* skinButtonPicture(const qoCtrl* c, int n) {
  return c->owner ? qocGuiSkin::slot(*c->owner, n) : nullptr;
}

// The skin's dark style, or none before the skin is made.
qoColorSet* skinButtonDarkStyle() {
  qocGuiSkin* skin = qocGuiSkin::instance();
  return skin ? &skin->darkStyle : nullptr;
}

// The glow added over a box: m = trunc(glow x 255), shared out by weights.
void skinButtonGlow(qoDraw* draw, int x, int y, int w, int h, double glow, int r, int g,
                    int b) {
  // The weights are divisors, so none may be 0, and a larger weight means less of that colour. A
  // glow of 0.5 gives m = 127, and weights 4, 2, 1 turn that into 31, 63, 127. Keep glow within
  // 0..1: RGB holds only eight bits for each part.
  if (glow == 0) return;
  int m = (int)(glow * 255);
  draw->fillBox(x, y, w, h, RGB(m / r, m / g, m / b), 2);
}

}  // namespace

// ---- qowSkinButton ----

qowSkinButton::qowSkinButton() : textMargin(4), on(false), glow(0) { kind = 34; }

bool qowSkinButton::autoSize(qoDraw*) {
  rect.height = 30;
  return true;
}

// The visible box is the area less 4 pixels on every side, and the caption loses textMargin more
// at left and right: in a width of 100 the box is 92 wide and the text 84.
bool qowSkinButton::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw) return false;
  int ax = x + 4, ay = y + 4, aw = w - 8, ah = h - 8;
  COLORREF face = skinButtonColour(this, on ? 41 : 1);
  // Fill and glow stay one pixel inside the box, which leaves the outline its own pixels. When
  // off, no face is filled and whatever lies behind shows through.
  if (on) draw->fillBox(ax + 1, ay + 1, aw - 2, ah - 2, face, 0);
  skinButtonGlow(draw, ax + 1, ay + 1, aw - 2, ah - 2, glow, 4, 2, 1);
  // The outline is the face colour lightened by 50, so it changes with on as well.
  draw->roundRect(ax, ay, aw, ah, (COLORREF)colorAddClamped(face, 50));
  return drawCaption(draw, ax, ay, aw, ah, caption, 4, skinButtonColour(this, 7));
}

bool qowSkinButton::copyFrom(const qoCtrl* other) {
  qoCtrl::copyFrom(other);
  // The cast gives null for a control of another class; this class's fields then keep their values
  // and the result is still true.
  const qowSkinButton* o = dynamic_cast<const qowSkinButton*>(other);
  if (o) {
    textMargin = o->textMargin;
    caption = o->caption;
    on = o->on;
    glow = o->glow;
  }
  return true;
}

// Takes its text as an argument and looks at neither caption, on nor glow, so it can paint any
// area in the panel look.
bool qowSkinButton::drawPanelFace(qoDraw* draw, int x, int y, int w, int h, qoStr text) {
  if (!draw) return false;
  draw->fillBox(x, y, w, h, skinButtonColour(this, 1), 0);
  draw->rectangle(x, y, w, h, skinButtonColour(this, 12));
  draw->fillBox(x + 1, y + 1, w - 2, h - 2, skinButtonColour(this, 11), 0);
  if (text.length() > 0) drawCaption(draw, x, y, w, h, text, 4, skinButtonColour(this, 14));
  // Comes last, so this band lies over the caption too. With h = 30 it is 13 rows tall, starting
  // at row 2.
  draw->fillBox(x + 2, y + 2, w - 4, (h - 4) / 2, RGB(0x1E, 0x1E, 0x1E), 1);
  return true;
}

// Alignment codes other than 1 are all drawn centred, 2 included. An empty text counts as success.
bool qowSkinButton::drawCaption(qoDraw* draw, int x, int y, int w, int h, qoStr text,
                                int alignment, COLORREF colour) {
  if (!draw) return false;
  if (text.length() == 0) return true;
  return draw->drawText(x + textMargin, y, w - 2 * textMargin, h, text, colour,
                        alignment == 1 ? 1 : 4, 4);
}

// ---- qowSkinLetterCell ----

qowSkinLetterCell::qowSkinLetterCell() : cellSize(22), index(0), selected(false), glow(0) {
  kind = 35;
}

qoStr qowSkinLetterCell::label(int index) {
  char text[24];
  // Negative indexes share the label "a" with index 0, which keeps the letter arithmetic within
  // a..z.
  if (index < 0) index = 0;
  if (index < 26) {
    snprintf(text, sizeof text, "%c", 'a' + index);
  } else {
    // Index 27 gives 27 / 26 = 1 and 27 % 26 = 1, so "1b"; 52 gives "2a".
    snprintf(text, sizeof text, "%d%c", index / 26, 'a' + index % 26);
  }
  return qoStr(text);
}

bool qowSkinLetterCell::drawGrip(qoDraw* draw, int x, int y, int h) {
  if (!draw) return false;
  // Three lines 2 pixels apart take 5 columns; 12 rows tall.
  int gx = x + (14 - 5) / 2;
  int gy = y + (h - 12) / 2;
  COLORREF c = skinButtonColour(this, 5);
  for (int line = 0; line < 3; ++line) {
    // Every second row is set, which makes six dots in each line.
    for (int row = 0; row < 12; row += 2) draw->setPixel(gx + 2 * line, gy + row, c);
  }
  return true;
}

// The layout is fixed from the left: a 14-pixel grip strip, then a square of cellSize. The width
// is ignored, so the cell needs 14 + cellSize pixels, 36 by default. With h = 30 the 22-pixel
// square starts at y + 4.
bool qowSkinLetterCell::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw) return false;
  (void)w;
  drawGrip(draw, x, y, h);
  int sx = x + 14;
  int sy = y + (h - cellSize) / 2;
  COLORREF frame = (COLORREF)colorAddClamped(skinButtonColour(this, selected ? 41 : 1), 50);
  skinButtonGlow(draw, sx + 1, sy + 1, cellSize - 2, cellSize - 2, glow, 2, 1, 4);
  draw->rectangle(sx, sy, cellSize, cellSize, frame);
  return draw->drawText(sx + 1, sy, cellSize, cellSize, label(index), skinButtonColour(this, 7),
                        4, 4);
}

bool qowSkinLetterCell::copyFrom(const qoCtrl* other) {
  qoCtrl::copyFrom(other);
  const qowSkinLetterCell* o = dynamic_cast<const qowSkinLetterCell*>(other);
  if (o) {
    cellSize = o->cellSize;
    index = o->index;
    selected = o->selected;
    glow = o->glow;
  }
  return true;
}

// cellSize is layout rather than state and stays as it is.
bool qowSkinLetterCell::reset() {
  index = 0;
  selected = false;
  glow = 0;
  return true;
}

// ---- qowSkinLampButton ----

qowSkinLampButton::qowSkinLampButton() : pressed(false) {
  kind = 46;
  // Built before the skin exists, the button has a null owner, and drawFace returns false until
  // one is set.
  owner = skinButtonDarkStyle();
}

// The face to show is an argument, so a caller can paint either one without touching pressed. The
// picture is centred at its own size, never stretched to the area. Only the button picture is
// required; a missing icon or lamp is left out.
bool qowSkinLampButton::drawFace(qoDraw* draw, int x, int y, int w, int h, bool pressedFace) {
  if (!draw) return false;
  qoBitmap* button = skinButtonPicture(this, 35);
  if (!button) return false;
  // The picture stacks two faces of equal height: pressed on top, released below.
  int bw = button->width(), bh = button->height() / 2;
  int bx = x + (w - bw) / 2, by = y + (h - bh) / 2;
  draw->blit(bx, by, button, 0, pressedFace ? 0 : bh, bw, bh, 100, 100, 0);
  qoBitmap* icon = skinButtonPicture(this, 36);
  // The icon sits 5 pixels further right while pressed.
  if (icon) draw->blitAll(bx + (pressedFace ? 7 : 2), by + 2, icon, 0, 100, 0);
  qoBitmap* lamp = skinButtonPicture(this, 37);
  if (pressedFace && lamp) {
    // Subtracting half the lamp's size puts its centre at (23, 6) from the button's corner,
    // whatever its size: a lamp 8 wide starts at bx + 19.
    draw->blitAll(bx + 23 - lamp->width() / 2, by + 6 - lamp->height() / 2, lamp, 2, 100, 0);
  }
  return true;
}

bool qowSkinLampButton::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  return drawFace(draw, x, y, w, h, pressed);
}

bool qowSkinLampButton::drawOwn(qoDraw* draw, int originX, int originY) {
  return drawAtRect(draw, rect, originX, originY);
}

// The origin is the point of the window that falls on the drawing's corner: r.x = 120 with originX
// = 100 paints at 20.
bool qowSkinLampButton::drawAtRect(qoDraw* draw, const qoRect& r, int originX, int originY) {
  return drawFace(draw, r.x - originX, r.y - originY, r.width, r.height, pressed);
}

// Any non-zero value counts as pressed, so value() answers 1 after setValue(5).
bool qowSkinLampButton::setValue(int v) {
  pressed = v != 0;
  return true;
}

int qowSkinLampButton::value() { return pressed ? 1 : 0; }

int qowSkinLampButton::onMouseDown(qoCtrlEvent*) {
  if (disabled) return 0;
  pressed = true;
  return 1;
}

// Does not test disabled, so a button disabled while held down still comes back up.
int qowSkinLampButton::onMouseUp(qoCtrlEvent*) {
  pressed = false;
  return 1;
}

bool qowSkinLampButton::copyFrom(const qoCtrl* other) {
  qoCtrl::copyFrom(other);
  const qowSkinLampButton* o = dynamic_cast<const qowSkinLampButton*>(other);
  if (o) pressed = o->pressed;
  return true;
}

// ---- qowSkinBlankButton ----

qowSkinBlankButton::qowSkinBlankButton() : flag(false) { kind = 52; }

bool qowSkinBlankButton::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw || !owner) return false;
  // The square leaves 5 pixels free on each side of the shorter dimension: 40 x 30 gives a side of
  // 20 at (10, 5). An area of 10 pixels or less has no room, draws nothing and still succeeds.
  int side = (w < h ? w : h) - 10;
  if (side <= 0) return true;
  return owner->drawKeyBox(draw, x + (w - side) / 2, y + (h - side) / 2, side, side, qoStr(""),
                           owner->fieldColour(30), 0, disabled ? 1 : 0);
}

bool qowSkinBlankButton::copyFrom(const qoCtrl* other) {
  qoCtrl::copyFrom(other);
  const qowSkinBlankButton* o = dynamic_cast<const qowSkinBlankButton*>(other);
  if (o) flag = o->flag;
  return true;
}

bool qowSkinBlankButton::reset() {
  flag = false;
  return true;
}
