// qocPart: the bars' position records (lyric entries) and the span items,
// and how both follow bars that are inserted or removed.
//
// A position record names a start (startBar, startTick), an end (endBar,
// endTick) and a third point, the input cursor (cursorBar, cursorTick), on
// a lyric line (row), with two text indexes; its ticks are position units
// like every place in a bar.

#include "qocPart.h"

#include "qocBar.h"
#include "qocDrawFontBmp.h"
#include "qocItemGrip.h"
#include "qocItem.h"
#include "qocItemPoint.h"
#include "qocPartBar.h"
#include "qocScore.h"
#include "qocScorePosition.h"
#include "qocSpanEndHit.h"
#include "qocSpanHolder.h"
#include "qocUndo.h"
#include "qoValueText.h"

// Undo step kinds recorded here.
static const int kSpanItemRemoved = 11;
static const int kSpanStartMoved = 12;
static const int kSpanEndMoved = 13;
static const int kPositionRemoved = 16;
// Kind 17 is recorded when a range is collapsed onto its start, kind 18 when a kind 1 record's
// cursor is pulled back in front of removed bars.
static const int kPositionStartChanged = 17;
static const int kPositionEndChanged = 18;

// A record is a range as soon as its end differs from its start in bar or tick. The cursor and the
// row play no part.
static bool spans(const qocScorePositionBase* r) {
  return r->startBar != r->endBar || r->startTick != r->endTick;
}

// Whether the record shows its slur: a syllable decides by hand, or, with
// the score's automatic slurs, a range always and a single point when its
// text holds several kana letters.
static bool isActive(const qocScorePositionBase* r) {
  // A record that is no qocScorePosition is not active, so rebuildPositionLists puts it in neither
  // slur list; it can still enter kind1Positions.
  const qocScorePosition* p = dynamic_cast<const qocScorePosition*>(r);
  if (!p) return false;
  qocScore* score = qocScore::instance();
  // Without a score, automatic slurs are assumed.
  bool automatic = score ? score->autoLyricSlurs != 0 : true;
  if (!automatic || p->slurByHand) return p->slurShown != 0;
  return spans(p) || p->multiKana;
}

// Characters of the record's text, a double-byte character counted once.
static int textUnitCount(const qocScorePositionBase* r) {
  qoStr text = r->text();
  const char* s = text.text();
  int n = 0;
  for (int i = 0; i < text.length(); ++i, ++n) {
    unsigned char c = (unsigned char)s[i];
    // The two lead byte ranges are those of Shift-JIS; the single-byte katakana between them count
    // one each. The bytes 82 A0 41 give 2: the lead takes its second byte along, then the letter
    // follows.
    bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    // A lead byte that ends the text has no partner to skip and counts as one character.
    if (lead && i + 1 < text.length()) ++i;
  }
  return n;
}

// The end onto the start; a syllable's end index onto its last letter.
static void collapseToStart(qocScorePositionBase* r) {
  // The cursor stays where it is; only the end moves.
  r->endBar = r->startBar;
  r->endTick = r->startTick;
  qocScorePosition* p = dynamic_cast<qocScorePosition*>(r);
  if (!p) return;
  int first = 0;
  int last = 0;
  letterSpan(&first, &last, p->textValue);
  p->endIndex = last;
  p->analyseText();
}

// A syllable that does not decide its slur by hand shows one exactly when
// it is a range.
static void refreshRecord(qocScorePositionBase* r) {
  qocScorePosition* p = dynamic_cast<qocScorePosition*>(r);
  if (p && !p->slurByHand) p->slurShown = spans(p) ? 1 : 0;
}

// The cursor stays inside its bar.
static void updateRecord(qocScorePositionBase* r) {
  qocScore* score = qocScore::instance();
  qocBar* record = score ? score->getBar(r->cursorBar) : nullptr;
  // Ticks run from 0 to length - 1, so in a bar of length 480 a cursor at 480 goes to 479. When
  // the bar is not found the cursor is left alone.
  if (record && r->cursorTick >= record->length) r->cursorTick = record->length - 1;
}

// The lower bound is applied last, so it wins for an empty text: with highest at -1, a value of 3
// becomes -1 and then 0.
static int clampIndex(int value, int highest) {
  if (value > highest) value = highest;
  if (value < 0) value = 0;
  return value;
}

static qocBar* scoreBar(int index) {
  qocScore* score = qocScore::instance();
  return score ? score->getBar(index) : nullptr;
}

