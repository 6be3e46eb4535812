// The staff's contours from its notes, tuplets, slurs, line spans and bar
// symbols, and the placement shifts against them.
#include <algorithm>
#include <vector>

#include "qoGeometry.h"
#include "qoGlyphMetrics.h"
#include "qocBarLayout.h"
#include "qocBeamGroup.h"
#include "qocBeamShape.h"
#include "qocCurveTrace.h"
#include "qocDrawFontVect.h"
#include "qocItem.h"
#include "qocLayoutColumn.h"
#include "qocLayoutItemSet.h"
#include "qocLayoutMark.h"
#include "qocLayoutOutline.h"
#include "qocLayoutSpan.h"
#include "qocLayoutStaff.h"
#include "qocLayoutSymbol.h"
#include "qocNoteChord.h"
#include "qocNoteGrouper.h"
#include "qocPart.h"
#include "qocPartLayout.h"

// Collects the space taken by notes, stems, beams, tuplets, curves, line spans and bar symbols
// into two outlines, upper and lower, then reads those outlines to shift further items clear and
// to measure the staff's height and depth. Y grows downwards, so "above" means smaller values and
// upward shifts are negative. Most shapes go through addEdge, which takes y relative to the staff
// and adds yOrigin; curves and line spans write their segments with yOrigin already in them. Note
// contours must be built before placeTuplets, which fits brackets against them, and extents are
// only complete once the shapes have been added.
static const int kSlurType = 56;
static const int kFlagGlyph = 57;

qoGlyphMetrics* qocLayoutStaff::headGlyph(int kind, int value, qocDrawFontVect& font) {
  // Rests (kind 1) come from the rest table by value, heads by kind.
  return font.noteGlyph(kind, value);
}

// Gives the top edge (side below 0) or the bottom edge of a head's glyph box, relative to the
// staff, as a row is one unitHeight. With a unit of 4, row -3, centreY 5 and mapHeight 10, the top
// lies at -12 - 5 = -17 and the bottom at -7. Without a glyph it returns null and leaves start and
// end unset, so callers must test the result before using them.
qoGlyphMetrics* qocLayoutStaff::headEdge(qoPoint& start, qoPoint& end, int x,
                                         const qocNoteChordMember& note, int value, int side,
                                         qocDrawFontVect& font) {
  qoGlyphMetrics* g = headGlyph(note.headKind, value, font);
  if (!g) return nullptr;
  const int u = font.unitHeight();
  // A rest is drawn one row higher than its row number says, so both its edges move up by one
  // unit.
  const int f = note.headKind == 1 ? u : 0;
  const int y = side < 0 ? u * note.row - g->centreY - f
                         : u * note.row + g->mapHeight - g->centreY - f;
  start.set(x - g->centreX, y);
  end.set(x + g->mapWidth - g->centreX, y);
  return g;
}

// Rows count half the distance between two lines, with 0 as the middle and negative rows above it.
// Two lines above the middle therefore give -4, which is also the answer when the staff has no
// part.
int qocLayoutStaff::topLinePosition() const { return part ? -2 * part->linesAbove : -4; }

int qocLayoutStaff::bottomLinePosition() const { return part ? 2 * part->linesBelow : 4; }

// Finds the outermost ledger line of a head from the head's own edge, so a head widened by
// parentheses or moved sideways must be passed with those changes already made. Returns false,
// with start and end untouched, when no ledger line is needed.
bool qocLayoutStaff::ledgerEdge(qoPoint& start, qoPoint& end, const qoPoint& headStart,
                                const qoPoint& headEnd, const qocNoteChordMember& note,
                                qocDrawFontVect& font) {
  if (note.headKind == 1) return false;
  // The spaces directly outside the outer lines need no ledger line: with lines from -4 to 4, rows
  // -5 to 5 are free of them.
  if (note.row >= topLinePosition() - 1 && note.row <= bottomLinePosition() + 1) return false;
  // Ledger lines lie on even rows. The integer division truncates towards zero, so a head in a
  // space takes the line on its staff side: row -7 gives -6 and row 7 gives 6, while row 6 stays
  // 6.
  const int y = (note.row / 2) * 2 * font.unitHeight();
  start.set(headStart.x - font.ledgerOverhang, y);
  end.set(headEnd.x + font.ledgerOverhang, y);
  return true;
}

