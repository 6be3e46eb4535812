#pragma once
// One row of a printed line: the staff of one part across the line's bars,
// or in row 0 the conductor part's row that carries the line-wide symbols
// over the top staff and under the bottom one. It builds the two contours
// of its staff from noteheads, ledger lines, stems, flags, beams, tuplets,
// slurs and line spans, then stacks each family of symbols outward on the
// contour of its side, so that what is placed earlier lies nearer the
// staff; the contours then give the row's height above and depth below its
// origin. Lengths are layout dots, x the page x, y downward from the
// staff's middle line; h is the font's horizontal unit, u its vertical
// step (half a staff space). (The older print summary calls it the print
// staff, qocPrintStaff.)

#include "qoPoint.h"
#include "qoPtrList.h"
#include "qoStr.h"
#include "qocLayoutBoxAnchor.h"
#include "qocLayoutItemBank.h"

class qoGlyphMetrics;
class qocBarLayout;
class qocBeamGroup;
class qocDrawFontVect;
class qocItemPlacement;
class qocLayoutChord;
class qocLayoutColumn;
class qocLayoutItemRef;
class qocLayoutItemSet;
class qocLayoutMark;
class qocLayoutOutline;
class qocLayoutSpan;
class qocLayoutSymbol;
class qocNoteChord;
class qocNoteChordMember;
class qocNoteGrouper;
class qocPagePartRef;
class qocPart;
class qocPartLayout;

class qocLayoutStaff : public qocLayoutStaffOrigin {
public:
  // Empty: no part, no bars, both contours empty, every measure 0.
  qocLayoutStaff();
  qocLayoutStaff(const qocLayoutStaff&) = delete;
  qocLayoutStaff& operator=(const qocLayoutStaff&) = delete;
  // The contours and the bar list go; the part layouts and the part are
  // not the staff's.
  ~qocLayoutStaff() override;

  // qocLayoutStaffOrigin: the staff's page y.
  int originY() const override { return yOrigin; }

  // ---- Notes into the contours.
  // The head glyph of a head kind (1 rest) and written value; none.
  virtual qoGlyphMetrics* headGlyph(int kind, int value, qocDrawFontVect& font);
  // The top (side -1) or bottom (side +1) edge of a note's head drawn at x
  // on its row; answers the glyph, none (edge unset) without one.
  virtual qoGlyphMetrics* headEdge(qoPoint& start, qoPoint& end, int x,
                                   const qocNoteChordMember& note, int value, int side,
                                   qocDrawFontVect& font);
  // The ledger line of a note outside [top line - 1, bottom line + 1],
  // overhanging the head's edge on both sides; false (no ledger) for rests
  // and notes near the staff.
  virtual bool ledgerEdge(qoPoint& start, qoPoint& end, const qoPoint& headStart,
                          const qoPoint& headEnd, const qocNoteChordMember& note,
                          qocDrawFontVect& font);
  // The widths of the note's two parentheses; 0 and 0 without.
  virtual bool parenthesisWidths(int& left, int& right, const qocNoteChordMember& note,
                                 qocDrawFontVect& font);
  // The stem tip of one chord of a group drawn from (x, y), with its flag
  // or a key-1 cap, into the contour of the stem's side.
  virtual bool addStemTip(int x, int y, int bar, const qocNoteChord& chord, int direction,
                          qocDrawFontVect& font);
  // Heads, ledgers, flags, stem tips and beams of every group of the bars.
  virtual bool buildNoteContours(const qoPtrList<qocBarLayout*>& bars, int first, int last,
                                 qocDrawFontVect& font);

  // ---- Tuplets.
  // Shifts of a tuplet bracket's two ends clear of the contour of its side;
  // false and 0 and 0 without a bracket line.
  virtual bool tupletClearance(int& startShift, int& endShift, const qocBeamGroup& group, int x,
                               int y, qocDrawFontVect& font);
  // The tuplet's number (and bracket line) into the contour of its side.
  virtual bool reserveTuplet(const qocBeamGroup& group, int x, int y, int bar,
                             qocDrawFontVect& font, bool bracket);
  virtual bool placeTuplets(const qoPtrList<qocBarLayout*>& bars, int first, int last,
                            qocDrawFontVect& font);

