// Spanning symbols cut per system: slurs, glissandi, hairpins, tempo-change
// lines, fades and octave and unison lines become one piece per system,
// each between anchors of the system's bars, filed in the span buckets of
// the system's staff rows. A piece's anchor flags say whether it starts
// (ends) in that system; its fractions which share of the whole it shows.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "qocBarLayout.h"
#include "qocItem.h"
#include "qocItemCresc.h"
#include "qocItemGlis.h"
#include "qocItemGradual.h"
#include "qocItemOctaveLine.h"
#include "qocLayoutChord.h"
#include "qocLayoutColumn.h"
#include "qocLayoutItemBank.h"
#include "qocLayoutItemRef.h"
#include "qocLayoutItemSorter.h"
#include "qocLayoutLine.h"
#include "qocLayoutSpan.h"
#include "qocLayoutStaff.h"
#include "qocPart.h"
#include "qocPartLayout.h"
#include "qocPrintMain.h"

// Places the spanning symbols of each part in the staff rows of the systems they cross. Once
// buildSystems has made all systems, attachSpanningItems visits each final row, and attachRowSpans
// hands every octave or unison segment and span item to the method for its type. Such a method
// looks up both ends, leaves if the span misses the system, files the whole span in the row's bank
// and then has clipSpan cut it to the system. Items count in score bars, while first, last and the
// pieces count in bar list indices, and locate leads from one to the other. The rest links
// elements to the later bars they reach and compares the clefs, keys and time signatures that
// layoutPartBar shows.
enum {
  kTempoLine = 10,
  kGlissandoType = 50,
  kCrescendo = 51,
  kDecrescendo = 52,
  kFadeInType = 53,
  kFadeOutType = 54,
  kSlurType = 56,
  kMaxGlissandoPairs = 64
};

// Hairpins and tempo-change lines that last through their last note end
// at the note (end lookup 3, or the bar's end column); others before it.
static bool endsThroughNote(const qocItem* item) {
  if (!item) return false;
  // The type code must be checked before the cast, because addLen belongs to the derived item
  // classes.
  if (item->typeCode == kCrescendo || item->typeCode == kDecrescendo)
    return static_cast<const qocItemCresc*>(item)->addLen != 0;
  if (item->typeCode == kTempoLine) return static_cast<const qocItemGradual*>(item)->addLen != 0;
  return false;
}

qocLayoutItemBank* qocPrintMain::systemRow(qocLayoutLine& system, int row, int& partIndex) {
  qocLayoutStaff* staff = system.finalStaves.row(row);
  if (!staff) {
    partIndex = -1;
    return nullptr;
  }
  // The row's part by its index in the service's part list.
  partIndex = staff->rowIndex;
  return &staff->bank;
}

bool qocPrintMain::attachSpanningItems() {
  for (int s = 0; s < systems.count(); ++s) {
    qocLayoutLine* system = systems.get(s);
    int partIndex = -1;
    // The loop has no count of its own and ends when systemRow returns null for the first row that
    // does not exist.
    for (int r = 0;; ++r) {
      qocLayoutItemBank* row = systemRow(*system, r, partIndex);
      if (!row) break;
      collectLines(*row, partIndex, system->firstBar, system->lastBar);
      collectLinkedLines(*row, partIndex, system->firstBar, system->lastBar);
      attachRowSpans(*row, partIndex, system->firstBar, system->lastBar);
    }
  }
  return true;
}

