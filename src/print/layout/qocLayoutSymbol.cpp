/*
 * Places one item of a bar on the printed line and describes the room it takes. The item is drawn
 * into a measuring glyph, its alignment gives an offset from its column, and the bar and column
 * positions turn that into absolute coordinates. The four extents are distances from the anchor,
 * so the box runs from x - left to x + right and from y - top to y + bottom, with y growing
 * downwards. Measuring must precede placing, and snapping must follow it, since placing writes the
 * absolute position anew. Overlap tests work on offsets, boxes on given points and outline
 * segments on absolute positions.
 */
#include "qocLayoutSymbol.h"

#include "imgMusicGlyph.h"
#include "qocBarLayout.h"
#include "qocDrawFontVect.h"
#include "qocItem.h"
#include "qocLayoutBoxList.h"
#include "qocLayoutColumn.h"
#include "qocLayoutItemRef.h"
#include "qocLayoutOutline.h"
#include "qocPagePartRef.h"

namespace {

const int kBreathMark = 48;
const int kNoteKey = 59;

// The clef, key and time-signature columns at a bar's start, before its
// notes and at its end.
bool isSignatureColumn(int kind) {
  return (kind >= 2 && kind <= 4) || (kind >= 8 && kind <= 10) || (kind >= 23 && kind <= 25);
}

// The print font's values, none with another font.
qocDrawFontVect* vectorFont(qocDrawFontBase* font) {
  // The kind is compared first because static_cast checks nothing itself.
  return font && font->kind == qocDrawFontVect::kKind ? static_cast<qocDrawFontVect*>(font)
                                                       : nullptr;
}

}  // namespace

// Type code and column kind are copied once here; columnKind reads the column again at each call.
qocLayoutSymbol::qocLayoutSymbol(int barIndex, qocLayoutColumn* column, qocItem* item)
    : reserved(0),
      barIndex(barIndex),
      column(column),
      item(item),
      xOffset(0),
      yOffset(0),
      left(0),
      right(0),
      top(0),
      bottom(0),
      innerLeft(0),
      innerRight(0),
      innerTop(0),
      innerBottom(0),
      active(1),
      linked(0),
      inKeyBar(0),
      absoluteX(0),
      absoluteY(0),
      typeCode(item ? item->typeCode : 0),
      kind(column ? column->kind : 0) {
  scale.set(2, 1);
}

qocLayoutSymbol::~qocLayoutSymbol() {
  // The attachments are owned and deleted here, while the column and the item are only referred
  // to.
  for (int i = 0; i < attachments.count(); ++i) delete attachments.get(i);
  attachments.clear();
}

int qocLayoutSymbol::alignValue() const {
  return item ? item->align : 0;
}

int qocLayoutSymbol::columnKind() const {
  return column ? column->kind : 0;
}

// A start row of -3 at a step of 4 gives -12, which lies above the origin.
int qocLayoutSymbol::itemYOffset(int step) const {
  return item ? item->startRow * step : 0;
}

bool qocLayoutSymbol::isBreathOutside() const {
  return typeCode == kBreathMark && columnKind() != qocLayoutColumn::kLineStart;
}

bool qocLayoutSymbol::measureGlyph(qocPagePartRef& context, int dx, int dy) {
  if (!item) return false;
  imgMusicGlyph glyph;
  // Drawing into the glyph collects the extents instead of putting ink on a page. The context
  // takes part, so its bar and font values must be set before.
  item->drawInContext(glyph, context);
  left = glyph.leftExtent;
  right = glyph.rightExtent;
  top = glyph.topExtent;
  bottom = glyph.bottomExtent;
  // Without a cell size the inner box is the same as the outer one.
  const bool hasCells = glyph.cellSize.width != 0 || glyph.cellSize.height != 0;
  innerLeft = hasCells ? glyph.cellLeft : left;
  innerRight = hasCells ? glyph.cellRight : right;
  innerTop = top;
  innerBottom = bottom;
  // The extra room is divided by the scale, so a width of 2 turns a dx of 10 into 5. A zero scale
  // leaves the value undivided.
  if (scale.width != 0) dx /= scale.width;
  if (scale.height != 0) dy /= scale.height;
  const int align = alignValue();
  // The room goes to one side only, chosen by the alignment, and the inner box keeps its size
  // before the addition.
  if (align == 1 || align == 5 || align == 9) right += dx;
  if (align == 3 || align == 6 || align == 10) left += dx;
  if (align != 13) {
    // Both sides get dy, so the height grows by twice that amount.
    top += dy;
    bottom += dy;
  }
  return true;
}

