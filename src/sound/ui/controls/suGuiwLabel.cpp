/*
 * Draws a caption over the control background and can fit its own size to that text. margin takes
 * part in both, widening the box in autoSize and indenting the text in drawAt.
 */
#include "suGuiwLabel.h"

#include "qoColorSet.h"
#include "qoDraw.h"
#include "qoPoint.h"
#include "suGuiwControl.h"

suGuiwLabel::suGuiwLabel() : margin(4) { kind = suGuiwControl::kKindLabel; }

bool suGuiwLabel::copyFrom(const qoCtrl* other) {
  const suGuiwLabel* label = dynamic_cast<const suGuiwLabel*>(other);
  if (!label) return false;
  caption = label->caption;
  margin = label->margin;
  return true;
}

bool suGuiwLabel::setText(qoStr text) {
  caption = text;
  return true;
}

qoStr suGuiwLabel::text() { return caption; }

bool suGuiwLabel::autoSize(qoDraw* draw) {
  if (!draw) return false;
  qoSize size = draw->textSize(caption);
  rect.width = size.width + 2 * margin;
  rect.height = size.height;
  // rect was changed directly, so the layout has to be told.
  return onLayout();
}

bool suGuiwLabel::drawAt(qoDraw* draw, int x, int y, int w, int h) {
  if (!draw) return false;
  drawBackground(draw, x, y, w, h, suGuiwControl::colour(this, qoColorSet::kSoundBackground),
                 suGuiwControl::colour(this, qoColorSet::kSoundFace));
  if (caption.length() == 0) return true;
  // A disabled label differs from an enabled one in its text colour alone.
  COLORREF ink = suGuiwControl::colour(
      this, disabled ? qoColorSet::kSoundDisabled : qoColorSet::kSoundLabelText);
  // At width 100 and margin 4 the text starts 5 pixels in and has 90 to use.
  return draw->drawText(x + 1 + margin, y + 3, w - 2 - 2 * margin, h - 6, caption, ink, 1, 4);
}
