/*
 * Sorts a part's items into buckets of point symbols and spans, from which they are later drawn.
 * fileItem and fileSpanItem choose the bucket by type code and by the record's show flags;
 * filePoint and fileSpan wrap a clone of the item and append it. Repeat and volta points are
 * paired into spans over the whole list of bars, so the points must be filed first. A printed
 * line's bank borrows its symbols through copyBuckets but gets its own cut copies of the brackets
 * through clipRepeats and clipVoltas. The draw methods then go through the buckets in a fixed
 * order.
 */
#include "qocLayoutItemBank.h"

#include <new>

#include "qoTrace.h"
#include "qocBarLayout.h"
#include "qocItem.h"
#include "qocLayoutColumn.h"
#include "qocLayoutItemRef.h"
#include "qocLayoutColumnValue.h"
#include "qocLayoutMark.h"
#include "qocLayoutSpan.h"
#include "qocLayoutSymbol.h"
#include "qocPartLayout.h"
#include "qocPrintLayout.h"
#include "qocScaledSize.h"

static const char* const kBankTag = "qocLayoutItemBank";

namespace {

// Column kinds: 6 and 21 are the fixed columns that brackets hang from, and 16 to 20 the range
// pickFirstEndChange searches.
enum {
  kStartBarline = 6,
  kEndChangeFirst = 16,
  kEndChangeLast = 20,
  kEndBarline = 21,
};

// Item type codes as fileItem and fileSpanItem switch on them. Codes 14 and 17 have no name here;
// fileItem reaches them as kFineType + 1 and kSegnoType + 1.
enum {
  kRehearsalType = 7,
  kTempoType = 8,
  kTempoAType = 9,
  kLongTempoType = 10,
  kListessoType = 11,
  kListessoAType = 12,
  kFineType = 13,
  kDsType = 15,
  kSegnoType = 16,
  kCodaType = 18,
  kVoltaType = 19,
  kRepeatType = 20,
  kChordType = 21,
  kMarkXType = 23,
  kPedalSenzaType = 32,
  kPedalType = 33,
  kDynamicType = 35,
  kTextType = 36,
  kTechniqueFirst = 37,  // 37, 38, 39, 41 and 42: technique words
  kTechniqueLast = 42,
  kArticulationType = 43,
  kBreathType = 48,
  kGlissandoType = 50,
  kCrescType = 51,
  kDecrescType = 52,
  kFadeInType = 53,
  kFadeOutType = 54,
  kSlurType = 56,
  kOttavaType = 60,
  kUnisonType = 61,
  kMemoType = 62,
  kBarRestType = 65,
};

const int kBelow = 1;  // side() of a mark or line under the staff
// Variants of a repeat point, read by pairRepeats. clipSpans also writes 1 and 2 on cut pieces of
// both repeats and voltas, to tell which end still stands on the line.
const int kRepeatStart = 1;
const int kRepeatEnd = 2;
const int kRepeatBoth = 3;

// The placement pair of each bucket.
const int kPairs[qocLayoutItemBank::kBucketCount][2] = {
    {3, 1}, {1, 1}, {1, 1}, {3, 1}, {1, 1}, {1, 2}, {1, 1}, {1, 2}, {1, 1}, {1, 1}, {1, 2}, {1, 1},
    {1, 2}, {1, 1}, {1, 2}, {1, 2}, {1, 1}, {1, 2}, {2, 2}, {1, 0}, {1, 0}, {0, 0}, {0, 0}};

// The point buckets a printed line takes from its part's bank.
const int kCopiedBuckets[] = {0, 3, 4, 5, 6, 8, 9, 10, 15, 16, 17, 18, 19, 20};

// A null item gives null without a log entry; a null for a real item means the clone failed, which
// is logged. The copy belongs to the caller until something files it.
qocItem* cloneOf(const qocItem* item) {
  if (!item) return nullptr;
  qocItem* copy = item->clone();
  if (!copy) traceLog("E:%s:%d\n", kBankTag, 4);
  return copy;
}

bool isTechnique(int type) {
  return (type >= kTechniqueFirst && type <= kTechniqueLast && type != 40) ||
         type == kArticulationType;
}

}  // namespace

// The bank counts as owner of its symbols until copyBuckets says otherwise. Only the placement
// pairs are set here; the sizes need a scaled size and come through setSymbolSizes.
qocLayoutItemBank::qocLayoutItemBank() : borrowsPoints(0) {
  setPlacementPairs();
}

// The members go in reverse order: the object lists, then the buckets
// from the last.
qocLayoutItemBank::~qocLayoutItemBank() {
  // Lists filled by copyBuckets hold symbols that another bank still owns, so they are emptied
  // before the buckets go and find nothing of the other bank to delete. Spans are left alone,
  // because clipSpans made them for this bank.
  if (!borrowsPoints) return;
  for (int b : kCopiedBuckets) buckets[b].symbols.clear();
}

