/*
 * Copies the items of a part's bar into a working list, orders them by column, and files them by
 * type code into slots and lists that describe one slice of the bar. The usual path is addBar,
 * spaceEntries, fileAll, with endSlice resetting the slice state and beginBar the bar state.
 * Octave and unison markers leave this path: they feed an open marker that outlives slices and
 * bars until a later marker or closeLines turns it into a finished segment. The copies come from
 * one item store, and most stay there after their slot or list is emptied.
 */
#include "qocLayoutItemSorter.h"

#include "qoStr.h"
#include "qoTrace.h"
#include "qocBar.h"
#include "qocItem.h"
#include "qocItemAccent.h"
#include "qocItemFactory.h"
#include "qocItemNote.h"
#include "qocItemOct.h"
#include "qocItemPoint.h"
#include "qocItemRest.h"
#include "qocItemTai.h"
#include "qocItemUnison.h"
#include "qocNoteGrouper.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocPrintLayout.h"
#include "qocRhythmTools.h"
#include "qocScore.h"

static const char* const kSorterTag = "qocLayoutItemSorter";

qocLayoutItemSorter::qocLayoutItemSorter()
    : part(nullptr),
      clef(nullptr),
      partKey(nullptr),
      arpeggio(nullptr),
      breathNegative(nullptr),
      breathPositive(nullptr),
      multiRest(nullptr),
      rehearsalFigure(nullptr),
      rehearsalText(nullptr),
      chordName(nullptr),
      dynamic(nullptr),
      technique(nullptr),
      sordino(nullptr),
      vibrato(nullptr),
      pedal(nullptr),
      articulationText(nullptr),
      crossItem(nullptr),
      tremolo(nullptr),
      trill(nullptr),
      sforzando(nullptr),
      openOctave(nullptr),
      openUnison(nullptr),
      previousBarNumber(-1),
      previousColumnAnchor(nullptr),
      currentPosition(0),
      attackPosition(0),
      barStarted(false),
      m_store(&m_ownStore) {}

// These discards go through the current store, so a store given to setStore must outlive the
// sorter.
qocLayoutItemSorter::~qocLayoutItemSorter() {
  deleteEntries();
  clearOctaveLines();
  clearUnisonLines();
  // Every other copy stays with the store: a part layout may point to it.
}

// Null goes back to the sorter's own store. Later discards go to the new store, so switch before
// any copies are made, or copies from the old store are handed to the wrong one.
bool qocLayoutItemSorter::setStore(qocLayoutItemStore* store) {
  m_store = store ? store : &m_ownStore;
  return true;
}

qocLayoutItemStore& qocLayoutItemSorter::itemStore() {
  return *m_store;
}

qocItem* qocLayoutItemSorter::copyOf(const qocItem* item) {
  return m_store->copyOf(item);
}

bool qocLayoutItemSorter::discard(qocItem* item) {
  return m_store->discard(item);
}

bool qocLayoutItemSorter::discardAll(qoPtrList<qocItem*>& list) {
  for (int i = 0; i < list.count(); ++i) discard(list.get(i));
  return list.clear();
}

// The list is passed by value but holds pointers, so the callers' items themselves change.
bool qocLayoutItemSorter::setColumn(qoPtrList<qocItem*> list, int column) {
  for (int i = 0; i < list.count(); ++i) list.get(i)->column = column;
  return true;
}

// One tick before position 0 is the last tick of the bar before: bar 5 position 0 becomes bar 4
// position 1919 when that bar is 1920 long.
bool qocLayoutItemSorter::stepBackTick(qocItemPoint& point) {
  point.position -= 1;
  if (point.position < 0) return stepBackBar(point);
  return true;
}

bool qocLayoutItemSorter::stepBackBar(qocItemPoint& point) {
  const int bar = point.bar - 1;
  // Nothing lies before bar 0, so the point stops at its start.
  if (bar < 0) return point.set(0, 0);
  return moveToBarEnd(point, bar);
}