// The results of the single attach calls are ignored on purpose of the loop: false also means that
// a span lies in another system, and the remaining spans must still be tried.
bool qocPrintMain::attachRowSpans(qocLayoutItemBank& row, int partIndex, int first, int last) {
  if (qocLayoutItemSorter* sorter = sorterAt(partIndex)) {
    const qoPtrList<qocItem*>* octaves[2] = {&sorter->octaveSegmentsNegative,
                                             &sorter->octaveSegmentsPositive};
    for (const qoPtrList<qocItem*>* list : octaves)
      for (int i = 0; i < list->count(); ++i)
        attachOctaveSegment(row, partIndex, list->get(i), first, last);
    const qoPtrList<qocItem*>* unisons[2] = {&sorter->unisonSegmentsNegative,
                                             &sorter->unisonSegmentsPositive};
    for (const qoPtrList<qocItem*>* list : unisons)
      for (int i = 0; i < list->count(); ++i)
        attachUnisonSegment(row, partIndex, list->get(i), first, last);
  }
  qocPart* part = partAt(partIndex);
  if (!part) return true;
  // The score bars of the system: a span wholly before or after them cannot
  // touch it (the bar layouts are in score order), so it is passed over
  // before its ends are looked up.
  const qocBarLayout* opening = barLayoutAt(first);
  const qocBarLayout* closing = barLayoutAt(last);
  for (int i = 0; i < part->spanItems.count(); ++i) {
    const qocItem* item = part->spanItems.get(i);
    // For a system of score bars 9 to 12, an item over bars 5 to 8 is skipped and one over 8 to 9
    // goes on. If either bar layout is missing, no item is skipped here and the test after the
    // lookup decides.
    if (opening && closing &&
        (item->endBar < opening->barIndex || item->startBar > closing->barIndex))
      continue;
    switch (item->typeCode) {
      case kTempoLine:
        if (layout.showTempo) attachTempoLine(row, partIndex, item, first, last);
        break;
      case kGlissandoType: attachGlissando(row, partIndex, item, first, last); break;
      case kCrescendo:
      case kDecrescendo:
        if (layout.showDynamics) attachHairpin(row, partIndex, item, first, last);
        break;
      case kFadeInType:
      case kFadeOutType: attachFade(row, partIndex, item, first, last); break;
      case kSlurType: attachSlur(row, partIndex, item, first, last); break;
      default: break;
    }
  }
  return true;
}

// The piece must touch the system, which callers check first. Bounds are inclusive and both sides
// are cut independently. A slur over list bars 3 to 14, with fs 1/3 and fe 2/3, gives three pieces
// in systems 0 to 5, 6 to 11 and 12 to 17: bars 3 to 5 with fractions 0 to 2/3, bars 6 to 11 with
// 1/3 to 2/3, and bars 12 to 14 with 1/3 to 1. A cut side moves to the system's own anchor and
// gets flag 0.
bool qocPrintMain::clipSpan(qocLayoutSpan& piece, int first, int last, double fs, double fe) {
  if (piece.startBar < first) {
    piece.startBar = first;
    piece.start.bar = first;
    piece.start.column = openingAnchor(first);
    piece.start.flag = 0;
    piece.startFraction = fs;
  } else {
    piece.start.flag = 1;
    piece.startFraction = 0.0;
  }
  if (last < piece.endBar) {
    piece.endBar = last;
    piece.end.bar = last;
    piece.end.column = closingAnchor(last);
    piece.end.flag = 0;
    piece.endFraction = fe;
  } else {
    piece.end.flag = 1;
    piece.endFraction = 1.0;
  }
  return true;
}

bool qocPrintMain::clipSpanWithStyle(qocLayoutSpan& piece, int first, int last, double fs,
                                     double fe, bool endStyle) {
  // The clipping must come first, because it sets the end flag that decides whether the style
  // applies.
  clipSpan(piece, first, last, fs, fe);
  // A piece cut at the system's end has no end of its own to style.
  piece.endShort = piece.end.flag && endStyle ? 1 : 0;
  return true;
}

// The two ends of a span in the bar list: start and end anchors, or false
// when either score bar is not laid out or the span misses the system.
namespace {
// The indices count in the bar list and stay -1 until an end is found; a null column is what marks
// a failed lookup.
struct SpanEnds {
  int startIndex = -1;
  int endIndex = -1;
  qocLayoutColumn* start = nullptr;
  qocLayoutColumn* end = nullptr;
};
}  // namespace