// Empties the symbol lists only; spans, objectListB and borrowsPoints stay as they are.
bool qocLayoutItemBank::clearPoints() {
  for (int b = 0; b < kBucketCount; ++b) buckets[b].symbols.clear();
  return true;
}

// The flag holds for the whole bank, not per bucket. A bank that has borrowed should not file
// symbols of its own in these buckets, since the destructor empties their lists as borrowed ones.
bool qocLayoutItemBank::copyBuckets(const qocLayoutItemBank& other, int first, int last) {
  for (int b : kCopiedBuckets) buckets[b].copyRange(other.buckets[b], first, last);
  borrowsPoints = 1;
  return true;
}

// Rebuilds objectListB from the parts' item references, in bar order and within a bar in the
// part's own order. References whose lane lies outside 0 to laneCount - 1 are left out; with a
// laneCount of 2 only lanes 0 and 1 get in.
bool qocLayoutItemBank::collectTexts(const qoPtrList<qocBarLayout*>& bars, int partIndex,
                                     int first, int last, int laneCount) {
  objectListB.clear();
  for (int b = first; b <= last; ++b) {
    // Indices past either end of the list are skipped, so the caller need not trim first and last.
    if (b < 0 || b >= bars.count()) continue;
    const qocPartLayout* part = bars.get(b)->partLayout(partIndex);
    if (!part) continue;
    for (int i = 0; i < part->itemRefs.count(); ++i) {
      qocLayoutItemRef* reference = part->itemRefs.get(i);
      const int lane = reference->itemLane();
      if (lane >= 0 && lane < laneCount) objectListB.addMark(reference);
    }
  }
  return true;
}

// Finds, for bars where the part has a multiRest, which end change stands furthest left, and
// stores it in the part's firstEndChange. The result points into the part's staffSymbols, so it
// must be picked again when that list changes.
bool qocLayoutItemBank::pickFirstEndChange(const qoPtrList<qocBarLayout*>& bars, int partIndex,
                                           int first, int last) {
  for (int b = first; b <= last; ++b) {
    if (b < 0 || b >= bars.count()) continue;
    qocPartLayout* part = bars.get(b)->partLayout(partIndex);
    if (!part) continue;
    // Cleared before the multiRest test, so a part that no longer has one does not keep an old
    // choice.
    part->firstEndChange = nullptr;
    if (!part->multiRest) continue;
    for (int i = 0; i < part->staffSymbols.count(); ++i) {
      qocLayoutSymbol* s = part->staffSymbols.get(i);
      const int kind = s->columnKind();
      if (kind < kEndChangeFirst || kind > kEndChangeLast) continue;
      const qocLayoutSymbol* chosen = part->firstEndChange;
      // Left edges are compared, not reference points: a symbol at 40 reaching 6 to the left (34)
      // beats one at 38 reaching 2 (36). On a tie the earlier one in the list stays.
      if (!chosen || s->xOffset - s->left < chosen->xOffset - chosen->left)
        part->firstEndChange = s;
    }
  }
  return true;
}

// Sets secondFlag on a span when a bracket of either kind is found at the bar after its end: a
// volta over bars 3 to 4 asks for one at bar 5. A flag already set is never cleared here. It looks
// at the spans the bank holds now, so pairing or clipping has to come first.
bool qocLayoutItemBank::markContinuedSpans() {
  qocLayoutItemSet& repeats = buckets[kRepeat];
  qocLayoutItemSet& voltas = buckets[kVolta];
  for (int i = 0; i < repeats.spans.count(); ++i) {
    qocLayoutSpan* span = repeats.spans.get(i);
    if (span->secondFlag) continue;
    if (repeats.repeatSpanAt(span->endBar + 1) || voltas.voltaSpanAt(span->endBar + 1))
      span->secondFlag = 1;
  }
  for (int i = 0; i < voltas.spans.count(); ++i) {
    qocLayoutSpan* span = voltas.spans.get(i);
    if (span->secondFlag) continue;
    if (voltas.voltaSpanAt(span->endBar + 1) || repeats.repeatSpanAt(span->endBar + 1))
      span->secondFlag = 1;
  }
  return true;
}

bool qocLayoutItemBank::sortBuckets() {
  for (int b = 0; b < kBucketCount; ++b) buckets[b].sortByPosition();
  return true;
}

// Puts the buckets in order and drops the links of an earlier placing, so that no span still
// points at a symbol or a following span from before. The symbols of a borrowing bank are the
// source bank's own objects, so their linked mark is cleared for both.
bool qocLayoutItemBank::prepareLine() {
  sortBuckets();
  for (int b = 0; b < kBucketCount; ++b) {
    qocLayoutItemSet& bucket = buckets[b];
    for (int i = 0; i < bucket.symbols.count(); ++i) bucket.symbols.get(i)->linked = 0;
    for (int i = 0; i < bucket.spans.count(); ++i) {
      qocLayoutSpan* span = bucket.spans.get(i);
      span->linked = 0;
      span->startSymbol = nullptr;
      span->endSymbol = nullptr;
      span->nextSpan = nullptr;
    }
  }
  return true;
}