// Positions count from 0, so the last tick is length - 1; an empty bar gives 0. Without a score or
// a bar record the point is left as it was.
bool qocLayoutItemSorter::moveToBarEnd(qocItemPoint& point, int bar) {
  qocScore* score = qocScore::instance();
  qocBar* record = score ? score->getBar(bar) : nullptr;
  if (!record) return false;
  const int last = record->length - 1;
  return point.set(bar, last < 0 ? 0 : last);
}

static int tieDirection(const qocItem* item) {
  return item && item->typeCode == 27 ? static_cast<const qocItemTai*>(item)->direction : 0;
}

// Only notes on one side of the tie count: at or above its row number for direction -1, at or
// below it for direction 1. With a tie on row 10, direction 1 and notes on rows 4, 8 and 12, the
// scores are 6, 2 and -2, so row 8 wins. The first of equal notes is kept. An item that is no tie,
// or has no direction, gives null.
qocItem* qocLayoutItemSorter::nearestNote(const qocItem* tie) const {
  const int direction = tieDirection(tie);
  if (direction != -1 && direction != 1) return nullptr;
  qocItem* best = nullptr;
  int bestScore = 2147483647;
  for (int i = 0; i < notes.count(); ++i) {
    qocItem* note = notes.get(i);
    const int score = direction == -1 ? note->startRow - tie->startRow
                                      : tie->startRow - note->startRow;
    if (score >= 0 && score < bestScore) {
      best = note;
      bestScore = score;
    }
  }
  return best;
}

bool qocLayoutItemSorter::deleteEntries() {
  return discardAll(entries);
}

bool qocLayoutItemSorter::addEntries(int bar, qoPtrList<qocItem*> items) {
  for (int i = 0; i < items.count(); ++i) {
    qocItem* copy = copyOf(items.get(i));
    if (!copy) continue;
    // Both ends are set on the copy, not on the part's own item; closeSegment later reads these
    // bars to place the ends of a line.
    copy->startBar = bar;
    copy->endBar = bar;
    entries.append(copy);
  }
  return true;
}

// The list hands over pointers to its elements, which are pointers themselves, hence the double
// step. The column decides first, so any change of column calls for a new sort; type, position and
// row only settle items that share a column.
static int compareEngraving(const void* a, const void* b) {
  const qocItem* x = *static_cast<qocItem* const*>(a);
  const qocItem* y = *static_cast<qocItem* const*>(b);
  if (x->column != y->column) return x->column < y->column ? -1 : 1;
  if (x->typeCode != y->typeCode) return x->typeCode < y->typeCode ? -1 : 1;
  if (x->startPos != y->startPos) return x->startPos < y->startPos ? -1 : 1;
  if (x->startRow != y->startRow) return x->startRow < y->startRow ? -1 : 1;
  return 0;
}

bool qocLayoutItemSorter::sortEntries() {
  return entries.sort(compareEngraving);
}

bool qocLayoutItemSorter::hasNoNotesOrRests() const {
  for (int i = 0; i < entries.count(); ++i) {
    const int type = entries.get(i)->typeCode;
    if (type == 65 || type == 66 || type == 67) return false;
  }
  return true;
}

bool qocLayoutItemSorter::removeRests() {
  // Walking from the end keeps the indices still to be visited valid while elements are removed.
  for (int i = entries.count() - 1; i >= 0; --i) {
    if (entries.get(i)->typeCode != 66) continue;
    discard(entries.removeAt(i));
  }
  return true;
}

bool qocLayoutItemSorter::addWholeRestIfEmpty() {
  if (!hasNoNotesOrRests()) return true;
  qocItemFactory* factory = qocItemFactory::instance();
  qocItem* rest = factory ? factory->createFromText(qoStr("rest\tlen=1")) : nullptr;
  // The store must adopt the new rest because deleteEntries later discards every entry through it.
  // If making or adopting it fails, this is logged and the entries stay without a rest.
  if (!rest || !m_store->adopt(rest)) {
    traceLog("E:%s:%d\n", kSorterTag, 1);
    return true;
  }
  // One past the largest position puts the rest behind every other entry by position; with no
  // entries it gets 1.
  rest->startPos = maxStartPosition(entries) + 1;
  entries.append(rest);
  return true;
}

