/*
 * Paints a row's grip and, when there is a label, the text placed by the alignment code. Both need
 * an owner, which paints the grip and supplies the text colour.
 */
#include "qoCtrlType29.h"

#include "qoColorSet.h"
#include "qoDraw.h"

// Width of the grip the owner paints.
static const int kGrip = 14;

// A virtual call made during construction runs this class's initKind, not a derived override.
qoCtrlType29::qoCtrlType29() : label(""), alignment(4) { initKind(); }

qoCtrlType29::~qoCtrlType29() {}

bool qoCtrlType29::setAlignment(int alignment) {
  this->alignment = alignment;
  return true;
}

bool qoCtrlType29::setText(qoStr text) {
  label = text;
  return true;
}

qoStr qoCtrlType29::text() { return label; }

bool qoCtrlType29::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw || !owner) return false;
  if (label.length() == 0) return owner->drawGrip(draw, x + (w - kGrip) / 2, y, kGrip, h);
  owner->drawGrip(draw, x, y, kGrip, h);
  qoSize size = draw->textSize(label);
  int tx = x + kGrip;
  if (alignment == 2) tx = x + w - size.width - kGrip;
  // With w 100 and text 30 wide, centred text starts at x + 35 and right-aligned text at x + 56;
  // other codes start right after the grip.
  if (alignment == 4) tx = x + kGrip + (w - 2 * kGrip - size.width) / 2;
  return draw->textOut(tx, y + (h - size.height) / 2, label, owner->colour(disabled ? 8 : 7));
}

bool qoCtrlType29::initKind() {
  kind = 29;
  alignment = 4;
  return true;
}
