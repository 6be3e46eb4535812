/*
 * Lays out one bar of printed music as a row of columns and finds its width. Fixed columns, one
 * per kind, hold the barlines and the clef, key and signature changes; note columns stand at
 * positions in the bar. Part layouts and note columns are added first; layout() then sorts the
 * columns, spaces the notes in proportion to time and collects links, the minimum distances that
 * chords, texts and marks need. applyLinks widens note columns to meet the links, and finishWidth
 * turns the spaces into x values. The content links read those x values, so the order of steps in
 * layout() matters.
 */
#include "qocBarLayout.h"

#include <stdio.h>

#include <new>

#include "qoDraw.h"
#include "qoStr.h"
#include "qoTrace.h"
#include "qocDrawFontVect.h"
#include "qocItem.h"
#include "qocLayoutBox.h"
#include "qocLayoutBoxList.h"
#include "qocLayoutChord.h"
#include "qocLayoutColumn.h"
#include "qocLayoutItemRef.h"
#include "qocLayoutSymbol.h"
#include "qocPartBar.h"
#include "qocPartLayout.h"
#include "qocPrintLayout.h"

// The numbers give the left-to-right order of the columns, since orderColumns sorts by kind, and
// also the index in fixedColumns. The gaps 2-4, 8-10, 17-19 and 23-25 are the clef, key and
// signature columns of each group, which the code below tests by plain number. Renumbering means
// changing those tests and kKindNames as well.
enum {
  kHeadStart = 1, kHeadEnd = 5, kLineStart = 6, kStartGroup = 7, kStartGroupEnd = 11,
  kNoteCentre = 12, kNoteStart = 13, kNote = 14, kNoteEnd = 15, kEndGroup = 16, kEndGroupEnd = 20,
  kLineEnd = 21, kFootStart = 22, kFootEnd = 26
};

static const char* const kKindNames[qocBarLayout::kFixedCount] = {
    "",      "H.s",   "H.clef", "H.key",  "H.sig",  "H.e",    "LINE.s", "NS.s",   "NS.clef",
    "NS.key", "NS.sig", "NS.e",  "NOTE.c", "NOTE.s", "NOTE",   "NOTE.e", "NE.s",   "NE.clef",
    "NE.key", "NE.sig", "NE.e",  "LINE.e", "F.s",    "F.clef", "F.key",  "F.sig",  "F.e"};

const char* qocBarLayout::kindName(int kind) {
  return kind >= 0 && kind < kFixedCount ? kKindNames[kind] : "";
}

qocBarLayout::qocBarLayout()
    : layoutIndex(0),
      barIndex(0),
      creationValue(0),
      startX(0),
      width(0),
      startBarline(0),
      endBarline(0),
      flags(0),
      resolution(256),
      barLength(0),
      shortestValue(8.0),
      shortestCount(1),
      frequentValue(8.0),
      frequentCount(1),
      spacingValue(8.0),
      spacingCount(1) {
  // A failure here goes unreported; layout() notices it by the count of fixed columns and gives
  // up.
  makeFixedColumns();
}

// The part layouts go first, as their chords hold pointers to the columns.
qocBarLayout::~qocBarLayout() {
  deletePartLayouts();
  clearColumns();
}

// Appends a column for every kind, kNote included, so that the index in the list equals the kind.
// The list must be empty beforehand, because layout() refuses any count other than kFixedCount.
bool qocBarLayout::makeFixedColumns() {
  for (int k = 0; k < kFixedCount; ++k) {
    qocLayoutColumn* c = new (std::nothrow) qocLayoutColumn;
    const int before = fixedColumns.count();
    if (c) fixedColumns.append(c);
    // An unchanged count is the sign that append failed; the column is then still ours to delete.
    if (!c || fixedColumns.count() != before + 1) {
      delete c;
      traceLog("E:%s:%d\n", "qocBarLayout", 1);
      return false;
    }
    c->kind = c->index = k;
  }
  return true;
}

// orderedColumns only borrows its pointers, while the fixed and note lists own theirs. Afterwards
// layout() returns false until makeFixedColumns has run again.
bool qocBarLayout::clearColumns() {
  orderedColumns.clear();
  for (int i = 0; i < fixedColumns.count(); ++i) delete fixedColumns.get(i);
  for (int i = 0; i < noteColumns.count(); ++i) delete noteColumns.get(i);
  fixedColumns.clear();
  noteColumns.clear();
  return true;
}

// A column counts as used once one of these four widths is at least 1; a missing column counts as
// unused.
bool qocBarLayout::anyColumnUsed(int a, int b, int c) const {
  const int kinds[3] = {a, b, c};
  for (int k : kinds) {
    const qocLayoutColumn* col = fixedColumn(k);
    if (col && (col->contentLeft >= 1 || col->contentRight >= 1 || col->spaceBefore >= 1 ||
                col->spaceAfter >= 1))
      return true;
  }
  return false;
}

bool qocBarLayout::deletePartLayouts() {
  for (int i = 0; i < partLayouts.count(); ++i) delete partLayouts.get(i);
  partLayouts.clear();
  return true;
}

// An index equal to the count appends. The part copies layoutIndex at this moment, so that must be
// set before parts are added. The bar owns the part; null means a bad index or a failed
// allocation.
qocPartLayout* qocBarLayout::insertPartLayout(int index) {
  if (index < 0 || index > partLayouts.count()) return nullptr;
  qocPartLayout* part = new (std::nothrow) qocPartLayout;
  const int before = partLayouts.count();
  if (part) partLayouts.insert(index, part);
  if (!part || partLayouts.count() != before + 1) {
    delete part;
    traceLog("E:%s:%d\n", "qocBarLayout", 2);
    return nullptr;
  }
  part->barIndex = layoutIndex;
  return part;
}

qocPartLayout* qocBarLayout::appendPartLayout() {
  return insertPartLayout(partLayouts.count());
}

