/*
 * Gathers what one part contributes to one printed bar: chords built from a sorter's slice,
 * symbols and marks made by the item bank, item references, and the running extents above and
 * below the staff. Objects are appended to the lists that own them, while chords and key entries
 * point into those lists. Chords come first in use, because references, attachments, glissandi and
 * column widths all find their chord by searching the chord list. Measuring then raises the
 * extents, which grow until resetExtents sets them back to 0.
 */
#include "qocPartLayout.h"

#include <new>

#include "qoTrace.h"
#include "qocBarLayout.h"
#include "qocItem.h"
#include "qocItemPartKey.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocLayoutColumn.h"
#include "qocLayoutColumnValue.h"
#include "qocLayoutItemBank.h"
#include "qocLayoutItemRef.h"
#include "qocLayoutItemSorter.h"
#include "qocLayoutMark.h"
#include "qocLayoutSymbol.h"

qocPartLayout::qocPartLayout()
    : noteExtentAbove(0),
      noteExtentBelow(0),
      symbolExtentAbove(0),
      symbolExtentBelow(0),
      extentAbove(0),
      extentBelow(0),
      secondExtentBelow(0),
      reservedExtent(0),
      spacingAbove(0),
      spacingBelow(0),
      hasPrintControls(0),
      printUnits(nullptr),
      printRest(nullptr),
      printShow(nullptr),
      barIndex(0),
      useDefaultChord(0),
      partBar(nullptr),
      multiRest(nullptr),
      firstEndChange(nullptr),
      carriedKey(0),
      trailingFlag1(0),
      trailingFlag2(0) {
  // The four entries exist from the start because registerKeySymbol writes them in place and
  // chainKeys reads them by fixed index; the list must keep exactly this size.
  for (int i = 0; i < 4; ++i) keySymbols.append(nullptr);
}

qocPartLayout::~qocPartLayout() {
  deleteChords();
  deleteStaffSymbols();
  deleteChordSymbols();
  deleteMarks();
  deleteItemRefs();
}

// Null entries do no harm here, since deleting a null pointer does nothing. The list is emptied
// afterwards so that a second call finds nothing to delete again.
template <class T>
static void deleteList(qoPtrList<T*>& list) {
  for (int i = 0; i < list.count(); ++i) delete list.get(i);
  list.clear();
}

bool qocPartLayout::deleteStaffSymbols() {
  deleteList(staffSymbols);
  // The default keys go after the symbols, because a symbol holds a bare pointer to its item and
  // these items are owned here.
  deleteList(defaultKeys);
  return true;
}
bool qocPartLayout::deleteChordSymbols() {
  deleteList(chordSymbols);
  return true;
}
bool qocPartLayout::deleteMarks() {
  deleteList(marks);
  return true;
}
bool qocPartLayout::deleteChords() {
  deleteList(chords);
  return true;
}
bool qocPartLayout::deleteItemRefs() {
  // Cleared without deleting, because these references belong to other bars. The lyric items go
  // last, after the references whose placements point at them.
  extraRefs.clear();
  deleteList(extraObjects);
  deleteList(itemRefs);
  deleteList(lyricItems);
  return true;
}

int qocPartLayout::partBarSum() const {
  return partBar ? partBar->itemSum() : 0;
}

bool qocPartLayout::resetExtents() {
  noteExtentAbove = noteExtentBelow = symbolExtentAbove = symbolExtentBelow = 0;
  extentAbove = extentBelow = secondExtentBelow = reservedExtent = 0;
  spacingAbove = spacingBelow = 0;
  return true;
}

// Earlier results are dropped first, so a list without control items leaves the flag at 0 and all
// three pointers null.
bool qocPartLayout::readPrintControls(const qoPtrList<qocItem*>& items) {
  hasPrintControls = 0;
  printUnits = printRest = printShow = nullptr;
  for (int i = 0; i < items.count(); ++i) {
    qocItem* item = items.get(i);
    if (!item) continue;
    if (item->typeCode == 3) printUnits = item;
    else if (item->typeCode == 4) printRest = item;
    else if (item->typeCode == 5) printShow = item;
    else continue;
    // Reached for types 3, 4 and 5 alone; the continue above skips the flag for all others.
    hasPrintControls = 1;
  }
  return true;
}

