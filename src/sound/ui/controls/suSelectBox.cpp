/*
 * Shows a caption in a framed box with a button at its right end, and posts a code when that
 * button is pressed. Painting runs in layers, from frame to text to gloss to button, each covering
 * the one before. Colours are fetched from the style source at every paint, so a style change
 * shows at the next one. The lock replaces the shown text and blocks the button, but leaves the
 * stored caption untouched.
 */
#include "suSelectBox.h"

#include "qoDraw.h"
#include "qoTextScan.h"
#include "suCtrlStyleSource.h"
#include "suGuiwControl.h"

static const char* const kLockedText = "ﾛｯｸ";
static const char* const kButtonCaption = "選択";
// Added over the upper half: the box's gloss.
static const COLORREF kGloss = 0x1E1E1E;
static const int kAddMode = 2;

suSelectBox::suSelectBox()
    : alignment(1), locked(0), glossHidden(false), buttonWidth(40), spacing(4), styleCode(0) {
  kind = suGuiwControl::kKindSelectBox;
}

bool suSelectBox::setText(qoStr text) {
  caption = text;
  return true;
}

qoStr suSelectBox::text() { return caption; }

bool suSelectBox::setAlignment(int alignment) {
  this->alignment = alignment;
  return true;
}

int suSelectBox::onMouseDown(qoCtrlEvent* event) {
  if (!event || disabled || !hitButton(event->x, event->y)) return 0;
  // Posted at the press itself; this class does not wait for the release.
  event->notify((WPARAM)elementId, (LPARAM)suGuiwControl::kPressed);
  return 1;
}

bool suSelectBox::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  return paintButton(draw, x, y, w, h);
}

bool suSelectBox::applyStyle() {
  styleCode = kStyleCode;
  return true;
}

bool suSelectBox::paintFrame(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw) return false;
  const suCtrlColours colours = suCtrlStyleSource::current();
  draw->fillBox(x, y, w, h, colours.frame, 0);
  draw->rectangle(x + 1, y + 1, w - 2, h - 2, colours.innerFrame);
  paintText(draw, x, y, w, h);
  // Drawn after the text, so it lightens the text too; the button comes later and keeps its plain
  // colour.
  if (!glossHidden) draw->fillBox(x + 2, y + 2, w - 4, h / 2, kGloss, kAddMode);
  return true;
}

bool suSelectBox::paintText(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw) return false;
  const suCtrlColours colours = suCtrlStyleSource::current();
  // text() still returns the caption while the lock text is on show.
  const qoStr shown = locked ? qoStr(kLockedText) : caption;
  const COLORREF ink = locked ? colours.lockedText : colours.text;
  const qoRect r = textRect(x, y, w, h);
  const int left = r.x + spacing;
  const int middle = r.y + r.height / 2;
  if (alignment == 1) return draw->textAnchored(left, middle, shown, ink, 1, 4);
  // Centres over the whole text area, including the part the button later covers: for a box 200
  // wide at x 0, left is 8 and the centre 8 + 188 / 2 = 102.
  if (alignment == 4)
    return draw->textAnchored(left + (r.width - spacing) / 2, middle, shown, ink, 4, 4);
  // Any other alignment value ends here, with the text at the top left and not centred in height.
  return draw->textOut(left, r.y, shown, ink);
}

qoRect suSelectBox::textRect(int x, int y, int w, int h) {
  qoRect r;
  r.set(x + 4, y, w - 8, h);
  return r;
}

qoRect suSelectBox::buttonRect(int x, int y, int w, int h) {
  qoRect r;
  // Shared by painting and hit test, so the two cannot drift apart. A 200 by 24 box at (0, 0) with
  // button width 40 gives x 155, width 42, y 3 and height 18, which leaves 3 pixels to the right
  // and below.
  r.set(x + w - buttonWidth - 5, y + 3, buttonWidth + 2, h - 6);
  return r;
}

bool suSelectBox::paintButton(qoDraw* draw, int x, int y, int w, int h) {
  if (!paintFrame(draw, x, y, w, h)) return false;
  const suCtrlColours colours = suCtrlStyleSource::current();
  const qoRect b = buttonRect(x, y, w, h);
  draw->fillBox(b.x, b.y, b.width, b.height, colours.innerFrame, 0);
  // The edges are derived from the face colour, so they follow the style; clamping keeps very
  // light or dark faces from wrapping round.
  draw->frame3dColours(b.x, b.y, b.width, b.height, 0, colorAddClamped(colours.innerFrame, 40),
                       colorAddClamped(colours.innerFrame, -40));
  return draw->textAnchored(b.x + b.width / 2, b.y + b.height / 2, kButtonCaption,
                            locked ? colours.lockedText : colours.text, 4, 4);
}

bool suSelectBox::hitButton(int x, int y) {
  if (locked) return false;
  // Tests against the control's own area, so a box drawn elsewhere through drawAt is not clickable
  // there.
  return buttonRect(rect.x, rect.y, rect.width, rect.height).contains(x, y);
}
