// qocPartLayout: the note layout of one bar. The beam groups of the note
// grouper go into their columns and leave the horizontal profile of their
// heads, stems, flags, ledger lines, dots and parentheses in the box list
// (x relative to the column, y downward from the middle line, layout
// dots), from which the bar spaces its note columns.

#include "qocPartLayout.h"

#include "qoGlyphMetrics.h"
#include "qocBarLayout.h"
#include "qocBeamGroup.h"
#include "qocBeamShape.h"
#include "qocDrawFontVect.h"
#include "qocLayoutBox.h"
#include "qocLayoutColumn.h"
#include "qocLayoutSymbol.h"
#include "qocNoteChord.h"
#include "qocPageRenderer.h"
#include "qocPart.h"

namespace {

// Glyph codes the layout names itself.
enum {
  // Used by addChordBoxes for the dots and by addParenthesisBoxes for the brackets; the wide pair
  // goes with head kinds 4 and 5, the plain pair with the others.
  kDotGlyph = 57,
  kParenLeft = 336,
  kParenRight = 337,
  kWideParenLeft = 340,
  kWideParenRight = 341
};

// Extents are distances outward from the glyph's reference point, so a box runs from -left to
// +right and from y - top to y + bottom. A null glyph measures zero, which lets callers compute
// positions without testing for it.
int glyphLeft(const qoGlyphMetrics* g) { return g ? g->leftExtent : 0; }
int glyphRight(const qoGlyphMetrics* g) { return g ? g->rightExtent : 0; }
int glyphTop(const qoGlyphMetrics* g) { return g ? g->topExtent : 0; }
int glyphBottom(const qoGlyphMetrics* g) { return g ? g->bottomExtent : 0; }
int glyphWidth(const qoGlyphMetrics* g) { return g ? g->boxWidth : 0; }
int glyphHeight(const qoGlyphMetrics* g) { return g ? g->boxHeight : 0; }

bool isWideHead(int headKind) { return headKind == 4 || headKind == 5; }

// The head glyph of a member: a rest's by the chord's value, a note's by
// its head kind and the value.
qoGlyphMetrics* headGlyph(qocDrawFontVect& font, const qocNoteChordMember& member, int value) {
  // Head kind 1 marks a rest throughout this layout.
  if (member.headKind == 1) return font.restGlyph(value);
  return font.noteGlyph(member.headKind, value);
}

// Lines above and below the middle line: a five-line staff without part.
int linesAbove(const qocPart* part) { return part ? part->extentAbove : 2; }
int linesBelow(const qocPart* part) { return part ? part->extentBelow : 2; }

// Rows count half line spaces, so line n lies on row 2n. With a = 2 the top line is row -4, row -5
// is the space touching it, and only row -6 and beyond need ledger lines.
bool leavesAbove(const qocNoteChord& chord, int a) { return chord.highestRow < -(2 * a + 1); }
bool leavesBelow(const qocNoteChord& chord, int b) { return chord.lowestRow > 2 * b + 1; }

// The stem's end row of an unbeamed chord for the direction (the beam
// shape fills the chord's stem ends only under beams).
int stemEndRow(const qocNoteChord& chord, int direction) { return chord.stemEnd(direction); }

// The member standing on a row; the first when none does.
const qocNoteChordMember* memberAt(const qocNoteChord& chord, int row) {
  // With two members on the same row the first in the list wins. Null comes back only for a chord
  // without members.
  for (int i = 0; i < chord.members.count(); ++i)
    if (chord.members.get(i)->row == row) return chord.members.get(i);
  return chord.members.count() ? chord.members.get(0) : nullptr;
}

// Can be null, for an empty chord at least; the callers test it or read it through the glyph
// helpers above.
qoGlyphMetrics* rowGlyph(qocDrawFontVect& font, const qocNoteChord& chord, int row) {
  const qocNoteChordMember* member = memberAt(chord, row);
  return member ? headGlyph(font, *member, chord.writtenValue) : nullptr;
}

}  // namespace