bool qocPartLayout::registerKeySymbol(qocLayoutSymbol* symbol) {
  if (!symbol) return true;
  // The position in this table is the entry number, and chainKeys hands the key on in that order.
  // A second symbol of the same kind replaces the first: kind 18 lands in entry 2 each time.
  const int kinds[4] = {3, 9, 18, 24};
  for (int i = 0; i < 4; ++i)
    if (symbol->columnKind() == kinds[i]) *keySymbols.at(i) = symbol;
  return true;
}

qocLayoutSymbol* qocPartLayout::addStaffSymbol(qocLayoutItemBank& bank, qocBarLayout& bar,
                                               qocLayoutColumn* column, qocItem* item,
                                               unsigned char small_) {
  if (!item) return nullptr;
  // Enabled before the symbol is made, so the column stays enabled even when no symbol results.
  if (column) column->enabled = 1;
  // Written into the item itself, not into the symbol, so it stays there for whoever reads the
  // item next.
  if (item->typeCode == 57) item->setParam(3, small_);
  qocLayoutSymbol* symbol = bank.makeSymbol(bar.layoutIndex, column, item);
  const int before = staffSymbols.count();
  if (symbol) staffSymbols.append(symbol);
  // A failed append shows as an unchanged count. The symbol then has no owner and must be deleted
  // here. When the bank makes none, null is returned without a trace.
  if (symbol && staffSymbols.count() != before + 1) {
    traceLog("E:%s:%d\n", "qocPartLayout", 1);
    delete symbol;
    return nullptr;
  }
  return symbol;
}

// Works like addStaffSymbol but leaves the column's enabled flag alone and hands the symbol to
// chordSymbols. Chords that list the result merely borrow it.
qocLayoutSymbol* qocPartLayout::addChordSymbol(qocLayoutItemBank& bank, qocBarLayout& bar,
                                               qocLayoutColumn* column, qocItem* item) {
  if (!item) return nullptr;
  qocLayoutSymbol* symbol = bank.makeSymbol(bar.layoutIndex, column, item);
  const int before = chordSymbols.count();
  if (symbol) chordSymbols.append(symbol);
  if (symbol && chordSymbols.count() != before + 1) {
    traceLog("E:%s:%d\n", "qocPartLayout", 2);
    delete symbol;
    return nullptr;
  }
  return symbol;
}

qocLayoutMark* qocPartLayout::addMark(qocLayoutItemBank& bank, qocBarLayout& bar,
                                      qocLayoutColumn* column, qocItem* item) {
  if (!item) return nullptr;
  qocLayoutMark* mark = bank.makeMark(bar.layoutIndex, column, item);
  const int before = marks.count();
  if (mark) marks.append(mark);
  if (mark && marks.count() != before + 1) {
    traceLog("E:%s:%d\n", "qocPartLayout", 3);
    delete mark;
    return nullptr;
  }
  return mark;
}

// These lookups dereference each entry untested, so chords must hold no null; addSimpleChord keeps
// that by appending a chord only when memory was found.
qocLayoutChord* qocPartLayout::chordOfColumn(const qocLayoutColumn* column) const {
  for (int i = 0; i < chords.count(); ++i)
    if (chords.get(i)->column == column) return chords.get(i);
  return nullptr;
}

qocLayoutChord* qocPartLayout::chordAtTick(int tick) const {
  for (int i = 0; i < chords.count(); ++i)
    if (chords.get(i)->tick == tick) return chords.get(i);
  return nullptr;
}

// Takes the first match in list order, so it finds the nearest chord only while the chords stand
// in rising ticks. With chords at 0, 480 and 960, tick 500 gives the one at 960 and tick 961 gives
// null.
qocLayoutChord* qocPartLayout::chordFromTick(int tick) const {
  for (int i = 0; i < chords.count(); ++i)
    if (chords.get(i)->tick >= tick) return chords.get(i);
  return nullptr;
}