// Sharing one bar is enough: a span over list bars 3 to 7 touches a system that begins at bar 7,
// but not one that begins at bar 8.
static bool touches(const SpanEnds& ends, int first, int last) {
  return !(ends.endIndex < first || last < ends.startIndex);
}

bool qocPrintMain::attachSlur(qocLayoutItemBank& row, int partIndex, const qocItem* item,
                              int first, int last) {
  SpanEnds e;
  e.start = locate(e.startIndex, item->startBar,
                   partColumn(2, partIndex, item->startBar, item->startPos));
  if (!e.start) return false;
  e.end = locate(e.endIndex, item->endBar, partColumn(4, partIndex, item->endBar, item->endPos));
  if (!e.end || !touches(e, first, last)) return false;
  // The piece is filed with the ends of the whole slur and then cut in place. The touch test
  // stands before it so that a slur from another system leaves nothing in this row.
  qocLayoutSpan* piece = row.fileSlur(e.startIndex, e.endIndex, e.start, e.end, item);
  if (!piece) return false;
  return clipSpan(*piece, first, last, 1.0 / 3.0, 2.0 / 3.0);
}

bool qocPrintMain::attachHairpin(qocLayoutItemBank& row, int partIndex, const qocItem* item,
                                 int first, int last) {
  // One flag decides two things that must agree: the lookup used for the end column, and whether
  // the piece holding the true end gets endShort.
  const bool style = endsThroughNote(item);
  SpanEnds e;
  e.start = locate(e.startIndex, item->startBar,
                   partColumn(2, partIndex, item->startBar, item->startPos));
  if (!e.start) return false;
  e.end = locate(e.endIndex, item->endBar,
                 partColumn(style ? 3 : 4, partIndex, item->endBar, item->endPos));
  if (!e.end || !touches(e, first, last)) return false;
  qocLayoutSpan* piece = row.fileHairpin(e.startIndex, e.endIndex, e.start, e.end, item);
  if (!piece) return false;
  return clipSpanWithStyle(*piece, first, last, 1.0 / 3.0, 2.0 / 3.0, style);
}

bool qocPrintMain::attachTempoLine(qocLayoutItemBank& row, int, const qocItem* item, int first,
                                   int last) {
  const bool style = endsThroughNote(item);
  SpanEnds e;
  // The ends come from the bar's columns and not from a part's, so the part index is not needed.
  e.start = locate(e.startIndex, item->startBar, columnAtOrAfter(item->startBar, item->startPos));
  if (!e.start) return false;
  const int endColumn = style ? columnAtOrBeforeOrEnd(item->endBar, item->endPos)
                              : columnAtOrBefore(item->endBar, item->endPos);
  e.end = locate(e.endIndex, item->endBar, endColumn);
  if (!e.end || !touches(e, first, last)) return false;
  qocLayoutSpan* piece = row.fileTempoSpan(e.startIndex, e.endIndex, e.start, e.end, item);
  if (!piece) return false;
  return clipSpanWithStyle(*piece, first, last, 1.0 / 3.0, 2.0 / 3.0, style);
}

