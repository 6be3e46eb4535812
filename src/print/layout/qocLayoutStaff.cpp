/*
 * Lays out one staff row bar by bar against two shared contours, upper and lower, which each
 * placing step reads and extends. Callers pass bar-list indexes, and bar() turns them into row
 * positions and answers null for gaps, so the loops here skip bars without a part layout. layout()
 * runs a part's row in a fixed order: tie directions and measurements first, then cleared
 * contours, then notes, ties, marks, slurs and the outer symbol families. layoutConductorRow()
 * does the same for line-wide symbols but keeps the contours it finds. stackLyricLines() starts
 * from the measured depth, so that has to be known before it is called.
 */
#include "qocLayoutStaff.h"

#include <algorithm>

#include "qocBarLayout.h"
#include "qocCurveShape.h"
#include "qocDrawFontVect.h"
#include "qocLayoutBox.h"
#include "qocLayoutChord.h"
#include "qocLayoutColumn.h"
#include "qocLayoutColumnValue.h"
#include "qocItem.h"
#include "qocItemPlacement.h"
#include "qocLayoutItemRef.h"
#include "qocPagePartRef.h"
#include "qocLayoutItemSet.h"
#include "qocLayoutLyricLine.h"
#include "qocLayoutOutline.h"
#include "qocLayoutSymbol.h"
#include "qocPart.h"
#include "qocPartLayout.h"

// The two contours are allocated here and live as long as the staff, so other methods use upper
// and lower without a null test. With firstBarIndex 0, bar-list indexes and positions in bars are
// the same until it is changed.
qocLayoutStaff::qocLayoutStaff()
    : value0(0),
      baseHeight(0),
      baseDepth(0),
      partSpaceAbove(0),
      partSpaceBelow(0),
      measuredHeight(0),
      measuredDepth(0),
      gapAbove(0),
      rowHeight(0),
      partId(0),
      rowIndex(0),
      part(nullptr),
      firstBarIndex(0),
      upper(new qocLayoutOutline),
      lower(new qocLayoutOutline),
      yOrigin(0),
      maxSpacingAbove(0),
      maxSpacingBelow(0) {}

// Only the contours are freed. Copying is deleted in the class, so no second staff can hold the
// same two pointers.
qocLayoutStaff::~qocLayoutStaff() {
  delete upper;
  delete lower;
}

// Adds a null entry to m_groups with every bar, because barGroups() checks an index against one
// list and then reads both. Appending to bars elsewhere would break that pairing. A null
// partLayout is still appended, so that later bars keep their index.
bool qocLayoutStaff::addBar(qocPartLayout* partLayout) {
  const int before = bars.count();
  bars.append(partLayout);
  m_groups.append(nullptr);
  return bars.count() == before + 1;
}

// Translates a bar-list index into a position in bars. With firstBarIndex 4 and three bars,
// indexes 4 to 6 read positions 0 to 2, while 3 and 7 give null. Null can therefore mean outside
// the row or a gap within it.
qocPartLayout* qocLayoutStaff::bar(int index) const {
  index -= firstBarIndex;
  if (index < 0 || index >= bars.count()) return nullptr;
  return bars.get(index);
}

// Overrides the grouping for one bar. The pointer is only stored, so the grouper has to outlive
// its use here; passing null brings back the part layout's own groups in barGroups().
bool qocLayoutStaff::setBarGroups(int index, const qocNoteGrouper* grouper) {
  index -= firstBarIndex;
  if (index < 0 || index >= m_groups.count()) return false;
  *m_groups.at(index) = grouper;
  return true;
}

// A grouper given through setBarGroups() wins; otherwise the bar's part layout supplies its own.
// Null is left for a bar outside the row, or for a gap without an override.
const qocNoteGrouper* qocLayoutStaff::barGroups(int index) const {
  index -= firstBarIndex;
  if (index < 0 || index >= m_groups.count()) return nullptr;
  if (m_groups.get(index)) return m_groups.get(index);
  // The groups the part layout laid its notes out in.
  return bars.get(index) ? &bars.get(index)->noteGrouper : nullptr;
}