// On null the item stays with the caller, which is why filePoint and fileMarkItem delete their
// clone themselves. A missing column is refused without a log entry.
qocLayoutSymbol* qocLayoutItemBank::makeSymbol(int barIndex, qocLayoutColumn* column,
                                               qocItem* item) {
  if (!column) return nullptr;
  qocLayoutSymbol* symbol = new (std::nothrow) qocLayoutSymbol(barIndex, column, item);
  // The number in the log line tells which allocation failed: 1 a symbol, 2 a mark, 3 a span, 4 an
  // item's clone.
  if (!symbol) traceLog("E:%s:%d\n", kBankTag, 1);
  return symbol;
}

qocLayoutMark* qocLayoutItemBank::makeMark(int barIndex, qocLayoutColumn* column, qocItem* item) {
  if (!column) return nullptr;
  qocLayoutMark* mark = new (std::nothrow) qocLayoutMark(barIndex, column, item);
  if (!mark) traceLog("E:%s:%d\n", kBankTag, 2);
  return mark;
}

// Unlike makeSymbol it does not test the columns, so a caller that needs both has to check them,
// as addBracketSpan does. On null the item stays with the caller.
qocLayoutSpan* qocLayoutItemBank::makeSpan(int startBar, int endBar, qocLayoutColumn* startColumn,
                                           qocLayoutColumn* endColumn, qocItem* item) {
  qocLayoutSpan* span =
      new (std::nothrow) qocLayoutSpan(startBar, endBar, startColumn, endColumn, item);
  if (!span) {
    traceLog("E:%s:%d\n", kBankTag, 3);
    return nullptr;
  }
  // The anchors' end values are the rows here (the span stands between
  // two rows); both anchors enabled, the whole glissando in view.
  if (item) {
    span->start.endValue = item->startRow;
    span->end.endValue = item->endRow;
  }
  span->start.flag = 1;
  span->end.flag = 1;
  span->startFraction = 0.0;
  span->endFraction = 1.0;
  return span;
}

// Sets the three size values of each bucket's mode. A size of 10 by 12 gives voltas and repeats
// (0, 12, 12), both breath buckets (10, 12, 0), slurs and glissandi (0, 0, 0) and the other
// buckets (10, 12, 12).
bool qocLayoutItemBank::setSymbolSizes(const qocScaledSize& size) {
  const int w = size.x, h = size.y;
  for (int b = 0; b < kBucketCount; ++b) {
    qocLayoutSetModes& mode = buckets[b].mode;
    if (b == kVolta || b == kRepeat) {
      mode.setValues(0, h, h);
    } else if (b == kBreath || b == kBreathBelow) {
      mode.setValues(w, h, 0);
    } else if (b == kSlur || b == kGlissando) {
      mode.setValues(0, 0, 0);
    } else {
      mode.setValues(w, h, h);
    }
  }
  return true;
}

// Row b of kPairs belongs to bucket b, so adding or reordering buckets means changing the table in
// step, and the plain indices in kCopiedBuckets too.
bool qocLayoutItemBank::setPlacementPairs() {
  for (int b = 0; b < kBucketCount; ++b) buckets[b].mode.set(kPairs[b][0], kPairs[b][1]);
  return true;
}

// Files a bracket from the start bar line of one bar to the end bar line of another. It works from
// a point's item and clones it, so the point keeps its own. A wrong type, a range outside the
// list, a missing column or lack of memory gives null and files nothing.
qocLayoutSpan* qocLayoutItemBank::addBracketSpan(int bucket, int type,
                                                 const qoPtrList<qocBarLayout*>& bars, int start,
                                                 int end, qocItem* item, int kind,
                                                 unsigned char continued) {
  if (!item || item->typeCode != type) return nullptr;
  // A span that would end before it starts (two starts in one bar) covers
  // its start bar only.
  if (end < start) end = start;
  // start and end are indices into bars. The clone below is given the bars' own barIndex values
  // instead, while the span keeps the list indices.
  if (start < 0 || end >= bars.count()) return nullptr;
  const qocBarLayout* startBar = bars.get(start);
  const qocBarLayout* endBar = bars.get(end);
  qocLayoutColumn* startColumn = startBar->fixedColumn(kStartBarline);
  qocLayoutColumn* endColumn = endBar->fixedColumn(kEndBarline);
  if (!startColumn || !endColumn) return nullptr;
  qocItem* clone = cloneOf(item);
  if (!clone) return nullptr;
  // The changes from here on touch the clone only, so the point's item keeps its variant and can
  // be paired again.
  clone->spanFlag = 1;
  clone->setVariant(kind);
  clone->startBar = startBar->barIndex;
  clone->endBar = endBar->barIndex;
  // Volta items need no such reset when they come from fileVolta, which has already zeroed both
  // values.
  if (type == kRepeatType) {
    clone->startPos = 0;
    clone->startRow = 0;
  }
  clone->endPos = 0;
  clone->endRow = 0;
  qocLayoutSpan* span = makeSpan(start, end, startColumn, endColumn, clone);
  if (!span) {
    delete clone;
    return nullptr;
  }
  span->secondFlag = continued;
  buckets[bucket].spans.append(span);
  return span;
}