bool qocPrintMain::attachFade(qocLayoutItemBank& row, int, const qocItem* item, int first,
                              int last) {
  SpanEnds e;
  e.start = locate(e.startIndex, item->startBar, columnAtOrAfter(item->startBar, item->startPos));
  if (!e.start) return false;
  e.end = locate(e.endIndex, item->endBar, columnAtOrBefore(item->endBar, item->endPos));
  if (!e.end || !touches(e, first, last)) return false;
  qocLayoutSpan* piece = row.fileFadeSpan(e.startIndex, e.endIndex, e.start, e.end, item);
  if (!piece) return false;
  // The cut comes before the anchor changes below, which need the flags to tell a real end of the
  // fade from a cut one.
  clipSpan(*piece, first, last, 0.5, 0.5);
  // A fade runs from the bar's opening when it starts at its first column,
  // and to the closing when it ends on the bar's last note (or the bar
  // has none).
  if (piece->start.flag && piece->start.column && piece->start.column->kind == qocLayoutColumn::kNote &&
      piece->start.column->position == 0)
    piece->start.column = openingAnchor(piece->startBar);
  qocBarLayout* endBar = barLayoutAt(piece->endBar);
  // The piece's endBar is a list index while lastColumn wants a score bar, hence the way through
  // the bar layout. A missing layout gives 0 and is treated like a bar without notes.
  const int lastNote = endBar ? lastColumn(endBar->barIndex) : 0;
  if (lastNote == 0) {
    piece->end.column = closingAnchor(piece->endBar);
  } else if (piece->end.flag && piece->end.column &&
             piece->end.column->kind == qocLayoutColumn::kNote &&
             piece->end.column->position == lastNote) {
    piece->end.column = closingAnchor(piece->endBar);
  }
  return true;
}

// Octave and unison segments share their rule: a segment closed in its
// own bar ends at that bar's closing anchor.
static bool endsInOwnBar(const qocItem* segment) {
  // The cast holds only for octave and unison segments, so no other item may be passed in.
  return static_cast<const qocItemOctaveLine*>(segment)->range == 1;
}

bool qocPrintMain::attachOctaveSegment(qocLayoutItemBank& row, int partIndex,
                                       const qocItem* segment, int first, int last) {
  SpanEnds e;
  e.start = locate(e.startIndex, segment->startBar,
                   partColumn(2, partIndex, segment->startBar, segment->startPos));
  if (!e.start) return false;
  if (endsInOwnBar(segment)) {
    // With equal indices, the touch test passes only for the system that holds this bar, and
    // clipSpan then cuts neither side.
    e.endIndex = e.startIndex;
    e.end = closingAnchor(e.startIndex);
  } else {
    e.end = locate(e.endIndex, segment->endBar,
                   partColumn(4, partIndex, segment->endBar, segment->endPos));
  }
  if (!e.end || !touches(e, first, last)) return false;
  qocLayoutSpan* piece = row.fileOttava(e.startIndex, e.endIndex, e.start, e.end, segment);
  if (!piece) return false;
  return clipSpan(*piece, first, last, 0.5, 0.5);
}

bool qocPrintMain::attachUnisonSegment(qocLayoutItemBank& row, int partIndex,
                                       const qocItem* segment, int first, int last) {
  SpanEnds e;
  e.start = locate(e.startIndex, segment->startBar,
                   partColumn(2, partIndex, segment->startBar, segment->startPos));
  if (!e.start) return false;
  // The stored end position is not looked up for such a segment; the closing anchor stands in for
  // it.
  if (endsInOwnBar(segment)) {
    e.endIndex = e.startIndex;
    e.end = closingAnchor(e.startIndex);
  } else {
    e.end = locate(e.endIndex, segment->endBar,
                   partColumn(4, partIndex, segment->endBar, segment->endPos));
  }
  if (!e.end || !touches(e, first, last)) return false;
  qocLayoutSpan* piece = row.fileUnison(e.startIndex, e.endIndex, e.start, e.end, segment);
  if (!piece) return false;
  return clipSpan(*piece, first, last, 0.5, 0.5);
}

// The notes of the part's chord at a column of a bar-list entry.
static const qocLayoutChord* chordAt(qocBarLayout* bar, int partIndex,
                                     const qocLayoutColumn* column) {
  // Null comes back when the bar is not laid out, the part has no layout in it, or no column was
  // found.
  const qocPartLayout* part = bar ? bar->partLayout(partIndex) : nullptr;
  return part && column ? part->chordOfColumn(column) : nullptr;
}