  // ---- Marks at bars, slurs, line spans and extra symbols.
  virtual bool addBlipSegment(int bar, int x, int y, int dx, int width);
  // The symbols of bucket 8 (marks standing over the bar) in one bar, in
  // order.
  virtual bool collectBarMarks(qoPtrList<qocLayoutSymbol*>& out, int bar) const;
  // Blips over the bar for the items of bucket 8 standing in it.
  virtual bool reserveBarMarks(const qocBarLayout& bar, qocDrawFontVect& font);
  virtual bool reserveBarMarksInRange(const qoPtrList<qocBarLayout*>& bars, int first, int last,
                                      qocDrawFontVect& font);
  // A slur's traced outline (points pairs x, y, closed): steps right become
  // upper segments lifted by u / 2, steps left lower ones lowered by it;
  // repeated x are skipped.
  virtual bool addPolylineShape(const int* points, int count, int firstBar, int lastBar,
                                qocDrawFontVect& font);
  // Only slurs (type 56): their curve traced between the span's ends.
  virtual bool addSlurShape(const qocLayoutSpan& slur, qocDrawFontVect& font);
  // A slanted line span (a glissando) from its start to its end row, over
  // the share of the rise the line shows: the line u higher into the upper
  // contour and u lower into the lower one.
  virtual bool addLineSpanShape(const qocLayoutSpan& span, qocDrawFontVect& font);
  virtual bool addLineSpanShapes(qocDrawFontVect& font);
  virtual bool addSlurShapes(qocDrawFontVect& font);
  // A mark beside a chord (an arpeggio): its drawn line from top to bottom
  // into the contours, as wide as the mark; nothing for a mark not placed.
  virtual bool addExtraShape(int x, int bar, const qocLayoutMark& mark);
  virtual bool addExtraShapes(const qoPtrList<qocBarLayout*>& bars, int first, int last);
  // Every symbol of the part layouts' two column-symbol lists.
  virtual bool addBarSymbolShapes(const qoPtrList<qocBarLayout*>& bars, int first, int last);

  // ---- Placing a bucket's symbols. A bucket's mode record gives its
  // placement (x: 1 on the staff, 2 bar by bar, 3 over the range), its
  // side (y: 1 above, 2 below), its gap (value1), the extra room over a
  // range (value2) and how far its shapes widen (value3).
  // Every symbol and span of the bucket in the line's bars measures its
  // item and takes its x there (a span also its end offsets); its y is
  // left for the placement.
  virtual bool prepareBucket(const qoPtrList<qocBarLayout*>& bars, int first, int last,
                             qocLayoutItemSet& bucket, qocDrawFontVect& font);
  // prepareBucket, then the placement the bucket's mode names.
  virtual bool layoutBucket(const qoPtrList<qocBarLayout*>& bars, int first, int last,
                            qocLayoutItemSet& bucket, qocDrawFontVect& font);
  // layoutBucket, then group by group (a symbol and the spans linked with
  // it) placed at one height and entered into the contours.
  virtual bool layoutBucketByGroups(const qoPtrList<qocBarLayout*>& bars, int first, int last,
                                    qocLayoutItemSet& bucket, qocDrawFontVect& font);
  virtual bool placeBucketOnStaff(qocLayoutItemSet& bucket, int first, int last);
  virtual bool placeBucketInBar(qocLayoutItemSet& bucket, int bar);
  virtual bool placeBucketPerBar(qocLayoutItemSet& bucket, int first, int last);
  virtual bool placeBucketInRange(qocLayoutItemSet& bucket, int first, int last);
  // Each shown item of the bars rests on the contour of the bucket's
  // side, at least the floor from the origin, and joins the contour.
  virtual bool placeBucketOnLine(qocLayoutItemSet& bucket, int first, int last, int floorAbove,
                                 int floorBelow);
  // The floors are the contour's reach over the range plus the bucket's
  // extra room; then the staff shifts.
  virtual bool placeBucketItemsInRange(int first, int last, qocLayoutItemSet& bucket);
  // Every item at the staff's base heights, without joining the contour,
  // then aligned to the highest (lowest) of them.
  virtual bool placeGroupItems(qocLayoutItemSet& bucket);
  // The moved shapes of the bucket's items of the bars join the contours.
  virtual bool mergeBucketShapes(int first, int last, qocLayoutItemSet& bucket);