qocLayoutSpan* qocLayoutItemBank::addRepeatSpan(const qoPtrList<qocBarLayout*>& bars, int start,
                                                int end, qocItem* item, int kind,
                                                unsigned char continued) {
  return addBracketSpan(kRepeat, kRepeatType, bars, start, end, item, kind, continued);
}

qocLayoutSpan* qocLayoutItemBank::addVoltaSpan(const qoPtrList<qocBarLayout*>& bars, int start,
                                               int end, qocItem* item, int kind,
                                               unsigned char continued) {
  return addBracketSpan(kVolta, kVoltaType, bars, start, end, item, kind, continued);
}

// Walks the sorted points with at most one start open. A start or a both-ways repeat closes the
// open one at the bar before and opens itself; an end closes it at its own bar, and an end with
// nothing open makes no span. Starts at bars 2 and 6 and an end at 9 give spans 2 to 5 and 6 to 9.
bool qocLayoutItemBank::pairRepeats(const qoPtrList<qocBarLayout*>& bars) {
  qocLayoutItemSet& set = buckets[kRepeat];
  // Done before the empty test, so that removing the last repeat point also removes its old span.
  set.deleteSpans();
  if (set.symbols.count() == 0) return true;
  set.sortByPosition();
  const qocLayoutSymbol* open = nullptr;
  for (int i = 0; i < set.symbols.count(); ++i) {
    const qocLayoutSymbol* point = set.symbols.get(i);
    // A point without an item counts as variant 0, which neither opens nor closes.
    const int kind = point->item ? point->item->variant() : 0;
    if (kind == kRepeatStart || kind == kRepeatBoth) {
      // Filed as continued, because the repeat starting at this point follows it directly.
      if (open) addRepeatSpan(bars, open->barIndex, point->barIndex - 1, open->item, 3, 1);
      open = point;
    } else if (kind == kRepeatEnd) {
      if (open) addRepeatSpan(bars, open->barIndex, point->barIndex, open->item, 3, 0);
      open = nullptr;
    }
  }
  // A start that is never closed runs to the last bar: opened at 12 in a list of 20 bars, it
  // covers 12 to 19.
  if (open) addRepeatSpan(bars, open->barIndex, bars.count() - 1, open->item, 3, 0);
  return true;
}

// Each volta reaches to the bar before the next one, and the last covers just its own bar. Points
// at bars 4, 7 and 8 give spans 4 to 6, 7 to 7 and 8 to 8. Two points in bar 4 ask for 4 to 3,
// which addBracketSpan raises to 4 to 4.
bool qocLayoutItemBank::pairVoltas(const qoPtrList<qocBarLayout*>& bars) {
  qocLayoutItemSet& set = buckets[kVolta];
  set.deleteSpans();
  const int n = set.symbols.count();
  if (n == 0) return true;
  set.sortByPosition();
  for (int i = 0; i + 1 < n; ++i) {
    const qocLayoutSymbol* prev = set.symbols.get(i);
    const qocLayoutSymbol* next = set.symbols.get(i + 1);
    addVoltaSpan(bars, prev->barIndex, next->barIndex - 1, prev->item, 3, 1);
  }
  const qocLayoutSymbol* last = set.symbols.get(n - 1);
  // Nothing shows where the last volta ends, so it gets variant 1, the value clipSpans gives a
  // piece whose end is cut off, instead of 3.
  addVoltaSpan(bars, last->barIndex, last->barIndex, last->item, 1, 0);
  return true;
}

