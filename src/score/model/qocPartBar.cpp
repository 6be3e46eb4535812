/*
 * Manages the contents of one bar of a part: its items, its lyric entries, copies of its meter
 * items and its beam groups. The bar owns the items, entries and copies and deletes them, whereas
 * the groups only refer to notes. Several lookups stop at the first item past a position, so the
 * items must be sorted after additions. Other methods translate positions into onsets, fit a
 * measure rest between signatures and tie lyric entries to nearby notes and rests.
 */
#include "qocPartBar.h"

#include <climits>
#include <new>

#include "qoaSettings.h"
#include "qocDrawFontBase.h"
#include "qocDrawFontBmp.h"
#include "qocItem.h"
#include "qocItemNote.h"
#include "qocItemRestMes.h"
#include "qocBeamGroup.h"
#include "qocNoteChord.h"
#include "qocPagePartRef.h"
#include "qocPart.h"
#include "qocScorePosition.h"
#include "qocUndo.h"

// A note or rest this far from a lyric entry (position units) or farther
// does not take it.
static const int kSnapDistance = 5;

// Item order: start position, then type code, then row.
static int compareItemOrder(const void* a, const void* b) {
  // The list holds pointers, so the sort passes pointers to pointers.
  const qocItem* x = *static_cast<qocItem* const*>(a);
  const qocItem* y = *static_cast<qocItem* const*>(b);
  if (x->startPos != y->startPos) return x->startPos < y->startPos ? -1 : 1;
  if (x->typeCode != y->typeCode) return x->typeCode < y->typeCode ? -1 : 1;
  if (x->startRow != y->startRow) return x->startRow < y->startRow ? -1 : 1;
  return 0;
}

// Whether the entry's start side lies away from its anchor (the entry
// reaches from somewhere else into its anchor's note).
static bool spansAway(const qocScorePositionBase* entry) {
  return entry->startBar != entry->endBar || entry->startTick != entry->endTick;
}

qocPartBar::qocPartBar()
    : hasMeter(0),
      partFlag(0),
      resolution(0),
      endOnset(0),
      sixteenthTicks(0),
      extraFlag(0),
      meterStamp(0),
      keyLinkClef(0),
      keyLinkPrevious(0) {}

// Takes the item out of the list without deleting it; an item that is not there is no error.
bool qocPartBar::removeFromList(qoPtrList<qocItem*>& list, qocItem* item) {
  for (int i = list.count() - 1; i >= 0; --i) {
    if (list.get(i) == item) {
      list.removeAt(i);
      break;
    }
  }
  return true;
}

qocPartBar::~qocPartBar() {
  clear();
}

qocPartBar* qocPartBar::clone() const {
  qocPartBar* copy = new (std::nothrow) qocPartBar();
  if (!copy) return nullptr;
  copy->resolution = resolution;
  copy->endOnset = endOnset;
  copy->sixteenthTicks = sixteenthTicks;
  copy->partFlag = partFlag;
  copy->copyMeterFrom(*this);
  for (int i = 0; i < items.count(); ++i) {
    // An item that cannot be cloned is left out, and the rest of the bar is still copied.
    qocItem* item = items.get(i)->clone();
    if (item) copy->items.append(item);
  }
  // An entry that spans belongs to the range, not to one bar, and an
  // extension-line entry to the notes it is drawn over: neither is copied.
  for (int i = 0; i < lyrics.count(); ++i) {
    const qocScorePositionBase* entry = lyrics.get(i);
    if (entry->isJoinKind1() || spansAway(entry)) continue;
    qocScorePositionBase* lyric = entry->clone();
    if (lyric) copy->lyrics.append(lyric);
  }
  return copy;
}

bool qocPartBar::clear() {
  ::deleteOwnedItems(items);
  ::deleteOwnedItems(lyrics);
  // The groups list the notes just deleted.
  grouping.clearGroups();
  partFlag = 0;
  return clearMeter();
}

// Starts from the context at the bar's start and applies the items up to and including the
// position. With the setting off it returns false and leaves the context untouched.
bool qocPartBar::collectStaffContext(qocPartBarAux& context, int position) const {
  qoaSettings* settings = qoaSettings::instance();
  if (!settings || !settings->noteNameInput) return false;
  context.copyFrom(startContext);
  for (int i = 0; i < items.count(); ++i) {
    qocItem* item = items.get(i);
    // Ends the walk early, which is right only while the items are sorted by position.
    if (item->startPos > position) break;
    if (item->typeCode == 59)
      context.addAccidental(item);
    else
      context.takeItem(item);
  }
  return true;
}