// Appends to out without clearing it, in bucket order. barIndex is compared with the symbol's own
// index as it stands, without subtracting firstBarIndex.
bool qocLayoutStaff::collectBarMarks(qoPtrList<qocLayoutSymbol*>& out, int barIndex) const {
  const qocLayoutItemSet& bucket = bank.buckets[qocLayoutItemBank::kMarkX];
  for (int k = 0; k < bucket.symbols.count(); ++k) {
    qocLayoutSymbol* symbol = bucket.symbols.get(k);
    if (symbol && symbol->barIndex == barIndex) out.append(symbol);
  }
  return true;
}

qocLayoutChord* qocLayoutStaff::lastChordBefore(int barIndex) const {
  // The minimum lets a barIndex beyond the row start at its last bar. With firstBarIndex 4, three
  // bars and barIndex 6, the search starts at min(2, 3) - 1 = 1, which is bar 5, and goes back
  // over bars without chords. For barIndex 4 it starts at -1 and finds nothing.
  for (int i = std::min(barIndex - firstBarIndex, bars.count()) - 1; i >= 0; --i) {
    qocPartLayout* layout = bars.get(i);
    if (layout && layout->chords.count() > 0) return layout->chords.get(layout->chords.count() - 1);
  }
  return nullptr;
}

// Covers only the bars present now, so a bar added later needs another call before its boxes point
// to this staff.
bool qocLayoutStaff::notifyBars() {
  for (int i = 0; i < bars.count(); ++i) {
    qocPartLayout* layout = bars.get(i);
    if (!layout) continue;
    for (int k = 0; k < layout->boxes.count(); ++k) layout->boxes.box(k)->staff = this;
  }
  return true;
}

// Works in two passes, since the largest depth must be known before any bar is overwritten. Depths
// 12, 20 and 7 all become 20. The maximum starts at 0, so negative depths are raised to 0 as well.
bool qocLayoutStaff::equaliseBarHeights(int first, int last) {
  int deepest = 0;
  for (int i = std::max(first, 0); i <= last; ++i) {
    if (bar(i)) deepest = std::max(deepest, bar(i)->extentBelow);
  }
  for (int i = std::max(first, 0); i <= last; ++i) {
    if (!bar(i)) continue;
    bar(i)->extentBelow = deepest;
    bar(i)->secondExtentBelow = deepest;
  }
  return true;
}

bool qocLayoutStaff::maxBarCounts(int first, int last) {
  // The reset makes the result cover this range alone; without it a larger value from an earlier
  // call would survive. A range without bars leaves both at 0.
  maxSpacingAbove = maxSpacingBelow = 0;
  for (int i = std::max(first, 0); i <= last; ++i) {
    if (!bar(i)) continue;
    maxSpacingAbove = std::max(maxSpacingAbove, bar(i)->spacingAbove);
    maxSpacingBelow = std::max(maxSpacingBelow, bar(i)->spacingBelow);
  }
  return true;
}

// A tie's key is the note it ties (the shape's reference).
static qocCurveShape* tieWithKey(const qocLayoutChord& chord, const void* key) {
  // Keys are compared by address, so two notes of equal pitch stay distinct. The first match in
  // the chord's current order is returned.
  for (int k = 0; k < chord.ties.count(); ++k) {
    if (chord.ties.get(k)->reference == key) return chord.ties.get(k);
  }
  return nullptr;
}

// Insertion sort, stable: a chord holds a handful of ties.
static void sortTies(qocLayoutChord& chord) {
  for (int i = 1; i < chord.ties.count(); ++i) {
    for (int j = i; j > 0; --j) {
      qocCurveShape** a = chord.ties.at(j - 1);
      qocCurveShape** b = chord.ties.at(j);
      // Stopping at equal positions is what keeps the sort stable. Smaller step positions move to
      // the front, so positions 3, 1, 1 become 1, 1, 3 with the two equal ties in their old order.
      if ((*a)->stepPosition <= (*b)->stepPosition) break;
      std::swap(*a, *b);
    }
  }
}

// With a previous chord, a tie copies the direction of the tie on the same note there, and keeps
// its own when there is no match. The stem decides only when previous is null: chord direction -1
// gives 1, and other values give -1.
bool qocLayoutStaff::inheritTieDirections(qocLayoutChord& chord, const qocLayoutChord* previous) {
  if (chord.ties.count() == 0) return false;
  for (int k = 0; k < chord.ties.count(); ++k) {
    qocCurveShape* tie = chord.ties.get(k);
    if (previous) {
      const qocCurveShape* before = tieWithKey(*previous, tie->reference);
      if (before) tie->direction = before->direction;
    } else {
      // Away from the stem.
      tie->direction = chord.direction == -1 ? 1 : -1;
    }
  }
  return true;
}