// Replaces this bank's spans in the bucket with copies of the source's spans that touch bars first
// to last. A span crossing one end of the line shrinks to the single bar holding its remaining
// end: for bars 8 to 12, a span 5 to 10 becomes 10 to 10 and one 11 to 15 becomes 11 to 11.
bool qocLayoutItemBank::clipSpans(int bucket, const qoPtrList<qocBarLayout*>& bars,
                                  const qocLayoutItemBank& source, int first, int last,
                                  bool dropCrossing) {
  qocLayoutItemSet& target = buckets[bucket];
  // The source has to be another bank: its spans are read only after these are deleted.
  target.deleteSpans();
  const qocLayoutItemSet& from = source.buckets[bucket];
  for (int i = 0; i < from.spans.count(); ++i) {
    const qocLayoutSpan* span = from.spans.get(i);
    if (span->endBar < first || span->startBar > last) continue;
    // Such a span has neither its start nor its end on this line; clipVoltas leaves it out.
    if (dropCrossing && span->startBar < first && span->endBar > last) continue;
    qocLayoutSpan* piece = span->clone();
    // Pieces appended before memory ran out stay in the bucket.
    if (!piece) return false;
    // The piece owns a clone of its item: the source's span keeps its own.
    qocItem* item = cloneOf(span->item);
    // The item may be null, because the span had none or its clone failed. The piece is filed all
    // the same and only the variant changes below are skipped.
    piece->item = item;
    // The start stands on an earlier line, so the piece begins at the start bar line of its end
    // bar. The bar index, the anchor's bar and its column have to change together, and variant 2
    // records that only the end is real.
    if (piece->startBar < first) {
      piece->startBar = piece->endBar;
      piece->start.bar = piece->endBar;
      const qocBarLayout* bar = piece->endBar < bars.count() ? bars.get(piece->endBar) : nullptr;
      piece->start.column = bar ? bar->fixedColumn(kStartBarline) : nullptr;
      if (item) item->setVariant(kRepeatEnd);
    }
    // The mirror case: the end stands on a later line and variant 1 records that only the start is
    // real. secondFlag is dropped because a bracket following the span would start beyond this
    // line.
    if (piece->endBar > last) {
      piece->endBar = piece->startBar;
      piece->end.bar = piece->startBar;
      const qocBarLayout* bar =
          piece->startBar < bars.count() ? bars.get(piece->startBar) : nullptr;
      piece->end.column = bar ? bar->fixedColumn(kEndBarline) : nullptr;
      if (item) item->setVariant(kRepeatStart);
      piece->secondFlag = 0;
    }
    target.spans.append(piece);
  }
  return true;
}

bool qocLayoutItemBank::clipRepeats(const qoPtrList<qocBarLayout*>& bars,
                                    const qocLayoutItemBank& source, int first, int last) {
  return clipSpans(kRepeat, bars, source, first, last, false);
}

bool qocLayoutItemBank::clipVoltas(const qoPtrList<qocBarLayout*>& bars,
                                   const qocLayoutItemBank& source, int first, int last) {
  return clipSpans(kVolta, bars, source, first, last, true);
}

// The span gets its own clone, and the caller keeps the item it passed. A null item ends the
// filing in cloneOf; null columns are not caught here.
qocLayoutSpan* qocLayoutItemBank::fileSpan(int bucket, int startBar, int endBar,
                                           qocLayoutColumn* startColumn,
                                           qocLayoutColumn* endColumn, const qocItem* item) {
  qocItem* clone = cloneOf(item);
  if (!clone) return nullptr;
  qocLayoutSpan* span = makeSpan(startBar, endBar, startColumn, endColumn, clone);
  if (!span) {
    delete clone;
    return nullptr;
  }
  buckets[bucket].spans.append(span);
  return span;
}

// Takes over the clone whatever happens: the symbol gets it, or it is deleted here. Callers can
// therefore pass the result of cloneOf straight in, null included, and must not delete it after a
// failure.
qocLayoutSymbol* qocLayoutItemBank::filePoint(int bucket, const qocBarLayout& bar,
                                              qocLayoutColumn* column, qocItem* clone) {
  if (!clone) return nullptr;
  // layoutIndex becomes the symbol's bar, and pairRepeats and pairVoltas later use it as an index
  // into the list of bars.
  qocLayoutSymbol* symbol = column ? makeSymbol(bar.layoutIndex, column, clone) : nullptr;
  if (!symbol) {
    delete clone;
    return nullptr;
  }
  symbol->typeCode = clone->typeCode;
  symbol->kind = column->kind;
  buckets[bucket].symbols.append(symbol);
  return symbol;
}

qocLayoutSpan* qocLayoutItemBank::fileVoltaSpan(int startBar, int endBar,
                                                qocLayoutColumn* startColumn,
                                                qocLayoutColumn* endColumn, qocItem* item) {
  return fileSpan(kVolta, startBar, endBar, startColumn, endColumn, item);
}

// Files the given item itself, not a clone. If the result is null the caller still has to dispose
// of the item, as fileMarkItem does. A null item is accepted and leaves the symbol's type code
// unset here.
qocLayoutSymbol* qocLayoutItemBank::fileMarkAt(int barIndex, qocLayoutColumn* column,
                                               qocItem* item) {
  qocLayoutSymbol* symbol = makeSymbol(barIndex, column, item);
  if (!symbol) return nullptr;
  if (item) symbol->typeCode = item->typeCode;
  // The column cannot be null at this point, since makeSymbol would have returned null for it.
  symbol->kind = column->kind;
  buckets[kMarkAt].symbols.append(symbol);
  return symbol;
}

qocLayoutSymbol* qocLayoutItemBank::fileMarkItem(int barIndex, qocLayoutColumn* column,
                                                 const qocItem* item) {
  if (!column) return nullptr;
  qocItem* clone = cloneOf(item);
  if (!clone) return nullptr;
  qocLayoutSymbol* symbol = fileMarkAt(barIndex, column, clone);
  if (!symbol) delete clone;
  return symbol;
}

