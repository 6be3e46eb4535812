/*
 * Holds clones of selected items and lyrics and pastes them into the score. load makes the clones
 * and turns their positions into offsets from the block's centre; place turns the offsets into
 * placement records for one target position, and can be repeated from the same copies; commit
 * writes those records into the score as one undo group. shiftRows moves the clones themselves and
 * places them again. Placement records point at the clones, so they are deleted first, and a new
 * load drops both.
 */
#include "qocClipBuffer.h"

#include <new>

#include "qoTrace.h"
#include "qocBar.h"
#include "qocClipItem.h"
#include "qocClipLyric.h"
#include "qocCursor.h"
#include "qocDrawFontBmp.h"
#include "qocItem.h"
#include "qocItemRef.h"
#include "qocLyricRef.h"
#include "qocPage.h"
#include "qocPart.h"
#include "qocPasteItem.h"
#include "qocPasteLyric.h"
#include "qocScore.h"
#include "qocScorePosition.h"
#include "qocScoreRange.h"
#include "qocScoreView.h"

// Rows of room a placed item has beyond its part's margins.
static const int kClipExtraRows = 4;

// Carries tick across bar lines until it lies within its bar. Counted, the
// header and closing bars pass with no length (the axis extensions are
// measured on); otherwise every bar counts its full length. A bar of no
// length left to cross holds no position and ends the carry: false, as
// past either end of the bar list.
static bool clipCarry(qocScore* score, int& bar, int& tick, bool counted) {
  auto lengthOf = [counted](const qocBar* record) {
    return counted && record->kind != 0 ? 0 : record->length;
  };
  auto crossable = [counted](const qocBar* record) {
    return record->length > 0 || (counted && record->kind != 0);
  };
  // bar and tick may already be partly moved when a later step fails, so callers drop both on
  // false.
  qocBar* record = score->getBar(bar);
  if (!record) return false;
  // Borrows from the bars before: bar 5 with tick -100 becomes bar 4 with tick 380 when bar 4 is
  // 480 long.
  while (tick < 0) {
    record = score->getBar(bar - 1);
    if (!record || !crossable(record)) return false;
    --bar;
    tick += lengthOf(record);
  }
  // A tick equal to the length belongs to the next bar: 480 in a bar of 480 becomes tick 0 there.
  while (tick >= lengthOf(record)) {
    if (!crossable(record)) return false;
    tick -= lengthOf(record);
    record = score->getBar(bar + 1);
    if (!record) return false;
    ++bar;
  }
  return true;
}

// The score's index of the shown part at the position; -1 without one.
static int clipShownPartIndex(qocScore* score, int partPosition) {
  if (partPosition < 0 || partPosition >= score->shownParts.count()) return -1;
  return score->partIndex(score->shownParts.get(partPosition));
}

// Adds the record to the list, which then owns it; false (the record
// deleted) when the list could not take it.
template <class T>
static bool clipAppend(qoPtrList<T*>& list, T* record, int check) {
  // A count that did not grow by one means the record was not taken; without the delete it would
  // leak.
  int before = list.count();
  if (!record || list.append(record).count() != before + 1) {
    delete record;
    traceLog("E:%s:%d\n", "qocClipBuffer", check);
    return false;
  }
  return true;
}

qocClipBuffer::qocClipBuffer() : musicFont(nullptr), cursor(nullptr) {}

bool qocClipBuffer::clearCopies() {
  // The placement points into the copies.
  clearPlacement();
  ::deleteOwnedItems(items);
  return ::deleteOwnedItems(lyrics);
}

bool qocClipBuffer::clearPlacement() {
  ::deleteOwnedItems(placedItems);
  return ::deleteOwnedItems(placedLyrics);
}

bool qocClipBuffer::bounds(int& firstPart, int& lastPart, int& firstBar, int& lastBar) const {
  bool anyPart = false;
  bool anyBar = false;
  auto widen = [](bool& any, int& low, int& high, int value) {
    // The first value sets both ends, so the starting contents of low and high never matter.
    if (!any || value < low) low = value;
    if (!any || value > high) high = value;
    any = true;
  };
  for (int i = 0; i < items.count(); ++i) {
    const qocClipItem* copy = items.get(i);
    // Conductor copies count for the bars only, as they are placed without regard to their
    // partOffset.
    if (!copy->conductor) widen(anyPart, firstPart, lastPart, copy->partOffset);
    widen(anyBar, firstBar, lastBar, copy->bar);
  }
  for (int i = 0; i < lyrics.count(); ++i) {
    const qocClipLyric* copy = lyrics.get(i);
    widen(anyPart, firstPart, lastPart, copy->partOffset);
    widen(anyBar, firstBar, lastBar, copy->bar);
  }
  // Conductor copies alone stand in no shown part.
  if (!anyPart) firstPart = lastPart = 0;
  return anyBar;
}