// Gives the first tie of every chord in the chain one direction. The lead is the first tie of the
// first chord, and its note is looked up in chord: found first it gives -1, found last 1, and in
// between, or not found, the lead's own direction stays. With three ties and a match at k 2, the
// whole chain turns to 1. The lookup relies on chord's ties being sorted.
bool qocLayoutStaff::unifyTieChain(const qoPtrList<qocLayoutChord*>& chain,
                                   const qocLayoutChord* chord) {
  if (chain.count() == 0) return false;
  const qocLayoutChord* first = chain.get(0);
  if (first->ties.count() == 0) return false;
  const qocCurveShape* lead = first->ties.get(0);
  int direction = lead->direction;
  if (chord) {
    const int n = chord->ties.count();
    for (int k = 0; k < n; ++k) {
      if (chord->ties.get(k)->reference != lead->reference) continue;
      if (k == 0) direction = -1;
      else if (k == n - 1) direction = 1;
      break;
    }
  }
  for (int c = 0; c < chain.count(); ++c) {
    qocLayoutChord* member = chain.get(c);
    if (member->ties.count() > 0) member->ties.get(0)->direction = direction;
  }
  return true;
}

// Settles directions in one pass and measures shapes in a second. previous and chain are kept
// across bar lines, so a run of tied chords is treated as one even when it spans several bars.
bool qocLayoutStaff::layoutTies(const qoPtrList<qocBarLayout*>& barList, int first, int last,
                                qocDrawFontVect& font) {
  (void)barList;
  qocLayoutChord* previous = lastChordBefore(first);
  // A chord without ties has to count as no previous chord. Otherwise inheritTieDirections() would
  // look for matches, find none and skip the choice by stem.
  if (previous && previous->ties.count() == 0) previous = nullptr;
  qoPtrList<qocLayoutChord*> chain;
  for (int i = std::max(first, 0); i <= last; ++i) {
    qocPartLayout* layout = bar(i);
    if (!layout) continue;
    for (int c = 0; c < layout->chords.count(); ++c) {
      qocLayoutChord* chord = layout->chords.get(c);
      // Top tie first: the first of several ties arches above.
      sortTies(*chord);
      inheritTieDirections(*chord, previous);
      // A chord with several ties closes the chain gathered before it, whose chords then follow
      // the place their note has among these ties. A chain that meets no such chord keeps the
      // directions it inherited.
      if (chord->ties.count() > 1 && chain.count() > 0) {
        unifyTieChain(chain, chord);
        chain.clear();
      }
      // A chord without ties ends both the chain and the inheritance, so the next tied chord
      // chooses its direction from its stem again.
      if (chord->ties.count() == 0) {
        chain.clear();
        chord->distributeTieDirections();
        previous = nullptr;
        continue;
      }
      if (chord->tieChain.count() == 1) chain.append(chord);
      chord->distributeTieDirections();
      previous = chord;
    }
  }
  // The geometry needs every direction settled, so it runs once they are.
  for (int i = std::max(first, 0); i <= last; ++i) {
    qocPartLayout* layout = bar(i);
    if (!layout) continue;
    for (int c = 0; c < layout->chords.count(); ++c) {
      // The two extents are new for each chord and dropped after the call; what placeTies() uses
      // later are the base y and end offsets kept in the tie shapes.
      int above = 0, below = 0;
      layout->chords.get(c)->layoutTieShapes(above, below, font);
    }
  }
  return true;
}

// The x of a chord's anchor in its bar: its column's x.
static int chordX(const qoPtrList<qocBarLayout*>& bars, int barIndex, const qocLayoutChord* chord) {
  // A missing bar or column counts as 0 instead of failing. A bar starting at 300 with the chord's
  // column at 45 gives 345; a null chord gives 300, the bar's start.
  const qocBarLayout* bar = barIndex >= 0 && barIndex < bars.count() ? bars.get(barIndex) : nullptr;
  return (bar ? bar->startX : 0) + (chord && chord->column ? chord->column->x : 0);
}