qocLayoutSpan* qocLayoutItemBank::fileSlur(int startBar, int endBar, qocLayoutColumn* startColumn,
                                           qocLayoutColumn* endColumn, const qocItem* item) {
  return fileSpan(kSlur, startBar, endBar, startColumn, endColumn, item);
}

qocLayoutSpan* qocLayoutItemBank::fileGlissando(int startBar, int endBar,
                                                qocLayoutColumn* startColumn,
                                                qocLayoutColumn* endColumn, const qocItem* item) {
  return fileSpan(kGlissando, startBar, endBar, startColumn, endColumn, item);
}

// From here down to fileRehearsal the bar finds the column from the item, so the column handed to
// fileItem plays no part for these types. If none is found, filePoint deletes the clone.
qocLayoutSymbol* qocLayoutItemBank::fileTempo(const qocBarLayout& bar, const qocItem* item) {
  if (!item) return nullptr;
  return filePoint(kTempo, bar, bar.columnForItem(item), cloneOf(item));
}

qocLayoutSymbol* qocLayoutItemBank::fileVolta(const qocBarLayout& bar, const qocItem* item) {
  if (!item) return nullptr;
  qocLayoutColumn* column = bar.columnForItem(item);
  if (!column) return nullptr;
  qocItem* clone = cloneOf(item);
  if (clone) {
    // The column was looked up from the item as given; only the clone loses its position and row,
    // and the caller's item stays unchanged.
    clone->startPos = 0;
    clone->startRow = 0;
  }
  return filePoint(kVolta, bar, column, clone);
}

qocLayoutSymbol* qocLayoutItemBank::fileRepeat(const qocBarLayout& bar, const qocItem* item) {
  if (!item) return nullptr;
  return filePoint(kRepeat, bar, bar.columnForItem(item), cloneOf(item));
}

qocLayoutSymbol* qocLayoutItemBank::fileSegno(const qocBarLayout& bar, const qocItem* item) {
  if (!item) return nullptr;
  return filePoint(kSegno, bar, bar.columnForItem(item), cloneOf(item));
}

qocLayoutSymbol* qocLayoutItemBank::fileFine(const qocBarLayout& bar, const qocItem* item) {
  if (!item) return nullptr;
  return filePoint(kFine, bar, bar.columnForItem(item), cloneOf(item));
}

qocLayoutSymbol* qocLayoutItemBank::fileChordName(const qocBarLayout& bar, const qocItem* item) {
  if (!item) return nullptr;
  return filePoint(kChordName, bar, bar.columnForItem(item), cloneOf(item));
}

qocLayoutSymbol* qocLayoutItemBank::fileRehearsal(const qocBarLayout& bar, const qocItem* item) {
  if (!item) return nullptr;
  return filePoint(kRehearsal, bar, bar.columnForItem(item), cloneOf(item));
}

// Tempo spans share their bucket with the tempo points, as hairpins do with dynamics, so both
// lists of such a bucket have to be drawn.
qocLayoutSpan* qocLayoutItemBank::fileTempoSpan(int startBar, int endBar,
                                                qocLayoutColumn* startColumn,
                                                qocLayoutColumn* endColumn, const qocItem* item) {
  return fileSpan(kTempo, startBar, endBar, startColumn, endColumn, item);
}

qocLayoutSpan* qocLayoutItemBank::fileFadeSpan(int startBar, int endBar,
                                               qocLayoutColumn* startColumn,
                                               qocLayoutColumn* endColumn, const qocItem* item) {
  return fileSpan(kFade, startBar, endBar, startColumn, endColumn, item);
}

qocLayoutSymbol* qocLayoutItemBank::fileBarRest(const qocBarLayout& bar, qocLayoutColumn* column,
                                                const qocItem* item) {
  // Tested before cloning, here and in the methods that follow, because filePoint would only
  // delete the clone again.
  if (!column) return nullptr;
  return filePoint(kBarRest, bar, column, cloneOf(item));
}

qocLayoutSymbol* qocLayoutItemBank::fileVariantMark(const qocBarLayout& bar,
                                                    qocLayoutColumn* column,
                                                    const qocItem* item) {
  if (!column) return nullptr;
  qocItem* clone = cloneOf(item);
  // Needed although filePoint tests for null as well, because the clone's side is read first to
  // choose the bucket.
  if (!clone) return nullptr;
  return filePoint(clone->side() == kBelow ? kBreathBelow : kBreath, bar, column, clone);
}

qocLayoutSymbol* qocLayoutItemBank::fileMarkX(const qocBarLayout& bar, qocLayoutColumn* column,
                                              const qocItem* item) {
  if (!column) return nullptr;
  return filePoint(kMarkX, bar, column, cloneOf(item));
}

qocLayoutSymbol* qocLayoutItemBank::fileDynamic(const qocBarLayout& bar, qocLayoutColumn* column,
                                                const qocItem* item) {
  if (!column) return nullptr;
  return filePoint(kDynamic, bar, column, cloneOf(item));
}

