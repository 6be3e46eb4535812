/*
 * Holds the working side of one printed line: which staff rows it shows and how its bars fall into
 * segments between gaps. The three staff-set builders empty a set, add rows through addRow, then
 * copy the score's brackets and resolve them once the rows are in place. The start set and the
 * all-parts final set take every part, while setFinalStaves picks parts by the notes in the line's
 * bars. Segments are built from firstBar and lastBar, so both must be set before collectSegments
 * runs. One segment list owns the records and the gap list only points into it.
 */
#include "qocLayoutLine.h"

#include <algorithm>
#include <new>
#include <vector>

#include "qoTrace.h"
#include "qocBarLayout.h"
#include "qocBracketList.h"
#include "qocDrawFontVect.h"
#include "qocLayoutLineRecord.h"
#include "qocLayoutStaff.h"
#include "qocPart.h"

static const char* const kLineTag = "qocLayoutLine";

qocLayoutLine::qocLayoutLine()
    : lineIndex(0),
      firstBar(0),
      lastBar(-1),
      width(0),
      height(0),
      firstIndent(0),
      secondIndent(0),
      showsPartNames(0),
      drawnWidth(0) {}

qocLayoutLine::~qocLayoutLine() { clearSegments(); }

bool qocLayoutLine::anyPartHasNotes(const qoPtrList<qocPart*>& parts, int first, int last) const {
  for (int i = 0; i < parts.count(); ++i) {
    const qocPart* part = parts.get(i);
    if (part && part->hasNotes(first, last)) return true;
  }
  return false;
}

int qocLayoutLine::indexOfPart(const qoPtrList<qocPart*>& parts, const qocPart* part) const {
  for (int i = 0; i < parts.count(); ++i) {
    if (parts.get(i) == part) return i;
  }
  return -1;
}

// The score bar of a bar layout index; the index itself without the list.
int qocLayoutLine::scoreBar(const qoPtrList<qocBarLayout*>& bars, int index) const {
  if (index < 0 || index >= bars.count() || !bars.get(index)) return index;
  return bars.get(index)->barIndex;
}

const qoPtrList<qocBarLayout*>& qocLayoutLine::barsOf(const qocLayoutLineArgs& args) {
  // Static, so the reference handed back stays valid when the args carry no list.
  static const qoPtrList<qocBarLayout*> none;
  return args.bars ? *args.bars : none;
}

bool qocLayoutLine::partHasNotes(const qocPart* part, const qocLayoutLineArgs& args) const {
  if (!part) return false;
  // Both score bars must be given. If either is negative, both ends come from the bar list, so the
  // range never mixes the two sources.
  if (args.scoreFirstBar >= 0 && args.scoreLastBar >= 0)
    return part->hasNotes(args.scoreFirstBar, args.scoreLastBar);
  return part->hasNotes(scoreBar(barsOf(args), args.firstBar),
                        scoreBar(barsOf(args), args.lastBar));
}

bool qocLayoutLine::addRow(qocLayoutStaffSet& set, const qocLayoutLineArgs& args, int index) {
  // The font is dereferenced in both calls below, so a missing one fails the row here.
  if (!args.font) return false;
  // A row holds its line's bars and the one before them, whose chords the
  // ties coming into the line start from; a range not given: every bar.
  const bool ranged = args.lastBar >= args.firstBar;
  // A line of bars 8 to 11 asks for bars 7 to 11. A line that starts at bar 0 passes -1 as its
  // first bar.
  qocLayoutStaff* staff =
      ranged ? set.addRow(barsOf(args), index, args.parts.get(index), *args.font,
                          args.firstBar - 1, args.lastBar)
             : set.addRow(barsOf(args), index, args.parts.get(index), *args.font);
  if (!staff) return false;
  staff->value0 = args.context;
  return true;
}

bool qocLayoutLine::fillStaves(qocLayoutStaffSet& set, const qocLayoutLineArgs& args) {
  set.reset();
  for (int i = 0; i < args.parts.count(); ++i) {
    // The first failure stops the fill and leaves the rows added so far. The reset at the top
    // clears them on the next call.
    if (!addRow(set, args, i)) return false;
  }
  if (args.brackets && !set.copyBrackets(*args.brackets)) return false;
  return set.resolveBrackets();
}

bool qocLayoutLine::setStartStaves(const qocLayoutLineArgs& args) {
  return fillStaves(startStaves, args);
}

bool qocLayoutLine::setAllFinalStaves(const qocLayoutLineArgs& args) {
  return fillStaves(finalStaves, args);
}