// One copy that cannot be made is logged and left out; the rest are still loaded and the result is
// false.
bool qocClipBuffer::loadItems(const qoPtrList<qocItemRef*>& refs) {
  bool complete = true;
  for (int i = 0; i < refs.count(); ++i) {
    const qocItemRef* ref = refs.get(i);
    if (!ref || !ref->item) continue;
    qocClipItem* copy = new (std::nothrow) qocClipItem();
    if (copy) copy->item = ref->item->clone();
    if (!copy || !copy->item) {
      delete copy;
      traceLog("E:%s:%d\n", "qocClipBuffer", 121);
      complete = false;
      continue;
    }
    copy->conductor = ref->partIndex == 0 ? 1 : 0;
    // Raw values for now: the row among the shown parts and the tick inside its bar. load turns
    // both into offsets once all copies are in.
    copy->partOffset = ref->rowIndex;
    copy->bar = ref->barIndex;
    copy->tickOffset = ref->position;
    copy->row = ref->row;
    copy->extent = ref->spanLength;
    copy->rowSpan = ref->spanRowOffset;
    // clipAppend stands left of && so that it still runs after an earlier failure.
    complete = clipAppend(items, copy, 132) && complete;
  }
  return complete;
}

bool qocClipBuffer::loadLyrics(const qoPtrList<qocLyricRef*>& refs) {
  bool complete = true;
  for (int i = 0; i < refs.count(); ++i) {
    const qocLyricRef* ref = refs.get(i);
    if (!ref || !ref->lyric) continue;
    qocClipLyric* copy = new (std::nothrow) qocClipLyric();
    if (copy) copy->lyric = ref->lyric->clone();
    if (!copy || !copy->lyric) {
      delete copy;
      traceLog("E:%s:%d\n", "qocClipBuffer", 146);
      complete = false;
      continue;
    }
    copy->partOffset = ref->rowIndex;
    copy->bar = ref->barIndex;
    copy->tickOffset = ref->position;
    copy->line = ref->line;
    copy->lineValue = ref->line;
    copy->extent = ref->extent;
    // Numbers start at 1, which leaves 0 free to mean no link in linkNumber.
    copy->number = lyrics.count() + 1;
    // The originals' addresses serve as keys to match a link to its copy; findLyricCopy compares
    // them and does not read through them.
    copy->source = ref->lyric;
    copy->sourceLink = ref->linkedLyric;
    complete = clipAppend(lyrics, copy, 159) && complete;
  }
  // A second pass, because a link can reach an entry that comes later in the list and has no copy
  // yet during the first.
  for (int i = 0; i < lyrics.count(); ++i) {
    qocClipLyric* copy = lyrics.get(i);
    const qocClipLyric* target = copy->sourceLink ? findLyricCopy(copy->sourceLink) : nullptr;
    copy->linkNumber = target ? target->number : 0;
    if (!target) {
      // The entry it reached to stays behind: the copy reaches nowhere.
      copy->lyric->endBar = copy->lyric->startBar;
      copy->lyric->endTick = copy->lyric->startTick;
    }
  }
  return complete;
}

// Whether the cursor stands at a place in a part on a page line, whose bars
// then bound the placement.
static bool clipPlaceable(const qocCursor* cursor, int& firstBar, int& lastBar) {
  if (!cursor || !cursor->part || cursor->partIndex < 0 || !cursor->bar || cursor->barIndex < 0 ||
      !cursor->line) {
    return false;
  }
  firstBar = cursor->line->firstBar;
  lastBar = cursor->line->lastBar;
  return true;
}