// Both widths are zero for a note without brackets, and a glyph the font lacks counts as zero, so
// the caller can widen the head without testing.
bool qocLayoutStaff::parenthesisWidths(int& left, int& right, const qocNoteChordMember& note,
                                       qocDrawFontVect& font) {
  left = right = 0;
  if (!note.bracket) return true;
  const bool wide = note.headKind == 4 || note.headKind == 5;
  qoGlyphMetrics* l = font.glyph(wide ? 340 : 336);
  qoGlyphMetrics* r = font.glyph(wide ? 341 : 337);
  left = l ? l->mapWidth : 0;
  right = r ? r->mapWidth : 0;
  return true;
}

// Takes a and b relative to the staff and adds yOrigin here, so a caller holding absolute
// positions must subtract yOrigin first or it is counted twice. Key 1 is given to the head-wide
// extensions beside stems, beams and brackets, key 0 to the other edges.
bool qocLayoutStaff::addEdge(qocLayoutOutline& outline, int bar, const qoPoint& a,
                             const qoPoint& b, int key) {
  qocLayoutOutlineSegment* s = outline.segmentForBar(bar);
  if (!s) return false;
  s->key = key;
  s->start.set(a.x, yOrigin + a.y);
  s->end.set(b.x, yOrigin + b.y);
  return true;
}

// The heads of one chord: parenthesised outer notes, flags, the outer
// notes and the displaced outer notes, each with its ledger line.
bool qocLayoutStaff::addNoteEdges(int x, int bar, const qocNoteChord& chord, int direction,
                                  bool flagged, qocDrawFontVect& font) {
  // The x given here already includes the chord's columnX, unlike the x of addStemTip, which adds
  // it itself.
  const int n = chord.members.count();
  if (n == 0) return true;
  const int value = chord.writtenValue;
  // Members run from the bottom note to the top note.
  auto find = [&](bool fromTop, bool displaced, bool bracketed) -> const qocNoteChordMember* {
    // Searches inwards from the requested end, so the first match is the outermost note with that
    // displacement. The displacement must match exactly, while the bracket test only narrows the
    // search when asked for; null means that no note fits.
    for (int k = 0; k < n; ++k) {
      const qocNoteChordMember* m = chord.members.get(fromTop ? n - 1 - k : k);
      if ((m->displaced != 0) != displaced) continue;
      if (bracketed && !m->bracket) continue;
      return m;
    }
    return nullptr;
  };
  // The right parenthesis width is kept beyond this loop because the flag run below has to start
  // its reserve after it.
  int widestLeft = 0, widestRight = 0;
  for (int side = -1; side <= 1; side += 2) {
    qocLayoutOutline& outline = side < 0 ? *upper : *lower;
    const qocNoteChordMember* m = find(side < 0, false, true);
    if (!m) continue;
    qoPoint a, b, la, lb;
    if (!headEdge(a, b, x, *m, value, side, font)) continue;
    int l = 0, r = 0;
    parenthesisWidths(l, r, *m, font);
    widestLeft = std::max(widestLeft, l);
    widestRight = std::max(widestRight, r);
    a.x -= l;
    b.x += r;
    addEdge(outline, bar, a, b, 0);
    // The head edge has been widened by now, so the ledger edge reaches past the parentheses too.
    if (ledgerEdge(la, lb, a, b, *m, font)) addEdge(outline, bar, la, lb, 0);
  }
  (void)widestLeft;
  // Flags of an unbeamed short note: a run past the head on both sides.
  qoGlyphMetrics* flag = flagged ? font.flagGlyph(value, direction, chord.flagVariant()) : nullptr;
  if (flag && !chord.allRests) {
    // The run holds one unit width, the widest right parenthesis and one glyph width, then half a
    // unit and a glyph width for each further flag. With a unit width of 6, no parenthesis and a
    // glyph width of 5, a value of 16 has two flags and gives 6 + 5 + 3 + 5 = 19.
    int w = font.unitWidth() + widestRight;
    qoGlyphMetrics* g57 = font.glyph(kFlagGlyph);
    const int g57w = g57 ? g57->mapWidth : 0;
    w += g57w;
    const int flags = value >= 64 ? 4 : value >= 32 ? 3 : value >= 16 ? 2 : 1;
    for (int k = 1; k < flags; ++k) w += font.unitWidth() / 2 + g57w;
    for (int side = -1; side <= 1; side += 2) {
      const qocNoteChordMember* m = find(side < 0, false, false);
      if (!m) continue;
      qoPoint a, b;
      qoGlyphMetrics* g = headEdge(a, b, x, *m, value, side, font);
      if (!g) continue;
      qoPoint c(b.x + w, b.y);
      addEdge(side < 0 ? *upper : *lower, bar, b, c, 0);
    }
  }
  for (int side = -1; side <= 1; side += 2) {
    qocLayoutOutline& outline = side < 0 ? *upper : *lower;
    // The outermost normal head and the outermost displaced head are both added, since they stand
    // at different x and either one may reach further from the staff.
    for (int displaced = 0; displaced < 2; ++displaced) {
      const qocNoteChordMember* m = find(side < 0, displaced != 0, false);
      if (!m) continue;
      qoPoint a, b, la, lb;
      qoGlyphMetrics* g = headEdge(a, b, x, *m, value, side, font);
      if (!g) continue;
      if (displaced) {
        // A displaced head stands one head width to the far side of the stem.
        const int dx = direction == -1 ? g->mapWidth : -g->mapWidth;
        a.x += dx;
        b.x += dx;
      }
      addEdge(outline, bar, a, b, 0);
      // Uses the edge after the sideways move, so a displaced head gets its ledger line under
      // itself and not under the normal column.
      if (ledgerEdge(la, lb, a, b, *m, font)) addEdge(outline, bar, la, lb, 0);
    }
  }
  return true;
}