// A bar that does not exist is no header, which ends the callers' searches at the edge of the
// score.
static bool isHeaderBar(int index) {
  qocBar* record = scoreBar(index);
  return record && record->kind == 1;
}

// The place in the score's own part order; the stored partIndex serves when there is no score or
// the score does not know the part.
static int scoreIndexOf(const qocPart* part) {
  qocScore* score = qocScore::instance();
  int index = score ? score->partIndex(part) : -1;
  return index >= 0 ? index : part->partIndex;
}

// Null without a score or when the undo log gives no step. Callers then skip the recording but
// still make the change.
static qocUndoStep* newUndoStep(int kind, int part) {
  qocScore* score = qocScore::instance();
  qocUndoStep* step = score ? score->undo.newStep() : nullptr;
  if (!step) return nullptr;
  step->kind = kind;
  step->part = part;
  return step;
}

// A change of one side of a record: the record before and after.
static void recordPositionChange(int kind, int part, const qocScorePositionBase* before,
                                 const qocScorePositionBase* after) {
  qocUndoStep* step = newUndoStep(kind, part);
  if (!step) return;
  step->bar = after->startBar;
  step->lastBar = after->startBar;
  step->point.x = after->startTick;
  step->point.y = after->row;
  // The step gets copies of its own, so the caller may delete its before record and go on changing
  // the live one.
  step->lyricBefore = before->clone();
  step->lyricAfter = after->clone();
}

bool qocPart::layoutPositions(int first, int last, qocDrawFontBase* font) {
  clampBarRange(first, last);
  for (int b = first; b <= last; ++b) bars.get(b)->snapLyrics(this, font);
  return true;
}

bool qocPart::layoutAllPositions(qocDrawFontBase* font) {
  return layoutPositions(0, bars.count() - 1, font);
}

// The first record on the line that lies after the position and shows a slur. Failing that, the
// last record met on the line, which may lie at or before the position in the first bar. Null when
// the bar is out of range or the line holds nothing from there on.
qocScorePositionBase* qocPart::findPositionFrom(int barIndex, int position, int line) const {
  if (barIndex < 0 || barIndex >= bars.count()) return nullptr;
  qocScorePositionBase* remembered = nullptr;
  for (int b = barIndex; b < bars.count(); ++b) {
    const qocPartBar* content = bars.get(b);
    for (int i = 0; i < content->lyrics.count(); ++i) {
      qocScorePositionBase* r = content->lyrics.get(i);
      if (r->row != line) continue;
      bool after = b > barIndex || r->startTick > position;
      if (after && isActive(r)) return r;
      // Overwritten by each record passed over, so the search falls back on the last one.
      remembered = r;
    }
  }
  return remembered;
}

// Unlike findPositionFrom, a record exactly at the position counts and no slur is needed. The
// first match in stored order is returned.
qocScorePositionBase* qocPart::findPositionAtOrAfter(int barIndex, int position, int line) const {
  if (barIndex < 0 || barIndex >= bars.count()) return nullptr;
  for (int b = barIndex; b < bars.count(); ++b) {
    const qocPartBar* content = bars.get(b);
    for (int i = 0; i < content->lyrics.count(); ++i) {
      qocScorePositionBase* r = content->lyrics.get(i);
      if (r->row == line && (b > barIndex || r->startTick >= position)) return r;
    }
  }
  return nullptr;
}

qocScorePositionBase* qocPart::findPositionAt(int barIndex, int position, int line) const {
  const qocPartBar* content = bar(barIndex);
  if (!content) return nullptr;
  for (int i = 0; i < content->lyrics.count(); ++i) {
    qocScorePositionBase* r = content->lyrics.get(i);
    if (r->startTick == position && r->row == line) return r;
  }
  return nullptr;
}

// The record that ends where this one starts, on the same line: the range leading into it. The
// first match in bar order is returned.
qocScorePositionBase* qocPart::partnerPosition(const qocScorePositionBase* record) const {
  if (!record) return nullptr;
  for (int b = 0; b < bars.count(); ++b) {
    const qocPartBar* content = bars.get(b);
    for (int i = 0; i < content->lyrics.count(); ++i) {
      qocScorePositionBase* r = content->lyrics.get(i);
      // A single point ends on its own start and would otherwise be found as its own partner.
      if (r == record) continue;
      if (r->endBar == record->startBar && r->row == record->row &&
          r->endTick == record->startTick) {
        return r;
      }
    }
  }
  return nullptr;
}