qocLayoutChord* qocPartLayout::addSimpleChord(qocLayoutColumn* column, const qocBarLayout& bar) {
  if (!column) return nullptr;
  qocLayoutChord* chord = new (std::nothrow) qocLayoutChord;
  const int before = chords.count();
  if (chord) chords.append(chord);
  if (!chord || chords.count() != before + 1) {
    traceLog("E:%s:%d\n", "qocPartLayout", 4);
    delete chord;
    return nullptr;
  }
  chord->barIndex = bar.layoutIndex;
  chord->column = column;
  chord->tick = column->position;
  // The new chord is already in the list, but its tick was set just above and the search wants a
  // strictly smaller one, so it cannot find itself. With chords at 0 and 480, a new one at 960
  // gets 480; a first chord gets its own tick.
  chord->previousTick = previousChordTick(column->position);
  return chord;
}

// Replaces the target's content; the count comparison is how a failed copy is noticed.
static bool copyItems(qoPtrList<qocItem*>& to, const qoPtrList<qocItem*>& from) {
  to.assign(from);
  if (to.count() == from.count()) return true;
  traceLog("E:%s:%d\n", "qocPartLayout", 5);
  return false;
}

static void takeSorterItems(qocLayoutChord& chord, const qocLayoutItemSorter& sorter) {
  chord.clef = sorter.clef;
  chord.keySignature = sorter.partKey;
  copyItems(chord.timeSignature, sorter.timeSignature);
}

// Each tick value the sorter lists, through the bank's column-value maker.
static bool takeSorterTicks(qocLayoutChord& chord, qocLayoutItemBank& bank,
                            const qocBarLayout& bar, const qocLayoutItemSorter& sorter) {
  for (int i = 0; i < sorter.ticks.count(); ++i) {
    qocLayoutColumnValue* value = bank.makeColumnValue(bar.layoutIndex, chord.column,
                                                       sorter.ticks.get(i));
    const int before = chord.values.count();
    if (value) chord.values.append(value);
    if (!value || chord.values.count() != before + 1) {
      traceLog("E:%s:%d\n", "qocPartLayout", 10);
      // Two failures arrive here: the bank made no value, or the append failed. Just the second
      // leaves an object without owner. Values appended in earlier rounds stay with the chord.
      if (value && chord.values.count() != before + 1) delete value;
      return false;
    }
  }
  return true;
}

qocLayoutChord* qocPartLayout::addSimpleChord(qocLayoutItemBank& bank, qocLayoutColumn* column,
                                              qocBarLayout& bar,
                                              const qocLayoutItemSorter& sorter) {
  qocLayoutChord* chord = addSimpleChord(column, bar);
  if (!chord) return nullptr;
  // The results of both steps are ignored: the chord is already in the list and is returned even
  // if its time signature or tick values are incomplete.
  takeSorterItems(*chord, sorter);
  takeSorterTicks(*chord, bank, bar, sorter);
  return chord;
}

qocLayoutChord* qocPartLayout::addChord(qocLayoutItemBank& bank, qocLayoutColumn* column,
                                        qocBarLayout& bar, qocLayoutItemSorter& sorter,
                                        bool splitVoices) {
  qocLayoutChord* chord = addSimpleChord(column, bar);
  if (!chord) return nullptr;
  chord->sorterTick = sorter.currentPosition;
  takeSorterItems(*chord, sorter);
  // Notes of type 67 are sorted by side, -1 into upNotes and 1 into downNotes; any other side
  // joins neither list. The full list is copied below regardless, so chord->notes does not depend
  // on splitVoices.
  for (int i = 0; splitVoices && i < sorter.notes.count(); ++i) {
    qocItem* note = sorter.notes.get(i);
    if (!note || note->typeCode != 67) continue;
    if (note->side() == -1) chord->upNotes.append(note);
    else if (note->side() == 1) chord->downNotes.append(note);
  }
  copyItems(chord->notes, sorter.notes);
  if (sorter.arpeggio) chord->arpeggio = addMark(bank, bar, column, sorter.arpeggio);
  // Walked from the end so that removing the taken keys keeps the walk.
  for (int i = sorter.noteKeys.count() - 1; i >= 0; --i) {
    qocItem* item = sorter.noteKeys.get(i);
    if (!sorter.takesNoteKey(item)) continue;
    qocLayoutSymbol* symbol = addChordSymbol(bank, bar, column, item);
    if (symbol) chord->symbols1.append(symbol);
    // The key leaves the sorter even when no symbol could be made, so the stray pass below cannot
    // take it again. Because of the backward walk, keys 0, 1 and 2 end up in symbols1 as 2, 1, 0.
    sorter.noteKeys.removeAt(i);
  }
  // Null results are appended too, so entry i of symbols2 belongs to attack i of the sorter,
  // unlike symbols1 and symbols3, which skip them.
  for (int i = 0; i < sorter.attacks.count(); ++i)
    chord->symbols2.append(addChordSymbol(bank, bar, column, sorter.attacks.get(i)));
  // Sees just the keys the first pass left behind; the order of the two passes decides which list
  // a key matching both tests joins.
  for (int i = sorter.noteKeys.count() - 1; i >= 0; --i) {
    qocItem* item = sorter.noteKeys.get(i);
    if (!sorter.takesStrayNoteKey(item)) continue;
    qocLayoutSymbol* symbol = addChordSymbol(bank, bar, column, item);
    if (symbol) chord->symbols3.append(symbol);
    sorter.noteKeys.removeAt(i);
  }
  takeSorterTicks(*chord, bank, bar, sorter);
  if (sorter.tremolo) chord->tremolo = addChordSymbol(bank, bar, column, sorter.tremolo);
  return chord;
}