qocPartLayout* qocBarLayout::partLayout(int index) const {
  return index >= 0 && index < partLayouts.count() ? partLayouts.get(index) : nullptr;
}

// Lists and parts are paired by index; a null list or one without a part is skipped.
bool qocBarLayout::readPartPrintControls(const qoPtrList<qoPtrList<qocItem*>*>& items) {
  for (int i = 0; i < items.count(); ++i) {
    qocPartLayout* part = partLayout(i);
    if (part && items.get(i)) part->readPrintControls(*items.get(i));
  }
  return true;
}

// The room a barline of a kind takes: 0 plain, 1 double, 2 final, 3 and 4
// repeat start and end (with their dots).
static int barlineWidth(const qocDrawFontVect& font, int kind) {
  // An unknown kind takes the plain width. With a barline of 2, a gap of 3, a thick line of 6 and
  // a dot offset of 4, kinds 0 to 4 take 2, 7, 11, 15 and 15.
  switch (kind) {
    case 1: return font.barlineWidth * 2 + font.barlineGap;
    case 2: return font.barlineWidth + font.barlineGap + font.thickBarlineWidth;
    case 3:
    case 4: return font.barlineWidth + font.barlineGap + font.thickBarlineWidth +
                   font.repeatDotOffset;
    default: return font.barlineWidth;
  }
}

// Part 0 is passed over here, as in the other loops that start at 1. minimumByScaling chooses how
// the minimum note distance is met: by scaling the whole bar in spaceNoteColumns, or by widening
// single columns afterwards in addChordLinks.
bool qocBarLayout::layout(const qocPrintLayout& record, bool minimumByScaling,
                          qocDrawFontVect& font) {
  // The fixedColumn results below are used without a null check, which holds only when every kind
  // has its column.
  if (fixedColumns.count() != kFixedCount) return false;
  const int staffSpace = 2 * const_cast<qocDrawFontVect&>(font).unitHeight();
  for (int p = 1; p < partLayouts.count(); ++p) {
    qocPartLayout* part = partLayouts.get(p);
    // Starting again from the note extents keeps the extents of an earlier layout out of this one.
    // Symbols and, further down, chord marks are then added on top.
    part->extentAbove = part->noteExtentAbove;
    part->extentBelow = part->noteExtentBelow;
    part->setSpacingExtents(part->spacingAbove, part->spacingBelow);
    part->growPartExtents(part->symbolExtentAbove, part->symbolExtentBelow);
  }
  const bool header = anyColumnUsed(2, 3, 4);
  // placeColumns gives a disabled column no width, so an unused group takes no room for its start
  // and end.
  fixedColumn(kHeadStart)->enabled = fixedColumn(kHeadEnd)->enabled = header ? 1 : 0;
  if (header) {
    fixedColumn(kHeadStart)->growSpaceAfter(staffSpace / 2);
    fixedColumn(kHeadEnd)->growSpaceBefore(staffSpace / 2);
  }
  const bool foot = anyColumnUsed(23, 24, 25);
  fixedColumn(kFootStart)->enabled = fixedColumn(kFootEnd)->enabled = foot ? 1 : 0;
  if (foot) fixedColumn(kFootStart)->growSpaceAfter(staffSpace);
  const unsigned char startGroup = anyColumnUsed(8, 9, 10) ? 1 : 0;
  fixedColumn(kStartGroup)->enabled = fixedColumn(kStartGroupEnd)->enabled = startGroup;
  const unsigned char endGroup = anyColumnUsed(17, 18, 19) ? 1 : 0;
  fixedColumn(kEndGroup)->enabled = fixedColumn(kEndGroupEnd)->enabled = endGroup;
  // The start barline's room lies right of its column and the end barline's room left of its own,
  // so both fall between the two columns.
  fixedColumn(kLineStart)->growSpaceAfter(barlineWidth(font, startBarline));
  fixedColumn(kLineEnd)->growSpaceBefore(barlineWidth(font, endBarline));
  // Note columns may have been created in any order. spaceNoteColumns takes differences between
  // neighbours, which could come out negative without this sort.
  orderColumns();
  for (int p = 1; p < partLayouts.count(); ++p) {
    qocPartLayout* part = partLayouts.get(p);
    for (int c = 0; c < part->chords.count(); ++c) {
      qocLayoutChord* chord = part->chords.get(c);
      chord->sortMarks();
      // Marks from -12 to 5 give extents of 12 above and 5 below; marks from 3 to 9 give 0 and 9.
      part->growPartExtents(chord->markMin < 0 ? -chord->markMin : 0,
                            chord->markMax > 0 ? chord->markMax : 0);
    }
  }
  spaceNoteColumns(record.noteSpacingDots, record.minimumNoteDistanceDots, minimumByScaling, font);
  // This adds the boxes of the changes at the bar's end, which addMarkEndLink compares with the
  // marks, so it has to come before addContentLinks.
  placeEndChanges(font);
  // The content links compare x values, so the columns must be placed before those links are
  // built, and placed again after each round of widening.
  finishWidth(record, font, true);
  if (!minimumByScaling) {
    addChordLinks(record.minimumNoteDistanceDots, font);
    finishWidth(record, font, true);
  }
  addContentLinks(font);
  return finishWidth(record, font, true);
}

// Kind decides first, which keeps the note columns between NOTE.s and NOTE.e; position only orders
// columns of the same kind.
static bool columnBefore(const qocLayoutColumn* a, const qocLayoutColumn* b) {
  if (a->kind != b->kind) return a->kind < b->kind;
  return a->position < b->position;
}

static void sortColumns(qoPtrList<qocLayoutColumn*>& list) {
  // Insertion sort: stable, and the columns come nearly in order.
  for (int i = 1; i < list.count(); ++i) {
    qocLayoutColumn* c = list.get(i);
    int j = i;
    while (j > 0 && columnBefore(c, list.get(j - 1))) {
      *list.at(j) = list.get(j - 1);
      --j;
    }
    *list.at(j) = c;
  }
}