  // ---- Chord marks: every chord of the bars rests its near (far) marks
  // on the contours; the context takes each bar's index and width.
  virtual bool placeNearChordMarks(const qoPtrList<qocBarLayout*>& bars, int first, int last,
                                   qocPagePartRef& context, qocDrawFontVect& font);
  virtual bool placeFarChordMarks(const qoPtrList<qocBarLayout*>& bars, int first, int last,
                                  qocPagePartRef& context, qocDrawFontVect& font);

  // ---- Placement against the contours.
  // min(upper shiftAbove (shape, 0, 0), -floor) - gap.
  virtual int shiftAboveStaff(const qocLayoutOutline& shape, int floor, int gap);
  // max(lower shiftBelow (shape, 0, 0), floor) + gap.
  virtual int shiftBelowStaff(const qocLayoutOutline& shape, int floor, int gap);
  // The measured height and depth from the contours over the bars.
  virtual bool measureExtents(int first, int last);
  // Raises the measured height and/or depth to other's, then adds.
  virtual bool mergeExtents(const qocLayoutStaff& other, bool takeHeight, bool takeDepth,
                            int addHeight, int addDepth);

  // ---- Bars.
  // Appends the part layout of the next bar (none is kept as a gap).
  virtual bool addBar(qocPartLayout* partLayout);
  // The part layout at the bar-list index; none outside the row's bars.
  virtual qocPartLayout* bar(int index) const;
  // The beam groups a bar's notes were grouped into for printing; none
  // until given.
  virtual bool setBarGroups(int index, const qocNoteGrouper* grouper);
  virtual const qocNoteGrouper* barGroups(int index) const;
  // For a side other than 0 and 1 the key the previous bar's part layout
  // carries on; 0 otherwise or without a previous bar.
  virtual int previousBarValue(int barIndex, int side) const;
  // For a note column the first value the bar's chords keep for it; 0 for
  // other columns or a missing bar.
  virtual int noteColumnValue(int barIndex, const qocLayoutColumn* column) const;
  // From bar from on, the first item reference other than reference that
  // reference accepts (its item ends where the other's starts), copied into
  // target; false when there is none.
  virtual bool findNextPlacement(qocItemPlacement& target, const qocLayoutItemRef& reference,
                                 int from) const;
  // The note columns from position start in the first bar to position end
  // in the last (one bar: start..end), the range clamped to the bar list.
  // False when no bar is left.
  virtual bool walkBarRange(qoPtrList<qocLayoutColumn*>& target,
                            const qoPtrList<qocBarLayout*>& bars, int first, int last, int start,
                            int end) const;
  // Every part layout of the bars measures its staff symbols, chord
  // symbols and marks and lays out its notes, in that order.
  virtual bool prepareBars(const qoPtrList<qocBarLayout*>& bars, int first, int last,
                           qocDrawFontVect& font);
  // The last chord of the row's nearest earlier bar that has chords; none.
  virtual qocLayoutChord* lastChordBefore(int barIndex) const;
  // This staff becomes the staff of every collision box of its bars.
  virtual bool notifyBars();
  // The extents below of the bars' part layouts first..last become their
  // largest.
  virtual bool equaliseBarHeights(int first, int last);
  // The largest spacing above and below of the part layouts first..last.
  virtual bool maxBarCounts(int first, int last);

  // ---- The row's layout sequence: what is placed earlier lies nearer
  // the staff.
  virtual bool layout(const qoPtrList<qocBarLayout*>& bars, int first, int last,
                      qocDrawFontVect& font);
  // Lyric lines under the staff, from the measured depth down; the depth
  // grows over them and the lower contour gets their bottom.
  virtual bool stackLyricLines(const qoPtrList<qocBarLayout*>& bars, int first, int last,
                               qocDrawFontVect& font);
  // Row 0, over the contours it took from the outer part rows.
  virtual bool layoutConductorRow(const qoPtrList<qocBarLayout*>& bars,
                                  const qoPtrList<qocLayoutStaff*>& staves, int first, int last,
                                  qocDrawFontVect& font);