bool qocPart::clampTextIndexes(qocScorePositionBase* record) {
  if (!record) return false;
  int highest = textUnitCount(record) - 1;
  bool range = spans(record);
  // This comes before the clamping because collapseToStart sets a new end index, which must then
  // be held within the text.
  if (!range) collapseToStart(record);
  record->startIndex = clampIndex(record->startIndex, highest);
  // A range's end index is left alone here, since it counts in the text of the record at its end
  // and is limited when that record is handled as below.
  if (!range) record->endIndex = clampIndex(record->endIndex, highest);
  qocScorePositionBase* partner = partnerPosition(record);
  if (partner) {
    // The incoming range may not reach past the letter where this record starts. With four
    // characters (highest 3), a start index of 1 and a partner end index of 2, the partner is set
    // to 1.
    int index = partner->endIndex;
    if (index > record->startIndex) index = record->startIndex;
    partner->endIndex = clampIndex(index, highest);
  }
  return true;
}

// Only the slurShown flags change. Where isActive goes by that flag, the lists follow only after
// rebuildPositionLists.
bool qocPart::refreshPositions() {
  for (int b = 0; b < bars.count(); ++b) {
    qocPartBar* content = bars.get(b);
    for (int i = 0; i < content->lyrics.count(); ++i) refreshRecord(content->lyrics.get(i));
  }
  return true;
}

// The spanning, single and kind 1 lists are not touched and may still hold the record, so
// rebuildPositionLists must follow before they are used again.
bool qocPart::removePosition(qocScorePositionBase* record) {
  for (int b = 0; b < bars.count(); ++b) {
    if (bars.get(b)->removeLyric(record)) return true;
  }
  return false;
}

// Each point is shifted by itself, so a range across the insertion grows: with at 4 and count 2,
// bars 3 to 5 become 3 to 7.
bool qocPart::shiftPositionsForInsertedBars(int at, int count) {
  for (int b = 0; b < bars.count(); ++b) {
    qocPartBar* content = bars.get(b);
    for (int i = 0; i < content->lyrics.count(); ++i) {
      qocScorePositionBase* r = content->lyrics.get(i);
      if (r->startBar >= at) r->startBar += count;
      if (r->endBar >= at) r->endBar += count;
      if (r->cursorBar >= at) r->cursorBar += count;
    }
  }
  return true;
}

bool qocPart::shiftPositionsForRemovedBars(int first, int last) {
  // With bars 4 and 5 removed k is 2, and a point in bar 7 moves to bar 5. Points inside the
  // removed bars keep their numbers. removeBarsFromPositions compares with the numbers from before
  // this shift, so it has to run first.
  int k = last - first + 1;
  for (int b = 0; b < bars.count(); ++b) {
    qocPartBar* content = bars.get(b);
    for (int i = 0; i < content->lyrics.count(); ++i) {
      qocScorePositionBase* r = content->lyrics.get(i);
      if (r->startBar > last) r->startBar -= k;
      if (r->endBar > last) r->endBar -= k;
      if (r->cursorBar > last) r->cursorBar -= k;
    }
  }
  return true;
}

// Works from the spanning and kind 1 lists, which must be up to date, and on bar numbers not yet
// shifted. Records are first changed or marked, then the marked ones are removed.
bool qocPart::removeBarsFromPositions(int first, int last, bool recordUndo) {
  int part = scoreIndexOf(this);
  qoPtrList<qocScorePositionBase*> marked;
  auto mark = [&marked](qocScorePositionBase* r) {
    for (int i = 0; i < marked.count(); ++i) {
      // A record of kind 1 that is also a range stands in both lists; marking it twice would
      // record and remove it twice.
      if (marked.get(i) == r) return;
    }
    marked.append(r);
  };
  for (int i = spanningPositions.count() - 1; i >= 0; --i) {
    qocScorePositionBase* r = spanningPositions.get(i);
    // A record starting in the removed bars goes entirely; one that starts earlier and ends in
    // them shrinks to a point. With bars 4 and 5 removed, a range from bar 2 to bar 4 ends on its
    // start in bar 2.
    if (r->startBar >= first && r->startBar <= last) {
      mark(r);
    } else if (r->startBar < first && r->endBar >= first && r->endBar <= last) {
      qocScorePositionBase* before = recordUndo ? r->clone() : nullptr;
      collapseToStart(r);
      if (before) {
        recordPositionChange(kPositionStartChanged, part, before, r);
        delete before;
      }
    }
  }
  for (int i = kind1Positions.count() - 1; i >= 0; --i) {
    qocScorePositionBase* r = kind1Positions.get(i);
    if (r->startBar >= first && r->startBar <= last) {
      // For kind 1 records the cursor is tested instead of the end.
      mark(r);
    } else if (r->startBar < first && r->cursorBar >= first && r->cursorBar <= last) {
      qocScorePositionBase* before = recordUndo ? r->clone() : nullptr;
      // The cursor goes to the last tick of the nearest earlier bar that is no header, or of bar
      // 0. With first at 4 and bar 3 a header, it lands in bar 2.
      int target = first - 1;
      while (target > 0 && isHeaderBar(target)) --target;
      qocBar* record = scoreBar(target);
      r->cursorBar = target;
      r->cursorTick = (record ? record->length : 0) - 1;
      updateRecord(r);
      if (before) {
        recordPositionChange(kPositionEndChanged, part, before, r);
        delete before;
      }
    }
  }
  for (int i = 0; i < marked.count(); ++i) {
    qocScorePositionBase* r = marked.get(i);
    if (recordUndo) {
      qocUndoStep* step = newUndoStep(kPositionRemoved, part);
      if (step) {
        step->bar = r->startBar;
        step->lastBar = r->startBar;
        // Copied before the removal below, since undo needs the whole record.
        step->lyricBefore = r->clone();
      }
    }
    removePosition(r);
  }
  // Until here the lists still point to the removed records and count collapsed ranges as
  // spanning.
  return rebuildPositionLists();
}