// The result is false when the list returns no box. Callers write the call before "&& ok", so an
// earlier failure is remembered but does not stop later boxes from being added. The ends a and b
// are passed on unsorted, and stem boxes may give the lower end first.
static bool addSideBox(qocLayoutBoxList& boxes, qocLayoutColumn* column, int side, int value,
                       int x, int a, int b) {
  qocLayoutBox* box = side == qocLayoutBox::kLeft ? boxes.addLeftBox(column, value, x, a, b)
                                                  : boxes.addRightBox(column, value, x, a, b);
  return box != nullptr;
}

// A whole rest goes to column 12 whatever its own position is. applyColumnPositions makes the same
// choice when it reads the positions back, so the two must change together.
qocLayoutColumn* qocPartLayout::groupedColumn(qocBarLayout& bar, const qocNoteChord& chord) {
  if (chord.isWholeRest()) return bar.column(12);
  return bar.noteColumn(chord.position);
}

// Measures the widest head on each side, with displaced heads counted like the others and not
// added as an extra width. The ledger values are only the overhang, set on both sides when the
// chord leaves the staff in either direction.
bool qocPartLayout::chordHeadExtents(int& left, int& right, int& ledgerLeft, int& ledgerRight,
                                     const qocNoteChord& chord, int a, int b,
                                     qocDrawFontVect& font) {
  left = right = ledgerLeft = ledgerRight = 0;
  if (leavesAbove(chord, a) || leavesBelow(chord, b)) ledgerLeft = ledgerRight = font.headGap;
  for (int i = 0; i < chord.members.count(); ++i) {
    const qoGlyphMetrics* g = headGlyph(font, *chord.members.get(i), chord.writtenValue);
    if (glyphLeft(g) > left) left = glyphLeft(g);
    if (glyphRight(g) > right) right = glyphRight(g);
  }
  return true;
}

// Works in two passes: the first finds chord-wide widths, the second adds the boxes, because every
// note head's box reaches as far as the widest member of the chord. A null column counts as
// success with nothing to add.
bool qocPartLayout::addChordBoxes(qocLayoutColumn* column, const qocPart* part,
                                  const qocNoteChord& chord, int direction,
                                  qocDrawFontVect& font) {
  if (!column) return true;
  // The step is the height of one row in layout dots; multiplying a row by it gives a y.
  const int gap = font.headGap, margin = font.boxMargin, step = font.unitHeight();
  const int a = linesAbove(part), b = linesBelow(part);
  const bool above = leavesAbove(chord, a), below = leavesBelow(chord, b);
  const int overhang = above || below ? gap : 0;
  int left = 0, right = 0, displacedLeft = 0, displacedRight = 0, parenRoom = 0;
  for (int i = 0; i < chord.members.count(); ++i) {
    const qocNoteChordMember* member = chord.members.get(i);
    const qoGlyphMetrics* g = headGlyph(font, *member, chord.writtenValue);
    // Direction -1 is a stem that ends above the heads. It stands on their right, so displaced
    // heads widen the right side; for the other direction they widen the left.
    if (member->displaced) {
      int& side = direction == -1 ? displacedRight : displacedLeft;
      if (glyphWidth(g) > side) side = glyphWidth(g);
    }
    if (glyphLeft(g) > left) left = glyphLeft(g);
    if (glyphRight(g) > right) right = glyphRight(g);
    // Only the closing parenthesis is measured, since this room serves to push the dots to the
    // right. Bracketed rests do not add to it.
    if (member->bracket && member->headKind != 1) {
      const int code = g && font.isShapeCode(g->glyphIndex) ? kWideParenRight : kParenRight;
      const int room = glyphWidth(font.glyph(code)) + gap;
      if (room > parenRoom) parenRoom = room;
    }
  }
  bool ok = true;
  for (int i = 0; i < chord.members.count(); ++i)
    ok = addHeadBoxes(column, part, chord, *chord.members.get(i), left, right, displacedLeft,
                      displacedRight, direction, font) && ok;
  // Ledger lines reach past displaced heads too. With left 6, no displaced head and a gap of 2,
  // the left end is at -8.
  const int ledgerLeftX = -(left + displacedLeft + overhang);
  const int ledgerRightX = right + displacedRight + overhang;
  if (above) ok = addLedgerBoxes(column, -a, chord.highestRow, ledgerLeftX, ledgerRightX, font) && ok;
  if (below) ok = addLedgerBoxes(column, b, chord.lowestRow, ledgerLeftX, ledgerRightX, font) && ok;
  if (chord.dotCount > 0) {
    const qoGlyphMetrics* dot = font.glyph(kDotGlyph);
    // This is the right edge of the last dot. With right 6, gap 2, a dot of width and right extent
    // 3, two dots and nothing displaced or bracketed, it is 6 + 2 + 3 + (1 + 3) = 15.
    const int x = right + displacedRight + parenRoom + gap + glyphRight(dot) +
                  (gap / 2 + glyphWidth(dot)) * (chord.dotCount - 1);
    // Each member gets its own dot box, one row up and one row down from its row. Dots need no
    // left box because they lie wholly to the right of the head.
    for (int i = 0; i < chord.members.count(); ++i) {
      const int y = chord.members.get(i)->row * step;
      ok = addSideBox(boxes, column, qocLayoutBox::kRight, 2, x + margin, y - step, y + step) && ok;
    }
  }
  return ok;
}