bool qocLayoutStaff::placeTies(const qoPtrList<qocBarLayout*>& barList, int first, int last,
                               qocDrawFontVect& font) {
  // The loop below starts at chords in bar first, so ties that begin in the bar before and reach
  // into this line need their own step.
  placeIncomingTies(barList, first, font);
  for (int i = std::max(first, 0); i <= last; ++i) {
    qocPartLayout* layout = bar(i);
    if (!layout) continue;
    for (int c = 0; c < layout->chords.count(); ++c) {
      qocLayoutChord* chord = layout->chords.get(c);
      for (int k = 0; k < chord->ties.count(); ++k) {
        qocCurveShape* tie = chord->ties.get(k);
        // The cast gives null when the tie has no end chord or ends on another kind of object.
        // endX then equals startX, which sends the tie into the line-end case below.
        const qocLayoutChord* endChord = dynamic_cast<const qocLayoutChord*>(tie->endEnd.chord);
        const int startX = chordX(barList, i, chord) + tie->startEnd.offset;
        int endX = endChord ? chordX(barList, tie->lastBar, endChord) + tie->endEnd.offset : startX;
        // Two cases share this branch: no usable end to the right of the start, and an end in a
        // bar after last. With last 7 and lastBar 8, a tie starting in bar 7 is drawn to bar 7's
        // line-end column, replacing the endX computed above.
        if (startX >= endX || tie->lastBar > last) {
          // The tie goes on in the next line: it ends at the bar's line end.
          const qocBarLayout* b = barList.get(i);
          endX = (b ? b->startX + b->fixedColumnX(qocLayoutColumn::kLineEnd) : startX);
        }
        tie->traceOutline(*upper, *lower, startX, endX, yOrigin + tie->baseY, font);
      }
    }
  }
  return true;
}

// Looks only at the last chord of the bar before first, and only if this row holds that bar. With
// first at 0, no earlier bar in the row, or no ties on that chord, there is nothing to trace and
// the answer is still true.
bool qocLayoutStaff::placeIncomingTies(const qoPtrList<qocBarLayout*>& barList, int first,
                                       qocDrawFontVect& font) {
  if (first <= 0) return true;
  qocPartLayout* before = bar(first - 1);
  if (!before || before->chords.count() == 0) return true;
  const qocLayoutChord* chord = before->chords.get(before->chords.count() - 1);
  if (chord->ties.count() == 0) return true;
  qocPartLayout* here = bar(first);
  const qocLayoutChord* firstChord = here && here->chords.count() ? here->chords.get(0) : nullptr;
  const qocBarLayout* b = first < barList.count() ? barList.get(first) : nullptr;
  const int barX = b ? b->startX : 0;
  for (int k = 0; k < chord->ties.count(); ++k) {
    qocCurveShape* tie = chord->ties.get(k);
    // Arriving from the previous line: from the line start to the first chord.
    const int startX = barX + (b ? b->fixedColumnX(qocLayoutColumn::kLineStart) : 0);
    // If the bar has no chord, the tie ends at the bar's start plus the tie's end offset.
    const int endX = chordX(barList, first, firstChord) + tie->endEnd.offset;
    // The end offset can put endX left of the line start, so the two are ordered before tracing.
    tie->traceOutline(*upper, *lower, std::min(startX, endX), std::max(startX, endX),
                      yOrigin + tie->baseY, font);
  }
  return true;
}

bool qocLayoutStaff::isDrumPart() const { return part && part->kind == 3; }

qoStr qocLayoutStaff::partLabel(bool shortName) const {
  if (!part || part->kind == 1) return qoStr("");
  return shortName ? part->shortName : part->name;
}

bool qocLayoutStaff::partSpacing(int& first, int& second, int u) const {
  // u is half a staff space, so the factor 2 makes the setting count whole spaces: a setting of 3
  // with u 5 gives 30.
  first = part ? part->spacing[2] * 2 * u : 0;
  second = part ? part->spacing[3] * 2 * u : 0;
  return true;
}

bool qocLayoutStaff::partSwitch() const { return part && part->optionSwitch != 0; }

int qocLayoutStaff::partSwitchValue() const { return part ? part->optionValue : 0; }