static bool isWholeBarRest(const qocItem* item) {
  return item->typeCode == 66 && static_cast<const qocItemRest*>(item)->isWholeRest();
}

static int comparePositionType(const void* a, const void* b) {
  const qocItem* x = *static_cast<qocItem* const*>(a);
  const qocItem* y = *static_cast<qocItem* const*>(b);
  if (x->startPos != y->startPos) return x->startPos < y->startPos ? -1 : 1;
  if (x->typeCode != y->typeCode) return x->typeCode < y->typeCode ? -1 : 1;
  return 0;
}

// Gives conductor items the column of the next note or rest in this or the other sorters. With
// notes at position 0 in column 0 and at 480 in column 2, conductor items of lower type codes at
// 0, 480 and 960 get 0, 2 and endColumn. The entries are not sorted again here.
bool qocLayoutItemSorter::alignToNextNote(qoPtrList<qocLayoutItemSorter*> sorters, int endColumn) {
  if (entries.count() == 0) return true;
  // The merged list shares the item pointers, so columns set through it reach the other sorters'
  // entries too. It already holds this sorter's own entries, which is why element 0 of sorters is
  // passed over.
  qoPtrList<qocItem*> merged(entries);
  for (int i = 1; i < sorters.count(); ++i)
    if (sorters.get(i)) merged.appendAll(sorters.get(i)->entries);
  merged.sort(comparePositionType);
  qoPtrList<qocItem*> pending;
  int lastColumn = -1;
  for (int i = 0; i < merged.count(); ++i) {
    qocItem* item = merged.get(i);
    if (item->onConductorPart()) {
      pending.append(item);
      continue;
    }
    if (item->typeCode != 66 && item->typeCode != 67) continue;
    // A whole-bar rest in column 0 does not show where the music begins, so it must not pull
    // waiting items to column 0.
    if (isWholeBarRest(item) && item->column == 0) continue;
    // Only a column further right releases the waiting items; starting from -1 lets column 0 count
    // as the first.
    if (item->column > lastColumn) {
      lastColumn = item->column;
      setColumn(pending, lastColumn);
      pending.clear();
    }
  }
  return setColumn(pending, endColumn);
}

int qocLayoutItemSorter::spaceEntries(qocNoteGrouper& engine, qoPtrList<qocItem*> list, int value,
                                      bool drum) {
  if (qocRhythmTools* tools = qocRhythmTools::instance()) tools->attachMarks(entries);
  const int result = engine.assignColumns(entries, list, value, drum);
  for (int i = 0; i < entries.count(); ++i) {
    qocItem* entry = entries.get(i);
    // A mark follows its note into the note's column, whatever the engine gave it. The sort below
    // is needed because columns have changed.
    if (entry->isNoteMark() && entry->attachedNote) entry->column = entry->attachedNote->column;
  }
  sortEntries();
  return result;
}

// Filing follows the order of the entries, so where a slot holds one item the last entry wins.
// fileItem files copies of its own, so the entries can be discarded afterwards.
bool qocLayoutItemSorter::fileAll(const qocPrintLayout& record) {
  for (int i = 0; i < entries.count(); ++i) fileItem(entries.get(i), record);
  return deleteEntries();
}

// A null marker ends whatever line is open; where none is open, nothing happens. Needed after the
// last bar, since neither endSlice nor beginBar closes lines.
bool qocLayoutItemSorter::closeLines() {
  octaveMarker(nullptr);
  unisonMarker(nullptr);
  return true;
}

bool qocLayoutItemSorter::addBar(qocPart* part_, int bar) {
  qocPartBar* content = part_ ? part_->bar(bar) : nullptr;
  if (!content) return false;
  return addEntries(bar, content->items);
}

bool qocLayoutItemSorter::clearLines(qocItem*& open, qoPtrList<qocItem*>& negative,
                                     qoPtrList<qocItem*>& positive) {
  discard(open);
  open = nullptr;
  discardAll(negative);
  return discardAll(positive);
}

bool qocLayoutItemSorter::clearOctaveLines() {
  return clearLines(openOctave, octaveSegmentsNegative, octaveSegmentsPositive);
}