  // ---- Ties.
  virtual bool inheritTieDirections(qocLayoutChord& chord, const qocLayoutChord* previous);
  virtual bool unifyTieChain(const qoPtrList<qocLayoutChord*>& chain,
                             const qocLayoutChord* chord);
  // Directions first (inherited along the line, chains unified, several
  // ties shared out), then every chord measures its ties with the font:
  // their base y and end offsets that placeTies uses.
  virtual bool layoutTies(const qoPtrList<qocBarLayout*>& bars, int first, int last,
                          qocDrawFontVect& font);
  // The x of a tie's end at a chord: its bar's x + its column's x + offset.
  virtual bool placeTies(const qoPtrList<qocBarLayout*>& bars, int first, int last,
                         qocDrawFontVect& font);
  virtual bool placeIncomingTies(const qoPtrList<qocBarLayout*>& bars, int first,
                                 qocDrawFontVect& font);

  // ---- The part.
  virtual bool isDrumPart() const;
  // The part's label (short name when asked); empty for the conductor.
  virtual qoStr partLabel(bool shortName) const;
  // The part's second pair of spacing settings x 2 x u; 0 and 0 without.
  virtual bool partSpacing(int& first, int& second, int u) const;
  virtual bool partSwitch() const;
  virtual int partSwitchValue() const;

  int value0;
  int baseHeight;  // extents from the origin the page uses; placement floors
  int baseDepth;
  int partSpaceAbove;  // the part's first two spacing settings x 2u
  int partSpaceBelow;
  int measuredHeight;
  int measuredDepth;
  int gapAbove;  // the line's vertical spacing of this row
  int rowHeight;
  int partId;    // the part's index in the score
  int rowIndex;  // position in the line's staff list
  qocPart* part;  // not owned
  // The part layouts of the bars the row was given, from the bar list's
  // index firstBarIndex on; bar indexes stay the list's. Not owned.
  int firstBarIndex;
  qoPtrList<qocPartLayout*> bars;
  qocLayoutOutline* upper;  // owned
  qocLayoutOutline* lower;  // owned
  qocLayoutItemBank bank;
  int yOrigin;  // 0 while laid out; the page y once drawn
  int maxSpacingAbove;  // maxBarCounts
  int maxSpacingBelow;
  // Vertical spacing of the page, from the middle line: the staff with
  // its margins, the room its symbols need (never less) and what the page
  // advances above and below it.
  int extentAbove = 0;
  int extentBelow = 0;
  int needAbove = 0;
  int needBelow = 0;
  int spaceAbove = 0;
  int spaceBelow = 0;

private:
  // y of the staff's top and bottom line positions (five lines: -4 and 4).
  int topLinePosition() const;
  int bottomLinePosition() const;
  bool addEdge(qocLayoutOutline& outline, int bar, const qoPoint& a, const qoPoint& b, int key);
  bool addNoteEdges(int x, int bar, const qocNoteChord& chord, int direction, bool flagged,
                    qocDrawFontVect& font);
  // One item's edge facing the staff (or its outer edge) on the bucket's
  // side; false for a hidden one.
  bool itemShape(qocLayoutOutline& shape, qocLayoutSymbol* symbol, qocLayoutSpan* span,
                 const qocLayoutItemSet& bucket, bool facing) const;
  bool moveItem(qocLayoutSymbol* symbol, qocLayoutSpan* span, int shift);
  bool placeItem(qocLayoutSymbol* symbol, qocLayoutSpan* span, qocLayoutItemSet& bucket,
                 int floorAbove, int floorBelow, bool merge, bool staffShift);
  bool placeAll(qocLayoutItemSet& bucket, int first, int last, int floorAbove, int floorBelow,
                bool staffShift);
  bool addBeam(const qocBeamGroup& group, int index, int x, int bar, qocDrawFontVect& font);

  qoPtrList<const qocNoteGrouper*> m_groups;  // parallel to bars; not owned
};