// The order of calls is the stacking order. Each placing step rests on the contours left by the
// steps before it, so moving a call changes which symbols lie nearer the staff.
bool qocLayoutStaff::layout(const qoPtrList<qocBarLayout*>& barList, int first, int last,
                            qocDrawFontVect& font) {
  typedef qocLayoutItemBank B;
  bank.prepareLine();
  // Dynamics and the hairpins between them are placed as one group.
  bank.buckets[B::kDynamic].linkSpans();
  layoutTies(barList, first, last, font);
  // Slurs, glissandi and bar marks are measured ahead of their turn, because the contour steps
  // below need their x positions before the buckets themselves are placed.
  prepareBucket(barList, first, last, bank.buckets[B::kSlur], font);
  prepareBucket(barList, first, last, bank.buckets[B::kGlissando], font);
  prepareBucket(barList, first, last, bank.buckets[B::kMarkX], font);
  // Clearing here lets layout() be repeated for the same row; shapes left from an earlier run
  // would push every symbol further out.
  upper->clear();
  lower->clear();
  reserveBarMarksInRange(barList, first, last, font);
  buildNoteContours(barList, first, last, font);
  addLineSpanShapes(font);
  placeTies(barList, first, last, font);
  layoutBucket(barList, first, last, bank.buckets[B::kBreath], font);
  layoutBucket(barList, first, last, bank.buckets[B::kBreathBelow], font);
  addBarSymbolShapes(barList, first, last);
  // Only the font and part are set here. The two chord-mark steps share this context and fill in
  // the bar's index and width as they go.
  qocPagePartRef context;
  context.font = &font;
  context.partIndex = partId;
  placeNearChordMarks(barList, first, last, context, font);
  // Slurs enter the contours between the two chord-mark steps, so near marks end up inside a slur
  // and far marks outside it.
  addSlurShapes(font);
  placeFarChordMarks(barList, first, last, context, font);
  placeTuplets(barList, first, last, font);
  addExtraShapes(barList, first, last);
  // Outward from here: what is placed later stacks on what lies nearer.
  layoutBucket(barList, first, last, bank.buckets[B::kMarkX], font);
  layoutBucketByGroups(barList, first, last, bank.buckets[B::kDynamic], font);
  static const int kOuter[] = {B::kUpperText, B::kLowerText, B::kOttava, B::kOttavaBelow,
                               B::kUnison,    B::kUnisonBelow, B::kPedal};
  // The order of kOuter is significant: upper text is placed before the ottava on the same
  // contour, and so lies closer to the staff.
  for (int b : kOuter) layoutBucket(barList, first, last, bank.buckets[b], font);
  return true;
}

// Stacks the lyric lines downward from measuredDepth and moves it to the last line's bottom. A
// second call without measuring again would start below the lines already stacked. Without lyric
// lines nothing changes, not even the gap above the first line.
bool qocLayoutStaff::stackLyricLines(const qoPtrList<qocBarLayout*>& barList, int first, int last,
                                     qocDrawFontVect& font) {
  qocLayoutObjectList& lines = bank.objectListB;
  if (lines.groups.count() == 0) return true;
  // Lines are placed in list order, so the groups must be sorted before any y is given out.
  lines.sortGroups();
  for (int k = 0; k < lines.groups.count(); ++k) {
    qocLayoutLyricLine* line = lines.groups.get(k);
    for (int j = 0; j < line->slurs.count(); ++j) line->slurs.get(j)->resolve(font);
    for (int j = 0; j < line->extenders.count(); ++j) line->extenders.get(j)->resolve(font);
    // The syllables measure their texts for the line's hyphens and links.
    for (int j = 0; j < line->syllables.count(); ++j) {
      qocItemPlacement* syllable = line->syllables.get(j);
      if (syllable && syllable->item) syllable->item->fillPrintLayout(syllable->layout, 0, &font);
    }
    // Room below the text is asked for only when the line has slurs. A slur height of 6 and a gap
    // of 2 give 6 + 2 * 2 = 10, which counts only if it exceeds the line's own descent.
    const int slurRoom =
        line->slurs.count() ? font.lyricSlurHeight + 2 * font.lyricSlurGap : 0;
    line->raiseExtents(std::max(line->ascent, font.lyricLineHeight),
                       std::max(line->descent, slurRoom));
  }
  // Extents must be final before this pass, as each line starts where the one above ends. With
  // depth 40, unit height 5, ascent 20 and descent 8, the first line has top 45, baseline 65 and
  // bottom 73, and the second starts at 73.
  int y = measuredDepth + font.unitHeight();
  for (int k = 0; k < lines.groups.count(); ++k) {
    qocLayoutLyricLine* line = lines.groups.get(k);
    line->top = y;
    line->baseline = line->top + line->ascent;
    line->bottom = line->baseline + line->descent;
    y = line->bottom;
  }
  measuredDepth = y;
  const qocBarLayout* a = first >= 0 && first < barList.count() ? barList.get(first) : nullptr;
  const qocBarLayout* b = last >= 0 && last < barList.count() ? barList.get(last) : nullptr;
  // Enters the lyrics' bottom into the lower contour from the first bar's start to the last bar's
  // right edge, so that whatever is placed on that contour afterwards goes below the text.
  qocLayoutOutlineSegment* bottom = lower->appendSegment(first, last);
  if (!bottom) return false;
  bottom->start.set(a ? a->startX : 0, y);
  bottom->end.set(b ? b->startX + b->width : 0, y);
  return true;
}