bool qocPart::dropDanglingSpans() {
  for (int i = 0; i < spanningPositions.count(); ++i) {
    qocScorePositionBase* r = spanningPositions.get(i);
    // A range needs a record starting at its end on the same line. One without it becomes a point,
    // but stays in spanningPositions until the lists are rebuilt.
    if (!findPositionAt(r->endBar, r->endTick, r->row)) collapseToStart(r);
  }
  return true;
}

// The lists only point to records held by the bars, in bar order. Any removal, or change of slur
// or range, makes them stale.
bool qocPart::rebuildPositionLists() {
  spanningPositions.clear();
  singlePositions.clear();
  kind1Positions.clear();
  for (int b = 0; b < bars.count(); ++b) {
    const qocPartBar* content = bars.get(b);
    for (int i = 0; i < content->lyrics.count(); ++i) {
      qocScorePositionBase* r = content->lyrics.get(i);
      if (isActive(r)) {
        if (spans(r)) {
          spanningPositions.append(r);
        } else {
          singlePositions.append(r);
        }
      }
      if (r->kind == 1) kind1Positions.append(r);
    }
  }
  return true;
}

// The first item in the list with an end at the place wins. On a miss only result.end is written,
// as 0, and the other fields keep their old values.
bool qocPart::hitSpanItemEnd(qocSpanEndHit& result, int barIndex, int position, int row) const {
  for (int i = 0; i < spanItems.count(); ++i) {
    qocItem* item = spanItems.get(i);
    int end = item->endPointAt(barIndex, position, row);
    if (end == 0) continue;
    result.end = end;
    result.partIndex = partIndex;
    result.bar = barIndex;
    result.position = position;
    result.row = row;
    result.item = item;
    return true;
  }
  result.end = 0;
  return false;
}

qocItem* qocPart::findSpanItem(int serial) const {
  for (int i = 0; i < spanItems.count(); ++i) {
    if (spanItems.get(i)->serial == serial) return spanItems.get(i);
  }
  return nullptr;
}

// Removes every item with the serial, not just the first, and answers true even when there was
// none. Pointers to such items are invalid afterwards.
bool qocPart::removeSpanItems(int serial) {
  qocItemGrip* grip = qocItemGrip::instance();
  // Backwards, so that removeAt does not move an item not yet looked at.
  for (int i = spanItems.count() - 1; i >= 0; --i) {
    qocItem* item = spanItems.get(i);
    if (item->serial != serial) continue;
    // The grip and the span holder must let go of the item before it is deleted, or they would
    // keep a dangling pointer.
    if (grip && grip->item == item) grip->clearItem();
    // Every removal comes here (a command, a deleted bar, undo and redo).
    qocSpanHolder::instance()->forget(item);
    spanItems.removeAt(i);
    delete item;
  }
  return true;
}