bool qocPartLayout::setDefaultChord(const qocLayoutItemSorter& sorter) {
  takeSorterItems(defaultChord, sorter);
  return true;
}

// Searches from the end, so the first smaller tick found is the latest one as long as the chords
// are in rising order. Chords at 0, 480 and 960 give 480 for tick 960, and 0 for tick 0, which has
// nothing before it.
int qocPartLayout::previousChordTick(int tick) const {
  for (int i = chords.count() - 1; i >= 0; --i)
    if (chords.get(i)->tick < tick) return chords.get(i)->tick;
  return tick;
}

// The flag wins even when chords exist; lastChord does not look at it. The default chord is a
// member of this object, so callers must not delete it.
qocLayoutChord* qocPartLayout::firstChord() {
  if (useDefaultChord || chords.count() == 0) return &defaultChord;
  return chords.get(0);
}

qocLayoutChord* qocPartLayout::lastChord() {
  if (chords.count() == 0) return &defaultChord;
  return chords.get(chords.count() - 1);
}

// addChord fills upNotes just when called with splitVoices; for chords built without it the search
// can come back null although stem-up notes exist.
qocLayoutChord* qocPartLayout::lastChordWithStemUpNotes() const {
  // A bar without chords answers the default chord, as the other chord
  // queries do; with chords but none of that side it answers none.
  if (chords.count() == 0) return const_cast<qocLayoutChord*>(&defaultChord);
  for (int i = chords.count() - 1; i >= 0; --i)
    if (chords.get(i)->upNotes.count()) return chords.get(i);
  return nullptr;
}

qocLayoutChord* qocPartLayout::lastChordWithStemDownNotes() const {
  // A bar without chords answers the default chord, as the other chord
  // queries do; with chords but none of that side it answers none.
  if (chords.count() == 0) return const_cast<qocLayoutChord*>(&defaultChord);
  for (int i = chords.count() - 1; i >= 0; --i)
    if (chords.get(i)->downNotes.count()) return chords.get(i);
  return nullptr;
}

static void raiseExtent(int& member, int value) {
  if (value > member) member = value;
}

bool qocPartLayout::growNoteExtents(int above, int below) {
  raiseExtent(noteExtentAbove, above);
  raiseExtent(noteExtentBelow, below);
  return true;
}

// The spacing members take the new values outright, while the part extents can only rise. Calling
// with 30 and then 20 above leaves spacingAbove at 20 and extentAbove at 30 or more.
bool qocPartLayout::setSpacingExtents(int above, int below) {
  spacingAbove = above;
  spacingBelow = below;
  return growPartExtents(above, below);
}

bool qocPartLayout::growPartExtents(int above, int below) {
  raiseExtent(extentAbove, above);
  raiseExtent(extentBelow, below);
  return true;
}

// The sign follows the downward y axis: -12 raises extentAbove to at least 12, 12 does the same
// for extentBelow, and 0 changes nothing.
bool qocPartLayout::growBySignedExtent(int v) {
  if (v < 0) return growPartExtents(-v, 0);
  if (v > 0) return growPartExtents(0, v);
  return true;
}