// Unlike layout(), this does not clear the contours: the row's symbols have to rest on what the
// outer part rows already put there.
bool qocLayoutStaff::layoutConductorRow(const qoPtrList<qocBarLayout*>& barList,
                                        const qoPtrList<qocLayoutStaff*>& staves, int first,
                                        int last, qocDrawFontVect& font) {
  typedef qocLayoutItemBank B;
  (void)staves;
  bank.prepareLine();
  // A rehearsal mark in the line's first bar stands after its key
  // signature (the mark's own alignment reads the flag).
  bank.buckets[B::kRehearsal].markKeyBar(first);
  // A tempo mark over a time signature moves to it; every part of a bar
  // carries the same signature, so the bar layouts answer for the rows.
  bank.buckets[B::kTempo].moveTempoMarks(barList);
  // Repeats, voltas and fades that run on into the next piece of the
  // line are grouped with it.
  for (int b : {B::kRepeat, B::kVolta, B::kFade}) bank.buckets[b].linkContinuations(first, last);
  // The three buckets linked above are placed by groups, so a symbol and its linked spans share
  // one height. The others are placed item by item. Order again sets the distance, with repeats
  // nearest and fades furthest out.
  layoutBucketByGroups(barList, first, last, bank.buckets[B::kRepeat], font);
  layoutBucket(barList, first, last, bank.buckets[B::kRehearsal], font);
  layoutBucket(barList, first, last, bank.buckets[B::kChordName], font);
  layoutBucket(barList, first, last, bank.buckets[B::kSegno], font);
  layoutBucketByGroups(barList, first, last, bank.buckets[B::kVolta], font);
  layoutBucket(barList, first, last, bank.buckets[B::kTempo], font);
  layoutBucket(barList, first, last, bank.buckets[B::kFine], font);
  layoutBucketByGroups(barList, first, last, bank.buckets[B::kFade], font);
  return true;
}

// Reads the bar before barIndex: for bar 5 and side 2 it answers the key carried by bar 4. The
// row's first bar has no predecessor and gives 0.
int qocLayoutStaff::previousBarValue(int barIndex, int side) const {
  if (side == 0 || side == 1) return 0;
  const qocPartLayout* before = bar(barIndex - 1);
  return before ? before->carriedKey : 0;
}

// Columns are matched by address, and the first match in chord order is returned. A stored value
// of 0 looks the same to the caller as no value.
int qocLayoutStaff::noteColumnValue(int barIndex, const qocLayoutColumn* column) const {
  const qocPartLayout* layout = bar(barIndex);
  if (!layout || !column || column->kind != qocLayoutColumn::kNote) return 0;
  for (int c = 0; c < layout->chords.count(); ++c) {
    const qocLayoutChord* chord = layout->chords.get(c);
    for (int k = 0; chord && k < chord->values.count(); ++k) {
      const qocLayoutColumnValue* value = chord->values.get(k);
      if (value && value->column == column) return value->value;
    }
  }
  return 0;
}

// The search includes bar from itself, and there it also sees references listed before the given
// one; only the reference itself is left out, by address. When nothing matches, target is
// unchanged.
bool qocLayoutStaff::findNextPlacement(qocItemPlacement& target,
                                       const qocLayoutItemRef& reference, int from) const {
  for (int i = std::max(from - firstBarIndex, 0); i < bars.count(); ++i) {
    const qocPartLayout* layout = bars.get(i);
    if (!layout) continue;
    for (int k = 0; k < layout->itemRefs.count(); ++k) {
      const qocLayoutItemRef* other = layout->itemRefs.get(k);
      if (!other || other == &reference || !reference.sameTarget(*other)) continue;
      return target.copyFrom(other->placement);
    }
  }
  return false;
}