// Texts ask to be anchored to the staff: placed on the line, they keep at
// least the part's own spacing above and below clear, not only the
// staff's extents, so words stand off the staff as the part asks.
static qocLayoutSymbol* anchorToStaff(qocLayoutSymbol* symbol) {
  // A failed filing passes through as null, so callers can wrap filePoint directly.
  if (symbol) symbol->staffAnchored = 1;
  return symbol;
}

qocLayoutSymbol* qocLayoutItemBank::fileUpperText(const qocBarLayout& bar,
                                                  qocLayoutColumn* column, const qocItem* item) {
  if (!column) return nullptr;
  return anchorToStaff(filePoint(kUpperText, bar, column, cloneOf(item)));
}

qocLayoutSymbol* qocLayoutItemBank::fileLowerText(const qocBarLayout& bar,
                                                  qocLayoutColumn* column, const qocItem* item) {
  if (!column) return nullptr;
  return anchorToStaff(filePoint(kLowerText, bar, column, cloneOf(item)));
}

qocLayoutSymbol* qocLayoutItemBank::filePedal(const qocBarLayout& bar, qocLayoutColumn* column,
                                              const qocItem* item) {
  if (!column) return nullptr;
  return filePoint(kPedal, bar, column, cloneOf(item));
}

qocLayoutSpan* qocLayoutItemBank::fileOttava(int startBar, int endBar,
                                             qocLayoutColumn* startColumn,
                                             qocLayoutColumn* endColumn, const qocItem* item) {
  // The item's side is read before fileSpan could test the item, hence a null test here and in
  // fileUnison. Lines above and below the staff go to separate buckets, which have their own
  // modes.
  if (!item) return nullptr;
  const int bucket = item->side() == kBelow ? kOttavaBelow : kOttava;
  return fileSpan(bucket, startBar, endBar, startColumn, endColumn, item);
}

qocLayoutSpan* qocLayoutItemBank::fileUnison(int startBar, int endBar,
                                             qocLayoutColumn* startColumn,
                                             qocLayoutColumn* endColumn, const qocItem* item) {
  if (!item) return nullptr;
  const int bucket = item->side() == kBelow ? kUnisonBelow : kUnison;
  return fileSpan(bucket, startBar, endBar, startColumn, endColumn, item);
}

qocLayoutSpan* qocLayoutItemBank::fileHairpin(int startBar, int endBar,
                                              qocLayoutColumn* startColumn,
                                              qocLayoutColumn* endColumn, const qocItem* item) {
  return fileSpan(kDynamic, startBar, endBar, startColumn, endColumn, item);
}

// Files a point item by its type code. Null may mean a type the record hides, a code that is no
// point type, or a failure, and the caller cannot tell which. Types without a show flag, such as
// repeats, voltas, rehearsal marks and bar rests, are filed whatever the record says.
qocLayoutSymbol* qocLayoutItemBank::fileItem(const qocPrintLayout& record, const qocBarLayout& bar,
                                             qocLayoutColumn* column, const qocItem* item) {
  if (!item) return nullptr;
  const int type = item->typeCode;
  switch (type) {
    case kTempoType:
    case kTempoAType:
    case kListessoType:
    case kListessoAType: return record.showTempo ? fileTempo(bar, item) : nullptr;
    case kVoltaType: return fileVolta(bar, item);
    case kRepeatType: return fileRepeat(bar, item);
    case kChordType: return record.showChordNames ? fileChordName(bar, item) : nullptr;
    case kSegnoType:
    case kSegnoType + 1:
    case kCodaType: return fileSegno(bar, item);
    case kFineType:
    case kFineType + 1:
    case kDsType: return fileFine(bar, item);
    case kRehearsalType: return fileRehearsal(bar, item);
    case kMarkXType: return fileMarkX(bar, column, item);
    case kBreathType: return fileVariantMark(bar, column, item);
    case kDynamicType: return record.showDynamics ? fileDynamic(bar, column, item) : nullptr;
    case kPedalSenzaType:
    case kPedalType: return record.showPedalMarks ? filePedal(bar, column, item) : nullptr;
    case kBarRestType: return fileBarRest(bar, column, item);
    default: break;
  }
  // The text types are settled outside the switch because they have one show flag for each group
  // but share the choice of side below.
  bool shown = false;
  if (type == kTextType) shown = record.showTechniqueTexts;
  else if (type == kMemoType) shown = record.showMemoSymbols;
  else if (isTechnique(type)) shown = record.showTechniqueWords;
  else return nullptr;
  if (!shown) return nullptr;
  // Texts, memos and articulation words above the staff go up; the other
  // technique words always below.
  const bool upper = (type == kTextType || type == kMemoType || type == kArticulationType) &&
                     item->startRow < 0;
  // A text of type 36 with startRow -3 goes up; at row 0 it goes down, and so does a technique
  // word of type 38 even at row -3.
  return upper ? fileUpperText(bar, column, item) : fileLowerText(bar, column, item);
}

