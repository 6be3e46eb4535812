// System breaking: the bar layouts broken into systems of the printable
// width, with the start symbols (clef, key, time) of every part at bar
// openings and closings, part names where the staves change and resting
// parts dropped on request; then every bar's offset in its system.

#include <new>

#include "imgGlyphAdapter.h"
#include "qoTrace.h"
#include "qocBarLayout.h"
#include "qocBracket.h"
#include "qocBracketList.h"
#include "qocItem.h"
#include "qocLayoutChord.h"
#include "qocLayoutColumn.h"
#include "qocLayoutItemBank.h"
#include "qocLayoutItemRef.h"
#include "qocLayoutLine.h"
#include "qocLayoutLyricLine.h"
#include "qocLayoutStaff.h"
#include "qocLayoutStaffSet.h"
#include "qocLayoutSymbol.h"
#include "qocPart.h"
#include "qocPartLayout.h"
#include "qocPrintMain.h"
#include "qocScaledSize.h"

static const char* const kSystemsTag = "qocPrintMain";

enum {
  kErrorNoBars = 13,
  kErrorBarsTooWide = 14,
  kSectionFlag = 0x4u,
  kOpensRepeat = 3,
  kClosesRepeat = 4
};

// The anchor kinds of the start symbols: at a system's opening, after a
// bar line inside a system, and at a bar's closing (toward the next bar,
// or toward the next system for its last bar).
enum {
  kOpenClef = 2,
  kOpenKey = 3,
  kOpenTime = 4,
  kMidKey = 9,
  kMidTime = 10,
  kCloseClef = 17,
  kCloseKey = 18,
  kCloseTime = 19,
  kEndKey = 24,
  kEndTime = 25
};

static const int kStartKinds[] = {kOpenClef, kOpenKey,   kOpenTime,  kMidKey, kMidTime,
                                  kCloseClef, kCloseKey, kCloseTime, kEndKey, kEndTime};

static bool isStartKind(int kind) {
  for (int k : kStartKinds)
    if (k == kind) return true;
  return false;
}

// The cell's start symbols of an earlier try go before it is laid out
// again (a system grows bar by bar).
static void clearStartSymbols(qocPartLayout& cell) {
  for (int i = cell.staffSymbols.count() - 1; i >= 0; --i) {
    qocLayoutSymbol* symbol = cell.staffSymbols.get(i);
    if (!symbol || !isStartKind(symbol->columnKind())) continue;
    for (int k = 0; k < cell.keySymbols.count(); ++k)
      if (cell.keySymbols.get(k) == symbol) *cell.keySymbols.at(k) = nullptr;
    cell.staffSymbols.removeAt(i);
    delete symbol;
  }
}

static qocLayoutChord* firstSegment(qocPartLayout* cell) {
  return cell ? cell->firstChord() : nullptr;
}

static qocLayoutChord* lastSegment(qocPartLayout* cell) {
  return cell ? cell->lastChord() : nullptr;
}

static qocPartLayout* cellOf(qocBarLayout* bar, const qocLayoutStaff& row) {
  return bar ? bar->partLayout(row.rowIndex) : nullptr;
}

qocBarLayout* qocPrintMain::findMarkedBar(int n, unsigned int mask) {
  if (n >= barLayouts.count()) n = barLayouts.count() - 1;
  for (int i = n; i >= 0; --i)
    if (barLayouts.get(i)->flags & mask) return barLayouts.get(i);
  return barLayoutAt(0);
}

qocBarLayout* qocPrintMain::followingBar(int i) {
  qocBarLayout* bar = barLayoutAt(i);
  if (!bar) return nullptr;
  const unsigned int flags = bar->flags;
  if (flags & 0x2u) return findMarkedBar(i, 0x1u);
  if (flags & 0x100u) return findMarkedBar(i, 0x10u);
  if (flags & 0x200u) return findMarkedBar(i, 0x20u);
  if (flags & 0x400u) return findMarkedBar(i, 0x40u);
  if (flags & 0x800u) return findMarkedBar(i, 0x80u);
  if (flags & 0x1000u) return barLayoutAt(0);
  return barLayoutAt(i + 1);
}