// Only ever enlarges the two values, so a caller can pass the same pair through many symbols. An
// inactive symbol leaves them alone.
bool qocLayoutSymbol::growExtents(int& above, int& below) const {
  if (!active) return true;
  // With yOffset -10 and top 6 the box reaches 16 above the origin, so above becomes at least 16.
  // With bottom 4 it ends at -6, still over the origin, and below does not change.
  if (yOffset - top < 0 && top - yOffset > above) above = top - yOffset;
  if (yOffset + bottom > 0 && yOffset + bottom > below) below = yOffset + bottom;
  return true;
}

bool qocLayoutSymbol::measure(qocPagePartRef& context, int& above, int& below) {
  measureGlyph(context, 0, 0);
  qocDrawFontVect* font = vectorFont(context.font);
  if (column && isSignatureColumn(column->kind)) {
    const int gap = font ? font->textGap() : 0;
    // Signature columns must hold the whole symbol, so they grow to its extents plus the text gap;
    // other columns are not widened here.
    column->growSpaceBefore(left + gap);
    column->growSpaceAfter(right + gap);
  }
  // Must be set before growExtents, which reads it together with the new extents.
  yOffset = itemYOffset(context.font ? context.font->unitHeight() : 0);
  return growExtents(above, below);
}

// Sets the anchor's offset from the column, using the extents from measureGlyph. With left 3 and
// right 9, an offset of left puts the box at 0 to 12, and an offset of -right puts it at -12 to 0.
bool qocLayoutSymbol::placeX(const qoPtrList<qocBarLayout*>&, qocPagePartRef& context, int,
                             qocDrawFontVect& font) {
  const bool noteEnd = columnKind() == qocLayoutColumn::kNoteEnd;
  const int unit = font.unitWidth();
  switch (alignValue()) {
    case 0:
      xOffset = noteEnd ? -right : 0;
      break;
    case 1:
    case 5:
      xOffset = left;
      break;
    case 2:
      xOffset = inKeyBar ? left : 0;
      break;
    case 3:
      xOffset = -right;
      break;
    case 7: {
      // The room the bar line at the bar's start takes.
      int start = 0, end = 0;
      context.barLineMargins(start, end);
      xOffset = start + left;
      break;
    }
    case 8:
      if (noteEnd) {
        // At the note end the box stops short of the column by its left extent plus one unit: left
        // 3, right 9 and unit 2 give -14, so it runs from -17 to -5.
        xOffset = -(left + right + unit);
      } else {
        // Inner extents 0 and 12 give -6, so the inner box runs from -6 to 6.
        xOffset = -(innerLeft + innerRight) / 2;
        // In the bar's first column the symbol never reaches into the
        // room before it.
        if (column && column->kind == 0 && xOffset - left < -column->spaceBefore) {
          // This puts the left edge exactly at -spaceBefore: with left 0, a space of 4 and an
          // offset of -6, the offset becomes -4.
          xOffset = left - column->spaceBefore;
        }
      }
      break;
    case 9:
      xOffset = noteEnd ? -(left + right + unit) : -2 * unit;
      break;
    case 10:
      xOffset = -3 * unit;
      break;
    case 11:
      xOffset = -4 * unit;
      break;
    case 13:
      if (noteEnd) xOffset = -right - font.endMargin;
      break;
    default:  // 4, 6, 12 and values outside 0 to 13
      xOffset = 0;
      break;
  }
  return true;
}