bool qocPartBar::clearMeter() {
  ::deleteOwnedItems(meterCopies);
  hasMeter = 0;
  meterStamp = 0;
  return true;
}

// The old copies are deleted before the other bar's are read, so other must be a different bar.
// Taking over its stamp marks both bars as having the same meter.
bool qocPartBar::copyMeterFrom(const qocPartBar& other) {
  ::deleteOwnedItems(meterCopies);
  for (int i = 0; i < other.meterCopies.count(); ++i) {
    qocItem* copy = other.meterCopies.get(i)->clone();
    if (copy) meterCopies.append(copy);
  }
  meterStamp = other.meterStamp;
  return true;
}

// The copies are separate from the items, so a later change to the items shows in them only after
// another rebuild. Each rebuild that finds a meter takes a new stamp, even if the meter is the
// same as before.
bool qocPartBar::rebuildMeter() {
  ::deleteOwnedItems(meterCopies);
  for (int i = 0; i < items.count(); ++i) {
    qocItem* item = items.get(i);
    if (item->typeCode != 6) continue;
    qocItem* copy = item->clone();
    if (copy) meterCopies.append(copy);
  }
  hasMeter = meterCopies.count() > 0 ? 1 : 0;
  // Interface thread only, as the score is.
  static unsigned lastStamp = 0;
  if (!hasMeter) {
    meterStamp = 0;
  } else {
    // 0 stands for no meter, so the counter skips it when it wraps round.
    if (++lastStamp == 0) ++lastStamp;
    meterStamp = lastStamp;
  }
  return true;
}

// Adds the lengths of all copies, so copies of 96 and 72 ticks give 168; without copies the length
// is 0.
int qocPartBar::meterLength() const {
  int sum = 0;
  for (int i = 0; i < meterCopies.count(); ++i) sum += meterCopies.get(i)->durationTicks(resolution);
  return sum;
}

bool qocPartBar::setLyricBar(int index) {
  for (int i = 0; i < lyrics.count(); ++i) {
    qocScorePositionBase* entry = lyrics.get(i);
    // Judged before the start moves, so a stale bar index is not taken for
    // a range.
    bool range = spansAway(entry);
    // Like the range, this must be judged before startBar changes, or each cursor would seem to
    // have been moved.
    bool cursorMoved = entry->startBar != entry->cursorBar || entry->startTick != entry->cursorTick;
    entry->startBar = index;
    // A range keeps its far end: with start bar 3 and end bar 5, an index of 2 gives 2 and 5,
    // while a plain entry moves both ends to 2.
    if (!range) {
      entry->endBar = index;
      entry->endTick = entry->startTick;
    }
    // A cursor resting on the start follows it; one placed elsewhere stays there.
    if (!cursorMoved) {
      entry->cursorBar = index;
      entry->cursorTick = entry->startTick;
    }
  }
  return true;
}

// Start, end and cursor move by the same amount, so ranges keep their length and cursors their
// distance.
bool qocPartBar::shiftLyricBars(int delta) {
  for (int i = 0; i < lyrics.count(); ++i) {
    qocScorePositionBase* entry = lyrics.get(i);
    entry->startBar += delta;
    entry->endBar += delta;
    entry->cursorBar += delta;
  }
  return true;
}

bool qocPartBar::noOperation() {
  return true;
}

// The item is deleted, so the caller's pointer is no longer valid if the item was in this bar.
bool qocPartBar::removeItem(qocItem* item) {
  for (int i = items.count() - 1; i >= 0; --i) {
    if (items.get(i) == item) {
      delete items.removeAt(i);
      break;
    }
  }
  return true;
}

bool qocPartBar::removeItemsAt(int position, int row) {
  // Walking backwards keeps the remaining indexes valid while items are removed.
  for (int i = items.count() - 1; i >= 0; --i) {
    qocItem* item = items.get(i);
    if (item->startPos == position && item->startRow == row) delete items.removeAt(i);
  }
  return true;
}

