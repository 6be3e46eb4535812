/*
 * Keeps a text and paints it in a box with the colours of an owner, so setOwner has to come before
 * drawing. drawAt fills the optional background and hands the box, one pixel smaller on each side,
 * to drawLabel, which applies the margin and the alignment. preferredWidth and autoSize measure
 * the same text on the caller's draw.
 */
#include "qoCtrlType1.h"

#include "qoColorSet.h"
#include "qoDraw.h"

qoCtrlType1::qoCtrlType1() : label(""), alignment(4), margin(2), wrap(false) { kind = 1; }

qoCtrlType1::~qoCtrlType1() {}

bool qoCtrlType1::copyFrom(const qoCtrl* other) {
  // A null other, or one of another class, gives a null cast. The rect, the owner and the disabled
  // state are not copied.
  const qoCtrlType1* from = dynamic_cast<const qoCtrlType1*>(other);
  if (!from) return false;
  label = from->label;
  alignment = from->alignment;
  wrap = from->wrap;
  margin = from->margin;
  return true;
}

bool qoCtrlType1::setOwner(qoColorSet* owner) { return qoCtrl::setOwner(owner); }

bool qoCtrlType1::setAlignment(int alignment) {
  this->alignment = alignment;
  return true;
}

bool qoCtrlType1::setText(qoStr text) {
  label = text;
  return true;
}

qoStr qoCtrlType1::text() { return label; }

int qoCtrlType1::preferredWidth(qoDraw* draw) {
  int tw = draw ? draw->textSize(label).width : 0;
  return tw + 2 * margin;
}

bool qoCtrlType1::autoSize(qoDraw* draw) {
  if (!draw) return false;
  qoSize size = draw->textSize(label);
  rect.width = size.width + 2 * margin;
  rect.height = size.height;
  return true;
}

bool qoCtrlType1::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw || !owner) return false;
  if (opaque) draw->fillBox(x, y, w, h, owner->colour(1), 0);
  if (label.length() > 0) drawLabel(draw, x + 1, y + 1, w - 2, h - 2);
  return true;
}

bool qoCtrlType1::drawLabel(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw || !owner) return false;
  COLORREF colour = owner->colour(disabled ? 8 : 7);
  x += margin;
  w -= 2 * margin;
  // Wrapped text leaves here, so the alignment code has no effect on it.
  if (wrap) return draw->drawText(x, y, w, h, label, colour, 1, 4);
  qoSize size = draw->textSize(label);
  // w is already less both margins: in a box 100 wide with margin 2 and text 40 wide, w is 96, so
  // code 2 adds 56 to x and code 4 adds 28.
  switch (alignment) {
    case 1:
      y += (h - size.height) / 2;
      break;
    case 2:
      x += w - size.width;
      y += (h - size.height) / 2;
      break;
    case 4:
      x += (w - size.width) / 2;
      y += (h - size.height) / 2;
      break;
    default:
      break;
  }
  return draw->textOut(x, y, label, colour);
}

bool qoCtrlType1::attachText(qoColorSet* owner, qoStr text, int alignment) {
  setOwner(owner);
  setText(text);
  return setAlignment(alignment);
}

bool qoCtrlType1::setWrap(bool on) {
  wrap = on;
  return true;
}