int qocPartLayout::chordRightWidth(const qocLayoutColumn* column) const {
  const qocLayoutChord* chord = chordOfColumn(column);
  return chord ? chord->rightExtent : 0;
}

int qocPartLayout::chordLeftWidth(const qocLayoutColumn* column) const {
  const qocLayoutChord* chord = chordOfColumn(column);
  return chord ? chord->leftExtent : 0;
}

bool qocPartLayout::reset() {
  resetExtents();
  // The entries are set to null rather than removed, to keep the four fixed places. This and the
  // clearing of keyChanges come before the staff symbols are deleted, so neither list is left
  // pointing at them. Chords, chord symbols, marks and references stay.
  for (int i = 0; i < 4; ++i) *keySymbols.at(i) = nullptr;
  keyChanges.clear();
  return deleteStaffSymbols();
}

bool qocPartLayout::layoutChordsLeft(qocDrawFontVect& font) {
  bool ok = true;
  for (int i = 0; i < chords.count(); ++i) {
    qocLayoutChord* chord = chords.get(i);
    // The call stands before ok in the condition, so a failed chord does not keep the later ones
    // from being laid out.
    ok = chord->layoutLeft(boxes, -chord->headOffset, font) && ok;
  }
  return ok;
}

// The key as a signed byte of the key item: a stored key beyond a byte is
// cut as the item itself would cut it.
static int passKey(qocLayoutSymbol* symbol, int key) {
  // The type test also guards the cast below. An empty entry or another item type hands the key on
  // unchanged.
  if (!symbol || !symbol->item || symbol->item->typeCode != 58) return key;
  qocItemPartKey* item = static_cast<qocItemPartKey*>(symbol->item);
  item->prevKey = (signed char)key;
  return item->key;
}

// Rewrites the previous key of each key item it passes. Starting with 0, a key of 2 in entry 0 and
// a single change to -3: the first item gets previous key 0, the change gets 2, and -3 is returned
// if entries 1 to 3 are empty.
int qocPartLayout::chainKeys(int key) {
  key = passKey(keySymbols.get(0), key);
  key = passKey(keySymbols.get(1), key);
  for (int i = 0; i < keyChanges.count(); ++i) key = passKey(keyChanges.get(i), key);
  key = passKey(keySymbols.get(2), key);
  return passKey(keySymbols.get(3), key);
}

qocLayoutItemRef* qocPartLayout::addItemRef(int index, qocLayoutColumn* column, int value,
                                            qocItem* item) {
  qocLayoutItemRef* reference = new (std::nothrow) qocLayoutItemRef;
  const int before = itemRefs.count();
  if (reference) itemRefs.append(reference);
  if (!reference || itemRefs.count() != before + 1) {
    traceLog("E:%s:%d\n", "qocPartLayout", 6);
    delete reference;
    return nullptr;
  }
  reference->placement.barIndex = index;
  reference->placement.column = column;
  // Looked up now and not refreshed later, so the column's chord must already exist; otherwise the
  // reference keeps a null chord.
  reference->placement.chord = chordOfColumn(column);
  reference->placement.item = item;
  reference->value = value;
  reference->flag2 = item && item->flagA() ? 1 : 0;
  reference->flag3 = item && item->flagB() ? 1 : 0;
  return reference;
}

// A reference owned by the list it joins; none (logged) without memory.
static qocLayoutItemRef* attachRef(qoPtrList<qocLayoutItemRef*>& list, int barIndex,
                                   qocLayoutColumn* column, const qocLayoutChordShape* chord,
                                   int value, qocItem* item) {
  qocLayoutItemRef* reference = new (std::nothrow) qocLayoutItemRef;
  const int before = list.count();
  if (reference) list.append(reference);
  if (!reference || list.count() != before + 1) {
    traceLog("E:%s:%d\n", "qocPartLayout", 7);
    delete reference;
    return nullptr;
  }
  reference->placement.barIndex = barIndex;
  reference->placement.column = column;
  reference->placement.chord = chord;
  reference->placement.item = item;
  reference->value = value;
  // Unlike addItemRef, the item is read without a test; attachItem returns early on null before it
  // gets here.
  reference->flag2 = item->flagA() ? 1 : 0;
  reference->flag3 = item->flagB() ? 1 : 0;
  return reference;
}