// The counterpart of fileItem for items that reach from one column to another. Only the tempo and
// dynamics flags can hide a span; fades, ottavas, unison lines, slurs and glissandi are filed
// regardless. Other codes give null.
qocLayoutSpan* qocLayoutItemBank::fileSpanItem(const qocPrintLayout& record, int startBar,
                                               int endBar, qocLayoutColumn* startColumn,
                                               qocLayoutColumn* endColumn, const qocItem* item) {
  if (!item) return nullptr;
  switch (item->typeCode) {
    case kLongTempoType:
      return record.showTempo ? fileTempoSpan(startBar, endBar, startColumn, endColumn, item)
                              : nullptr;
    case kFadeInType:
    case kFadeOutType: return fileFadeSpan(startBar, endBar, startColumn, endColumn, item);
    case kOttavaType: return fileOttava(startBar, endBar, startColumn, endColumn, item);
    case kUnisonType: return fileUnison(startBar, endBar, startColumn, endColumn, item);
    case kCrescType:
    case kDecrescType:
      return record.showDynamics ? fileHairpin(startBar, endBar, startColumn, endColumn, item)
                                 : nullptr;
    case kSlurType: return fileSlur(startBar, endBar, startColumn, endColumn, item);
    case kGlissandoType: return fileGlissando(startBar, endBar, startColumn, endColumn, item);
    default: return nullptr;
  }
}

// Lists drawn later lie over earlier ones where they overlap. For repeats and voltas only the
// spans are drawn, so a point shows nothing until it has been paired into one.
bool qocLayoutItemBank::drawSystemSymbols(qoDraw* target, const qoPtrList<qocBarLayout*>& bars,
                                          int x, int y, qocPagePartRef& context,
                                          qocDrawFontVect& font, COLORREF colour) {
  buckets[kRehearsal].drawSymbols(target, bars, x, y, context, font, colour);
  buckets[kSegno].drawSymbols(target, bars, x, y, context, font, colour);
  buckets[kRepeat].drawSpans(target, x, y, context, font, colour);
  buckets[kVolta].drawSpans(target, x, y, context, font, colour);
  buckets[kChordName].drawSymbols(target, bars, x, y, context, font, colour);
  buckets[kTempo].drawSymbols(target, bars, x, y, context, font, colour);
  buckets[kTempo].drawSpans(target, x, y, context, font, colour);
  return true;
}

// Takes its own x and y, so the ending marks and fades can stand elsewhere than the symbols drawn
// by drawSystemSymbols.
bool qocLayoutItemBank::drawEndingSymbols(qoDraw* target, const qoPtrList<qocBarLayout*>& bars,
                                          int x, int y, qocPagePartRef& context,
                                          qocDrawFontVect& font, COLORREF colour) {
  buckets[kFine].drawSymbols(target, bars, x, y, context, font, colour);
  buckets[kFade].drawSpans(target, x, y, context, font, colour);
  return true;
}

// Draws the symbols and lines of one staff, with the grouped texts last and so on top. Those come
// from objectListB, so collectTexts has to run before this; width and style are passed on to them
// alone.
bool qocLayoutItemBank::drawStaffSymbols(qoDraw* target, const qoPtrList<qocBarLayout*>& bars,
                                         int x, int y, int width, int style,
                                         qocPagePartRef& context, qocDrawFontVect& font,
                                         COLORREF colour) {
  buckets[kMarkAt].drawSymbols(target, bars, x, y, context, font, colour);
  buckets[kSlur].drawSpans(target, x, y, context, font, colour);
  // Glissandi have a draw call of their own, as their anchors' end values are rows, set in
  // makeSpan.
  buckets[kGlissando].drawGlissandi(target, x, y, context, font, colour);
  for (int b : {kMarkX, kBreath, kBreathBelow})
    buckets[b].drawSymbols(target, bars, x, y, context, font, colour);
  for (int b : {kOttava, kOttavaBelow, kUnison, kUnisonBelow})
    buckets[b].drawSpans(target, x, y, context, font, colour);
  buckets[kDynamic].drawSymbols(target, bars, x, y, context, font, colour);
  buckets[kDynamic].drawSpans(target, x, y, context, font, colour);
  for (int b : {kUpperText, kLowerText, kPedal})
    buckets[b].drawSymbols(target, bars, x, y, context, font, colour);
  objectListB.drawGroups(target, bars, x, y, width, style, font, colour);
  return true;
}

bool qocLayoutItemBank::resetModes() {
  displayMode = 1;
  modeFlag = 0;
  return true;
}

// The value goes into no bucket and belongs to the caller. Unlike makeSymbol, this neither refuses
// a null column nor logs a failed allocation; it just returns null when memory runs out.
qocLayoutColumnValue* qocLayoutItemBank::makeColumnValue(int barIndex, qocLayoutColumn* column,
                                                         int value) {
  return new (std::nothrow) qocLayoutColumnValue(barIndex, column, value);
}