// An offset of -9 in a column at 40 of a bar starting at 100 gives 131. A missing bar or column
// counts as 0. The y is taken from yOffset again, so an earlier snap is lost.
bool qocLayoutSymbol::placeInBar(const qocBarLayout* bar) {
  absoluteX = xOffset + (bar ? bar->startX : 0) + (column ? column->x : 0);
  absoluteY = yOffset;
  return true;
}

bool qocLayoutSymbol::placeInBars(const qoPtrList<qocBarLayout*>& bars) {
  // A symbol whose bar is not in the list keeps its former absolute position.
  if (barIndex < 0 || barIndex >= bars.count()) return false;
  return placeInBar(bars.get(barIndex));
}

// Top edge plus half the height: y -20 with top 6 and bottom 10 gives -26 + 8 = -18.
int qocLayoutSymbol::centreY() const {
  return absoluteY + (top + bottom) / 2 - top;
}

bool qocLayoutSymbol::layout(const qoPtrList<qocBarLayout*>& bars, int barIndex,
                             qocPagePartRef& context, qocDrawFontVect& font) {
  // The member is the symbol's own bar, while the parameter of the same name is only handed to
  // placeX. The context takes this bar's values before the glyph is measured with it. The list
  // entry must not be null.
  if (this->barIndex >= 0 && this->barIndex < bars.count()) {
    const qocBarLayout* bar = bars.get(this->barIndex);
    context.barIndex = bar->barIndex;
    context.barWidth = bar->width;
  }
  measureGlyph(context, 0, 0);
  placeX(bars, context, barIndex, font);
  return placeInBars(bars);
}

int qocLayoutSymbol::snapUpValue(int step) const {
  const int v = absoluteY;
  if (step <= 0 || v % step == 0) return v;
  // The remainder has the sign of v. For -7 and a step of 5 it is -2, so the result is -7 - 5 + 2
  // = -10, the next line up. A value on the grid is returned unchanged.
  return v - step - v % step;
}

int qocLayoutSymbol::snapDownValue(int step) const {
  const int v = absoluteY;
  if (step <= 0 || v % step == 0) return v;
  // For 7 and a step of 5 the result is 7 + 5 - 2 = 10, the next line down.
  return v + step - v % step;
}

bool qocLayoutSymbol::snapUp(int limit, int step) {
  // A grid without a positive step has no lines to snap to.
  if (step <= 0) return false;
  const int c = snapUpValue(step);
  const int q = c / step;
  // The limit counts grid steps, not y units. Beyond it the symbol moves one whole step from where
  // it stands, without being aligned to the grid.
  if (q < limit) {
    absoluteY -= step;
  } else {
    // Within the limit the symbol ends on an odd multiple of the step: from -7 with step 5, c is
    // -10 and q is -2, so it goes to -15. From -15 it does not move, so a repeated call need not
    // make progress. The test is against 0 because an odd negative q leaves -1.
    absoluteY = q % 2 != 0 ? c : c - step;
  }
  return true;
}

bool qocLayoutSymbol::snapDown(int limit, int step) {
  if (step <= 0) return false;
  const int c = snapDownValue(step);
  const int q = c / step;
  if (q > limit) {
    absoluteY += step;
  } else {
    // The mirror of snapUp: 7 with step 5 gives c = 10 and q = 2, so the symbol goes on to 15.
    absoluteY = q % 2 != 0 ? c : c + step;
  }
  return true;
}

// Boxes [ax - al, ax + ar] x [ay - at, ay + ab] and the other's meet unless
// one lies wholly beside, above or below the other.
static bool boxesOverlap(int ax1, int ax2, int ay1, int ay2, int bx1, int bx2, int by1, int by2) {
  // The comparisons are strict, so boxes that merely touch, such as 0 to 5 and 5 to 9, count as
  // overlapping.
  return !(bx1 > ax2 || bx2 < ax1 || by1 > ay2 || by2 < ay1);
}