bool qocPrintMain::attachGlissando(qocLayoutItemBank& row, int partIndex, const qocItem* item,
                                   int first, int last) {
  SpanEnds e;
  e.start = locate(e.startIndex, item->startBar,
                   partColumn(1, partIndex, item->startBar, item->startPos));
  if (!e.start) return false;
  e.end = locate(e.endIndex, item->endBar, partColumn(3, partIndex, item->endBar, item->endPos));
  if (!e.end || !touches(e, first, last)) return false;
  const qocLayoutChord* from = chordAt(barLayoutAt(e.startIndex), partIndex, e.start);
  const qocLayoutChord* to = chordAt(barLayoutAt(e.endIndex), partIndex, e.end);
  // The lines run from note to note, so both chords must exist even when this system shows only
  // one end.
  if (!from || !to) return false;
  const qocItem* starts[kMaxGlissandoPairs];
  const qocItem* ends[kMaxGlissandoPairs];
  // The capacity must match the size of both arrays; further pairs are not drawn.
  const int pairs =
      pairGlissandoNotes(starts, ends, kMaxGlissandoPairs, from->notes, to->notes, item);
  const qocItemGlis* glissando = static_cast<const qocItemGlis*>(item);
  for (int i = 0; i < pairs; ++i) {
    // Every pair gets its own piece between the same two columns; the lines differ in the rows
    // stored below. The rows are set on cut pieces too, so each piece knows both ends of the whole
    // line.
    qocLayoutSpan* piece = row.fileGlissando(e.startIndex, e.endIndex, e.start, e.end, item);
    if (!piece) return false;
    clipSpan(*piece, first, last, 0.5, 0.5);
    piece->start.endValue = starts[i]->startRow;
    piece->end.endValue = ends[i]->startRow;
    // Only the first line carries the text and the line kind; every line
    // the lettering style.
    if (i == 0) {
      piece->text = glissando->text;
      piece->value1 = glissando->lineKind;
    }
    piece->value2 = glissando->style;
  }
  // If one chord has no notes, the other is trimmed down to nothing as well, and no line is filed.
  return pairs > 0;
}

bool qocPrintMain::attachSpanPiece(qocLayoutItemBank& row, const qocItem* item, int first,
                                   int last) {
  if (!item || item->endBar < first || item->startBar > last) return false;
  qocLayoutColumn* opening = openingAnchor(item->startBar);
  qocLayoutColumn* closing = closingAnchor(item->endBar);
  if (!opening || !closing) return false;
  return row.fileSpanItem(layout, item->startBar, item->endBar, opening, closing, item) != nullptr;
}

static bool byRow(const qocItem* a, const qocItem* b) {
  return a->startRow < b->startRow;
}

// Sorting both sides by row and pairing equal positions keeps the lines from crossing. With start
// rows 2, 4 and 9, end rows 3 and 6, and the item's start row 4, the start distances are 2, 0 and
// 5. Row 9 is dropped, and the pairs are 2 to 3 and 4 to 6.
int qocPrintMain::pairGlissandoNotes(const qocItem** starts, const qocItem** ends, int capacity,
                                     const qoPtrList<qocItem*>& startNotes,
                                     const qoPtrList<qocItem*>& endNotes, const qocItem* item) {
  std::vector<const qocItem*> a, b;
  for (int i = 0; i < startNotes.count(); ++i) a.push_back(startNotes.get(i));
  for (int i = 0; i < endNotes.count(); ++i) b.push_back(endNotes.get(i));
  std::stable_sort(a.begin(), a.end(), byRow);
  std::stable_sort(b.begin(), b.end(), byRow);
  // The longer side drops the notes farthest from the line's own row on
  // that side; the earlier of two equally drop goes first.
  while (a.size() != b.size()) {
    const bool startLonger = a.size() > b.size();
    std::vector<const qocItem*>& longer = startLonger ? a : b;
    const int row = startLonger ? item->startRow : item->endRow;
    size_t drop = 0;
    // The strict comparison keeps the first of equal distances: for rows 2, 4 and 6 around row 4,
    // the note in row 2 goes.
    for (size_t i = 1; i < longer.size(); ++i)
      if (std::abs(longer[i]->startRow - row) > std::abs(longer[drop]->startRow - row)) drop = i;
    longer.erase(longer.begin() + drop);
  }
  // The cap applies after the trimming, so beyond it the pairs with the highest row numbers are
  // left out.
  const int pairs = std::min((int)a.size(), capacity);
  for (int i = 0; i < pairs; ++i) {
    starts[i] = a[i];
    ends[i] = b[i];
  }
  return pairs;
}