// Rests are boxed by their own glyph, notes by the chord-wide widths passed in. For notes with a
// stem, the side where the stem stands is left to addStemBoxes, so the two methods have to agree
// on the direction.
bool qocPartLayout::addHeadBoxes(qocLayoutColumn* column, const qocPart* part,
                                 const qocNoteChord& chord, const qocNoteChordMember& member,
                                 int left, int right, int displacedLeft, int displacedRight,
                                 int direction, qocDrawFontVect& font) {
  const int step = font.unitHeight(), margin = font.boxMargin;
  int y = member.row * step;
  bool ok = true;
  if (member.headKind == 1) {
    const qoGlyphMetrics* g = font.restGlyph(chord.writtenValue);
    const int code = g ? g->glyphIndex : 0;
    int top = y - glyphTop(g), bottom = y + glyphBottom(g);
    // The box is two rows high and centred on the moved y. At step 4 and row 0, y becomes -4 and
    // the box spans -8 to 0; when the rest hangs, y becomes 4 and the box spans 0 to 8.
    if (code == 50) {
      const bool hangs = part && part->staffKind == 2 && chord.allRests && chord.isWholeRest();
      y += hangs ? step : -step;
      top = y - step;
      bottom = y + step;
    } else if (code == 51) {
      y -= step;
      top = y - step;
      bottom = y + step;
    } else if (code == 54 || code == 56) {
      // These rests move down one row but keep their glyph's own height, so top and bottom are
      // taken again from the new y.
      y += step;
      top = y - glyphTop(g);
      bottom = y + glyphBottom(g);
    }
    ok = addSideBox(boxes, column, qocLayoutBox::kLeft, 1, -glyphLeft(g) - margin, top, bottom);
    ok = addSideBox(boxes, column, qocLayoutBox::kRight, 1, glyphRight(g) + margin, top, bottom) &&
         ok;
  } else {
    const qoGlyphMetrics* g = font.noteGlyph(member.headKind, chord.writtenValue);
    // For a shape glyph y is the top edge and the box extends downward by the full height; other
    // heads extend both ways from y.
    const bool wide = g && font.isShapeCode(g->glyphIndex);
    const int top = wide ? y : y - glyphTop(g);
    const int bottom = wide ? y + glyphHeight(g) : y + glyphBottom(g);
    const int leftX = -left - displacedLeft - margin, rightX = right + displacedRight + margin;
    // The displaced margin is the box margin: the font keeps no other.
    if (chord.writtenValue == 1) {
      // A value of 1 gets no stem boxes, so the head must supply both sides itself.
      ok = addSideBox(boxes, column, qocLayoutBox::kLeft, 1, leftX, top, bottom);
      ok = addSideBox(boxes, column, qocLayoutBox::kRight, 1, rightX, top, bottom) && ok;
    } else if (direction == -1) {
      // The stem is on the right here and its box covers the head's height on that side. A right
      // box is added only when displaced heads reach beyond the stem.
      ok = addSideBox(boxes, column, qocLayoutBox::kLeft, 1, leftX, top, bottom);
      if (displacedRight)
        ok = addSideBox(boxes, column, qocLayoutBox::kRight, 2, rightX, top, bottom) && ok;
    } else {
      ok = addSideBox(boxes, column, qocLayoutBox::kRight, 1, rightX, top, bottom);
      if (displacedLeft)
        ok = addSideBox(boxes, column, qocLayoutBox::kLeft, 2, leftX, top, bottom) && ok;
    }
  }
  // For rests y already includes the shift made above, so the parentheses follow the moved glyph.
  if (member.bracket)
    ok = addParenthesisBoxes(column, y, displacedLeft, displacedRight, member.headKind,
                             chord.writtenValue, font) && ok;
  return ok;
}