bool qocLayoutItemSorter::clearUnisonLines() {
  return clearLines(openUnison, unisonSegmentsNegative, unisonSegmentsPositive);
}

bool qocLayoutItemSorter::replaceOpen(qocItem*& slot, const qocItem* item) {
  discard(slot);
  slot = item ? copyOf(item) : nullptr;
  return true;
}

bool qocLayoutItemSorter::setOpenOctave(const qocItem* item) {
  return replaceOpen(openOctave, item);
}

bool qocLayoutItemSorter::setOpenUnison(const qocItem* item) {
  return replaceOpen(openUnison, item);
}

// The cast is unchecked: pass only octave or unison line items, as fileItem does for types 60 and
// 61.
static int rangeOf(const qocItem* item) {
  return item ? static_cast<const qocItemOctaveLine*>(item)->range : 0;
}

// With a line open, any marker, or null, goes to closeSegment. With none open, only range 1 can
// start a line; other ranges are refused with false.
bool qocLayoutItemSorter::markerOf(const qocItem* item, qocItem*& open,
                                   qoPtrList<qocItem*>& negative, qoPtrList<qocItem*>& positive,
                                   bool unison) {
  if (open) return closeSegment(open, item, open, negative, positive, unison);
  if (!item) return true;
  if (rangeOf(item) != 1) return false;
  return replaceOpen(open, item);
}

bool qocLayoutItemSorter::octaveMarker(const qocItem* item) {
  return markerOf(item, openOctave, octaveSegmentsNegative, octaveSegmentsPositive, false);
}

bool qocLayoutItemSorter::unisonMarker(const qocItem* item) {
  return markerOf(item, openUnison, unisonSegmentsNegative, unisonSegmentsPositive, true);
}

// Turns the open marker into a segment and refills or empties the slot. If a differing marker of
// range 1 or 3 comes at bar 5 position 480, past column 0, the segment ends at bar 5 position 479
// and that marker becomes the open one. Any other range ends the segment at the marker's own
// position and leaves nothing open.
bool qocLayoutItemSorter::closeSegment(const qocItem* open, const qocItem* item,
                                       qocItem*& openSlot, qoPtrList<qocItem*>& negative,
                                       qoPtrList<qocItem*>& positive, bool unison) {
  if (!open) return false;
  qocItemPoint end;
  int range = 3;
  bool keepItem = item != nullptr;
  if (!item) {
    // With no closing marker the segment ends where it starts and keeps range 1 instead of 3.
    end.set(open->startBar, open->startPos, open->startRow);
    range = 1;
  } else if (rangeOf(item) == 1 || rangeOf(item) == 3) {
    // A repeat of the same line is no break: the open marker stays and no segment is made.
    if (unison ? sameUnisonLine(open, item) : sameOctaveLine(open, item)) return false;
    end.set(item->startBar, item->startPos, open->startRow);
    // A marker in column 0 leads its bar, so the old line ends with the bar before, whatever the
    // marker's position.
    if (item->column == 0) stepBackBar(end);
    else stepBackTick(end);
  } else {
    end.set(item->endBar, item->startPos, open->startRow);
    keepItem = false;
  }
  qocItem* segment = copyOf(open);
  if (segment) {
    segment->spanFlag = 1;
    static_cast<qocItemOctaveLine*>(segment)->range = range;
    segment->endBar = end.bar;
    segment->endPos = end.position;
    segment->endRow = end.row;
    // The side picks the list; a segment with neither side has no place and is dropped.
    if (segment->side() == -1) negative.append(segment);
    else if (segment->side() == 1) positive.append(segment);
    else discard(segment);
  }
  // open may be the slot's own marker: copy the item before it goes.
  return replaceOpen(openSlot, keepItem ? item : nullptr);
}

// Here the caller names the marker to close, which need not be the one in the slot; the slot is
// replaced all the same.
bool qocLayoutItemSorter::closeOctaveSegment(const qocItem* open, const qocItem* item) {
  return closeSegment(open, item, openOctave, octaveSegmentsNegative, octaveSegmentsPositive,
                      false);
}