// Adds the free end of a stem, with its flag if the font has one for this value and direction.
// Here x is the bar's start and y the absolute staff origin. The caller must leave out beamed
// chords, as nothing here checks for a beam.
bool qocLayoutStaff::addStemTip(int x, int y, int bar, const qocNoteChord& chord, int direction,
                                qocDrawFontVect& font) {
  // Whole notes and rests have no stem.
  if (chord.allRests || chord.writtenValue < 2) return true;
  const int u = font.unitHeight();
  const bool up = direction == -1;
  // An upward stem starts at the bottom note and a downward one at the top note, so the head kind
  // and the anchor are taken from that end of the chord.
  qoGlyphMetrics* head =
      headGlyph(up ? chord.bottomHeadKind : chord.topHeadKind, chord.writtenValue, font);
  if (!head) return true;
  const qoPoint& anchor = up ? head->anchor1 : head->anchor2;
  int stemX = x + chord.columnX + anchor.x;
  if (up) {
    // An upward stem lies inside the head's anchor, so its width is taken off; for a stem one unit
    // wide the next step cancels this. An anchor at 20 gives 17 for width 3 and 20 for width 1.
    stemX -= font.stemWidth;
    if (font.stemWidth <= 1) stemX += 1;
  }
  // The origin is taken off again because addEdge adds it.
  const int tipY = y + u * (up ? chord.upStemEnd : chord.downStemEnd) - yOrigin;
  const int t = font.beamPad;
  qoGlyphMetrics* flag = font.flagGlyph(chord.writtenValue, direction, chord.flagVariant());
  // The flag's anchor is laid on the stem tip, and the outer edge of its box becomes the contour:
  // the top edge for an upward stem, the bottom edge for a downward one. A downward flag narrower
  // than the head is widened to cover the head.
  if (flag) {
    qoPoint a, b;
    const qoPoint& fa = up ? flag->anchor1 : flag->anchor2;
    if (up) {
      const int fy = tipY - fa.y - flag->centreY;
      a.set(stemX - fa.x - flag->centreX, fy);
      b.set(stemX + flag->mapWidth - fa.x - flag->centreX, fy);
    } else {
      const int fy = tipY + flag->mapHeight - fa.y - flag->centreY;
      a.set(stemX - fa.x - flag->centreX, fy);
      b.set(std::max(a.x + flag->mapWidth, stemX + head->mapWidth), fy);
    }
    a.x -= t;
    b.x += t;
    return addEdge(up ? *upper : *lower, bar, a, b, 0);
  }
  qocLayoutOutline& outline = up ? *upper : *lower;
  const int w = head->mapWidth;
  // Without a flag the tip gives two edges at one height: a head-wide one with key 1 on the side
  // where the head lies, and a narrow one with key 0 around the stem. With stemX 50, head width 10
  // and pad 2, an upward stem gives 40 to 50 and 48 to 52.
  qoPoint a(up ? stemX - w : stemX, tipY), b(up ? stemX : stemX + w, tipY);
  if (!addEdge(outline, bar, a, b, 1)) return false;
  qoPoint p(stemX - t, tipY), q(stemX + t, tipY);
  return addEdge(outline, bar, p, q, 0);
}