// The bar takes ownership. The item goes to the end whatever its position, so sortItems must
// follow before an order-dependent lookup.
bool qocPartBar::addItem(qocItem* item) {
  item->setOwnerBar(this);
  items.append(item);
  return true;
}

// Sorts on each call; for many items, addItem for each and a single sortItems give the same order.
bool qocPartBar::addItemSorted(qocItem* item) {
  addItem(item);
  return sortItems();
}

bool qocPartBar::sortItems() {
  items.sort(compareItemOrder);
  return true;
}

// Searches from the end, so among sorted items sharing position and row, the one with the highest
// type code is returned.
qocItem* qocPartBar::findItemAt(int position, int row) const {
  for (int i = items.count() - 1; i >= 0; --i) {
    qocItem* item = items.get(i);
    if (item->startPos == position && item->startRow == row) return item;
  }
  return nullptr;
}

// Only an item of type 58 ahead of the first note or rest counts. At the same position the lower
// type code sorts first, so it is still found there.
qocItem* qocPartBar::partKeyItem() const {
  for (int i = 0; i < items.count(); ++i) {
    qocItem* item = items.get(i);
    if (item->typeCode >= 65 && item->typeCode <= 67) return nullptr;
    if (item->typeCode == 58) return item;
  }
  return nullptr;
}

// The caller's list is emptied first and then refers to items the bar still owns.
bool qocPartBar::itemsAt(qoPtrList<qocItem*>& out, int position) const {
  out.clear();
  for (int i = 0; i < items.count(); ++i) {
    if (items.get(i)->startPos == position) out.append(items.get(i));
  }
  return true;
}

bool qocPartBar::placeGroupedNotes(qocDrawFontBase* font) {
  if (!font) return true;
  int unit = font->unitWidth();
  for (int g = 0; g < grouping.groups.count(); ++g) {
    const qocBeamGroup* group = grouping.groups.get(g);
    for (int c = 0; c < group->chords.count(); ++c) {
      qocNoteChord* chord = group->chords.get(c);
      // Positions are scaled by the font's unit width: position 8 with a unit of 6 gives 48. Notes
      // outside the groups are not touched.
      chord->columnX = chord->position * unit;
      for (int m = 0; m < chord->members.count(); ++m) {
        qocItemNote* note = dynamic_cast<qocItemNote*>(chord->members.get(m)->item);
        // Uses the note's own position, which may differ from its chord's.
        if (note) note->layoutX = note->startPos * unit;
      }
    }
  }
  return true;
}

// The measure rests, rests and notes of the bar, in item order.
static void notesAndRestsOf(const qoPtrList<qocItem*>& items, qoPtrList<qocItem*>& out) {
  for (int i = 0; i < items.count(); ++i) {
    qocItem* item = items.get(i);
    if (item->typeCode >= 65 && item->typeCode <= 67) out.append(item);
  }
  // Sorts only the collected pointers, so the onset lookups work on an unsorted bar and leave its
  // order alone.
  if (out.count() > 1) out.sort(compareItemOrder);
}

// For notes at positions 10, 20 and 30 with onsets 0, 24 and 48, position 30 gives 24. Nothing
// before the position gives 0.
int qocPartBar::onsetBefore(int position) const {
  qoPtrList<qocItem*> list;
  notesAndRestsOf(items, list);
  for (int i = list.count() - 1; i >= 0; --i) {
    if (list.get(i)->startPos < position) return list.get(i)->onset;
  }
  return 0;
}

int qocPartBar::onsetAtOrAfter(int position) const {
  qoPtrList<qocItem*> list;
  notesAndRestsOf(items, list);
  for (int i = 0; i < list.count(); ++i) {
    if (list.get(i)->startPos >= position) return list.get(i)->onset;
  }
  // Past the last note or rest its onset is the answer: with the same three notes, position 31
  // gives 48.
  return list.count() ? list.get(list.count() - 1)->onset : 0;
}

int qocPartBar::onsetAfter(int position) const {
  qoPtrList<qocItem*> list;
  notesAndRestsOf(items, list);
  // Walks back from the bar's end and keeps the onset of the earliest item still after the
  // position. With the same notes, position 20 gives 48 and position 30 gives endOnset.
  int answer = endOnset;
  for (int i = list.count() - 1; i >= 0 && list.get(i)->startPos > position; --i) {
    answer = list.get(i)->onset;
  }
  return answer;
}