bool qocLayoutItemSorter::closeUnisonSegment(const qocItem* open, const qocItem* item) {
  return closeSegment(open, item, openUnison, unisonSegmentsNegative, unisonSegmentsPositive,
                      true);
}

bool qocLayoutItemSorter::sameOctaveLine(const qocItem* a, const qocItem* b) const {
  return static_cast<const qocItemOct*>(a)->octaves == static_cast<const qocItemOct*>(b)->octaves &&
         a->side() == b->side();
}

bool qocLayoutItemSorter::sameUnisonLine(const qocItem* a, const qocItem* b) const {
  return static_cast<const qocItemUnison*>(a)->octaves ==
             static_cast<const qocItemUnison*>(b)->octaves &&
         a->side() == b->side();
}

qocItem* qocLayoutItemSorter::attackAtRow(int row) const {
  for (int i = 0; i < attacks.count(); ++i)
    if (attacks.get(i)->startRow == row) return attacks.get(i);
  return nullptr;
}

qocItem* qocLayoutItemSorter::noteAtRow(int row) const {
  for (int i = 0; i < notes.count(); ++i) {
    qocItem* note = notes.get(i);
    if (note && note->startRow == row) return note;
  }
  return nullptr;
}

// The search starts from 0, so an empty list gives 0.
int qocLayoutItemSorter::maxStartPosition(qoPtrList<qocItem*> items) const {
  int largest = 0;
  for (int i = 0; i < items.count(); ++i)
    if (items.get(i)->startPos > largest) largest = items.get(i)->startPos;
  return largest;
}

// Note keys and the cross item last through the slices of a bar, as endSlice leaves them alone;
// they must be cleared here or they would reach into the next bar.
bool qocLayoutItemSorter::beginBar() {
  noteKeys.clear();
  crossItem = nullptr;
  barStarted = false;
  return true;
}

// The accent lists by symbol code 1..7; none for other codes.
static qoPtrList<qocItem*>* accentList(qocLayoutItemSorter& s, int code) {
  switch (code) {
    case 1: return &s.tenutos;
    case 2: return &s.mezzoStaccatos;
    case 3: return &s.staccatos;
    case 4: return &s.staccatissimos1;
    case 5: return &s.staccatissimos2;
    case 6: return &s.accents;
    case 7: return &s.accents2;
  }
  return nullptr;
}

bool qocLayoutItemSorter::fileItem(const qocItem* entry, const qocPrintLayout& record) {
  if (!entry) return true;
  // Set before the print options are tested, so even a hidden item moves the current position,
  // which the note key tests compare against.
  currentPosition = entry->startPos;
  qocItem* copy = copyOf(entry);
  if (!copy) return true;
  // The print options that switch kinds off; the copy is then dropped.
  bool shown = true;
  switch (copy->typeCode) {
    case 32:
    case 33: shown = record.showPedalMarks != 0; break;
    case 35: shown = record.showDynamics != 0; break;
    case 36:
    case 41:
    case 42:
    case 43: shown = record.showTechniqueTexts != 0; break;
    case 37:
    case 38:
    case 39: shown = record.showTechniqueWords != 0; break;
    case 45:
    case 46:
    case 47: shown = record.showOrnaments != 0; break;
    case 62: shown = record.showMemoSymbols != 0; break;
  }
  if (!shown) {
    discard(copy);
    return true;
  }
  switch (copy->typeCode) {
    case 6:
      // One time signature at a time: a later one replaces it, and the earlier copy stays with the
      // store.
      timeSignature.clear();
      timeSignature.append(copy);
      break;
    case 21: chordName = copy; break;
    case 23: crossItem = copy; break;
    case 27: ties.append(copy); break;
    case 28: trill = copy; break;
    case 29: tremolo = copy; break;
    case 30: arpeggio = copy; break;
    case 31:
      // The list holds the attacks of a single position. After two at 0, one at 480 starts it
      // afresh and stands alone.
      if (attacks.count() == 0 || attackPosition != currentPosition) {
        attacks.clear();
        attackPosition = currentPosition;
      }
      attacks.append(copy);
      break;
    case 32:
    case 33:
      // endSlice does not reset the pedal or the dynamic, so the copy discarded here may date from
      // an earlier slice. Code that keeps such a copy must clear the field first, or the next mark
      // discards it.
      discard(pedal);
      pedal = copy;
      break;
    case 35:
      discard(dynamic);
      dynamic = copy;
      break;
    case 36: texts.append(copy); break;
    case 37:
    case 38:
    case 39: technique = copy; break;
    case 41: sordino = copy; break;
    case 42: vibrato = copy; break;
    case 43: articulationText = copy; break;
    case 45:
      discard(sforzando);
      sforzando = copy;
      break;
    case 46: {
      qoPtrList<qocItem*>* list = accentList(*this, static_cast<qocItemAccent*>(copy)->symbol);
      if (list) list->append(copy);
      else discard(copy);
      break;
    }
    case 47: symbols.append(copy); break;
    case 48:
      // A breath mark without a side counts as negative.
      if (copy->side() == 1) breathPositive = copy;
      else breathNegative = copy;
      break;
    case 49: fermatas.append(copy); break;
    case 57: clef = copy; break;
    case 58: partKey = copy; break;
    case 59: noteKeys.append(copy); break;
    case 60:
      // The marker code takes its own copy if it needs one, so this one is dropped right after.
      octaveMarker(copy);
      discard(copy);
      break;
    case 61:
      unisonMarker(copy);
      discard(copy);
      break;
    case 62: memos.append(copy); break;
    case 65: multiRest = copy; break;
    case 66: rests.append(copy); break;
    case 67: notes.append(copy); break;
    default: discard(copy); break;
  }
  return true;
}