bool qocLayoutStaff::addBeam(const qocBeamGroup& group, int index, int x, int bar,
                             qocDrawFontVect& font) {
  const qocBeamSegment* segment = group.shape.segments.get(index);
  // An unbeamed segment only supplies a direction for its chords, so each gets its own stem tip.
  // The chord range is clipped to the group's chords.
  if (segment->unbeamed) {
    for (int c = segment->firstChord; c <= segment->lastChord && c < group.chords.count(); ++c) {
      if (c >= 0) addStemTip(x, yOrigin, bar, *group.chords.get(c), segment->direction, font);
    }
    return true;
  }
  qoPoint s, e;
  // Without beam ends there is nothing to reserve, which does not count as a failure.
  if (!group.beamEnds(s, e, x, yOrigin, *segment, &font)) return true;
  s.y -= yOrigin;
  e.y -= yOrigin;
  const int t = font.beamPad;
  // Extended by t along the line at both ends.
  const double slope = e.x != s.x ? double(e.y - s.y) / double(e.x - s.x) : 0.0;
  // The y values follow the slope so that the longer edge stays on the beam's line. From (100,
  // -30) to (140, -20) the slope is 0.25, and a pad of 4 gives (96, -31) to (144, -19).
  qoPoint a(s.x - t, s.y - int(slope * t)), b(e.x + t, e.y + int(slope * t));
  if (segment->direction == 1) {
    if (!addEdge(*lower, bar, a, b, 0)) return false;
    // The pad is taken off because b already lies that far past the beam, so the extension ends
    // one head width beyond the beam's end. A downward beam extends right past its last head, an
    // upward one left past its first.
    const int over = group.headWidth(segment->lastChord, 1, &font) - t;
    qoPoint c(b.x + over, b.y + int(slope * over));
    return addEdge(*lower, bar, b, c, 1);
  }
  const int over = group.headWidth(segment->firstChord, -1, &font) - t;
  qoPoint c(a.x - over, a.y - int(slope * over));
  if (!addEdge(*upper, bar, c, a, 1)) return false;
  return addEdge(*upper, bar, a, b, 0);
}

// A chord under a beam has no flag.
static bool underBeam(const qocBeamGroup& group, int chord) {
  for (int s = 0; s < group.shape.segments.count(); ++s) {
    const qocBeamSegment* segment = group.shape.segments.get(s);
    // Brackets and unbeamed segments leave a chord's flag in place, so they do not count as beams.
    if (segment->isBracket || segment->unbeamed) continue;
    if (chord >= segment->firstChord && chord <= segment->lastChord) return true;
  }
  return false;
}

bool qocLayoutStaff::buildNoteContours(const qoPtrList<qocBarLayout*>& bars, int first, int last,
                                       qocDrawFontVect& font) {
  // The range is clipped to the bars that exist, so first may be negative and last may lie past
  // the end.
  for (int i = std::max(first, 0); i <= last && i < bars.count(); ++i) {
    const qocNoteGrouper* grouper = barGroups(i);
    qocBarLayout* barLayout = bars.get(i);
    if (!grouper || !barLayout) continue;
    const int x = barLayout->startX;
    for (int g = 0; g < grouper->groups.count(); ++g) {
      const qocBeamGroup* group = grouper->groups.get(g);
      const int direction = group->shape.direction;
      for (int c = 0; c < group->chords.count(); ++c) {
        const qocNoteChord* chord = group->chords.get(c);
        addNoteEdges(x + chord->columnX, i, *chord, direction, !underBeam(*group, c), font);
      }
      bool beams = false;
      for (int s = 0; s < group->shape.segments.count(); ++s) {
        // Brackets are left to placeTuplets, which needs the finished note contours of the bars.
        // Unbeamed segments do count here, as addBeam draws the stems for them.
        if (group->shape.segments.get(s)->isBracket) continue;
        beams = true;
        addBeam(*group, s, x, i, font);
      }
      // A group with no segments, or only brackets, still needs its stem tips, which then take the
      // group's common direction.
      if (!beams) {
        for (int c = 0; c < group->chords.count(); ++c) {
          addStemTip(x, yOrigin, i, *group->chords.get(c), direction, font);
        }
      }
    }
  }
  return true;
}

