// The anchor lookups of the print service: a (score bar, column) turned
// into a bar of the bar layout list and a column of it. Columns are the
// note-spacing numbers that the sorters gave the laid-out copies, which
// are the note columns' positions.

#include <algorithm>
#include <vector>

#include "qocBarLayout.h"
#include "qocItem.h"
#include "qocLayoutChord.h"
#include "qocLayoutColumn.h"
#include "qocPartLayout.h"
#include "qocPrintMain.h"

// Finds where score bars, columns and positions lie in the laid-out bars. Most lookups start from
// a score bar number, which barLayoutOfScoreBar turns into a bar layout; those that take an index
// use the place in barLayouts instead, and the two differ once uncounted bars have been left out.
// The note lookups gather and sort a bar's notes with collectNotes on each call and scan them from
// one end. Nothing is cached, so results follow the current barLayouts and their pointers last
// only until these are rebuilt.
static bool isLaidOutNote(const qocItem* item) {
  return item && (item->typeCode == 66 || item->typeCode == 67);
}

qocBarLayout* qocPrintMain::barLayoutOfScoreBar(int scoreBar) {
  // The list is in score order, one entry per laid-out bar: a halving
  // search, since every span end of every system asks.
  int low = 0, high = barLayouts.count();
  // Entries before low have a smaller barIndex than scoreBar, and those from high on do not. With
  // barIndex values 0, 2, 3, asking for 2 ends at low = 1, a match; asking for 1 also ends at low
  // = 1, where 2 differs, so the answer is null.
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (barLayouts.get(middle)->barIndex < scoreBar) low = middle + 1;
    else high = middle;
  }
  if (low < barLayouts.count() && barLayouts.get(low)->barIndex == scoreBar)
    return barLayouts.get(low);
  return nullptr;
}

qocLayoutColumn* qocPrintMain::locate(int& index, int scoreBar, int column) {
  qocBarLayout* bar = barLayoutOfScoreBar(scoreBar);
  if (!bar) return nullptr;
  // Set as soon as the bar is known, even if the fallback below finds no column; without a bar,
  // index keeps its old value.
  index = bar->layoutIndex;
  if (qocLayoutColumn* found = bar->findColumn(column, qocLayoutColumn::kNote)) return found;
  // No note column has this number: a column above 0 falls back to the bar's note end, 0 or less
  // to fixed kind 13.
  return bar->fixedColumn(column > 0 ? qocLayoutColumn::kNoteEnd : 13);
}

qocLayoutColumn* qocPrintMain::anchorOf(int index, int kind) {
  qocBarLayout* bar = barLayoutAt(index);
  return bar ? bar->fixedColumn(kind) : nullptr;
}

qocLayoutColumn* qocPrintMain::openingAnchor(int index) {
  return anchorOf(index, qocLayoutColumn::kLineStart);
}

qocLayoutColumn* qocPrintMain::closingAnchor(int index) {
  return anchorOf(index, qocLayoutColumn::kLineEnd);
}

int qocPrintMain::barOffset(int index) {
  qocBarLayout* bar = barLayoutAt(index);
  return bar ? bar->startX : 0;
}

qocBarLayout* qocPrintMain::nextBarLayout(int index, int lastAllowed) {
  const int next = index + 1;
  // lastAllowed is inclusive: with index 4 and lastAllowed 4 the answer is null even when entry 5
  // exists.
  return next <= lastAllowed ? barLayoutAt(next) : nullptr;
}

bool qocPrintMain::scoreBarsOf(int& first, int& last, int i, int j) {
  qocBarLayout* a = barLayoutAt(i);
  qocBarLayout* b = barLayoutAt(j);
  // Both outputs are written even when the result is false; -1 marks the missing bar.
  first = a ? a->barIndex : -1;
  last = b ? b->barIndex : -1;
  return a && b;
}

// Start position, type code, start row.
static bool notesInOrder(const qocItem* x, const qocItem* y) {
  if (x->startPos != y->startPos) return x->startPos < y->startPos;
  if (x->typeCode != y->typeCode) return x->typeCode < y->typeCode;
  return x->startRow < y->startRow;
}

