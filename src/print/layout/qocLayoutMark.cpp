/*
 * Sizes the wavy line beside a chord. measure takes the horizontal extents from the item's
 * drawing; place turns steps and head shapes into a vertical span, asks the font how its wave fits
 * there, and extends the line equally past both ends.
 */
#include "qocLayoutMark.h"

#include "imgMusicGlyph.h"
#include "qoDPoint.h"
#include "qocDrawFontVect.h"
#include "qocItem.h"

qocLayoutMark::qocLayoutMark(int barIndex, qocLayoutColumn* column, qocItem* item)
    : barIndex(barIndex),
      column(column),
      spanTop(0),
      spanBottom(0),
      lineTop(0),
      lineBottom(0),
      left(0),
      right(0),
      item(item) {}

qocLayoutMark::~qocLayoutMark() {}

bool qocLayoutMark::isWideHead(int shape) const {
  return shape == 4 || shape == 5;
}

bool qocLayoutMark::measure(qocPagePartRef& context) {
  if (!item) return false;
  imgMusicGlyph glyph;
  item->drawInContext(glyph, context);
  left = glyph.leftExtent;
  right = glyph.rightExtent;
  return true;
}

bool qocLayoutMark::place(int topStep, int bottomStep, int topShape, int bottomShape,
                          qocDrawFontVect& font) {
  const int s = font.unitHeight();
  spanTop = isWideHead(topShape) ? topStep * s : topStep * s - s;
  spanBottom = isWideHead(bottomShape) ? (bottomStep + 4) * s : bottomStep * s + s;
  qoDPoint anchor1, anchor2;
  int n = 0;
  double length = 0.0, period = 0.0, rest = 0.0;
  if (!font.waveMetrics(anchor1, anchor2, n, length, period, rest, 0.0, spanTop, 0.0,
                        spanBottom)) {
    return false;
  }
  // A period of 0 would make the count a division by 0: a wave the font
  // cannot size.
  if (period <= 0.0) return false;
  double total;
  // With a period of 10, a length of 14 gives a total of 25; a length of 34 with n 3 and rest 4
  // gives 40.
  if (length < 2.0 * period) {
    total = (int)(2.5 * period);
  } else {
    total = rest > 0.0 ? (n + 1) * period : length;
  }
  // Half the excess plus 1.5, cut to an int, goes on each end: (25 - 14) / 2 + 1.5 gives 7.
  const int h = (int)((total - length) / 2.0 + 1.5);
  lineTop = spanTop - h;
  lineBottom = spanBottom + h;
  return true;
}
