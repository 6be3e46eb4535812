// The staff's placement of its symbol buckets: every item rests on the
// contour of its bucket's side and then becomes part of it.
#include <algorithm>

#include "qocBarLayout.h"
#include "qocDrawFontVect.h"
#include "qocLayoutItemSet.h"
#include "qocLayoutOutline.h"
#include "qocLayoutSpan.h"
#include "qocLayoutStaff.h"
#include "qocLayoutSymbol.h"
#include "qocPagePartRef.h"

// The mode record's meaning for placement.
static int placementOf(const qocLayoutItemSet& b) { return b.mode.x; }
static bool above(const qocLayoutItemSet& b) { return b.mode.y != 2; }
static int gapOf(const qocLayoutItemSet& b) { return b.mode.value1; }
static int extraOf(const qocLayoutItemSet& b) { return b.mode.value2; }
static int widenOf(const qocLayoutItemSet& b) { return b.mode.value3; }

static bool symbolIn(const qocLayoutSymbol* s, int first, int last) {
  return s && s->barIndex >= first && s->barIndex <= last;
}

static bool spanIn(const qocLayoutSpan* s, int first, int last) {
  return s && !(s->endBar < first || last < s->startBar);
}

// A span joins a group when it ends at one of the group's symbols or
// continues, or is continued by, one of its spans.
static bool linkedToGroup(const qocLayoutItemSet& group, const qocLayoutSpan* span) {
  if (group.indexOfSymbol(span->startSymbol) >= 0 || group.indexOfSymbol(span->endSymbol) >= 0)
    return true;
  if (span->nextSpan && group.indexOfSpan(span->nextSpan) >= 0) return true;
  for (int i = 0; i < group.spans.count(); ++i)
    if (group.spans.get(i)->nextSpan == span) return true;
  return false;
}

bool qocLayoutStaff::prepareBucket(const qoPtrList<qocBarLayout*>& barList, int first, int last,
                                   qocLayoutItemSet& bucket, qocDrawFontVect& font) {
  // Unmeasured, a symbol has no extents: it would be placed on the middle
  // line over the notes.
  qocPagePartRef context;
  context.font = &font;
  context.partIndex = partId;
  for (int k = 0; k < bucket.symbols.count(); ++k) {
    qocLayoutSymbol* s = bucket.symbols.get(k);
    if (symbolIn(s, first, last)) s->layout(barList, s->barIndex, context, font);
  }
  for (int k = 0; k < bucket.spans.count(); ++k) {
    qocLayoutSpan* s = bucket.spans.get(k);
    if (spanIn(s, first, last)) s->layout(barList, 0, context, font);
  }
  return true;
}

// The second span step: a hairpin or fade that another continues ends
// short of where that one starts (the spans are prepared first, so every
// start is in place).
static bool fitSpans(const qoPtrList<qocBarLayout*>& barList, int first, int last,
                     qocLayoutItemSet& bucket, qocDrawFontVect& font) {
  for (int k = 0; k < bucket.spans.count(); ++k) {
    qocLayoutSpan* s = bucket.spans.get(k);
    if (spanIn(s, first, last)) s->fitToNextSpan(barList, 0, font);
  }
  return true;
}

bool qocLayoutStaff::layoutBucket(const qoPtrList<qocBarLayout*>& barList, int first, int last,
                                  qocLayoutItemSet& bucket, qocDrawFontVect& font) {
  prepareBucket(barList, first, last, bucket, font);
  fitSpans(barList, first, last, bucket, font);
  switch (placementOf(bucket)) {
    case 1:
      return placeBucketOnStaff(bucket, first, last);
    case 2:
      return placeBucketPerBar(bucket, first, last);
    case 3:
      return placeBucketInRange(bucket, first, last);
    default:
      return true;
  }
}