// Rebuilds the list without the kNote slot of fixedColumns, which serves only to keep index and
// kind aligned. Note columns are renumbered after sorting, so an index fetched earlier through
// columnIndexOf may no longer fit.
bool qocBarLayout::orderColumns() {
  orderedColumns.clear();
  for (int k = 0; k < fixedColumns.count(); ++k)
    if (fixedColumns.get(k)->kind != kNote) orderedColumns.append(fixedColumns.get(k));
  sortColumns(noteColumns);
  for (int i = 0; i < noteColumns.count(); ++i) noteColumns.get(i)->index = i;
  orderedColumns.appendAll(noteColumns);
  sortColumns(orderedColumns);
  return true;
}

// Meant for a bar that layout() has already finished: the spaces grow in proportion and the
// minimum width is not applied again.
bool qocBarLayout::widen(int extra, const qocPrintLayout& record, qocDrawFontVect& font) {
  stretchNotes(extra);
  return finishWidth(record, font, false);
}

// Only enabled note columns take a share. In a bar without them the amount goes to the right of
// NOTE.s, so an empty bar can still be widened.
bool qocBarLayout::stretchNotes(int amount) {
  qoPtrList<qocLayoutColumn*> list;
  for (int i = 0; i < orderedColumns.count(); ++i) {
    qocLayoutColumn* c = orderedColumns.get(i);
    if (c->kind == kNote && c->enabled) list.append(c);
  }
  shareProportionally(fixedColumn(kNoteStart), list, amount);
  return true;
}

// A link's width is the full distance wanted, not the shortfall, and is measured against the
// spaces as earlier links left them. Links over the same columns therefore do not add up: with 20
// present, links of 30 and 50 add 10 and then 20, ending at 50. A null start means position 0, a
// null end the bar's length.
bool qocBarLayout::applyLinks() {
  links.sortLinks();
  for (int i = 0; i < links.count(); ++i) {
    const qocLayoutLink* link = links.link(i);
    const int a = link->startColumn ? link->startColumn->position : 0;
    const int b = link->endColumn ? link->endColumn->position : barLength;
    if (a != b || a != 0) {
      ensureDistance(a, b, link->width);
    } else if (noteColumns.count()) {
      // With both ends at position 0 there is no column between them to widen, so the room goes in
      // front of the first note.
      noteColumns.get(0)->growSpaceBefore(link->width);
    }
  }
  return true;
}

// The first amount % n columns take one more, so that the division loses nothing: 10 over three
// columns gives 4, 3 and 3. Without columns the whole amount goes to the fallback, if there is
// one, and the result is false.
bool qocBarLayout::shareEqually(qocLayoutColumn* fallback,
                                const qoPtrList<qocLayoutColumn*>& columns, int amount) {
  const int n = columns.count();
  if (n == 0) {
    if (fallback) fallback->spaceAfter += amount;
    return false;
  }
  for (int i = 0; i < n; ++i) columns.get(i)->spaceAfter += amount / n + (i < amount % n ? 1 : 0);
  return true;
}

// Wider columns take more, which keeps the proportions of the note spacing. Shares are rounded
// down and the rest is handed out from the first column on: adding 20 to spaces of 10, 20 and 30
// gives 3, 6 and 10, the remaining 1 goes to the first, and the spaces end at 14, 26 and 40.
bool qocBarLayout::shareProportionally(qocLayoutColumn* fallback,
                                       const qoPtrList<qocLayoutColumn*>& columns, int amount) {
  const int n = columns.count();
  if (n == 0) {
    if (fallback) fallback->spaceAfter += amount;
    return false;
  }
  if (n == 1) {
    columns.get(0)->spaceAfter += amount;
    return true;
  }
  long long sum = 0;
  for (int i = 0; i < n; ++i) sum += columns.get(i)->spaceAfter;
  // With no space present there is no proportion to follow, and sum is the divisor below.
  if (sum < 1) return shareEqually(fallback, columns, amount);
  long long given = 0;
  qoPtrList<qocLayoutColumn*> shares;
  int* add = new (std::nothrow) int[n];
  if (!add) {
    // No column has been changed yet, so a failed allocation leaves the spacing as it was.
    traceLog("E:%s:%d\n", "qocBarLayout", 3);
    return false;
  }
  for (int i = 0; i < n; ++i) {
    add[i] = (int)((long long)columns.get(i)->spaceAfter * amount / sum);
    given += add[i];
  }
  for (int i = 0; i < n; ++i) columns.get(i)->spaceAfter += add[i];
  delete[] add;
  const int rest = (int)(amount - given);
  for (int i = 0; i < n; ++i) columns.get(i)->spaceAfter += rest / n + (i < rest % n ? 1 : 0);
  return true;
}

int qocBarLayout::columnIndexOf(int position, int kind) {
  qocLayoutColumn* c = findOrCreateColumn(position, kind);
  return c ? c->index : -1;
}

// Placement groups 3 and 6 stand at the end barline, 1, 2, 5 and 7 at the start barline, and the
// others at the note column of the item's start. Nothing is created, so the result is null when no
// such column exists.
qocLayoutColumn* qocBarLayout::columnForItem(const qocItem* item) const {
  if (!item) return nullptr;
  switch (item->placementGroup()) {
    case 3:
    case 6: return fixedColumn(kLineEnd);
    case 1:
    case 2:
    case 5:
    case 7: return fixedColumn(kLineStart);
    default: return findColumn(item->startPos, kNote);
  }
}

qocLayoutColumn* qocBarLayout::columnAt(int kind, int index) const {
  return kind == kNote ? noteColumnAt(index) : fixedColumn(kind);
}

qocLayoutColumn* qocBarLayout::column(int kind) const {
  return findColumn(0, kind);
}