// Tests a trial position x, y without moving the symbol. Column positions are left out, so the
// others must belong to the same column.
bool qocLayoutSymbol::overlapsInColumn(const qoPtrList<qocLayoutSymbol*>& others, int x,
                                       int y) const {
  if (!active) return false;
  for (int i = 0; i < others.count(); ++i) {
    const qocLayoutSymbol* o = others.get(i);
    if (o == this || !o->active) continue;
    if (boxesOverlap(x - left, x + right, y - top, y + bottom, o->xOffset - o->left,
                     o->xOffset + o->right, o->yOffset - o->top, o->yOffset + o->bottom)) {
      return true;
    }
  }
  return false;
}

bool qocLayoutSymbol::overlapsInBar(const qoPtrList<qocLayoutSymbol*>& others, int x, int y,
                                    int extraLeft, int extraRight) const {
  if (!active) return false;
  // Adding the column's x makes symbols of different columns comparable. The bar's start is not
  // added, so the list must hold symbols of one bar.
  const int cx = (column ? column->x : 0) + x;
  for (int i = 0; i < others.count(); ++i) {
    const qocLayoutSymbol* o = others.get(i);
    if (o == this || !o->active) continue;
    const int ox = (o->column ? o->column->x : 0) + o->xOffset;
    // The extra room widens only this symbol. The others are taken at yOffset, so a snapped
    // absoluteY has no effect here.
    if (boxesOverlap(cx - left - extraLeft, cx + right + extraRight, y - top, y + bottom,
                     ox - o->left, ox + o->right, o->yOffset - o->top, o->yOffset + o->bottom)) {
      return true;
    }
  }
  return false;
}

bool qocLayoutSymbol::isTempoMark() const {
  return typeCode == 8 || typeCode == 9 || typeCode == 11 || typeCode == 12;
}

bool qocLayoutSymbol::addBoxes(qocLayoutBoxList& boxes, int x, int y, int marginLeft,
                               int marginRight, qocDrawFontVect& font) {
  // Cleared first, so a symbol without an item leaves an empty list.
  boxes.clear();
  if (!item) return false;
  if (item->typeCode == kNoteKey) {
    return addNoteKeyBoxes(boxes, x, y, marginLeft, marginRight, font);
  }
  return boxes.addBoxPair(column, 2, x, y, left, right, top, bottom);
}