bool qocPart::shiftSpanItemsForInsertedBars(int at, int count) {
  for (int i = 0; i < spanItems.count(); ++i) {
    qocItem* item = spanItems.get(i);
    // An item starting at or after the insertion moves whole; one reaching across it only grows.
    // With at 4 and count 2, bars 4 to 5 become 6 to 7 and bars 3 to 5 become 3 to 7.
    if (item->startBar >= at) {
      item->startBar += count;
      item->endBar += count;
    } else if (item->endBar >= at) {
      item->endBar += count;
    }
  }
  return true;
}

bool qocPart::shiftSpanItemsForRemovedBars(int first, int last) {
  int k = last - first + 1;
  for (int i = 0; i < spanItems.count(); ++i) {
    qocItem* item = spanItems.get(i);
    bool startsInside = item->startBar >= first && item->startBar <= last;
    if (item->startBar > last || (startsInside && item->endBar > last)) {
      item->startBar -= k;
      item->endBar -= k;
    } else if (item->startBar < first && item->endBar > last) {
      // An item around the removed bars shrinks: with bars 4 and 5 removed, 2 to 7 becomes 2 to 5.
      item->endBar -= k;
    }
  }
  return true;
}

// The old and new start and end points of a span item whose ends moved.
static void recordSpanMoved(int part, const qocItem* item, const qocItemPoint& oldStart,
                            const qocItemPoint& oldEnd) {
  // Both ends are recorded although the caller sets just one. The new points are read after its
  // keepMinimum call, so a change made there is included.
  qocUndoStep* step = newUndoStep(kSpanStartMoved, part);
  if (step) {
    step->spanSerial = item->serial;
    step->pointBefore.copyFrom(oldStart);
    step->pointAfter.set(item->startBar, item->startPos, item->startRow);
  }
  step = newUndoStep(kSpanEndMoved, part);
  if (step) {
    step->spanSerial = item->serial;
    step->pointBefore.copyFrom(oldEnd);
    step->pointAfter.set(item->endBar, item->endPos, item->endRow);
  }
}

// Runs on the old bar numbers, before shiftSpanItemsForRemovedBars. With bars 4 and 5 removed, an
// item from 5 to 8 then starts in 6, one from 2 to 4 ends in 3, one from 4 to 5 is removed, and
// one from 2 to 8 is left for the shift to shorten.
bool qocPart::removeBarsFromSpanItems(int first, int last, bool recordUndo) {
  int part = scoreIndexOf(this);
  qocDrawFontBmp font;
  qoPtrList<qocItem*> marked;
  for (int i = spanItems.count() - 1; i >= 0; --i) {
    qocItem* item = spanItems.get(i);
    bool startsInside = item->startBar >= first && item->startBar <= last;
    bool endsInside = item->endBar >= first && item->endBar <= last;
    qocItemPoint oldStart;
    qocItemPoint oldEnd;
    // Taken before any change, as the undo steps need the old points.
    oldStart.set(item->startBar, item->startPos, item->startRow);
    oldEnd.set(item->endBar, item->endPos, item->endRow);
    if (startsInside && item->endBar > last) {
      // Header bars are passed over; past the last bar isHeaderBar answers false, so the search
      // ends there.
      int target = last + 1;
      while (isHeaderBar(target)) ++target;
      item->startBar = target;
      item->startPos = 1;
      item->keepMinimumByStart(&font);
      if (recordUndo) recordSpanMoved(part, item, oldStart, oldEnd);
    } else if (item->startBar < first && endsInside) {
      int target = first - 1;
      while (target > 0 && isHeaderBar(target)) --target;
      qocBar* record = scoreBar(target);
      item->endBar = target;
      item->endPos = (record ? record->length : 0) - 1;
      item->keepMinimumByEnd(&font);
      if (recordUndo) recordSpanMoved(part, item, oldStart, oldEnd);
    } else if (startsInside && endsInside) {
      // Only marked, because removeSpanItems can take out several items and would upset the
      // indexes of this loop.
      marked.append(item);
    }
  }
  for (int i = 0; i < marked.count(); ++i) {
    qocItem* item = marked.get(i);
    // An item that shared its serial with one removed before is gone too.
    bool present = false;
    // Only the pointers are compared: the item may already be deleted and must not be read before
    // it is found in the list.
    for (int j = 0; j < spanItems.count() && !present; ++j) present = spanItems.get(j) == item;
    if (!present) continue;
    if (recordUndo) {
      qocUndoStep* step = newUndoStep(kSpanItemRemoved, part);
      if (step) {
        step->spanSerial = item->serial;
        // The copy must be made first, since removeSpanItems deletes the item.
        step->itemBefore = item->clone();
      }
    }
    removeSpanItems(item->serial);
  }
  return true;
}