// The position counts only for kNote and is ignored for fixed kinds. The search does not rely on
// order, so it also works while columns are still being added.
qocLayoutColumn* qocBarLayout::findColumn(int position, int kind) const {
  if (kind != kNote) return fixedColumn(kind);
  for (int i = 0; i < noteColumns.count(); ++i)
    if (noteColumns.get(i)->position == position) return noteColumns.get(i);
  return nullptr;
}

// Compares positions alone and takes the first hit in orderedColumns, so orderColumns must have
// run since the last note column was added.
qocLayoutColumn* qocBarLayout::nextNoteColumn(const qocLayoutColumn* from) const {
  if (!from) return nullptr;
  for (int i = 0; i < orderedColumns.count(); ++i)
    if (orderedColumns.get(i)->position > from->position) return orderedColumns.get(i);
  return nullptr;
}

qocLayoutColumn* qocBarLayout::noteColumn(int position) {
  return findOrCreateColumn(position, kNote);
}

// The first in the list is the earliest in the bar only after orderColumns. NOTE.s stands in when
// the bar has no notes.
qocLayoutColumn* qocBarLayout::firstNoteColumn() const {
  return noteColumns.count() ? noteColumns.get(0) : fixedColumn(kNoteStart);
}

qocLayoutColumn* qocBarLayout::lastNoteColumn() const {
  return noteColumns.count() ? noteColumns.get(noteColumns.count() - 1) : fixedColumn(kNoteEnd);
}

// kNote gives null although the list has a slot for it, because real note columns live in
// noteColumns.
qocLayoutColumn* qocBarLayout::fixedColumn(int kind) const {
  if (kind == kNote || kind < 0 || kind >= fixedColumns.count()) return nullptr;
  return fixedColumns.get(kind);
}

// Only note columns are created; a fixed kind is just looked up. A new column goes to the end of
// noteColumns and joins orderedColumns at the next orderColumns, so until then placeColumns does
// not reach it.
qocLayoutColumn* qocBarLayout::findOrCreateColumn(int position, int kind) {
  qocLayoutColumn* found = findColumn(position, kind);
  if (found || kind != kNote) return found;
  qocLayoutColumn* c = new (std::nothrow) qocLayoutColumn;
  const int before = noteColumns.count();
  if (c) noteColumns.append(c);
  if (!c || noteColumns.count() != before + 1) {
    delete c;
    traceLog("E:%s:%d\n", "qocBarLayout", 4);
    return nullptr;
  }
  c->index = before;
  c->position = position;
  c->kind = kNote;
  return c;
}

qocLayoutColumn* qocBarLayout::noteColumnAt(int index) const {
  return index >= 0 && index < noteColumns.count() ? noteColumns.get(index) : nullptr;
}

qocLayoutChord* qocBarLayout::findChord(int part, const qocItem* key) const {
  const qocPartLayout* layout = partLayout(part);
  if (!layout) return nullptr;
  for (int i = 0; i < layout->chords.count(); ++i) {
    qocLayoutChord* chord = layout->chords.get(i);
    if (chord->key == key) return chord;
    for (int n = 0; n < chord->notes.count(); ++n)
      if (chord->notes.get(n) == key) return chord;
  }
  return nullptr;
}

int qocBarLayout::fixedColumnX(int kind) const {
  const qocLayoutColumn* c = fixedColumn(kind);
  return c ? c->x : 0;
}

// The range leaves out its end: with columns at 0, 64 and 128, a range from 0 to 128 takes the
// first two. An empty range gives an empty list and true, a reversed one false.
bool qocBarLayout::collectNoteColumns(qoPtrList<qocLayoutColumn*>& list, int from, int to) const {
  list.clear();
  if (to < from) return false;
  for (int i = 0; i < noteColumns.count(); ++i) {
    const int p = noteColumns.get(i)->position;
    if (p >= from && p < to) list.append(noteColumns.get(i));
  }
  return true;
}

// Unlike collectNoteColumns, this keeps what the list already holds and answers false for an empty
// range.
bool qocBarLayout::addNoteColumns(qoPtrList<qocLayoutColumn*>& list, int from, int to) const {
  if (from >= to) return false;
  for (int i = 0; i < noteColumns.count(); ++i) {
    const int p = noteColumns.get(i)->position;
    if (p >= from && p < to) list.append(noteColumns.get(i));
  }
  return true;
}

bool qocBarLayout::addNoteColumnsFrom(qoPtrList<qocLayoutColumn*>& list, int from) const {
  for (int i = 0; i < noteColumns.count(); ++i)
    if (noteColumns.get(i)->position >= from) list.append(noteColumns.get(i));
  return true;
}

// Stops at the first column that is not before the limit, so noteColumns must be sorted.
bool qocBarLayout::addNoteColumnsBefore(qoPtrList<qocLayoutColumn*>& list, int to) const {
  for (int i = 0; i < noteColumns.count() && noteColumns.get(i)->position < to; ++i)
    list.append(noteColumns.get(i));
  return true;
}

// Measures from LINE.s to the left edge of the first note's content, hence contentLeft is taken
// off. When NOTE.s stands in for a missing note, its x is used as it is.
int qocBarLayout::leadInWidth() const {
  const qocLayoutColumn* first = firstNoteColumn();
  const qocLayoutColumn* line = fixedColumn(kLineStart);
  if (!first || !line) return 0;
  return first->x - line->x - (first->kind == kNote ? first->contentLeft : 0);
}

int qocBarLayout::leadInDistance() const {
  const qocLayoutColumn* first = firstNoteColumn();
  const qocLayoutColumn* line = fixedColumn(kLineStart);
  return first && line ? first->x - line->x : 0;
}

// Sets x to the start barline and returns the distance from there to where the first note's
// spaceBefore begins. Without note columns x stays untouched, so the caller must give it a value
// first.
int qocBarLayout::firstNoteOffset(int& x) const {
  if (noteColumns.count() == 0) return 0;
  x = fixedColumnX(kLineStart);
  return noteColumns.get(0)->x - noteColumns.get(0)->spaceBefore - x;
}