// Follows the accidental's shape with several one-sided boxes instead of one rectangle, so the
// narrow parts of the sign claim less room. c widens to the left and d to the right.
bool qocLayoutSymbol::addNoteKeyBoxes(qocLayoutBoxList& boxes, int x, int y, int c, int d,
                                      qocDrawFontVect& font) {
  if (!item) return false;
  const int shape = item->param(1);
  // Parentheses and the double sharp take a plain box around the glyph.
  if (item->param(2) != 0 || shape == 2) {
    return boxes.addBoxPair(column, 2, x, y, left + c, right + d, top, bottom);
  }
  // The height is cut into sixths. With top and bottom 15, h is 5 and the levels y0, yl, ym, yh
  // and y1 lie at -15, -10, 5, 10 and 15 from y.
  const int h = (top + bottom) / 6;
  const int y0 = y - top, y1 = y + bottom;
  const int yl = y - 2 * h, ym = y + h, yh = y + 2 * h;
  const int g = font.boxMargin;
  struct Box {
    int side, x, a, b;
  };
  // The sharp fills all six places; a shape with more boxes needs a larger array, as add does not
  // check.
  Box list[6];
  int n = 0;
  auto add = [&](int side, int bx, int a, int b) { list[n++] = Box{side, bx, a, b}; };
  const int L = 1, R = 2;
  switch (shape) {
    case -2: {  // double flat
      // A sixth of the width: with left and right 9, o is 3. The right side stands at 3 above and
      // below the bowls and at 9 beside them.
      const int o = (left + right) / 6;
      add(L, x - 3 * o - c, y0, y1);
      add(R, x + o + d, y0, yl);
      add(R, x + 3 * o + d, yl + g, ym);
      add(R, x + o + d, ym, y1);
      break;
    }
    case -1: {  // flat
      // Half the width: the right side reaches out by o only at the bowl and stays at x over and
      // under it.
      const int o = (left + right) / 2;
      add(L, x - o - c, y0, y1);
      add(R, x + o + d, yl + g, ym);
      add(R, x, y0, yl);
      add(R, x, ym, yh);
      break;
    }
    case 0: {  // natural
      // The left side is full down to yh and the right side full from yl, which leaves the upper
      // right and lower left corners free.
      const int o = (left + right) / 2;
      add(L, x - o - c, y0, yh - g);
      add(R, x + o + d, yl + g, y1);
      add(R, x, y0, yl);
      add(L, x, yh, y1);
      break;
    }
    case 1: {  // sharp
      // The middle band between yl and yh reaches out three sixths on both sides, the ends above
      // and below only two.
      const int o = (left + right) / 6;
      add(L, x - 2 * o - c, y0 + g, yl);
      add(L, x - 3 * o - c, yl, yh);
      add(L, x - 2 * o - c, yh, y1 - g);
      add(R, x + 2 * o + d, y0 + g, yl);
      add(R, x + 3 * o + d, yl, yh);
      add(R, x + 2 * o + d, yh, y1 - g);
      break;
    }
    default:
      // Any other shape succeeds with an empty box list.
      return true;
  }
  for (int i = 0; i < n; ++i) {
    const Box& b = list[i];
    const bool ok = b.side == L ? boxes.addLeftBox(column, 2, b.x, b.a, b.b) != nullptr
                                : boxes.addRightBox(column, 2, b.x, b.a, b.b) != nullptr;
    // Boxes added before the failure stay in the list.
    if (!ok) return false;
  }
  return true;
}

// Leaves the outline with one level segment for the symbol's bar. Without an item the outline is
// empty and the result still true; false means that no segment could be had.
bool qocLayoutSymbol::setSegment(qocLayoutOutline& outline, int x1, int x2, int y) {
  outline.clear();
  if (!item) return true;
  qocLayoutOutlineSegment* segment = outline.segmentForBar(barIndex);
  if (!segment) return false;
  segment->start.set(x1, y);
  segment->end.set(x2, y);
  return true;
}

bool qocLayoutSymbol::setTopSegmentWide(qocLayoutOutline& outline, int margin) {
  // A breath mark keeps only its point: it sits over the bar line's gap.
  if (typeCode == kBreathMark) return setSegment(outline, absoluteX, absoluteX, absoluteY - top);
  return setSegment(outline, absoluteX - left - margin, absoluteX + right + margin,
                    absoluteY - top);
}

bool qocLayoutSymbol::setBottomSegmentWide(qocLayoutOutline& outline, int margin) {
  if (typeCode == kBreathMark) {
    return setSegment(outline, absoluteX, absoluteX, absoluteY + bottom);
  }
  return setSegment(outline, absoluteX - left - margin, absoluteX + right + margin,
                    absoluteY + bottom);
}

// Unlike the wide form, this one gives a breath mark its full width too. It reads the absolute
// position, so the symbol must have been placed.
bool qocLayoutSymbol::setTopSegment(qocLayoutOutline& outline) {
  return setSegment(outline, absoluteX - left, absoluteX + right, absoluteY - top);
}

bool qocLayoutSymbol::setBottomSegment(qocLayoutOutline& outline) {
  return setSegment(outline, absoluteX - left, absoluteX + right, absoluteY + bottom);
}