qocBarLayout* qocPrintMain::followingPreviousBar(int i) {
  return i > 0 && i < barLayouts.count() ? followingBar(i - 1) : nullptr;
}

int qocPrintMain::barsWidth(int first, int last) {
  int sum = 0;
  for (int i = first; i <= last; ++i)
    if (qocBarLayout* bar = barLayoutAt(i)) sum += bar->width;
  return sum;
}

int qocPrintMain::partNameWidth(qocLayoutStaffSet& rows, imgGlyphAdapter& page, double scale,
                                int style, int) {
  const int gap = layout.partNameGapDots;
  page.setFontScaled(layout.fonts[qocPrintLayout::fontPartNames], scale);
  int widest = 0;
  for (int r = 1; r < rows.count(); ++r) {
    const qoStr name = rows.row(r)->partLabel(style != 0);
    if (name.length() == 0) continue;
    const int width = page.textSize(name).width + gap;
    if (width > widest) widest = width;
  }
  for (int b = 0; b < rows.brackets->count(); ++b) {
    const qocBracket* bracket = rows.brackets->at(b);
    if (bracket->kind != 2) continue;
    const qoStr name = bracket->label(style != 0 ? 1 : 0);
    if (name.length() == 0) continue;
    const int width = page.textSize(name).width + gap;
    if (width > widest) widest = width;
  }
  page.releaseFont();
  return widest;
}

bool qocPrintMain::layoutBarRange(qocLayoutStaffSet& rows, int first, int last) {
  const int from = last > first ? last - 1 : last;
  classifyBars(rows, first, from, last);
  joinBarLines(first, last);
  return measureBars(rows, from, last);
}

bool qocPrintMain::classifyBars(qocLayoutStaffSet& rows, int first, int from, int last) {
  const int gap = qocPrintMain::toDots(10.0, resolutionX);
  for (int i = from; i <= last; ++i) {
    qocBarLayout* bar = barLayoutAt(i);
    if (!bar) continue;
    const qocBarLayout* next = barLayoutAt(i + 1);
    const bool s = (bar->flags & kSectionFlag) != 0;
    const bool t = next && (next->flags & kSectionFlag) != 0;
    int code = first == last ? 0 : i == first ? 1 : i == last ? 3 : 2;
    if (code == 1 && t) {
      code = 0;
    } else if (code == 2) {
      if (s && t) code = 0;
      else if (s) code = 1;
      else if (t) code = 3;
    } else if (code == 3 && s) {
      code = 0;
    }
    bar->gapBefore = i != first && s ? gap : 0;
    layoutBarParts(rows, i, code);
  }
  return true;
}

bool qocPrintMain::layoutBarParts(qocLayoutStaffSet& rows, int index, int code) {
  qocBarLayout* bar = barLayoutAt(index);
  if (!bar) return false;
  bar->positionCode = code;
  for (int kind : kStartKinds)
    if (qocLayoutColumn* column = bar->fixedColumn(kind)) column->enabled = 0;
  for (int k = 1; k < rows.count(); ++k) {
    qocLayoutStaff* row = rows.row(k);
    qocPartLayout* cell = cellOf(bar, *row);
    if (cell) clearStartSymbols(*cell);
    qocLayoutItemBank* staff = partStaffAt(k);
    if (staff) layoutPartBar(*staff, *row, index, code);
  }
  return true;
}