int qocBarLayout::maxPartBarSum() const {
  int most = 0;
  for (int p = 1; p < partLayouts.count(); ++p) {
    const int sum = partLayouts.get(p)->partBarSum();
    if (sum > most) most = sum;
  }
  return most;
}

// Only the shortfall is added: with 40 present and 52 wanted, stretchRange shares out 12.
bool qocBarLayout::ensureDistance(int from, int to, int distance) {
  const int have = noteWidthAlt(from, to);
  if (have < distance) return stretchRange(from, to, distance - have);
  return true;
}

bool qocBarLayout::ensureDistanceAlt(int from, int to, int distance) {
  const int have = noteWidth(from, to);
  if (have < distance) return stretchRange(from, to, distance - have);
  return true;
}

// A proportional share of a zero space is zero, so such a column would never widen; one of them in
// the range is enough to split the amount evenly instead. A range without columns changes nothing
// and returns false.
bool qocBarLayout::stretchRange(int from, int to, int amount) {
  qoPtrList<qocLayoutColumn*> list;
  collectNoteColumns(list, from, to);
  if (list.count() == 0) return false;
  for (int i = 0; i < list.count(); ++i)
    if (list.get(i)->spaceAfter == 0) return shareEqually(nullptr, list, amount);
  return shareProportionally(nullptr, list, amount);
}

// Reaches only the columns in orderedColumns, so note columns added since the last orderColumns
// keep their widths.
bool qocBarLayout::resetColumns() {
  for (int i = 0; i < orderedColumns.count(); ++i) orderedColumns.get(i)->resetWidths();
  return true;
}

// Sums spaceAfter alone. Where a later column has spaceBefore as well, the x values lie further
// apart than this sum.
int qocBarLayout::noteWidth(int from, int to) const {
  if (from >= to) return 0;
  int sum = 0;
  for (int i = 0; i < noteColumns.count(); ++i) {
    const qocLayoutColumn* c = noteColumns.get(i);
    if (c->position >= from && c->position < to) sum += c->spaceAfter;
  }
  return sum;
}

int qocBarLayout::noteWidthAlt(int from, int to) const {
  return noteWidth(from, to);
}

int qocBarLayout::barlineDistance() const {
  return fixedColumnX(kLineEnd) - fixedColumnX(kLineStart);
}

// Note columns carry the ordinals 1 to n from spaceNoteColumns, so n + 1 puts an open link end
// behind the last note.
int qocBarLayout::linkEndOrdinal() const {
  return noteColumns.count() + 1;
}

int qocBarLayout::gridResolution() const {
  // A damaged file can give a subdivision product of 0: count it as plain.
  return resolution > 0 ? resolution : 256;
}

// wholeWidth is the width of one full grid. With a base of 10, a count of 1 and a value of 8 it is
// 80, and on a grid of 256 a column at position 64 is scaled to 20.
bool qocBarLayout::spaceNoteColumns(int base, int minimum, bool minimumByScaling,
                                    qocDrawFontVect& font) {
  if (noteColumns.count() == 0) return true;
  double wholeWidth = (double)base * spacingCount * spacingValue;
  if (minimumByScaling) {
    const double shortest = shortestCount * shortestValue;
    // Raises the scale of the whole bar until the shortest note has the minimum: at a width of 80
    // a shortest product of 8 leaves 10, so a minimum of 15 lifts the width to 120. Testing
    // shortest first also guards the division.
    if (shortest > 0 && minimum > wholeWidth / shortest) wholeWidth = minimum * shortest;
  }
  const double grid = gridResolution();
  for (int i = 0; i < noteColumns.count(); ++i) {
    qocLayoutColumn* c = noteColumns.get(i);
    c->ordinal = i + 1;
    c->scaledPosition = (int)(wholeWidth * c->position / grid);
  }
  noteColumns.get(0)->growSpaceBefore(3 * 2 * font.unitHeight());
  const int n = noteColumns.count();
  // Each space is the difference of two already rounded positions, so rounding errors do not add
  // up along the bar. The last note's space runs on to barLength.
  for (int i = 0; i + 1 < n; ++i)
    noteColumns.get(i)->spaceAfter =
        noteColumns.get(i + 1)->scaledPosition - noteColumns.get(i)->scaledPosition;
  noteColumns.get(n - 1)->spaceAfter =
      (int)(wholeWidth * barLength / grid) - noteColumns.get(n - 1)->scaledPosition;
  return true;
}

// Asks for the minimum between each chord and the next one in the same part, whatever columns of
// other parts lie between. A column that is wide enough by itself needs no link, as the distance
// to a later column includes its space. The last chord is linked to the bar's end through a null
// column.
bool qocBarLayout::addChordLinks(int minimum, qocDrawFontVect&) {
  links.clear();
  for (int p = 1; p < partLayouts.count(); ++p) {
    const qocPartLayout* part = partLayouts.get(p);
    for (int c = 0; c < part->chords.count(); ++c) {
      qocLayoutColumn* col = part->chords.get(c)->column;
      if (!col || col->spaceAfter >= minimum) continue;
      qocLayoutColumn* next =
          c + 1 < part->chords.count() ? part->chords.get(c + 1)->column : nullptr;
      links.addLink(col, next, minimum, linkEndOrdinal());
    }
  }
  return applyLinks();
}

// The chord links have already been applied, so the list can be reused. Without note columns there
// is nothing to widen.
bool qocBarLayout::addContentLinks(qocDrawFontVect& font) {
  links.clear();
  if (noteColumns.count() == 0) return false;
  addTextLinks(links, font);
  addTextEdgeLinks(links, font);
  for (int p = 1; p < partLayouts.count(); ++p) addMarkLinks(links, partLayouts.get(p)->boxes);
  return applyLinks();
}