// Gathers columns in three parts: the first bar from start, whole bars between, and the last bar
// up to end. For bars 2 to 4, bar 3 is taken completely. target is cleared even when the answer is
// false.
bool qocLayoutStaff::walkBarRange(qoPtrList<qocLayoutColumn*>& target,
                                  const qoPtrList<qocBarLayout*>& barList, int first, int last,
                                  int start, int end) const {
  target.clear();
  last = std::min(last, barList.count() - 1);
  first = std::max(first, 0);
  if (first > last) return false;
  const qocBarLayout* a = barList.get(first);
  // One bar needs both limits at once; handling it as a first and a last bar would take columns
  // outside start..end and repeat others.
  if (first == last) return a ? a->addNoteColumns(target, start, end) : false;
  if (a) a->addNoteColumnsFrom(target, start);
  for (int i = first + 1; i < last; ++i) {
    const qocBarLayout* middle = barList.get(i);
    for (int k = 0; middle && k < middle->noteColumns.count(); ++k)
      target.append(middle->noteColumns.get(k));
  }
  const qocBarLayout* b = barList.get(last);
  if (b) b->addNoteColumnsBefore(target, end);
  return true;
}

bool qocLayoutStaff::prepareBars(const qoPtrList<qocBarLayout*>& barList, int first, int last,
                                 qocDrawFontVect& font) {
  qocPagePartRef context;
  context.font = &font;
  context.partIndex = partId;
  for (int i = std::max(first, 0); i <= last && i < barList.count(); ++i) {
    qocPartLayout* layout = bar(i);
    qocBarLayout* barLayout = barList.get(i);
    if (!layout || !barLayout) continue;
    // The context takes the bar layout's own index and width, and one context is reused for the
    // whole range, so both must be set before the measuring calls.
    context.barIndex = barLayout->barIndex;
    context.barWidth = barLayout->width;
    layout->measureStaffSymbols(context);
    layout->measureChordSymbols(context);
    layout->measureMarks(context);
    layout->layoutNotes(context, part, *barLayout, font);
  }
  return true;
}

// Hands every chord of the staff's bars first..last to place, with the
// context set to the chord's bar (its index and width).
template <typename Place>
static void eachChord(const qocLayoutStaff& staff, const qoPtrList<qocBarLayout*>& barList,
                      int first, int last, qocPagePartRef& context, Place place) {
  // barList is read directly, so the loop has to stop at its end, while staff.bar() checks its own
  // range.
  for (int i = std::max(first, 0); i <= last && i < barList.count(); ++i) {
    qocPartLayout* layout = staff.bar(i);
    const qocBarLayout* barLayout = barList.get(i);
    if (!layout || !barLayout) continue;
    context.barIndex = barLayout->barIndex;
    context.barWidth = barLayout->width;
    for (int c = 0; c < layout->chords.count(); ++c) {
      qocLayoutChord* chord = layout->chords.get(c);
      if (chord) place(*chord, barLayout);
    }
  }
}

bool qocLayoutStaff::placeNearChordMarks(const qoPtrList<qocBarLayout*>& barList, int first,
                                         int last, qocPagePartRef& context,
                                         qocDrawFontVect& font) {
  // The lambda captures the same context object that eachChord() updates, so each chord sees its
  // own bar's index and width. Passing eachChord() a copy would leave the marks with stale values.
  eachChord(*this, barList, first, last, context,
            [&](qocLayoutChord& chord, const qocBarLayout* barLayout) {
              chord.placeNearMarks(*upper, *lower, barLayout, context, font);
            });
  return true;
}

bool qocLayoutStaff::placeFarChordMarks(const qoPtrList<qocBarLayout*>& barList, int first,
                                        int last, qocPagePartRef& context,
                                        qocDrawFontVect& font) {
  // Works like the near marks, but also hands over the base height and depth, the row's placement
  // floors, so these have to be set before layout() reaches this step.
  eachChord(*this, barList, first, last, context,
            [&](qocLayoutChord& chord, const qocBarLayout* barLayout) {
              chord.placeFarMarks(*upper, *lower, barLayout, baseHeight, baseDepth, context, font);
            });
  return true;
}