// An uncounted bar gives an empty list and still true. The entries are borrowed from the part
// layouts, so the caller must not delete them.
bool qocPrintMain::collectNotes(qoPtrList<qocItem*>& out, int scoreBar) {
  out.clear();
  qocBarLayout* bar = barLayoutOfScoreBar(scoreBar);
  if (!bar) return true;
  // The laid-out copies carry the columns; the conductor part has none.
  for (int p = 1; p < bar->partLayouts.count(); ++p) {
    const qocPartLayout* part = bar->partLayouts.get(p);
    for (int c = 0; c < part->chords.count(); ++c) {
      const qocLayoutChord* chord = part->chords.get(c);
      for (int k = 0; k < chord->notes.count(); ++k)
        if (isLaidOutNote(chord->notes.get(k))) out.append(chord->notes.get(k));
    }
  }
  std::vector<qocItem*> sorted;
  for (int i = 0; i < out.count(); ++i) sorted.push_back(out.get(i));
  // Stable, so notes equal in all three keys keep their part and chord order.
  std::stable_sort(sorted.begin(), sorted.end(), notesInOrder);
  out.clear();
  for (qocItem* item : sorted) out.append(item);
  return true;
}

int qocPrintMain::lastColumn(int scoreBar) {
  qoPtrList<qocItem*> notes;
  collectNotes(notes, scoreBar);
  // The column of the note sorted last, which is one with the latest start; barEndColumn takes the
  // largest column instead.
  return notes.count() ? notes.get(notes.count() - 1)->column : 0;
}

int qocPrintMain::columnAtOrAfter(int scoreBar, int position) {
  qoPtrList<qocItem*> notes;
  collectNotes(notes, scoreBar);
  if (!notes.count()) return 0;
  // With notes starting at 0, 480 and 960, position 500 gives the column of the note at 960, and
  // 1000 falls through to the last note's.
  for (int i = 0; i < notes.count(); ++i)
    if (notes.get(i)->startPos >= position) return notes.get(i)->column;
  return notes.get(notes.count() - 1)->column;
}

int qocPrintMain::columnAtOrBefore(int scoreBar, int position) {
  qoPtrList<qocItem*> notes;
  collectNotes(notes, scoreBar);
  if (!notes.count()) return 0;
  // With the same starts, position 500 gives the column of the note at 480. A position before the
  // first note falls back to the first note's column.
  for (int i = notes.count() - 1; i >= 0; --i)
    if (notes.get(i)->startPos <= position) return notes.get(i)->column;
  return notes.get(0)->column;
}

int qocPrintMain::columnAtOrBeforeOrEnd(int scoreBar, int position) {
  qoPtrList<qocItem*> notes;
  collectNotes(notes, scoreBar);
  for (int i = notes.count() - 1; i >= 0; --i)
    if (notes.get(i)->startPos <= position) return notes.get(i)->column;
  // Unlike columnAtOrBefore, a position before the first note goes to the bar's end column; a bar
  // without notes gives 0.
  return barEndColumn(scoreBar);
}

int qocPrintMain::barEndColumn(int scoreBar) {
  qoPtrList<qocItem*> notes;
  collectNotes(notes, scoreBar);
  int end = 0;
  for (int i = 0; i < notes.count(); ++i) end = std::max(end, notes.get(i)->column);
  return end;
}

int qocPrintMain::partColumn(int variant, int partIndex, int scoreBar, int position) {
  qocBarLayout* bar = barLayoutOfScoreBar(scoreBar);
  const qocPartLayout* part = bar ? bar->partLayout(partIndex) : nullptr;
  if (!part || !part->chords.count()) return 0;
  const qoPtrList<qocLayoutChord*>& chords = part->chords;
  auto columnOf = [](const qocLayoutChord* chord) {
    // A chord not tied to a column is compared by its tick instead.
    return chord->column ? chord->column->position : chord->tick;
  };
  const int n = chords.count();
  // Variants 2 and 3 look forward for the first chord at or after position, the others backward
  // for the last at or before it. The hit is the nearest chord only while chords are in ascending
  // order.
  if (variant == 2 || variant == 3) {
    for (int i = 0; i < n; ++i)
      if (columnOf(chords.get(i)) >= position) return columnOf(chords.get(i));
    return columnOf(chords.get(n - 1));
  }
  for (int i = n - 1; i >= 0; --i)
    if (columnOf(chords.get(i)) <= position) return columnOf(chords.get(i));
  return columnOf(chords.get(0));
}