// The bracket's line: its rows at the first and last chord, x at the
// chords' heads.
static bool tupletLine(qoPoint& d, qoPoint& s, const qocBeamGroup& group, int x, int y,
                       qocDrawFontVect& font) {
  const qocBeamSegment* bracket = group.shape.bracket;
  if (!bracket || group.chords.count() == 0) return false;
  const int n = group.chords.count();
  // The bracket's chord numbers are clamped into the group, so a range reaching past the last
  // chord ends at the last chord.
  const int a = std::max(0, std::min(bracket->firstChord, n - 1));
  const int b = std::max(0, std::min(bracket->lastChord, n - 1));
  const int u = font.unitHeight();
  d.set(x + group.chords.get(a)->columnX, y + bracket->startRow * u);
  s.set(x + group.chords.get(b)->columnX + group.headWidth(b, bracket->direction, &font),
        y + bracket->endRow * u);
  return true;
}

// Works out how far the bracket must move to clear the contour on its side, and changes neither
// the bracket nor the contour. Without a bracket or chords it returns false with both shifts zero.
bool qocLayoutStaff::tupletClearance(int& startShift, int& endShift, const qocBeamGroup& group,
                                     int x, int y, qocDrawFontVect& font) {
  startShift = endShift = 0;
  qoPoint d, s;
  if (!tupletLine(d, s, group, x, y, font)) return false;
  const qocBeamSegment* bracket = group.shape.bracket;
  const bool above = bracket->direction == -1;
  const int t = font.beamPad;
  const int h = font.unitWidth();
  if (bracket->bracketShown) {
    if (above) {
      // The tested line is widened by the pad at both ends, and by half a head on the side where
      // the heads stand beside their stems: left above the staff, right below it.
      d.x -= t + group.headWidth(bracket->firstChord, -1, &font) / 2;
      s.x += t;
    } else {
      d.x -= t;
      s.x += t + group.headWidth(bracket->lastChord, 1, &font) / 2;
    }
  } else {
    // With no bracket line only the number has to clear the notes, so a flat piece two unit widths
    // long at the middle is tested. Ends at 100 and 160 with a unit width of 6 give 124 to 136.
    const int mid = d.x + (s.x - d.x) / 2;
    const int my = d.y + (s.y - d.y) / 2;
    d.set(mid - h, my);
    s.set(mid + h, my);
  }
  int startY = 0, endY = 0;
  const qocLayoutOutline& outline = above ? *upper : *lower;
  for (int j = 0; j < outline.count(); ++j) {
    const qocLayoutOutlineSegment* a = outline.segment(j);
    qoPoint p, q;
    // Every segment counts here, whatever its key.
    const bool rests = above ? fitSegmentMinus(&p, &q, a->start, a->end, d, s)
                             : fitSegmentPlus(&p, &q, a->start, a->end, d, s);
    if (!rests) continue;
    startY = above ? std::min(startY, p.y) : std::max(startY, p.y);
    endY = above ? std::min(endY, q.y) : std::max(endY, q.y);
  }
  const int u = font.unitHeight();
  startShift = startY - bracket->startRow * u;
  endShift = endY - bracket->endRow * u;
  // Both ends take the shift that leads further from the staff, which keeps the bracket's slope.
  // Above the staff, shifts of -6 and -10 become -10 for both.
  const int both = above ? std::min(startShift, endShift) : std::max(startShift, endShift);
  startShift = endShift = both;
  return true;
}

// Adds the room of the number, and of the bracket line if one is shown, to the contour so that
// later items stack outside it.
bool qocLayoutStaff::reserveTuplet(const qocBeamGroup& group, int x, int y, int bar,
                                   qocDrawFontVect& font, bool bracket) {
  qoPoint d, s;
  if (!tupletLine(d, s, group, x, y, font)) return false;
  d.y -= yOrigin;
  s.y -= yOrigin;
  const int u = font.unitHeight();
  const int h = font.unitWidth();
  const int t = font.beamPad;
  const bool above = group.shape.bracket->direction == -1;
  const int g = bracket ? 3 * u : 2 * u;
  // The number's outer edge lies 4.5 rows from the line with a bracket and 3.5 without, and the
  // bracket's own edge 3 rows. With a unit of 4 these are 18, 14 and 12.
  const int n = bracket ? 4 * u + u / 2 : 3 * u + u / 2;
  const double mid = d.x + (s.x - d.x) / 2.0;
  const double slope = s.x != d.x ? double(s.y - d.y) / double(s.x - d.x) : 0.0;
  // The number sits at the middle of the line, so a sloping bracket needs the height at that
  // point.
  const int lineY = d.y + int(slope * (mid - d.x));
  const int sign = above ? -1 : 1;
  qocLayoutOutline& outline = above ? *upper : *lower;
  qoPoint p(int(mid - 2 * h), lineY + sign * n), q(int(mid + 2 * h), lineY + sign * n);
  if (!addEdge(outline, bar, p, q, 0)) return false;
  if (!bracket) return true;
  qoPoint a(d.x - t, d.y - int(slope * t) + sign * g), b(s.x + t, s.y + int(slope * t) + sign * g);
  if (above) {
    // As with beams, the pad already covered is taken off, so the key 1 extension ends one head
    // width past the unpadded end.
    const int over = group.headWidth(group.shape.bracket->firstChord, -1, &font) - t;
    qoPoint c(a.x - over, a.y - int(slope * over));
    if (!addEdge(outline, bar, a, b, 0)) return false;
    return addEdge(outline, bar, c, a, 1);
  }
  const int over = group.headWidth(group.shape.bracket->lastChord, 1, &font) - t;
  qoPoint c(b.x + over, b.y + int(slope * over));
  if (!addEdge(outline, bar, a, b, 0)) return false;
  return addEdge(outline, bar, b, c, 1);
}