bool qocPrintMain::layoutPartBar(qocLayoutItemBank& staff, qocLayoutStaff& row, int index,
                                 int code) {
  qocBarLayout* bar = barLayoutAt(index);
  qocPartLayout* cell = cellOf(bar, row);
  if (!cell) return false;
  qoPtrList<qocLayoutSymbol*> made;
  auto clefAt = [&](qocLayoutColumn* column, const qocLayoutChord* shows, bool small_) {
    if (column && shows && shows->clef)
      cell->addStaffSymbol(staff, *bar, column, shows->clef, small_ ? 1 : 0);
  };
  auto keyAt = [&](qocLayoutColumn* column, qocItem* key) {
    // A key shown at a start column opens it as a clef or a time does: a
    // closed column gives the key no room and is not drawn.
    if (column && cell->addKeySymbol(staff, *bar, column, key)) column->enabled = 1;
  };
  auto timeAt = [&](qocLayoutColumn* column, const qocLayoutChord* shows) {
    if (column && shows && shows->timeSignature.count())
      cell->addStaffSymbols(shows->timeSignature, staff, *bar, column, made);
  };

  // Inside the bar: a change from one segment to the next.
  for (int i = 1; i < cell->chords.count(); ++i) {
    const qocLayoutChord* before = cell->chords.get(i - 1);
    const qocLayoutChord* here = cell->chords.get(i);
    if (!sameFirstStartItem(before, here)) clefAt(here->column, here, true);
    if (!sameSecondStartItem(before, here) && here->keySignature)
      keyAt(here->column, here->keySignature);
    if (!sameStartItemLists(before, here)) timeAt(here->column, here);
  }

  // The opening shows this bar's first segment.
  const qocLayoutChord* first = firstSegment(cell);
  qocBarLayout* previous = previousBarLayout(index);
  const qocLayoutChord* previousEnd = previous ? lastSegment(cellOf(previous, row)) : nullptr;
  if (code == 0 || code == 1) {
    if (first && first->clef) clefAt(bar->fixedColumn(kOpenClef), first, false);
    if (first && first->keySignature && first->keySignature->param(1) != 0)
      keyAt(bar->fixedColumn(kOpenKey), first->keySignature);
    if (!previousEnd || !sameStartItemLists(first, previousEnd))
      timeAt(bar->fixedColumn(kOpenTime), first);
  } else {
    // After a closing repeat the music goes on from where the repeat
    // returns to, not from the bar before on the page.
    const qocLayoutChord* compared = previousEnd;
    bool compare = true;
    if (previous && previous->endBarline == kClosesRepeat) {
      qocBarLayout* back = followingPreviousBar(index);
      compared = back ? firstSegment(cellOf(back, row)) : nullptr;
      compare = compared != nullptr;
    }
    if (compare) {
      if (!sameSecondStartItem(first, compared) && first && first->keySignature)
        keyAt(bar->fixedColumn(kMidKey), first->keySignature);
      if (!sameStartItemLists(first, compared)) timeAt(bar->fixedColumn(kMidTime), first);
    }
  }

  // The closing shows the items of the bar played next.
  qocBarLayout* following = followingBar(index);
  qocPartLayout* nextCell = cellOf(following, row);
  if (!nextCell) return true;
  const qocLayoutChord* next = firstSegment(nextCell);
  const qocLayoutChord* last = lastSegment(cell);
  if (!sameFirstStartItem(last, next)) clefAt(bar->fixedColumn(kCloseClef), next, true);
  if (code == 1 || code == 2) {
    if (bar->endBarline == kClosesRepeat) {
      if (!sameSecondStartItem(last, next) && next && next->keySignature)
        keyAt(bar->fixedColumn(kCloseKey), next->keySignature);
      if (!sameStartItemLists(last, next)) timeAt(bar->fixedColumn(kCloseTime), next);
    } else if (following->startBarline == kOpensRepeat && !secondStartItemClear(last) &&
               !sameSecondStartItem(last, next)) {
      // The key cancelled before a repeat that opens in another key.
      keyAt(bar->fixedColumn(kCloseKey), nullptr);
    }
  } else {
    if (!sameSecondStartItem(last, next) && next && next->keySignature)
      keyAt(bar->fixedColumn(kEndKey), next->keySignature);
    if (!sameStartItemLists(last, next)) timeAt(bar->fixedColumn(kEndTime), next);
  }
  return true;
}

bool qocPrintMain::measureBars(qocLayoutStaffSet& rows, int from, int to) {
  for (int i = from; i <= to; ++i) {
    qocBarLayout* bar = barLayoutAt(i);
    if (!bar) continue;
    bar->resetColumns();
    bar->links.clear();
  }
  // The reset emptied the columns: every row measures its cells again (the
  // start symbols just placed, the marks and the note heads) before the
  // bars take their widths from them.
  for (int r = 1; r < rows.count(); ++r) {
    rows.row(r)->prepareBars(barLayouts, from, to, musicFont);
    rows.row(r)->maxBarCounts(from, to);
  }
  for (int i = from; i <= to; ++i) {
    qocBarLayout* bar = barLayoutAt(i);
    if (!bar) continue;
    // Measured from the bar's own start: the offsets come last.
    bar->startX = 0;
    bar->layout(layout, false, musicFont);
  }
  return true;
}