// Adds a box for the opening and one for the closing parenthesis, each from the glyph's outer
// edge. The displaced widths move both by the same shift, so the distance between them does not
// change.
bool qocPartLayout::addParenthesisBoxes(qocLayoutColumn* column, int y, int displacedLeft,
                                        int displacedRight, int headKind, int value,
                                        qocDrawFontVect& font) {
  const int shift = displacedRight - displacedLeft, gap = font.headGap;
  const bool wide = isWideHead(headKind);
  const qoGlyphMetrics* open = font.glyph(wide ? kWideParenLeft : kParenLeft);
  const qoGlyphMetrics* close = font.glyph(wide ? kWideParenRight : kParenRight);
  // Wide heads hang down from y, so the reference point is lowered by the parenthesis's top
  // extent, which puts its upper edge level with the head's.
  if (wide) y += glyphTop(open);
  const qoGlyphMetrics* head =
      headKind == 1 ? font.restGlyph(value) : font.noteGlyph(headKind, value);
  const int leftX = -(glyphLeft(head) + gap) + shift - glyphWidth(open);
  const int rightX = glyphRight(head) + gap + shift + glyphWidth(close);
  bool ok = addSideBox(boxes, column, qocLayoutBox::kLeft, 1, leftX, y - glyphTop(open),
                       y + glyphBottom(open));
  return addSideBox(boxes, column, qocLayoutBox::kRight, 1, rightX, y - glyphTop(close),
                    y + glyphBottom(close)) && ok;
}

// Takes the start as a staff line and the end as a row, and boxes the whole stretch at once
// instead of each line. At step 4, line -2 and row -7 give from = -16 and to = -24, so the box
// spans -28 to -16.
bool qocPartLayout::addLedgerBoxes(qocLayoutColumn* column, int fromLine, int toStep, int leftX,
                                   int rightX, qocDrawFontVect& font) {
  const int step = font.unitHeight();
  const int from = fromLine * 2 * step;
  // Division truncates toward zero: the last ledger line on the staff's side.
  const int to = toStep / 2 * 2 * step;
  // The box goes one row past the last ledger line and stops exactly at the staff's outer line on
  // the other end.
  const int low = to < from ? to - step : from;
  const int high = to < from ? from : to + step;
  bool ok = addSideBox(boxes, column, qocLayoutBox::kLeft, 2, leftX, low, high);
  return addSideBox(boxes, column, qocLayoutBox::kRight, 2, rightX, low, high) && ok;
}