bool qocPrintMain::linkForwardElements() {
  for (int b = 0; b < barLayouts.count(); ++b) {
    qocBarLayout* bar = barLayouts.get(b);
    // Part 0, the conductor row, is passed over, and the same part index is used in the bar that
    // the element reaches.
    for (int p = 1; p < bar->partLayouts.count(); ++p) {
      qocPartLayout* part = bar->partLayouts.get(p);
      for (int r = 0; r < part->itemRefs.count(); ++r) {
        qocLayoutItemRef* element = part->itemRefs.get(r);
        if (element->flag1) linkForwardElement(p, *element);
      }
    }
  }
  return true;
}

bool qocPrintMain::linkForwardElement(int partIndex, qocLayoutItemRef& element) {
  const qocItem* target = element.placement.item;
  // An item that ends in its starting bar reaches no later bar and needs no link.
  if (!target || target->endBar <= target->startBar) return false;
  qocBarLayout* bar = barLayoutOfScoreBar(target->endBar);
  qocPartLayout* part = bar ? bar->partLayout(partIndex) : nullptr;
  if (!part) return false;
  // Comparing addresses makes a repeated run harmless, as an element already linked is not added
  // twice.
  for (int i = 0; i < part->extraRefs.count(); ++i)
    if (part->extraRefs.get(i) == &element) return true;
  // The list takes the address of the element itself, which also stays in its own bar's itemRefs.
  // Both entries are one object, so removing it from one bar must take the other into account.
  part->extraRefs.append(&element);
  return true;
}

// The clef of a bar start: equal value and type.
bool qocPrintMain::sameFirstStartItem(const qocLayoutChord* a, const qocLayoutChord* b) {
  const qocItem* x = a ? a->clef : nullptr;
  const qocItem* y = b ? b->clef : nullptr;
  // Two missing clefs count as equal and one missing clef as a change. layoutPartBar uses the
  // answer to decide whether to show a clef.
  if (!x || !y) return !x && !y;
  return x->typeCode == y->typeCode && x->param(1) == y->param(1);
}

// The key of a bar start: equal key byte.
bool qocPrintMain::sameSecondStartItem(const qocLayoutChord* a, const qocLayoutChord* b) {
  const qocItem* x = a ? a->keySignature : nullptr;
  const qocItem* y = b ? b->keySignature : nullptr;
  if (!x || !y) return !x && !y;
  return x->param(1) == y->param(1);
}

bool qocPrintMain::secondStartItemClear(const qocLayoutChord* a) {
  // A missing chord, a missing key and a key value of 0 all count as clear, so layoutPartBar has
  // no key to cancel before an opening repeat.
  return !a || !a->keySignature || a->keySignature->param(1) == 0;
}

bool qocPrintMain::sameStartItemLists(const qocLayoutChord* a, const qocLayoutChord* b) {
  const int n = a ? a->timeSignature.count() : 0;
  const int m = b ? b->timeSignature.count() : 0;
  // Two empty lists are equal, and a null chord counts as an empty list. Otherwise the entries are
  // compared in order, so the same entries in another order count as a change.
  if (n != m) return false;
  for (int i = 0; i < n; ++i) {
    const qocItem* x = a->timeSignature.get(i);
    const qocItem* y = b->timeSignature.get(i);
    if (x->param(1) != y->param(1) || x->param(2) != y->param(2)) return false;
  }
  return true;
}