bool qocClipBuffer::placeItemCopies(int partPosition, int bar, int tick) {
  qocScore* score = qocScore::instance();
  int firstBar = 0, lastBar = 0;
  // Without a cursor on a page line nothing is placed, which counts as success.
  if (!score || !clipPlaceable(cursor, firstBar, lastBar)) return true;
  for (int i = 0; i < items.count(); ++i) {
    qocClipItem* copy = items.get(i);
    if (!copy->item) continue;
    // Conductor items go back to the conductor part, which the placement
    // names as the first row.
    int position = copy->conductor ? 0 : partPosition + copy->partOffset;
    // Copies that fall outside the shown parts are left out one by one, so a block near the edge
    // is pasted in part.
    if (position < 0 || position >= score->shownParts.count()) continue;
    int target = bar;
    int at = tick + copy->tickOffset;
    if (!clipCarry(score, target, at, false)) continue;
    const qocBar* record = score->getBar(target);
    // Bars of kind 2 take no item, those of kind 1 only staff signatures. clipCarry has already
    // shown that the bar exists.
    if (record->kind == 2 || (record->kind == 1 && !copy->item->isStaffSignature())) continue;
    if (target < firstBar || target > lastBar) continue;

    qocPasteItem* placed = new (std::nothrow) qocPasteItem();
    if (placed) {
      placed->conductor = copy->conductor;
      placed->partPosition = position;
      placed->bar = target;
      placed->tick = at;
      placed->row = copy->row;
      placed->extent = copy->extent;
      placed->rowSpan = copy->rowSpan;
      // The record shares the copy's clone instead of cloning again, so shiftRows can move the
      // clone and correct the copy through source.
      placed->item = copy->item;
      placed->source = copy;
    }
    clipAppend(placedItems, placed, 216);
  }
  return true;
}

bool qocClipBuffer::placeLyricCopies(int partPosition, int bar, int tick) {
  qocScore* score = qocScore::instance();
  int firstBar = 0, lastBar = 0;
  if (!score || !clipPlaceable(cursor, firstBar, lastBar)) return true;
  for (int i = 0; i < lyrics.count(); ++i) {
    qocClipLyric* copy = lyrics.get(i);
    if (!copy->lyric) continue;
    int position = partPosition + copy->partOffset;
    if (position < 0 || position >= score->shownParts.count()) continue;
    int target = bar;
    int at = tick + copy->tickOffset;
    if (!clipCarry(score, target, at, false)) continue;
    if (score->getBar(target)->kind != 0) continue;
    if (target < firstBar || target > lastBar) continue;

    qocPasteLyric* placed = new (std::nothrow) qocPasteLyric();
    if (placed) {
      placed->partPosition = position;
      placed->bar = target;
      placed->tick = at;
      placed->line = copy->line;
      placed->extent = copy->extent;
      placed->lyric = copy->lyric;
      placed->source = copy;
      placed->number = copy->number;
      placed->linkNumber = copy->linkNumber;
    }
    clipAppend(placedLyrics, placed, 248);
  }
  return true;
}

qocClipLyric* qocClipBuffer::findLyricCopy(const qocScorePositionBase* source) const {
  for (int i = 0; i < lyrics.count(); ++i) {
    if (lyrics.get(i)->source == source) return lyrics.get(i);
  }
  return nullptr;
}

qocPasteLyric* qocClipBuffer::findPlacedLyric(int number) const {
  for (int i = 0; i < placedLyrics.count(); ++i) {
    if (placedLyrics.get(i)->number == number) return placedLyrics.get(i);
  }
  return nullptr;
}

qocClipBuffer::~qocClipBuffer() {
  qocClipBuffer::clear();
}

bool qocClipBuffer::clear() {
  clearPlacement();
  return clearCopies();
}