// The notes and ties are saved before they are cleared, since the next slice may need them as its
// predecessors. Clearing drops only the pointers; the copies stay in the store. Clef, keys, pedal,
// dynamic, texts and open lines are left as they are and carry over.
bool qocLayoutItemSorter::endSlice(int barNumber, qocLayoutColumn* anchor) {
  previousNotes.assign(notes);
  previousBarNumber = barNumber;
  previousColumnAnchor = anchor;
  previousTies.assign(ties);
  arpeggio = nullptr;
  attacks.clear();
  currentPosition = 0;
  attackPosition = 0;
  notes.clear();
  rests.clear();
  tremolo = nullptr;
  trill = nullptr;
  sforzando = nullptr;
  ties.clear();
  staccatos.clear();
  mezzoStaccatos.clear();
  tenutos.clear();
  staccatissimos1.clear();
  staccatissimos2.clear();
  accents2.clear();
  accents.clear();
  symbols.clear();
  fermatas.clear();
  return true;
}

// The order is fixed by kind, not by filing: a staccato comes before an accent even if the accent
// was filed first. The list borrows the copies, and must be collected before endSlice empties the
// sources.
bool qocLayoutItemSorter::collectOrnaments(qoPtrList<qocItem*>& list) const {
  list.clear();
  list.appendAll(staccatos);
  list.appendAll(mezzoStaccatos);
  list.appendAll(tenutos);
  list.appendAll(staccatissimos1);
  list.appendAll(staccatissimos2);
  if (trill) list.append(trill);
  list.appendAll(accents2);
  list.appendAll(accents);
  list.appendAll(symbols);
  if (sforzando) list.append(sforzando);
  list.appendAll(fermatas);
  return true;
}

// True for a note key at the current position with a note on its row. It relies on the notes filed
// so far, so ask after fileAll and before endSlice.
bool qocLayoutItemSorter::takesNoteKey(const qocItem* item) const {
  if (!item || item->typeCode != 59 || item->startPos != currentPosition) return false;
  return noteAtRow(item->startRow) != nullptr;
}

// The counterpart of takesNoteKey: a note key at the current position passes exactly one of the
// two, while other types and positions fail both.
bool qocLayoutItemSorter::takesStrayNoteKey(const qocItem* item) const {
  if (!item || item->typeCode != 59 || item->startPos != currentPosition) return false;
  return noteAtRow(item->startRow) == nullptr;
}