// Without segments each chord gets its own stem and flag. Otherwise only beamed segments share a
// stem end. Tremolos must be placed first, because fitBeamTremolos sets the segment adjustments
// that the beamed stems are measured with.
bool qocPartLayout::addGroupStemBoxes(qocBarLayout& bar, qocBeamGroup& group,
                                      qocDrawFontVect& font) {
  bool ok = true;
  const int direction = group.shape.direction;
  if (group.shape.segments.count() == 0) {
    for (int i = 0; i < group.chords.count(); ++i) {
      const qocNoteChord& chord = *group.chords.get(i);
      ok = addStemAndFlagBoxes(groupedColumn(bar, chord), chord, direction, font) && ok;
    }
    return ok;
  }
  for (int s = 0; s < group.shape.segments.count(); ++s) {
    const qocBeamSegment* segment = group.shape.segments.get(s);
    if (!segment->unbeamed) {
      ok = addBeamedStemBoxes(bar, group, *segment, font) && ok;
      continue;
    }
    for (int i = segment->firstChord; i <= segment->lastChord; ++i) {
      if (i < 0 || i >= group.chords.count()) continue;
      const qocNoteChord& chord = *group.chords.get(i);
      ok = addStemAndFlagBoxes(groupedColumn(bar, chord), chord, direction, font) && ok;
    }
  }
  return ok;
}

// Nothing is added for a chord of rests or a value of 1, as neither has a stem. The stem starts at
// the head farthest from its end, so the box passes all heads of the chord.
bool qocPartLayout::addStemAndFlagBoxes(qocLayoutColumn* column, const qocNoteChord& chord,
                                        int direction, qocDrawFontVect& font) {
  if (!column || chord.allRests || chord.writtenValue == 1) return true;
  const int step = font.unitHeight(), margin = font.boxMargin;
  qoGlyphMetrics* highest = rowGlyph(font, chord, chord.highestRow);
  qoGlyphMetrics* lowest = rowGlyph(font, chord, chord.lowestRow);
  const int headY = (direction == -1 ? chord.lowestRow : chord.highestRow) * step;
  const int endY = stemEndRow(chord, direction) * step;
  bool ok = true;
  const qoGlyphMetrics* flag = font.flagGlyph(chord.writtenValue, direction, chord.flagVariant());
  if (flag) {
    const int h = glyphHeight(flag);
    // The flag's box starts at the stem's end and runs back toward the heads. Its x is measured
    // from the head's right edge for direction -1 and from the left edge otherwise, where the stem
    // stands.
    if (direction == -1)
      ok = addSideBox(boxes, column, qocLayoutBox::kRight, 2,
                      glyphRight(lowest) + glyphWidth(flag) + margin, endY, endY + h);
    else
      ok = addSideBox(boxes, column, qocLayoutBox::kRight, 2,
                      glyphWidth(flag) + margin - glyphLeft(highest), endY - h, endY);
  }
  return addStemBoxes(column, headY, endY, direction, highest, lowest, font) && ok;
}

// Gives every stem under the beam the same end, the beam end farther from the heads, so a slanted
// beam is boxed at its full reach. At step 4, rows -10 and -8 without adjustment give -40 and -32,
// and direction -1 takes -40.
bool qocPartLayout::addBeamedStemBoxes(qocBarLayout& bar, qocBeamGroup& group,
                                       const qocBeamSegment& segment, qocDrawFontVect& font) {
  const int step = font.unitHeight();
  // The rows are scaled to dots, while the adjustments are already in dots and are added unscaled.
  const int end1 = step * segment.startRow + segment.startAdjust;
  const int end2 = step * segment.endRow + segment.endAdjust;
  const int direction = segment.direction;
  const int endY = direction == -1 ? (end1 < end2 ? end1 : end2) : (end1 > end2 ? end1 : end2);
  bool ok = true;
  for (int i = segment.firstChord; i <= segment.lastChord; ++i) {
    if (i < 0 || i >= group.chords.count()) continue;
    const qocNoteChord& chord = *group.chords.get(i);
    if (chord.allRests) continue;
    const int headY = (direction == -1 ? chord.lowestRow : chord.highestRow) * step;
    ok = addStemBoxes(groupedColumn(bar, chord), headY, endY, direction,
                      rowGlyph(font, chord, chord.highestRow),
                      rowGlyph(font, chord, chord.lowestRow), font) && ok;
  }
  return ok;
}