bool qocBarLayout::addTextLinks(qocLayoutLinkList& list, qocDrawFontVect& font) {
  for (int p = 1; p < partLayouts.count(); ++p) {
    const qocPartLayout* part = partLayouts.get(p);
    const int n = part->itemRefs.count();
    for (int i = 0; i < n; ++i) {
      const qocLayoutItemRef* ref = part->itemRefs.get(i);
      const qocLayoutItemRef* next = i + 1 < n ? part->itemRefs.get(i + 1) : nullptr;
      if (ref->flag1) addLyricLink(list, *part, *ref, next, font);
    }
    for (int i = 0; i < part->extraRefs.count(); ++i) {
      const qocLayoutItemRef* ref = part->extraRefs.get(i);
      if (ref) addRunOnLink(list, *part, *ref, font);
    }
  }
  return true;
}

// Links the start of the bar to the column where the item ends, with room for the item's reach,
// both gaps and the follower's left reach, less the lead before the first note.
bool qocBarLayout::addRunOnLink(qocLayoutLinkList& list, const qocPartLayout& part,
                                const qocLayoutItemRef& reference, qocDrawFontVect& font) {
  const qocItemPlacement& placement = reference.placement;
  if (!reference.follower || !placement.item || !part.partBar || noteColumns.count() == 0)
    return false;
  const int end = part.partBar->gridPosition(placement.item->endPos);
  qocLayoutColumn* target = findColumn(end, kNote);
  if (!target) return false;
  int lineStart = 0;
  // spaceBefore cancels out, as firstNoteOffset has subtracted it: a first note at x 40 and a
  // barline at 10 give a lead of 30.
  const int lead = noteColumns.get(0)->spaceBefore + firstNoteOffset(lineStart);
  const long long need = (long long)placement.followerReach(font) + font.gapHalf2 +
                         font.gapHalf1 + reference.follower->placement.leftReach(font) - lead;
  // The sum is kept in a long long and checked here, before the cast to int; a need beyond the
  // limit gets no link.
  if (need <= noteWidth(0, end) || need > 0x3fffffff) return false;
  return list.addLink(nullptr, target, (int)need, linkEndOrdinal()) != nullptr;
}

// An item that runs into another bar is handled only in the bar where it starts and is linked to
// that bar's end. Otherwise it is held apart from the next reference, or, as the last one, needs
// only its own reach. False can simply mean that the room is already there.
bool qocBarLayout::addLyricLink(qocLayoutLinkList& list, const qocPartLayout& part,
                                const qocLayoutItemRef& reference, const qocLayoutItemRef* next,
                                qocDrawFontVect& font) {
  const qocItemPlacement& placement = reference.placement;
  const qocItem* item = placement.item;
  if (!placement.column || !item || !part.partBar) return false;
  const int from = placement.column->position;
  if (item->startBar != item->endBar) {
    if (item->startBar != barIndex) return true;
    const int have = noteWidth(from, barLength);
    // The text may run on to the end barline, so the room between NOTE.e and LINE.e is taken off:
    // a reach of 50 with those at 100 and 108 leaves a need of 42.
    const int need =
        placement.continuedReach(font) + fixedColumnX(kNoteEnd) - fixedColumnX(kLineEnd);
    if (need - have <= 0) return false;
    return list.addLink(placement.column, nullptr, need, linkEndOrdinal()) != nullptr;
  }
  const int end = part.partBar->gridPosition(item->endPos);
  const int have = noteWidth(from, end);
  if (next) {
    const int need = font.gapHalf2 + placement.extendedRightReach(font) + font.gapHalf1 +
                     next->placement.leftReach(font);
    // Without a note column at the item's end there is nothing to link to; addTextEdgeLinks still
    // compares the two neighbours at their own columns.
    qocLayoutColumn* target = findColumn(end, kNote);
    if (need <= have || !target) return false;
    return list.addLink(placement.column, target, need, linkEndOrdinal()) != nullptr;
  }
  const int need = placement.extendedRightReach(font);
  if (need <= have) return false;
  return list.addLink(placement.column, nullptr, need, linkEndOrdinal()) != nullptr;
}

// Applies only when the chosen parameter is 3. The need runs from the right edge of the heads over
// one staff space and both gaps to the follower's left reach, and is compared with this column's
// own space only.
bool qocBarLayout::addFollowerLink(qocLayoutLinkList& list, const qocPartBar& resolver,
                                   const qocItem& item, qocLayoutColumn* column, int flag,
                                   const qocLayoutItemRef& reference, qocDrawFontVect& font) {
  if (!column || item.param(flag) != 3) return false;
  const int staffSpace = 2 * font.unitHeight();
  const long long need = (long long)column->headRight + staffSpace + font.gapHalf2 +
                         font.gapHalf1 + reference.placement.leftReach(font);
  if (need <= column->spaceAfter || need > 0x3fffffff) return false;
  qocLayoutColumn* target = findColumn(resolver.gridPosition(item.endPos), kNote);
  // A follower at the item's own column, or past the bar's last note, has
  // no column to keep apart from.
  if (!target || target == column) return false;
  return list.addLink(column, target, (int)need, linkEndOrdinal()) != nullptr;
}