bool qocLayoutStaff::layoutBucketByGroups(const qoPtrList<qocBarLayout*>& barList, int first,
                                          int last, qocLayoutItemSet& bucket,
                                          qocDrawFontVect& font) {
  prepareBucket(barList, first, last, bucket, font);
  fitSpans(barList, first, last, bucket, font);
  qoPtrList<qocLayoutSymbol*> symbols;
  qoPtrList<qocLayoutSpan*> spans;
  for (int k = 0; k < bucket.symbols.count(); ++k) {
    if (symbolIn(bucket.symbols.get(k), first, last)) symbols.append(bucket.symbols.get(k));
  }
  for (int k = 0; k < bucket.spans.count(); ++k) {
    if (spanIn(bucket.spans.get(k), first, last)) spans.append(bucket.spans.get(k));
  }
  while (symbols.count() > 0 || spans.count() > 0) {
    // The group: the first remaining symbol (or span), then every span
    // linked to what the group holds (by its end symbols or as the span
    // before or after one of its spans), with that span's end symbols,
    // until nothing more joins.
    qocLayoutItemSet group;
    group.mode.copyFrom(bucket.mode);
    if (symbols.count() > 0) {
      group.symbols.append(symbols.get(0));
      symbols.removeAt(0);
    } else {
      group.spans.append(spans.get(0));
      spans.removeAt(0);
    }
    for (bool grew = true; grew;) {
      grew = false;
      for (int k = 0; k < spans.count();) {
        qocLayoutSpan* span = spans.get(k);
        if (!linkedToGroup(group, span)) {
          ++k;
          continue;
        }
        group.spans.append(span);
        spans.removeAt(k);
        grew = true;
        for (qocLayoutSymbol* other : {span->startSymbol, span->endSymbol}) {
          for (int j = 0; other && j < symbols.count(); ++j) {
            if (symbols.get(j) != other) continue;
            group.symbols.append(other);
            symbols.removeAt(j);
            break;
          }
        }
      }
    }
    placeGroupItems(group);
    mergeBucketShapes(first, last, group);
    // The group borrowed the bucket's items.
    group.forget();
  }
  return true;
}

// An item rests on the contour with the edge facing the staff and joins it
// with its outer edge, so the next item stacks clear of its whole box.
bool qocLayoutStaff::itemShape(qocLayoutOutline& shape, qocLayoutSymbol* symbol,
                               qocLayoutSpan* span, const qocLayoutItemSet& bucket,
                               bool facing) const {
  shape.clear();
  const int widen = widenOf(bucket);
  const bool top = above(bucket) != facing;
  if (symbol) {
    if (!symbol->active) return false;
    return top ? symbol->setTopSegmentWide(shape, widen)
               : symbol->setBottomSegmentWide(shape, widen);
  }
  if (!span) return false;
  return top ? span->setTopSegmentWide(shape, widen, 0)
             : span->setBottomSegmentWide(shape, widen, 0);
}

bool qocLayoutStaff::moveItem(qocLayoutSymbol* symbol, qocLayoutSpan* span, int shift) {
  if (symbol) symbol->absoluteY += shift;
  if (span) span->y += shift;
  return true;
}

bool qocLayoutStaff::placeItem(qocLayoutSymbol* symbol, qocLayoutSpan* span,
                               qocLayoutItemSet& bucket, int floorAbove, int floorBelow,
                               bool merge, bool staffShift) {
  qocLayoutOutline shape;
  if (!itemShape(shape, symbol, span, bucket, true) || shape.count() == 0) return true;
  // On the line the floor is a height the shape must clear; the staff
  // shifts take it as the least move.
  const int gap = gapOf(bucket);
  int shift;
  if (staffShift) {
    shift = above(bucket) ? shiftAboveStaff(shape, floorAbove, gap)
                          : shiftBelowStaff(shape, floorBelow, gap);
  } else {
    shift = above(bucket) ? upper->shiftAbove(shape, floorAbove, 0) - gap
                          : lower->shiftBelow(shape, floorBelow, 0) + gap;
  }
  moveItem(symbol, span, shift);
  if (!merge) return true;
  itemShape(shape, symbol, span, bucket, false);
  return (above(bucket) ? upper : lower)->merge(shape);
}