// A missing column or head glyph, or a rest at the stem's start, means there is no stem to box and
// counts as success.
bool qocPartLayout::addStemBoxes(qocLayoutColumn* column, int headY, int endY, int direction,
                                 qoGlyphMetrics* highest, qoGlyphMetrics* lowest,
                                 qocDrawFontVect& font) {
  qoGlyphMetrics* start = direction == -1 ? lowest : highest;
  if (!column || !start || font.isRestCode(start->glyphIndex)) return true;
  const int margin = font.boxMargin;
  const bool wide = font.isShapeCode(start->glyphIndex);
  const int headTop = wide ? headY : headY - glyphTop(start);
  const int headBottom = wide ? headY + glyphHeight(start) : headY + glyphBottom(start);
  int leftX, rightX;
  // The stem lies to the left of anchor1 or to the right of anchor2. With anchor1 at 5, margin 1
  // and stem width 1, the boxes reach from 3 to 6.
  if (direction == -1) {
    leftX = start->anchor1.x - margin - font.stemWidth;
    rightX = start->anchor1.x + margin;
  } else {
    leftX = start->anchor2.x - margin;
    rightX = start->anchor2.x + margin + font.stemWidth;
  }
  // The left box starts at the head's top and the right one at its bottom. On the stem's side the
  // box therefore covers the head as well, which is the side addHeadBoxes leaves out; on the other
  // side it covers the stem alone.
  bool ok = addSideBox(boxes, column, qocLayoutBox::kLeft, 1, leftX, headTop, endY);
  return addSideBox(boxes, column, qocLayoutBox::kRight, 1, rightX, headBottom, endY) && ok;
}

// The tremolo symbol of the layout chord at the grouped chord's column.
static qocLayoutSymbol* tremoloOf(qocPartLayout& layout, qocBarLayout& bar,
                                  const qocNoteChord& chord) {
  // Null when the column has no layout chord or that chord has no tremolo; callers then leave the
  // chord alone.
  qocLayoutChord* owner = layout.chordOfColumn(layout.groupedColumn(bar, chord));
  return owner ? owner->tremolo : nullptr;
}

// The symbol's reference point so that its box starts at top (ends at
// bottom).
static void placeTop(qocLayoutSymbol& symbol, int top) { symbol.yOffset = top + symbol.top; }
static void placeBottom(qocLayoutSymbol& symbol, int bottom) {
  symbol.yOffset = bottom - symbol.bottom;
}

// One step beyond the head on the stem side, at the head's stem-side x.
static void placeBesideHead(qocLayoutSymbol& symbol, const qocNoteChord& chord, int direction,
                            qocDrawFontVect& font) {
  // Measures from the head nearest the stem's end: the highest for direction -1, the lowest
  // otherwise.
  const int step = font.unitHeight();
  if (direction == -1) {
    const qoGlyphMetrics* g = rowGlyph(font, chord, chord.highestRow);
    placeBottom(symbol, chord.highestRow * step - glyphTop(g) - step);
    symbol.xOffset = g ? g->anchor1.x : 0;
  } else {
    const qoGlyphMetrics* g = rowGlyph(font, chord, chord.lowestRow);
    placeTop(symbol, chord.lowestRow * step + glyphBottom(g) + step);
    symbol.xOffset = g ? g->anchor2.x : 0;
  }
}