// Checks the first text of each part against the start barline, neighbours against each other and
// the last text against the end barline. The x values used are those of the latest finishWidth.
bool qocBarLayout::addTextEdgeLinks(qocLayoutLinkList& list, qocDrawFontVect& font) {
  const int gap = font.gapHalf1 + font.gapHalf2;
  for (int p = 1; p < partLayouts.count(); ++p) {
    const qocPartLayout* part = partLayouts.get(p);
    const int n = part->itemRefs.count();
    if (n == 0) continue;
    const qocItemPlacement& first = part->itemRefs.get(0)->placement;
    const int left = first.leftReach(font);
    // A first text at position 0 gives a link from 0 to 0, which applyLinks turns into space
    // before the first note.
    if (first.column && left + fixedColumnX(kLineStart) - firstNoteColumn()->x > 0)
      list.addLink(nullptr, first.column, left, linkEndOrdinal());
    for (int i = 0; i + 1 < n; ++i) {
      const qocItemPlacement& a = part->itemRefs.get(i)->placement;
      const qocItemPlacement& b = part->itemRefs.get(i + 1)->placement;
      if (!a.column || !b.column) continue;
      // The shortfall decides whether to link, but the link carries the full distance: reaches of
      // 30 and 20, a gap of 4 and a space of 40 are 14 short and give a link of 54.
      const int need = a.rightReach(font) + gap + b.leftReach(font) - a.column->spaceAfter;
      if (need > 0)
        list.addLink(a.column, b.column, need + a.column->spaceAfter, linkEndOrdinal());
    }
    const qocItemPlacement& last = part->itemRefs.get(n - 1)->placement;
    const int right = last.rightReach(font);
    if (last.column && right + lastNoteColumn()->x - fixedColumnX(kLineEnd) > 0)
      list.addLink(last.column, nullptr, right, linkEndOrdinal());
  }
  return true;
}

static qocLayoutColumn* boxColumn(const qocLayoutBox* box) {
  // The chords and changes anchor their boxes at their columns.
  return const_cast<qocLayoutColumn*>(static_cast<const qocLayoutColumn*>(box->anchor));
}

// Walks the sorted boxes in runs, pairing a run of right boxes with the left boxes after it. Only
// the first pair is tested against NOTE.s, while each pair is tested against NOTE.e. Changes at
// the bar's end get their own pass.
bool qocBarLayout::addMarkLinks(qocLayoutLinkList& list, qocLayoutBoxList& boxes) {
  boxes.sortBoxes();
  qoPtrList<qocLayoutBox*> right, left;
  int at = boxes.collectRightRun(0, right);
  boxes.collectLeft(at, left);
  addMarkPairLink(list, right, left, fixedColumn(kNoteStart), fixedColumn(kNoteEnd));
  while (at < boxes.count()) {
    at = boxes.skipLeftRun(at);
    at = boxes.collectRightRun(at, right);
    if (right.count() == 0) break;
    boxes.collectLeftAfter(at, left, right.get(0));
    addMarkPairLink(list, right, left, nullptr, fixedColumn(kNoteEnd));
  }
  return addMarkEndLink(list, boxes);
}

// Adds at most one link for the two runs, the one with the largest need. Box against box, box
// against start and box against end compete for the same best value, and a null from or to marks
// the edge of the bar.
bool qocBarLayout::addMarkPairLink(qocLayoutLinkList& list, const qoPtrList<qocLayoutBox*>& right,
                                   const qoPtrList<qocLayoutBox*>& left, qocLayoutColumn* start,
                                   qocLayoutColumn* end) {
  int best = 0;
  const qocLayoutBox* from = nullptr;
  const qocLayoutBox* to = nullptr;
  qocLayoutBoxList lefts;
  for (int i = 0; i < left.count(); ++i) {
    qocLayoutBox* copy = left.get(i)->clone();
    if (copy) lefts.appendBox(copy);
  }
  for (int i = 0; i < right.count(); ++i) {
    const qocLayoutBox* r = right.get(i);
    int x = 0;
    const qocLayoutBox* l = r->value == 1 ? lefts.leftmostNotValue1(x, r->low, r->high)
                                          : lefts.leftmostAny(x, r->low, r->high);
    if (!l || r->absoluteX() <= x) continue;
    // The distance wanted is the present width between the two anchors plus the overlap: 40
    // between the columns and edges at 130 and 118 give 52.
    const int need = noteWidthAlt(r->anchorKey(), l->anchorKey()) + r->absoluteX() - x;
    if (need > best) {
      best = need;
      from = r;
      to = l;
    }
  }
  if (start) {
    const int before = noteColumns.count() ? noteColumns.get(0)->spaceBefore : 0;
    for (int i = 0; i < left.count(); ++i) {
      const qocLayoutBox* l = left.get(i);
      if (l->absoluteX() >= start->x) continue;
      // A left box reaching past NOTE.s asks for the first note's present space plus the overhang.
      const int need = before + start->x - l->absoluteX();
      if (need > best) {
        best = need;
        from = nullptr;
        to = l;
      }
    }
  }
  if (end) {
    for (int i = 0; i < right.count(); ++i) {
      const qocLayoutBox* r = right.get(i);
      if (r->absoluteX() <= end->x) continue;
      const int need = noteWidthAlt(r->anchorKey(), barLength) + r->absoluteX() - end->x;
      if (need > best) {
        best = need;
        from = r;
        to = nullptr;
      }
    }
  }
  if (best <= 0) return false;
  list.addLink(from ? boxColumn(from) : nullptr, to ? boxColumn(to) : nullptr, best,
               linkEndOrdinal());
  return true;
}

// Stacks the symbols of kinds 17 to 19 leftwards from the bar's end, the last one first. If the
// last reaches 6 right and 4 left and the one before it 5 and 3, their offsets are -6 and -15, and
// their boxes lie at -10 and -18, each less the indent.
bool qocBarLayout::placeEndChanges(qocDrawFontVect& font) {
  const int step = font.unitHeight();
  for (int p = 1; p < partLayouts.count(); ++p) {
    qocPartLayout* part = partLayouts.get(p);
    int offset = 0;
    for (int i = part->staffSymbols.count() - 1; i >= 0; --i) {
      qocLayoutSymbol* s = part->staffSymbols.get(i);
      if (!s) continue;
      const int kind = s->columnKind();
      if (kind < 17 || kind > 19) continue;
      // The symbol's right gap is its reach right of its reference point.
      s->xOffset = offset - s->right;
      offset -= s->right + s->left;
      const int y = s->itemYOffset(step);
      part->boxes.addLeftBox(s->column, 2, offset - font.endChangeIndent, y - s->top,
                             y + s->bottom);
    }
  }
  return true;
}