bool qocLayoutStaff::placeBucketOnLine(qocLayoutItemSet& bucket, int first, int last,
                                       int floorAbove, int floorBelow) {
  return placeAll(bucket, first, last, floorAbove, floorBelow, false);
}

bool qocLayoutStaff::placeAll(qocLayoutItemSet& bucket, int first, int last, int floorAbove,
                              int floorBelow, bool staffShift) {
  for (int k = 0; k < bucket.symbols.count(); ++k) {
    qocLayoutSymbol* s = bucket.symbols.get(k);
    if (!symbolIn(s, first, last)) continue;
    // On the line a symbol anchored to the staff keeps the part's own
    // spacing clear instead of the floors given.
    const bool own = !staffShift && s->staffAnchored;
    placeItem(s, nullptr, bucket, own ? partSpaceAbove : floorAbove,
              own ? partSpaceBelow : floorBelow, true, staffShift);
  }
  for (int k = 0; k < bucket.spans.count(); ++k) {
    qocLayoutSpan* s = bucket.spans.get(k);
    if (spanIn(s, first, last)) placeItem(nullptr, s, bucket, floorAbove, floorBelow, true, staffShift);
  }
  return true;
}

bool qocLayoutStaff::placeBucketOnStaff(qocLayoutItemSet& bucket, int first, int last) {
  return placeBucketOnLine(bucket, first, last, baseHeight, baseDepth);
}

bool qocLayoutStaff::placeBucketInBar(qocLayoutItemSet& bucket, int barIndex) {
  return placeBucketItemsInRange(barIndex, barIndex, bucket);
}

bool qocLayoutStaff::placeBucketPerBar(qocLayoutItemSet& bucket, int first, int last) {
  for (int i = first; i <= last; ++i) placeBucketInBar(bucket, i);
  return true;
}

bool qocLayoutStaff::placeBucketInRange(qocLayoutItemSet& bucket, int first, int last) {
  return placeBucketItemsInRange(first, last, bucket);
}

bool qocLayoutStaff::placeBucketItemsInRange(int first, int last, qocLayoutItemSet& bucket) {
  // One height over the range: the contour's reach there, plus the room
  // the bucket keeps.
  const int floorAbove = upper->heightAbove(first, last, baseHeight) + extraOf(bucket);
  const int floorBelow = lower->depthBelow(first, last, baseDepth) + extraOf(bucket);
  return placeAll(bucket, first, last, floorAbove, floorBelow, true);
}

bool qocLayoutStaff::placeGroupItems(qocLayoutItemSet& bucket) {
  if (bucket.symbols.count() == 0 && bucket.spans.count() == 0) return false;
  for (int k = 0; k < bucket.symbols.count(); ++k) {
    placeItem(bucket.symbols.get(k), nullptr, bucket, baseHeight, baseDepth, false, true);
  }
  for (int k = 0; k < bucket.spans.count(); ++k) {
    placeItem(nullptr, bucket.spans.get(k), bucket, baseHeight, baseDepth, false, true);
  }
  return above(bucket) ? bucket.alignToTop() : bucket.alignToBottom();
}

bool qocLayoutStaff::mergeBucketShapes(int first, int last, qocLayoutItemSet& bucket) {
  qocLayoutOutline shape;
  qocLayoutOutline& side = above(bucket) ? *upper : *lower;
  for (int k = 0; k < bucket.symbols.count(); ++k) {
    qocLayoutSymbol* s = bucket.symbols.get(k);
    if (symbolIn(s, first, last) && itemShape(shape, s, nullptr, bucket, false)) side.merge(shape);
  }
  for (int k = 0; k < bucket.spans.count(); ++k) {
    qocLayoutSpan* s = bucket.spans.get(k);
    if (spanIn(s, first, last) && itemShape(shape, nullptr, s, bucket, false)) side.merge(shape);
  }
  return true;
}