int qocPartBar::onsetAtOrBefore(int position) const {
  qoPtrList<qocItem*> list;
  notesAndRestsOf(items, list);
  for (int i = list.count() - 1; i >= 0; --i) {
    if (list.get(i)->startPos <= position) return list.get(i)->onset;
  }
  // Ahead of the first note or rest, the first one's onset is used, and 0 if there is none.
  return list.count() ? list.get(0)->onset : 0;
}

qocItem* qocPartBar::measureRest() const {
  for (int i = 0; i < items.count(); ++i) {
    if (items.get(i)->typeCode == 65) return items.get(i);
  }
  return nullptr;
}

// Uses the same test as removeNoteLevelItems, so it tells whether that call would remove
// something.
bool qocPartBar::hasNoteLevelItems() const {
  for (int i = 0; i < items.count(); ++i) {
    if (!items.get(i)->isStandalone()) return true;
  }
  return false;
}

bool qocPartBar::fitMeasureRest(int rightLimit, qocPagePartRef& context) {
  qocItemRestMes* rest = dynamic_cast<qocItemRestMes*>(measureRest());
  if (!rest) return true;
  rest->barIndex = context.barIndex;
  // Without signatures the rest spans from 0 to rightLimit with no insets.
  rest->spanStart = 0;
  rest->leftInset = 0;
  rest->rightInset = 0;
  int i = 0;
  for (; i < items.count() && items.get(i)->startPos < rest->startPos; ++i) {
    qocItem* item = items.get(i);
    if (!item->isStaffSignature()) continue;
    int width = 0, height = 0;
    item->measure(width, height, context);
    // Each further signature overwrites the last, so the one closest before the rest sets the left
    // edge. With signatures at 4 and 60 around the rest, the span is 4 to 60.
    rest->spanStart = item->startPos;
    rest->leftInset = height;
  }
  rest->spanEnd = rightLimit;
  // The item the walk stopped at (the rest itself, or one at its position)
  // is passed over.
  for (++i; i < items.count(); ++i) {
    qocItem* item = items.get(i);
    if (!item->isStaffSignature()) continue;
    int width = 0, height = 0;
    item->measure(width, height, context);
    rest->spanEnd = item->startPos;
    rest->rightInset = width;
    // On the right the first signature is the closest, so the search ends here.
    break;
  }
  return true;
}

bool qocPartBar::removeNoteLevelItems(int a, int b, qocUndo* observer) {
  for (int i = items.count() - 1; i >= 0; --i) {
    qocItem* item = items.get(i);
    if (item->isStandalone()) continue;
    // The observer must see the item before the next line deletes it.
    if (observer) observer->recordItemRemoved(a, b, item);
    delete items.removeAt(i);
  }
  return true;
}

// The bar takes ownership, and the entry goes to the end until sortLyrics is called.
qocScorePositionBase* qocPartBar::addLyric(qocScorePositionBase* entry) {
  lyrics.append(entry);
  return entry;
}

// Ownership passes to the caller, who must delete the entry or add it to a bar.
qocScorePositionBase* qocPartBar::takeLyric(qocScorePositionBase* entry) {
  for (int i = lyrics.count() - 1; i >= 0; --i) {
    if (lyrics.get(i) == entry) return lyrics.removeAt(i);
  }
  return nullptr;
}

qocScorePositionBase* qocPartBar::findLyric(int position, int line) const {
  for (int i = 0; i < lyrics.count(); ++i) {
    qocScorePositionBase* entry = lyrics.get(i);
    if (entry->startTick == position && entry->row == line) return entry;
  }
  return nullptr;
}

bool qocPartBar::removeLyricsAt(int position, int line) {
  for (int i = lyrics.count() - 1; i >= 0; --i) {
    qocScorePositionBase* entry = lyrics.get(i);
    if (entry->startTick == position && entry->row == line) delete lyrics.removeAt(i);
  }
  return true;
}

// An entry that is not in this bar is neither deleted nor changed, and the answer is false.
bool qocPartBar::removeLyric(qocScorePositionBase* entry) {
  qocScorePositionBase* taken = takeLyric(entry);
  delete taken;
  return taken != nullptr;
}