bool qocPrintMain::placeSystemParts(qocLayoutStaffSet& rows, int first, int last) {
  for (int r = 0; r < rows.count(); ++r) {
    qocLayoutStaff* row = rows.row(r);
    qocLayoutItemBank* source = partStaffAt(row->rowIndex);
    if (!source) continue;
    row->bank.copyBuckets(*source, first, last);
    if (r == 0) {
      row->bank.clipRepeats(barLayouts, *source, first, last);
      row->bank.clipVoltas(barLayouts, *source, first, last);
    } else {
      row->bank.pickFirstEndChange(barLayouts, row->rowIndex, first, last);
    }
  }
  return true;
}

bool qocPrintMain::collectLines(qocLayoutItemBank& row, int partIndex, int first, int last) {
  if (partIndex < 1) return true;
  row.collectTexts(barLayouts, partIndex, first, last, qocLayoutLyricLine::kLaneCount);
  return row.objectListB.sortGroups();
}

bool qocPrintMain::collectLinkedLines(qocLayoutItemBank& row, int partIndex, int first,
                                      int last) {
  if (partIndex < 1) return true;
  row.objectListB.clearExtenders();
  for (int b = first; b <= last; ++b) {
    qocBarLayout* bar = barLayoutAt(b);
    qocPartLayout* cell = bar ? bar->partLayout(partIndex) : nullptr;
    if (!cell) continue;
    for (int i = 0; i < cell->itemRefs.count(); ++i) {
      qocLayoutItemRef* reference = cell->itemRefs.get(i);
      if (!reference->follower) continue;
      qocLayoutLyricLine* group = row.objectListB.findGroup(reference->itemLane());
      if (!group) group = row.objectListB.addGroup(reference->itemLane());
      if (!group) return false;
      group->addExtender(reference->placement, reference->follower->placement);
    }
  }
  return true;
}

// What a system needs of the service to make its staff sets.
static void lineArgs(qocLayoutLineArgs& args, qocPrintMain& service, int first, int last) {
  args.bars = &service.barLayouts;
  args.brackets = &service.brackets;
  args.parts.assign(service.parts);
  args.firstBar = first;
  args.lastBar = last;
  args.font = &service.musicFont;
}

// The rows of a growing system take the bars after theirs up to last:
// they start with the system's first bar only.
static void growRows(qocLayoutStaffSet& rows, const qoPtrList<qocBarLayout*>& bars, int last) {
  for (int r = 0; r < rows.count(); ++r) {
    qocLayoutStaff* row = rows.row(r);
    for (int b = row->firstBarIndex + row->bars.count(); b <= last && b < bars.count(); ++b) {
      const qocBarLayout* bar = bars.get(b);
      if (!row->addBar(bar ? bar->partLayout(row->rowIndex) : nullptr)) return;
    }
  }
}

