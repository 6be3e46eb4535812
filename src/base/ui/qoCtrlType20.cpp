/*
 * Paints one line of text on a framed field with the owner's colours, which setOwner has to supply
 * before drawing.
 */
#include "qoCtrlType20.h"

#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoFontMetrics.h"

qoCtrlType20::qoCtrlType20() : label(""), alignment(1), margin(4) { kind = 20; }

qoCtrlType20::~qoCtrlType20() {}

bool qoCtrlType20::copyFrom(const qoCtrl* other) {
  // A null other or another class gives a null cast; the rect and the owner are not copied.
  const qoCtrlType20* from = dynamic_cast<const qoCtrlType20*>(other);
  if (!from) return false;
  label = from->label;
  alignment = from->alignment;
  margin = from->margin;
  return true;
}

bool qoCtrlType20::setAlignment(int alignment) {
  this->alignment = alignment;
  return true;
}

bool qoCtrlType20::setText(qoStr text) {
  label = text;
  return true;
}

qoStr qoCtrlType20::text() { return label; }

bool qoCtrlType20::autoSize(qoDraw* draw) {
  if (!draw) return false;
  qoSize size = draw->textSize(label);
  rect.width = size.width + 2 * margin;
  rect.height = size.height;
  return true;
}

bool qoCtrlType20::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw || !owner) return false;
  drawBackground(draw, x, y, w, h, owner->colour(1), owner->colour(21));
  if (label.length() > 0) drawLabel(draw, x + 1, y + 1, w - 2, h - 2);
  return true;
}

bool qoCtrlType20::drawLabel(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw || !owner) return false;
  qoSize size = draw->textSize(label);
  int tx = x + margin;
  // tx already includes the left margin. With w = 100, margin 4 and text 40 wide, code 2 adds 52
  // and code 4 adds 26; any other code stays at the left.
  if (alignment == 2) tx += w - 2 * margin - size.width;
  if (alignment == 4) tx += (w - 2 * margin - size.width) / 2;
  int ty = y + (h - size.height) / 2;
  return draw->textOut(tx, ty, label, owner->colour(disabled ? 8 : 22));
}

bool qoCtrlType20::fitToWidth(qoStr text, qoFontMetrics* fitter) {
  // Uses the element's present width, so size it first. Only the shortened text is kept: after
  // widening the element, pass the full text again.
  label = fitter ? fitter->fitText(text, width() - 2 * margin) : text;
  return true;
}