bool qocPartBar::snapLyrics(qocPart* part, qocDrawFontBase* font) {
  // Only the screen font measures lyric texts; with any other font the
  // cursors stay where they are.
  qocDrawFontBmp* screenFont = dynamic_cast<qocDrawFontBmp*>(font);
  qoPtrList<qocItem*> candidates;
  // Copies the pointers only, so striking out used notes below does not alter the bar.
  candidates.assign(items);
  int previousLine = 0;
  for (int i = 0; i < lyrics.count(); ++i) {
    qocScorePositionBase* entry = lyrics.get(i);
    // Each line may use every note once.
    if (i > 0 && entry->row > previousLine) candidates.assign(items);
    previousLine = entry->row;
    qocItem* item = nearestNoteOrRest(candidates, entry->startTick);
    // An entry with no unused note or rest near enough keeps its place.
    if (!item) continue;
    if (entry->startTick != item->startPos) {
      // An entry reaching into this one from elsewhere follows it.
      qocScorePositionBase* partner = part ? part->partnerPosition(entry) : nullptr;
      if (partner) partner->endTick = item->startPos;
      // Must come before startTick changes, or a plain entry would look like a range and its end
      // would stay behind.
      if (!spansAway(entry)) entry->endTick = item->startPos;
    }
    entry->startTick = item->startPos;
    sortLyrics();
    // An extension line's cursor follows its text from the new anchor.
    if (screenFont && entry->isJoinKind1()) entry->placeCursorAfter(*screenFont);
    // The note is used up for this line. With notes at 10 and 14, entries at 10 and 11 go to 10
    // and 14, though the second is nearer to 10.
    removeFromList(candidates, item);
  }
  return true;
}

qocItem* qocPartBar::nearestNoteOrRest(qoPtrList<qocItem*> candidates, int position) const {
  qocItem* nearest = nullptr;
  int best = kSnapDistance;
  for (int i = 0; i < candidates.count(); ++i) {
    qocItem* item = candidates.get(i);
    if (!item->isNoteOrRest()) continue;
    int distance = item->startPos - position;
    if (distance < 0) distance = -distance;
    // Strictly less, so a distance of 4 is taken and 5 is not. Of two equally near candidates the
    // earlier in the list wins: for position 20, a note at 17 goes before one at 23.
    if (distance < best) {
      best = distance;
      nearest = item;
    }
  }
  return nearest;
}

// Lyric order: line, then anchor position, then serial number.
static int compareLyricOrder(const void* a, const void* b) {
  const qocScorePositionBase* x = *static_cast<qocScorePositionBase* const*>(a);
  const qocScorePositionBase* y = *static_cast<qocScorePositionBase* const*>(b);
  if (x->row != y->row) return x->row < y->row ? -1 : 1;
  if (x->startTick != y->startTick) return x->startTick < y->startTick ? -1 : 1;
  // Settles ties, so entries with different serials have a fixed order whatever order they were
  // added in.
  if (x->serial != y->serial) return x->serial < y->serial ? -1 : 1;
  return 0;
}

bool qocPartBar::sortLyrics() {
  if (lyrics.count() > 1) lyrics.sort(compareLyricOrder);
  return true;
}

// Returns the closest item start at or after the position, else one past the last start. With
// starts 0, 12 and 30, position 5 gives 12 and position 40 gives 31; an empty bar gives 0. The
// items need not be sorted.
int qocPartBar::gridPosition(int position) const {
  bool found = false;
  int best = 0;
  int end = 0;
  for (int i = 0; i < items.count(); ++i) {
    const int start = items.get(i)->startPos;
    if (start >= position && (!found || start < best)) {
      best = start;
      found = true;
    }
    // At INT_MAX there is no next position, and adding 1 would overflow.
    if (start >= end) end = start == INT_MAX ? INT_MAX : start + 1;
  }
  return found ? best : end;
}

int qocPartBar::itemSum() const {
  // The wider type keeps the running sum from overflowing before it is limited at the end.
  long long sum = 0;
  for (int i = 0; i < items.count(); ++i) {
    const qocItem* item = items.get(i);
    // A measure rest, type 65, is not counted, so a bar holding nothing else sums to 0.
    if (item->typeCode == 66 || item->typeCode == 67) sum += item->durationTicks(resolution);
  }
  // Kept within an int for the layout that reads it.
  if (sum > INT_MAX) return INT_MAX;
  if (sum < INT_MIN) return INT_MIN;
  return (int)sum;
}