// Compares the right boxes of the notes with the left boxes of the changes at the bar's end, kinds
// 17 to 19, and adds one link for the worst overlap.
bool qocBarLayout::addMarkEndLink(qocLayoutLinkList& list, qocLayoutBoxList& boxes) {
  if (noteColumns.count() == 0) return true;
  qocLayoutBoxList rights;
  qoPtrList<const qocLayoutBox*> changes;
  for (int i = 0; i < boxes.count(); ++i) {
    const qocLayoutBox* b = boxes.box(i);
    const int id = b->anchorId();
    const bool change = id >= 17 && id <= 19;
    if (b->side == qocLayoutBox::kRight && !change) {
      qocLayoutBox* copy = b->clone();
      if (copy) rights.appendBox(copy);
    } else if (b->side == qocLayoutBox::kLeft && change) {
      changes.append(b);
    }
  }
  const qocLayoutColumn* last = noteColumns.get(noteColumns.count() - 1);
  // The level of a change counts from the point where the last note's space ends. With that point
  // at 200 and a level of -18 the change begins at 182, so a mark reaching 190 asks for 8 more
  // than the last note's present space.
  const int base = last->x + last->spaceAfter;
  int best = 0;
  const qocLayoutBox* from = nullptr;
  for (int i = 0; i < changes.count(); ++i) {
    const qocLayoutBox* c = changes.get(i);
    int x = 0;
    const qocLayoutBox* r = rights.rightmostAny(x, c->low, c->high);
    if (!r || x <= base + c->level) continue;
    const int need = last->spaceAfter + x - (base + c->level);
    if (need > best) {
      best = need;
      from = r;
    }
  }
  if (best > 0) list.addLink(boxColumn(from), nullptr, best, linkEndOrdinal());
  return true;
}

// Has to follow every change of the spaces, since the chords take their places from the columns
// here. NOTE.c is set here too, because placeColumns passes it over.
bool qocBarLayout::finishWidth(const qocPrintLayout& record, qocDrawFontVect&, bool enforce) {
  computeWidth(record, enforce);
  qocLayoutColumn* centre = fixedColumn(kNoteCentre);
  const int s = fixedColumnX(kNoteStart), e = fixedColumnX(kNoteEnd);
  if (centre) centre->x = s + (e - s) / 2;
  // The grouped chords follow their columns: the staves' contours and the
  // page's notes stand there.
  for (int p = 1; p < partLayouts.count(); ++p) partLayouts.get(p)->applyColumnPositions(*this);
  return true;
}

// The minimum applies to the stretch from NOTE.s to NOTE.e, not to the whole bar, and the first
// bar may have a minimum of its own.
bool qocBarLayout::computeWidth(const qocPrintLayout& record, bool enforce) {
  int end = placeColumns();
  if (enforce) {
    const int d = fixedColumnX(kNoteEnd) - fixedColumnX(kNoteStart);
    const int minimum = layoutIndex == 0 && record.firstBarOwnMinimum
                            ? record.firstBarMinimumWidthDots
                            : record.barMinimumWidthDots;
    if (d < minimum) {
      // What is added lies between NOTE.s and NOTE.e, so placing once more is enough: 70 present
      // against a minimum of 100 adds 30.
      stretchNotes(minimum - d);
      end = placeColumns();
    }
  }
  width = end;
  return true;
}

// Needs orderedColumns to be in order. From a startX of 0, a column with 5 before and 10 after
// stands at 5, and the next one counts from 15. A disabled column takes the running x and adds
// nothing. The result, which becomes the width, includes startX.
int qocBarLayout::placeColumns() {
  int x = startX;
  for (int i = 0; i < orderedColumns.count(); ++i) {
    qocLayoutColumn* c = orderedColumns.get(i);
    if (c->kind == kNoteCentre) continue;
    if (!c->enabled) {
      c->x = x;
      continue;
    }
    c->x = x + c->spaceBefore;
    x = c->x + c->spaceAfter;
  }
  return x;
}

// Note columns share one row, while a fixed column's row is its kind, so columns that fall on the
// same x can still be told apart.
bool qocBarLayout::drawColumnMap(qoDraw& target, int x, int y, int size, double scale) {
  // The rows are as high as the map's kana at its size; a target that
  // cannot measure (no device) keeps the size as its row height.
  const bool faced = target.setFontFace("ＭＳ Ｐゴシック", size, 0, 0, 1);
  const int measured = faced ? target.textSize("あ").height : 0;
  const int rowStep = measured > 0 ? measured : size;
  for (int i = 0; i < orderedColumns.count(); ++i) {
    const qocLayoutColumn* c = orderedColumns.get(i);
    const bool note = c->kind == kNote;
    const int row = y + (note ? kNoteRow : c->kind) * rowStep;
    const int cx = x + (int)(c->x * scale);
    const int geometry[5] = {cx, row, (int)(c->spaceBefore * scale), (int)(c->spaceAfter * scale),
                             rowStep};
    if (note)
      drawColumnMark(target, geometry, "NOTE", c->position, 0x0000FF);
    else
      drawColumnMark(target, geometry, kindName(c->kind), -1, 0xFF0000);
  }
  if (faced) target.releaseFont();
  return true;
}

// geometry holds the x, the row, the widths before and after and the row height, in that order. A
// negative number leaves the label alone, and snprintf cuts text beyond 47 characters. The result
// is the right end of the line.
int qocBarLayout::drawColumnMark(qoDraw& target, const int geometry[5], const char* label,
                                 int number, unsigned long colour) {
  const int cx = geometry[0], row = geometry[1], before = geometry[2], after = geometry[3];
  const int rowStep = geometry[4];
  target.line(cx - before, row, cx + after, row, colour);
  target.line(cx, row - rowStep / 2, cx, row + rowStep / 2, colour);
  char text[48];
  if (number >= 0)
    snprintf(text, sizeof text, "%s %d", label ? label : "", number);
  else
    snprintf(text, sizeof text, "%s", label ? label : "");
  target.textOut(cx, row, text, colour);
  return cx + after;
}