bool qocPrintMain::buildSystems(imgGlyphAdapter& page, int width) {
  if (barLayouts.count() == 0) {
    errorCode = kErrorNoBars;
    return false;
  }
  const int n = barLayouts.count();
  const int indent = qocPrintMain::toDots(layout.firstSystemIndent.toDouble(), resolutionX);
  const int style = 0;  // full part names
  const double scale = musicFont.bracketNameScale;
  int first = 0;
  unsigned char names = layout.showPartNames;
  qocLayoutLine* previousSystem = nullptr;
  layout.beginSystemRules(0);
  // Repeat and volta spans run over the whole score: paired once, cut per
  // system.
  if (qocLayoutItemBank* conductorStaff = partStaffAt(0)) {
    conductorStaff->pairRepeats(barLayouts);
    conductorStaff->pairVoltas(barLayouts);
  }
  while (first < n) {
    qocLayoutLine* system = new (std::nothrow) qocLayoutLine;
    const int before = systems.count();
    if (system) systems.append(system);
    if (!system || systems.count() != before + 1) {
      delete system;
      traceLog("E:%s:%d\n", kSystemsTag, 300);
      return false;
    }
    system->lineIndex = before;
    system->firstBar = first;
    qocLayoutLineArgs args;
    lineArgs(args, *this, first, first);
    system->setStartStaves(args);
    int nameWidth = 0;
    if (names) {
      nameWidth = partNameWidth(system->startStaves, page, scale, style, 0);
      if (before == 0) nameWidth += indent;
    }
    // The brackets stand left of the system line, in the staff set's own
    // opening column.
    const int header = nameWidth + system->startStaves.openingWidth(musicFont);

    int last = first;
    for (; last < n; ++last) {
      growRows(system->startStaves, barLayouts, last);
      layoutBarRange(system->startStaves, first, last);
      qocPartLayout* entry = barLayoutAt(last)->partLayout(0);
      layout.applyBarsPerSystemItem(entry ? entry->printUnits : nullptr, before);
      // A print control in the bar starts a new system with it.
      if (first < last && entry && entry->hasPrintControls) break;
      if (layout.currentBarsPerSystem != 0) {
        if (last - first + 1 > layout.currentBarsPerSystem) break;
      } else if (header + barsWidth(first, last) > width) {
        break;
      }
    }
    --last;
    if (last < first) {
      errorCode = kErrorBarsTooWide;
      return false;
    }
    layoutBarRange(system->startStaves, first, last);
    system->firstBar = first;
    system->lastBar = last;

    qocPartLayout* opener = barLayoutAt(first)->partLayout(0);
    // "pr.rest" is the per-bar resting-parts switch the palette places.
    layout.applyRestingPartsItem(opener ? opener->printRest : nullptr);
    lineArgs(args, *this, first, last);
    int scoreFirst = -1, scoreLast = -1;
    if (layout.currentShowRestingParts) {
      system->setAllFinalStaves(args);
    } else if (scoreBarsOf(scoreFirst, scoreLast, first, last)) {
      // A part rests when it has no note in these score bars.
      args.scoreFirstBar = scoreFirst;
      args.scoreLastBar = scoreLast;
      system->setFinalStaves(args);
    } else {
      // Bars the service cannot name: no part is known to rest.
      system->setAllFinalStaves(args);
    }
    if (!layout.showPartNames) names = 0;
    else if (previousSystem) names = previousSystem->sameFinalStaves(system->finalStaves) ? 0 : 1;
    system->showsPartNames = names;
    system->firstIndent = 0;
    if (names) {
      system->firstIndent = partNameWidth(system->finalStaves, page, scale, style, 0);
      if (before == 0) system->firstIndent += indent;
    }
    system->secondIndent = system->finalStaves.openingWidth(musicFont);
    layoutBarRange(system->finalStaves, first, last);
    const int total = system->firstIndent + system->secondIndent + barsWidth(first, last);
    system->width = total;
    system->drawnWidth = total;
    if (layout.barsPerSystemFixed && total > width) {
      errorCode = kErrorBarsTooWide;
      return false;
    }
    if (last != n - 1 || layout.alignLastBar) spreadBarsEvenly(*system, width);
    placeSystemParts(system->finalStaves, first, last);
    system->finalStaves.setBankScale(qocScaledSize(musicFont.unitWidth(), musicFont.unitHeight()));
    previousSystem = system;
    first = last + 1;
  }
  attachSpanningItems();
  for (int s = 0; s < systems.count(); ++s) {
    qocLayoutLine* system = systems.get(s);
    int x = 0;
    for (int i = system->firstBar; i <= system->lastBar; ++i) {
      qocBarLayout* bar = barLayoutAt(i);
      if (!bar) continue;
      bar->startX = x;
      x += bar->width;
    }
    system->collectSegments(barLayouts);
    system->finalStaves.layoutRows(barLayouts, system->firstBar, system->lastBar, musicFont);
    system->finalStaves.measureRows(system->firstBar, system->lastBar);
  }
  return true;
}