// Centres the symbol between head and stem end when space is short, and otherwise sets it one row
// in from the stem end. A value of 1 has no stem, so its symbol goes beside the head at x 0.
bool qocPartLayout::placeChordTremolo(qocBarLayout& bar, const qocNoteChord& chord,
                                      int direction, qocDrawFontVect& font) {
  qocLayoutSymbol* symbol = tremoloOf(*this, bar, chord);
  if (!symbol) return true;
  const int step = font.unitHeight();
  if (chord.writtenValue == 1) {
    placeBesideHead(*symbol, chord, direction, font);
    symbol->xOffset = 0;
    return true;
  }
  const int h = symbol->top + symbol->bottom;
  const int endY = stemEndRow(chord, direction) * step;
  if (direction == -1) {
    const qoGlyphMetrics* g = rowGlyph(font, chord, chord.highestRow);
    const int headTop = chord.highestRow * step - glyphTop(g);
    symbol->xOffset = g ? g->anchor1.x : 0;
    // At step 4, with the stem end at -28 and the head's top at -4, 16 dots remain after one row
    // at each end. A height of 10 fits and starts at -24; a height of 20 does not and is centred
    // from -26 to -6.
    if (headTop - endY - 2 * step < h) {
      placeTop(*symbol, endY + (headTop - endY - h) / 2);
      // A symbol longer than the stem would reach into the head when centred, so it is pushed back
      // to end at the head and sticks out past the stem end instead.
      if (symbol->yOffset + symbol->bottom > headTop) placeBottom(*symbol, headTop);
    } else {
      placeTop(*symbol, endY + step);
    }
  } else {
    const qoGlyphMetrics* g = rowGlyph(font, chord, chord.lowestRow);
    const int headBottom = chord.lowestRow * step + glyphBottom(g);
    symbol->xOffset = g ? g->anchor2.x : 0;
    // The same test mirrored for a stem going down: the free space is now below the lowest head.
    if (endY - headBottom - 2 * step < h) {
      placeTop(*symbol, headBottom + (endY - headBottom - h) / 2);
      if (symbol->yOffset - symbol->top < headBottom) placeTop(*symbol, headBottom);
    } else {
      placeBottom(*symbol, endY - step);
    }
  }
  return true;
}

// Lengthens all stems of a beamed segment by the largest shortfall among its tremolos, so the beam
// moves as a whole and keeps its slant. Both adjustments are overwritten, with zero when nothing
// is short.
bool qocPartLayout::fitBeamTremolos(qocBarLayout& bar, qocBeamGroup& group,
                                    qocBeamSegment& segment, qocDrawFontVect& font) {
  const int step = font.unitHeight(), direction = segment.direction;
  int shortfall = 0;
  qoPtrList<qocLayoutSymbol*> placed;
  for (int i = segment.firstChord; i <= segment.lastChord; ++i) {
    if (i < 0 || i >= group.chords.count()) continue;
    const qocNoteChord& chord = *group.chords.get(i);
    qocLayoutSymbol* symbol = tremoloOf(*this, bar, chord);
    if (!symbol) continue;
    const int headRow = direction == -1 ? chord.highestRow : chord.lowestRow;
    int length = (stemEndRow(chord, direction) - headRow) * step;
    if (length < 0) length = -length;
    // The symbol needs its height and one row free at each end. At step 4 a height of 20 needs 28;
    // a stem of 20 dots is 8 short, which gives an adjustment of -8 for direction -1.
    const int need = symbol->top + symbol->bottom + 2 * step;
    if (length < need && need - length > shortfall) shortfall = need - length;
    placeBesideHead(*symbol, chord, direction, font);
    placed.append(symbol);
  }
  const int lengthening = direction == -1 ? -shortfall : shortfall;
  segment.startAdjust = segment.endAdjust = lengthening;
  // The shortfall is known only after the last chord, so symbols already placed beside their heads
  // are moved afterward, by the same amount as the beam.
  for (int i = 0; i < placed.count(); ++i) placed.get(i)->yOffset += lengthening;
  return true;
}

bool qocPartLayout::placeGroupTremolos(qocBarLayout& bar, qocBeamGroup& group,
                                       qocDrawFontVect& font) {
  if (group.shape.segments.count() == 0) {
    for (int i = 0; i < group.chords.count(); ++i)
      placeChordTremolo(bar, *group.chords.get(i), group.shape.direction, font);
    return true;
  }
  for (int s = 0; s < group.shape.segments.count(); ++s) {
    qocBeamSegment* segment = group.shape.segments.get(s);
    if (!segment->unbeamed) {
      fitBeamTremolos(bar, group, *segment, font);
      continue;
    }
    for (int i = segment->firstChord; i <= segment->lastChord; ++i)
      if (i >= 0 && i < group.chords.count())
        placeChordTremolo(bar, *group.chords.get(i), segment->direction, font);
  }
  return true;
}