bool qocLayoutLine::setFinalStaves(const qocLayoutLineArgs& args) {
  finalStaves.reset();
  if (args.parts.count() == 0) return false;
  // The conductor row goes in before the count test, so it is present even when the method returns
  // false for a list of one part.
  addRow(finalStaves, args, 0);
  if (args.parts.count() == 1) return false;

  qoPtrList<qocPart*> grouped, shown;
  for (int i = 1; i < args.parts.count(); ++i) {
    qocPart* part = args.parts.get(i);
    if (!part) continue;
    // Grouped parts are set aside, because whether one shows depends on the notes of its whole
    // group. Ungrouped parts are decided here on their own.
    if (part->groupNumber != 0) {
      grouped.append(part);
    } else if (partHasNotes(part, args)) {
      shown.append(part);
    }
  }
  std::vector<qocPart*> sorted;
  for (int i = 0; i < grouped.count(); ++i) sorted.push_back(grouped.get(i));
  // Brings equal group numbers next to each other, which the run scan below relies on.
  std::stable_sort(sorted.begin(), sorted.end(), [](const qocPart* a, const qocPart* b) {
    return a->groupNumber < b->groupNumber;
  });
  // A group shows all its parts when any of them has notes.
  for (size_t start = 0; start < sorted.size();) {
    size_t end = start;
    qoPtrList<qocPart*> run;
    while (end < sorted.size() && sorted[end]->groupNumber == sorted[start]->groupNumber) {
      run.append(sorted[end]);
      ++end;
    }
    bool notes = false;
    for (int k = 0; k < run.count() && !notes; ++k) notes = partHasNotes(run.get(k), args);
    if (notes) shown.appendAll(run);
    start = end;
  }
  std::vector<qocPart*> ordered;
  for (int i = 0; i < shown.count(); ++i) ordered.push_back(shown.get(i));
  // The shown list holds ungrouped parts first and whole groups after them, so it is sorted again
  // to get the rows into part number order.
  std::stable_sort(ordered.begin(), ordered.end(), [](const qocPart* a, const qocPart* b) {
    return a->partNumber < b->partNumber;
  });
  for (qocPart* part : ordered) {
    const int index = indexOfPart(args.parts, part);
    // Index 0 is the conductor part, which already has its row.
    if (index > 0) addRow(finalStaves, args, index);
  }
  // Never the conductor row alone.
  if (finalStaves.count() < 2) addRow(finalStaves, args, 1);
  if (args.brackets) finalStaves.copyBrackets(*args.brackets);
  finalStaves.resolveBrackets();
  return true;
}

bool qocLayoutLine::sameFinalStaves(const qocLayoutStaffSet& other) const {
  // Equal counts let the loop read both sets with one index.
  if (finalStaves.count() != other.count()) return false;
  for (int i = 0; i < other.count(); ++i) {
    if (finalStaves.row(i)->partId != other.row(i)->partId) return false;
  }
  return true;
}

bool qocLayoutLine::clearSegments() {
  // Goes first, since these pointers lead to the records deleted below.
  gapSegments.clear();
  for (int i = 0; i < segments.count(); ++i) delete segments.get(i);
  segments.clear();
  return true;
}

bool qocLayoutLine::addSegment(int gap, int first, int last) {
  qocLayoutLineRecord* record = new (std::nothrow) qocLayoutLineRecord;
  const int before = segments.count();
  if (record) segments.append(record);
  // An append is taken as successful only when the count grew by one. Otherwise no list owns the
  // record, and it is deleted here.
  if (!record || segments.count() != before + 1) {
    delete record;
    traceLog("E:%s:%d\n", kLineTag, 1);
    return false;
  }
  record->value1 = gap;
  record->value2 = first;
  record->value3 = last;
  if (gap != 0) gapSegments.append(record);
  return true;
}

bool qocLayoutLine::collectSegments(const qoPtrList<qocBarLayout*>& bars) {
  clearSegments();
  if (lastBar < firstBar) return true;
  int gap = 0;
  int start = firstBar;
  // Starts one bar in, so a gap carried by the line's first bar makes no cut and the opening
  // segment keeps gap 0. With bars 4 to 9 and a gap of 30 at bar 7, the segments are gap 0 with
  // bars 4 to 6 and gap 30 with bars 7 to 9.
  for (int i = firstBar + 1; i <= lastBar; ++i) {
    // A bar the list lacks counts as having no gap, so the current segment runs on through it.
    const qocBarLayout* bar = i < bars.count() ? bars.get(i) : nullptr;
    const int here = bar ? bar->gapBefore : 0;
    if (here == 0) continue;
    if (!addSegment(gap, start, i - 1)) return false;
    gap = here;
    start = i;
  }
  // The last segment is still open when the loop ends, because a segment is otherwise closed only
  // by the next gap.
  return addSegment(gap, start, lastBar);
}