// Goes through all chords and symbols without stopping at a match, since several can share a tick.
// Each call appends new references, so attaching the same item twice doubles them. A null item
// counts as success.
bool qocPartLayout::attachItem(qocItem* item) {
  if (!item) return true;
  bool ok = true;
  for (int i = 0; i < chords.count(); ++i) {
    qocLayoutChord* chord = chords.get(i);
    if (chord->tick != item->startPos) continue;
    ok = attachRef(chord->attachments, chord->barIndex, chord->column, chord, 0, item) && ok;
  }
  for (int i = 0; i < chordSymbols.count(); ++i) {
    qocLayoutSymbol* symbol = chordSymbols.get(i);
    if (!symbol || !symbol->item || !symbol->item->isNoteMark()) continue;
    if (symbol->item->startPos != item->startPos) continue;
    ok = attachRef(symbol->attachments, symbol->barIndex, symbol->column,
                   chordOfColumn(symbol->column), 0, item) && ok;
  }
  return ok;
}

bool qocPartLayout::attachItems() {
  bool ok = true;
  for (int i = 0; i < attachedItems.count(); ++i) ok = attachItem(attachedItems.get(i)) && ok;
  return ok;
}

qocLayoutItemRef* qocPartLayout::lastItemRefAfter(int position, int key) const {
  const qocItem* found = nullptr;
  for (int i = 0; i < attachedItems.count(); ++i) {
    const qocItem* item = attachedItems.get(i);
    // Last means last in list order, not latest in time: for position 480, items at 960 and then
    // 500 give the one at 500. If that item has no reference the answer is null, and no earlier
    // candidate is tried.
    if (item && item->placementGroup() == key && item->startPos > position) found = item;
  }
  return found ? itemRefOf(found) : nullptr;
}

qocLayoutItemRef* qocPartLayout::itemRefOf(const qocItem* item) const {
  for (int i = 0; i < itemRefs.count(); ++i)
    if (itemRefs.get(i)->placement.item == item) return itemRefs.get(i);
  return nullptr;
}

bool qocPartLayout::collectGlissandi(const qocPart& part, const qocBarLayout& bar) {
  // Emptied first so that collecting again does not list a glissando twice.
  for (int i = 0; i < chords.count(); ++i) chords.get(i)->glissandi.clear();
  for (int i = 0; i < part.spanItems.count(); ++i) {
    qocItem* item = part.spanItems.get(i);
    // The end bar is compared with the bar's barIndex, not with the layoutIndex that chords and
    // symbols store.
    if (!item || item->typeCode != 50 || item->endBar != bar.barIndex) continue;
    qocLayoutChord* chord = chordFromTick(item->endPos);
    // A glissando ending after the last chord's tick finds no chord and is left out of this bar.
    if (chord) chord->glissandi.append(item);
  }
  return true;
}

// The two extents are passed by reference and raised by each symbol, and they are not reset here,
// so a fresh measurement needs resetExtents first. Null entries are skipped, and failed
// measurements do not change the result.
bool qocPartLayout::measureStaffSymbols(qocPagePartRef& context) {
  for (int i = 0; i < staffSymbols.count(); ++i)
    if (staffSymbols.get(i))
      staffSymbols.get(i)->measure(context, symbolExtentAbove, symbolExtentBelow);
  return true;
}

// Raises the same two members as measureStaffSymbols, so after both calls they hold the largest
// reach over both lists, whichever ran first.
bool qocPartLayout::measureChordSymbols(qocPagePartRef& context) {
  for (int i = 0; i < chordSymbols.count(); ++i)
    if (chordSymbols.get(i))
      chordSymbols.get(i)->measure(context, symbolExtentAbove, symbolExtentBelow);
  return true;
}

// Marks receive no extents to raise, so they do not widen the symbol extents.
bool qocPartLayout::measureMarks(qocPagePartRef& context) {
  for (int i = 0; i < marks.count(); ++i)
    if (marks.get(i)) marks.get(i)->measure(context);
  return true;
}