// Builds the boxes and extents of the whole bar group by group. Failures are collected in the
// result without ending the loop, so the remaining groups are still laid out.
bool qocPartLayout::layoutNotes(qocPagePartRef&, const qocPart* part, qocBarLayout& bar,
                                qocDrawFontVect& font) {
  // Boxes and extents accumulate over the groups, so both start empty; otherwise a second layout
  // would keep the first one's profile.
  boxes.clear();
  noteExtentAbove = noteExtentBelow = 0;
  const int a = linesAbove(part), b = linesBelow(part), step = font.unitHeight();
  qocPageRenderer renderer;
  bool ok = true;
  for (int g = 0; g < noteGrouper.groups.count(); ++g) {
    qocBeamGroup& group = *noteGrouper.groups.get(g);
    const int direction = group.shape.direction;
    for (int i = 0; i < group.chords.count(); ++i) groupedColumn(bar, *group.chords.get(i));
    // This has to come before the stem boxes, which read the beam adjustments it sets.
    ok = placeGroupTremolos(bar, group, font) && ok;
    ok = addGroupStemBoxes(bar, group, font) && ok;
    for (int i = 0; i < group.chords.count(); ++i) {
      const qocNoteChord& chord = *group.chords.get(i);
      qocLayoutColumn* column = groupedColumn(bar, chord);
      ok = addChordBoxes(column, part, chord, direction, font) && ok;
      int left, right, ledgerLeft, ledgerRight;
      chordHeadExtents(left, right, ledgerLeft, ledgerRight, chord, a, b, font);
      if (column) {
        // Several chords can share a column, so it keeps the widest extents, while the layout
        // chord below takes those of the last chord written to it.
        if (left > column->headLeft) column->headLeft = left;
        if (right > column->headRight) column->headRight = right;
        column->growContent(left, right);
      }
      qocLayoutChord* owner = chordOfColumn(column);
      if (!owner) continue;
      owner->headLeft = left;
      owner->headRight = right;
      owner->ledgerLeft = ledgerLeft;
      owner->ledgerRight = ledgerRight;
      owner->rightExtent = right;
      owner->direction = direction;
      // Set from the value alone, so chords under a beam have it too; beamed tells them apart.
      owner->flagged = chord.writtenValue > 1 ? 1 : 0;
      owner->beamed = group.shape.segments.count() ? 1 : 0;
      // The stem's vertical range in rows, from its top to its bottom: the
      // marks' rows are tested against it.
      owner->endFirst = direction == -1 ? stemEndRow(chord, -1) : chord.highestRow;
      owner->endSecond = direction == -1 ? chord.lowestRow : stemEndRow(chord, 1);
    }
    int above = 0, below = 0;
    renderer.measureGroupExtent(above, below, group, &font);
    growNoteExtents(above, below);
  }
  ok = layoutChordsLeft(font) && ok;
  // Passes six rows above and two below in addition to the groups' extents, which at step 4 is 24
  // and 8 dots.
  if (multiRest) growNoteExtents(6 * step, 2 * step);
  return ok;
}

// Copies the finished column positions back into the grouped chords, so it must run after the bar
// has given its columns their x and while the grouper still holds the same groups.
bool qocPartLayout::applyColumnPositions(qocBarLayout& bar) {
  for (int g = 0; g < noteGrouper.groups.count(); ++g) {
    qocBeamGroup& group = *noteGrouper.groups.get(g);
    for (int i = 0; i < group.chords.count(); ++i) {
      qocNoteChord& chord = *group.chords.get(i);
      // The column is looked up as in groupedColumn. A chord whose column is not found keeps its
      // old x; otherwise a column at 340 in a bar starting at 300 gives 40.
      const qocLayoutColumn* column =
          chord.isWholeRest() ? bar.column(12) : bar.findColumn(chord.position, 14);
      // The staff and the page add the bar's x to the chord's column x.
      if (column) chord.columnX = chord.layoutX = column->x - bar.startX;
    }
  }
  return true;
}