bool qocClipBuffer::load(qoPtrList<qocItemRef*> itemRefs, qoPtrList<qocLyricRef*> lyricRefs) {
  clear();
  bool complete = true;
  if (itemRefs.count() > 0) complete = loadItems(itemRefs) && complete;
  if (lyricRefs.count() > 0) complete = loadLyrics(lyricRefs) && complete;
  int firstPart = 0, lastPart = 0, firstBar = 0, lastBar = 0;
  if (!bounds(firstPart, lastPart, firstBar, lastBar)) return complete;

  // Positions from the start of the block's first bar.
  qocScore* score = qocScore::instance();
  // With firstBar 3 and bars 3 and 4 of 480 and 360, tick 120 in bar 5 becomes 480 + 360 + 120 =
  // 960. The offsets then no longer depend on bar lines, and place fits them to the bars at the
  // target.
  auto lengthBefore = [&](int bar) {
    int sum = 0;
    for (int b = firstBar; b < bar; ++b) {
      const qocBar* record = score ? score->getBar(b) : nullptr;
      if (record) sum += record->length;
    }
    return sum;
  };
  for (int i = 0; i < items.count(); ++i) items.get(i)->tickOffset += lengthBefore(items.get(i)->bar);
  for (int i = 0; i < lyrics.count(); ++i) {
    lyrics.get(i)->tickOffset += lengthBefore(lyrics.get(i)->bar);
  }

  // The block's centre: its middle part and middle position.
  bool any = false;
  int firstTick = 0, lastTick = 0;
  auto widen = [&](int tick) {
    if (!any || tick < firstTick) firstTick = tick;
    if (!any || tick > lastTick) lastTick = tick;
    any = true;
  };
  for (int i = 0; i < items.count(); ++i) widen(items.get(i)->tickOffset);
  for (int i = 0; i < lyrics.count(); ++i) widen(lyrics.get(i)->tickOffset);
  // Parts 2 to 5 have the middle 3, giving offsets -1 to 2; ticks 0 to 960 have the middle 480,
  // giving -480 to 480. The target of place is thus the block's centre, not its first item.
  int middlePart = (lastPart - firstPart) / 2 + firstPart;
  int middleTick = (lastTick - firstTick) / 2 + firstTick;
  for (int i = 0; i < items.count(); ++i) {
    qocClipItem* copy = items.get(i);
    // placeItemCopies ignores partOffset for conductor copies, so theirs stays as it is.
    if (!copy->conductor) copy->partOffset -= middlePart;
    copy->tickOffset -= middleTick;
  }
  for (int i = 0; i < lyrics.count(); ++i) {
    lyrics.get(i)->partOffset -= middlePart;
    lyrics.get(i)->tickOffset -= middleTick;
  }
  return complete;
}

bool qocClipBuffer::place(int partPosition, int bar, int tick) {
  clearPlacement();
  placeItemCopies(partPosition, bar, tick);
  placeLyricCopies(partPosition, bar, tick);
  return true;
}

bool qocClipBuffer::commit() {
  qocScore* score = qocScore::instance();
  if (!score) return false;
  // Every path from here has to reach endGroup, so the loops skip a record with continue and do
  // not return.
  bool wasOpen = score->undo.beginGroup();

  for (int i = 0; i < placedItems.count(); ++i) {
    const qocPasteItem* placed = placedItems.get(i);
    qocItem* item = placed->item;
    int part = placed->partIndex();
    if (!item || part < 0) continue;
    if (item->isSpan()) {
      score->placeSpanItemWithUndo(part, placed->bar, placed->tick, placed->row, placed->extent,
                                   placed->rowSpan, item);
    } else {
      // The item's own rules for the part and bar first (a rest on a drum
      // staff, a stroke note on the middle line).
      int position = item->adjustX(placed->tick, placed->row, part, placed->bar);
      // The row rule gets the adjusted position, so adjustX has to come first.
      int row = item->adjustY(position, placed->row, part, placed->bar);
      score->applyEdit(2, part, placed->bar, position, row, item);
    }
  }

  // Entries of an earlier commit of the same placement are not this one's.
  for (int i = 0; i < placedLyrics.count(); ++i) placedLyrics.get(i)->made = nullptr;
  // Lyrics take three passes: entries, then extensions, then links. A link needs the made entry of
  // its partner, which may come later in the list.
  for (int i = 0; i < placedLyrics.count(); ++i) {
    qocPasteLyric* placed = placedLyrics.get(i);
    int part = clipShownPartIndex(score, placed->partPosition);
    qocPart* owner = score->getPart(part);
    // A part with fewer lyric lines than the placement asks for gets no entry, and made stays
    // null.
    if (!owner || !placed->lyric || placed->line >= owner->lyricLineCount()) continue;
    placed->made =
        score->placeLyricWithUndo(part, placed->bar, placed->tick, placed->line, placed->lyric);
  }
  for (int i = 0; i < placedLyrics.count(); ++i) {
    qocPasteLyric* placed = placedLyrics.get(i);
    qocScorePositionBase* made = placed->made;
    if (!made || placed->extent == 0) continue;
    int bar = made->startBar;
    // From bar 4, tick 360, an extent of 240 gives 600; in a bar of 480 the carry makes that bar
    // 5, tick 120.
    int tick = made->startTick + placed->extent;
    // An extension that would cross a bar without length or run off the
    // bar list is left out.
    if (!clipCarry(score, bar, tick, true)) continue;
    // Takes the old end before it is overwritten, for the undo record.
    qocScoreRange old(made->cursorBar, made->cursorTick, 0, made);
    made->cursorBar = bar;
    made->cursorTick = tick;
    score->undo.recordLyricEndChanged(clipShownPartIndex(score, placed->partPosition), made, old);
  }
  for (int i = 0; i < placedLyrics.count(); ++i) {
    qocPasteLyric* placed = placedLyrics.get(i);
    qocScorePositionBase* made = placed->made;
    if (!made || placed->linkNumber == 0) continue;
    const qocPasteLyric* target = findPlacedLyric(placed->linkNumber);
    // The partner can be absent, because it was not placed or because its entry was not made.
    const qocScorePositionBase* to = target ? target->made : nullptr;
    // Both ranges are taken before endBar and endTick change, for the undo record.
    qocScoreRange anchor(made->startBar, made->startTick, made->startIndex, made);
    qocScoreRange startSide(made->endBar, made->endTick, made->endIndex, made);
    // Without its partner the entry reaches nowhere.
    made->endBar = to ? to->startBar : made->startBar;
    made->endTick = to ? to->startTick : made->startTick;
    int part = clipShownPartIndex(score, placed->partPosition);
    score->undo.recordLyricStartChanged(part, made, anchor, startSide);
    // The part exists here, since made is set only where the first lyric pass found it.
    score->getPart(part)->rebuildPositionLists();
  }

  score->undo.endGroup(wasOpen);
  score->refreshAll();
  qocScoreView* view = qocScoreView::instance();
  if (view) view->refreshToolbox();
  return true;
}

