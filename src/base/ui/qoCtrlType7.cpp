/*
 * Shows the current choice of a drop-down field and paints its face, text and arrow. The label is
 * held as it will be drawn: setText keeps it whole, while setTextFitted shortens it beforehand
 * through fitToWidth, so drawing does no fitting.
 */
#include "qoCtrlType7.h"

#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoFontMetrics.h"

// Room the down arrow takes at the right of the text.
static const int kArrowRoom = 8;

qoCtrlType7::qoCtrlType7() : label(""), margin(6) { kind = 7; }

qoCtrlType7::~qoCtrlType7() {}

bool qoCtrlType7::copyFrom(const qoCtrl* other) {
  const qoCtrlType7* from = dynamic_cast<const qoCtrlType7*>(other);
  if (!from) return false;
  label = from->label;
  margin = from->margin;
  return true;
}

bool qoCtrlType7::setTextFitted(qoStr text) {
  return fitToWidth(text, owner ? owner->textFitter() : nullptr);
}

bool qoCtrlType7::setText(qoStr text) {
  label = text;
  return true;
}

qoStr qoCtrlType7::text() { return label; }

bool qoCtrlType7::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw || !owner) return false;
  drawBackground(draw, x, y, w, h, owner->colour(1), owner->colour(21));
  // The inset of one pixel on each side keeps the text box inside the frame.
  if (label.length() > 0) drawLabel(draw, x + 1, y + 1, w - 2, h - 2, label);
  if (!disabled && !readOnly) draw->fillArrowHeadV(x + w - 11, y + (h - 2) / 2 + 2, 4, owner->colour(24));
  return true;
}

bool qoCtrlType7::drawLabel(qoDraw* draw, int x, int y, int, int h, qoStr text) {
  if (!draw || !owner) return false;
  qoSize size = draw->textSize(text);
  return draw->textOut(x + margin, y + (h - size.height) / 2, text,
                       owner->colour(disabled ? 8 : 22));
}

bool qoCtrlType7::fitToWidth(qoStr text, qoFontMetrics* fitter) {
  // Width 100 and margin 6 leave 100 - 12 - 8 = 80 pixels. The width is read now, so after a
  // resize the text must be fitted again from the full string, as text() returns the shortened
  // one.
  label = fitter ? fitter->fitText(text, width() - 2 * margin - kArrowRoom) : text;
  return true;
}