bool qocLayoutStaff::placeTuplets(const qoPtrList<qocBarLayout*>& bars, int first, int last,
                                  qocDrawFontVect& font) {
  for (int i = std::max(first, 0); i <= last && i < bars.count(); ++i) {
    const qocNoteGrouper* grouper = barGroups(i);
    if (!grouper || !bars.get(i)) continue;
    const int x = bars.get(i)->startX;
    for (int g = 0; g < grouper->groups.count(); ++g) {
      const qocBeamGroup* group = grouper->groups.get(g);
      qocBeamSegment* bracket = group->shape.bracket;
      if (!bracket) continue;
      int startShift = 0, endShift = 0;
      // The clearance must be found before the room is reserved, or the bracket would be pushed
      // away by its own edge. Groups handled earlier are already in the contour and do count.
      tupletClearance(startShift, endShift, *group, x, yOrigin, font);
      bracket->startAdjust = startShift;
      bracket->endAdjust = endShift;
      reserveTuplet(*group, x, yOrigin, i, font, bracket->bracketShown != 0);
    }
  }
  return true;
}

bool qocLayoutStaff::addBlipSegment(int bar, int x, int y, int dx, int width) {
  // The y given is absolute, so the origin is removed before addEdge puts it back.
  qoPoint a(x + dx, y - yOrigin), b(x + dx + width, y - yOrigin);
  return addEdge(*upper, bar, a, b, 0);
}

bool qocLayoutStaff::reserveBarMarks(const qocBarLayout& barLayout, qocDrawFontVect& font) {
  qoPtrList<qocLayoutSymbol*> marks;
  collectBarMarks(marks, barLayout.layoutIndex);
  const int h = font.unitWidth();
  const int u = font.unitHeight();
  // The marks' edge lies two rows above the staff's base height.
  const int y = yOrigin - baseHeight - 2 * u;
  int seen = 0;
  for (int k = 0; k < marks.count(); ++k) {
    const qocLayoutSymbol* mark = marks.get(k);
    if (!mark) continue;
    // A mark without a column is measured from the start of the bar.
    const int x = barLayout.startX + (mark->column ? mark->column->anchorX() : 0) + mark->xOffset;
    addBlipSegment(barLayout.layoutIndex, x, y, 0, h);
    // From the second mark on, a further piece is reserved before the mark, with one unit width
    // left free between them. With a unit width of 6 and the mark at 80, the pieces are 68 to 74
    // and 80 to 86.
    if (seen++ > 0) addBlipSegment(barLayout.layoutIndex, x - h, y, -h, h);
  }
  // A bar without marks reserves nothing, not even the closing piece near the bar's end.
  if (seen == 0) return true;
  const int end = barLayout.startX + barLayout.fixedColumnX(15) - 2 * h;
  return addBlipSegment(barLayout.layoutIndex, end, y, -h, h);
}

bool qocLayoutStaff::reserveBarMarksInRange(const qoPtrList<qocBarLayout*>& bars, int first,
                                            int last, qocDrawFontVect& font) {
  for (int i = std::max(first, 0); i <= last && i < bars.count(); ++i) {
    if (bars.get(i)) reserveBarMarks(*bars.get(i), font);
  }
  return true;
}