// Works in two phases: the first tests every item and lyric and returns before anything has moved,
// so a block that does not fit stays whole where it was.
bool qocClipBuffer::shiftRows(int rows) {
  qocScore* score = qocScore::instance();
  if (!score) return false;
  qocDrawFontBmp fallback;
  int unitY = (musicFont ? musicFont : &fallback)->unitHeight();
  for (int i = 0; i < placedItems.count(); ++i) {
    const qocPasteItem* placed = placedItems.get(i);
    // Conductor items stand on the first part's rows.
    qocPart* part = score->getPart(placed->conductor ? 1 : placed->partIndex());
    if (!part) return false;
    // Rows above the zero row are negative: with unitY 4 and 30 of space above, top is -46, so row
    // -11 (-44) passes and row -12 (-48) fails.
    int top = -(part->staffSpaceAbove + part->ledgerSpaceAbove) - kClipExtraRows * unitY;
    int bottom = part->staffSpaceBelow + part->ledgerSpaceBelow + kClipExtraRows * unitY;
    int y = (placed->row + rows) * unitY;
    if (y < top || y > bottom) return false;
  }
  for (int i = 0; i < placedLyrics.count(); ++i) {
    const qocPasteLyric* placed = placedLyrics.get(i);
    qocPart* part = score->getPart(clipShownPartIndex(score, placed->partPosition));
    int line = placed->line + rows;
    if (!part || line < 0 || line >= part->lyricLineCount()) return false;
  }

  for (int i = 0; i < placedItems.count(); ++i) {
    const qocPasteItem* placed = placedItems.get(i);
    qocItem* item = placed->item;
    qocClipItem* copy = placed->source;
    if (!item || !copy) continue;
    bool span = item->isSpan();
    // The clone may still stand at an earlier place, so it is first brought to the placed tick and
    // row; only then does the shift by rows start from a known point.
    int dx = placed->tick - item->startPos;
    int dy = placed->row - item->startRow;
    if (span) {
      item->movePoints(dx, dy, 1, 1);
    } else {
      item->moveStart(dx, dy);
    }
    // The item may keep to rows of its own: the copy takes what it did.
    if (span) {
      item->movePoints(0, rows, 1, 1);
    } else {
      item->moveStart(0, rows);
    }
    // What the item really did goes into the copy: a row shift of 2 adds 2 to row if the item
    // followed, and 0 if it kept its row.
    copy->tickOffset += item->startPos - placed->tick;
    copy->row += item->startRow - placed->row;
  }
  for (int i = 0; i < placedLyrics.count(); ++i) {
    const qocPasteLyric* placed = placedLyrics.get(i);
    qocClipLyric* copy = placed->source;
    if (!placed->lyric || !copy) continue;
    placed->lyric->startTick = placed->tick;
    placed->lyric->row = placed->line + rows;
    copy->line += rows;
  }
  // place deletes the records the loops above walk through, so it comes after them; it builds new
  // ones from the changed copies.
  if (cursor) place(cursor->partPosition, cursor->barIndex, cursor->tick);
  return true;
}