// Points are x and y pairs in absolute coordinates. The direction of travel picks the side: a
// piece running right goes to the upper contour and one running left to the lower, each stored
// from left to right and moved half a row outwards. With a unit of 4, (10, 5) to (30, 0) becomes
// (10, 3) to (30, -2) in the upper contour.
bool qocLayoutStaff::addPolylineShape(const int* points, int count, int firstBar, int lastBar,
                                      qocDrawFontVect& font) {
  const int k = font.unitHeight() / 2;
  for (int i = 1; i < count; ++i) {
    const qoPoint a(points[2 * i - 2], points[2 * i - 1]);
    const qoPoint b(points[2 * i], points[2 * i + 1]);
    // A vertical piece has no width to rest anything on and no direction to choose a side by.
    if (a.x == b.x) continue;
    const bool right = a.x < b.x;
    qocLayoutOutlineSegment* s = (right ? upper : lower)->appendSegment(firstBar, lastBar);
    if (!s) return false;
    const qoPoint& l = right ? a : b;
    const qoPoint& r = right ? b : a;
    const int dy = right ? -k : k;
    s->start.set(l.x, l.y + dy);
    s->end.set(r.x, r.y + dy);
  }
  return true;
}

bool qocLayoutStaff::addSlurShape(const qocLayoutSpan& slur, qocDrawFontVect& font) {
  if (!slur.item || slur.item->typeCode != kSlurType) return true;
  const int x1 = slur.start.x, x2 = slur.end.x;
  // An empty or reversed span has no curve to trace and is passed over without failing.
  if (x2 <= x1) return true;
  qocCurveTrace trace;
  const int kind = slur.item->side() < 0 ? 5 : 6;
  if (!font.traceCurve(trace, x2 - x1 + 1, 2 * font.unitHeight(), kind, 6)) return true;
  const int y = slur.y + (kind == 5 ? -(trace.boxTop + trace.originY)
                                    : trace.boxBottom - trace.originY);
  const int dx = x1 + trace.boxLeft - trace.originX;
  // Each traced line is moved to the slur's place and flattened into pairs, because
  // addPolylineShape adds no offset of its own.
  for (int line = 0; line < trace.polylineCount(); ++line) {
    const int n = trace.pointCount(line);
    std::vector<int> flat(2 * n);
    for (int k = 0; k < n; ++k) {
      flat[2 * k] = dx + trace.point(line, k).x;
      flat[2 * k + 1] = y + trace.point(line, k).y;
    }
    if (!addPolylineShape(flat.data(), n, slur.startBar, slur.endBar, font)) return false;
  }
  return true;
}

bool qocLayoutStaff::addLineSpanShape(const qocLayoutSpan& span, qocDrawFontVect& font) {
  const int u = font.unitHeight();
  // The anchors keep the item's start and end rows.
  const int b = (span.end.endValue - span.start.endValue) * u;
  // The fractions say which part of the whole rise this span covers, so a partial span keeps the
  // slope of the full line. From row 2 to row -6 with a unit of 4 the rise is -32, and fractions
  // 0.5 to 1 run from -8 to -24, plus yOrigin.
  const int y1 = span.start.endValue * u + yOrigin + int(b * span.startFraction);
  const int y2 = span.start.endValue * u + yOrigin + int(b * span.endFraction);
  qocLayoutOutlineSegment* top = upper->appendSegment(span.startBar, span.endBar);
  qocLayoutOutlineSegment* bottom = lower->appendSegment(span.startBar, span.endBar);
  if (!top || !bottom) return false;
  // The line takes one row of room on each side, so it shapes both contours, while its text only
  // adds to the upper one.
  top->start.set(span.start.x, y1 - u);
  top->end.set(span.end.x, y2 - u);
  bottom->start.set(span.start.x, y1 + u);
  bottom->end.set(span.end.x, y2 + u);
  if (span.text.length() == 0) return true;
  // The text stands over the line where it fits; nothing when it does not.
  int textX = 0, textY = 0, textWidth = 0;
  if (!font.placeTextOnLine(textX, textY, textWidth, span.start.x, y1, span.end.x, y2, span.text,
                            0))
    return true;
  qocLayoutOutlineSegment* text = upper->appendSegment(span.startBar, span.endBar);
  if (!text) return false;
  text->start.set(textX, textY);
  text->end.set(textX + textWidth, textY);
  return true;
}

// There is no bar range here or in addSlurShapes: a call adds the whole bucket, so a second call
// on the same contours would add the shapes again.
bool qocLayoutStaff::addLineSpanShapes(qocDrawFontVect& font) {
  const qocLayoutItemSet& bucket = bank.buckets[qocLayoutItemBank::kGlissando];
  for (int k = 0; k < bucket.spans.count(); ++k) addLineSpanShape(*bucket.spans.get(k), font);
  return true;
}

bool qocLayoutStaff::addSlurShapes(qocDrawFontVect& font) {
  const qocLayoutItemSet& bucket = bank.buckets[qocLayoutItemBank::kSlur];
  for (int k = 0; k < bucket.spans.count(); ++k) addSlurShape(*bucket.spans.get(k), font);
  return true;
}

bool qocLayoutStaff::addExtraShape(int x, int barIndex, const qocLayoutMark& mark) {
  // A mark whose bottom is not below its top has no height and leaves the contours alone.
  if (mark.lineBottom <= mark.lineTop) return true;
  const int at = x + (mark.column ? mark.column->x : 0);
  const qoPoint a(at - mark.left, mark.lineTop), b(at + mark.right, mark.lineTop);
  const qoPoint c(at - mark.left, mark.lineBottom), d(at + mark.right, mark.lineBottom);
  return addEdge(*upper, barIndex, a, b, 0) && addEdge(*lower, barIndex, c, d, 0);
}

bool qocLayoutStaff::addExtraShapes(const qoPtrList<qocBarLayout*>& barList, int first,
                                    int last) {
  for (int i = std::max(first, 0); i <= last; ++i) {
    qocPartLayout* layout = bar(i);
    const qocBarLayout* b = i < barList.count() ? barList.get(i) : nullptr;
    // A bar needs both its part layout, for the marks, and its bar layout, for the starting x; if
    // either is absent the bar is passed over.
    if (!layout || !b) continue;
    for (int k = 0; k < layout->marks.count(); ++k) {
      if (layout->marks.get(k)) addExtraShape(b->startX, i, *layout->marks.get(k));
    }
  }
  return true;
}

// Merges the symbols where they stand and does not move them, so their positions must be settled
// before this call.
bool qocLayoutStaff::addBarSymbolShapes(const qoPtrList<qocBarLayout*>& barList, int first,
                                        int last) {
  (void)barList;
  for (int i = std::max(first, 0); i <= last; ++i) {
    qocPartLayout* layout = bar(i);
    if (!layout) continue;
    for (int list = 0; list < 2; ++list) {
      const qoPtrList<qocLayoutSymbol*>& symbols =
          list == 0 ? layout->staffSymbols : layout->chordSymbols;
      for (int k = 0; k < symbols.count(); ++k) {
        qocLayoutSymbol* symbol = symbols.get(k);
        if (!symbol || !symbol->active) continue;
        qocLayoutOutline shape;
        symbol->setTopSegment(shape);
        upper->merge(shape);
        // The shape is reused, so without this the top edge would be merged into the lower contour
        // as well.
        shape.clear();
        symbol->setBottomSegment(shape);
        lower->merge(shape);
      }
    }
  }
  return true;
}

// The floor is the least move, not a height to reach, and the gap is added on top of whichever
// move is larger. If the contour asks for -7, a floor of 12 and a gap of 3 give -12 - 3 = -15; if
// it asks for -20, the result is -23.
int qocLayoutStaff::shiftAboveStaff(const qocLayoutOutline& shape, int floor, int gap) {
  return std::min(upper->shiftAbove(shape, 0, 0), -floor) - gap;
}

// The mirror of shiftAboveStaff with positive moves: a contour move of 7, a floor of 12 and a gap
// of 3 give 15.
int qocLayoutStaff::shiftBelowStaff(const qocLayoutOutline& shape, int floor, int gap) {
  return std::max(lower->shiftBelow(shape, 0, 0), floor) + gap;
}

// Takes a reading of the contours as they are now; shapes added later do not change the stored
// values until this is called again.
bool qocLayoutStaff::measureExtents(int first, int last) {
  measuredHeight = upper->heightAbove(first, last, 0);
  measuredDepth = lower->depthBelow(first, last, 0);
  return true;
}

// The larger extent is taken first and the addition follows, even for a side whose take flag is
// false. Heights 20 and 26 with an addition of 4 give 30. Additions pile up when this is called
// repeatedly.
bool qocLayoutStaff::mergeExtents(const qocLayoutStaff& other, bool takeHeight, bool takeDepth,
                                  int addHeight, int addDepth) {
  if (takeHeight) measuredHeight = std::max(measuredHeight, other.measuredHeight);
  if (takeDepth) measuredDepth = std::max(measuredDepth, other.measuredDepth);
  measuredHeight += addHeight;
  measuredDepth += addDepth;
  return true;
}
