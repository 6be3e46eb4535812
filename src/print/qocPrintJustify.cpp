// Justification and vertical spacing: bars stretched to the printable
// width, neighbouring bar lines joined, the staves and systems of a page
// stacked with the spacing settings and left-over height shared between
// the systems of each page. Lengths are layout dots.

#include <algorithm>
#include <climits>

#include "qocBarLayout.h"
#include "qocLayoutLine.h"
#include "qocLayoutPage.h"
#include "qocLayoutStaff.h"
#include "qocLayoutStaffSet.h"
#include "qocPrintMain.h"

int qocPrintMain::naturalSystemWidth(qocLayoutLine& system) {
  // Laid out afresh from what the printed rows hold (start symbols, marks,
  // heads): emptied columns alone would give the bars no room for them.
  measureBars(system.finalStaves, system.firstBar, system.lastBar);
  int sum = 0;
  for (int i = system.firstBar; i <= system.lastBar; ++i)
    if (qocBarLayout* bar = barLayoutAt(i)) sum += bar->width;
  return sum;
}

// Every bar of the system widened by per, then the first bars by one more
// while extra lasts.
static void shareOut(qocPrintMain& service, qocLayoutLine& system, int extra) {
  const int n = system.lastBar - system.firstBar + 1;
  const int per = extra / n;
  for (int i = system.firstBar; i <= system.lastBar; ++i)
    if (qocBarLayout* bar = service.barLayoutAt(i))
      bar->widen(per, service.layout, service.musicFont);
  extra -= per * n;
  for (int i = system.firstBar; i <= system.lastBar && extra > 0; ++i, --extra)
    if (qocBarLayout* bar = service.barLayoutAt(i))
      bar->widen(1, service.layout, service.musicFont);
}

bool qocPrintMain::spreadBarsEvenly(qocLayoutLine& system, int width) {
  const int extra = width - system.firstIndent - system.secondIndent - naturalSystemWidth(system);
  system.drawnWidth = width;
  if (system.lastBar - system.firstBar + 1 < 1) return false;
  shareOut(*this, system, extra);
  return true;
}

bool qocPrintMain::fitShortSystem(qocLayoutLine& system, int width) {
  if (systems.count() == 0 || barLayouts.count() == 0) return false;
  double sum = 0;
  for (int i = 0; i < barLayouts.count(); ++i) sum += barLayouts.get(i)->width;
  const double average = sum / barLayouts.count();
  const int n = system.lastBar - system.firstBar + 1;
  if (n <= 0) return false;
  const int indents = system.firstIndent + system.secondIndent;
  const int natural = indents + (int)(n * average);
  // A width of 0 or less holds nothing: such a system is stretched as
  // any other rather than divided by.
  if (width <= 0 || (double)natural / width >= 0.7) return spreadBarsEvenly(system, width);
  const int needed = indents + naturalSystemWidth(system);
  if (natural - needed <= 0) {
    system.drawnWidth = needed;
    return true;
  }
  system.drawnWidth = natural;
  shareOut(*this, system, natural - needed);
  return true;
}

bool qocPrintMain::joinBarLines(int first, int last) {
  for (int i = first; i <= last; ++i) {
    qocBarLayout* bar = barLayoutAt(i);
    if (!bar) continue;
    bar->shownStartBarline = bar->startBarline;
    bar->shownEndBarline = bar->endBarline;
  }
  for (int i = first; i < last; ++i) {
    qocBarLayout* a = barLayoutAt(i);
    qocBarLayout* b = barLayoutAt(i + 1);
    if (!a || !b) continue;
    const int closing = a->endBarline, opening = b->startBarline;
    if (closing == 4 && opening == 3) {
      a->shownEndBarline = 6;
      b->shownStartBarline = 5;
    }
    if (closing == 1 && opening == 3) {
      a->shownEndBarline = 0;
      b->shownStartBarline = 3;
    }
    if (closing == 4 && opening == 1) {
      a->shownEndBarline = 4;
      b->shownStartBarline = 0;
    }
  }
  return true;
}

static int clampDots(__int128 v) {
  return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : (int)v;
}

// part x whole / total, the product in 128 bits (each factor may take 33).
static __int128 shareOf(long long part, long long whole, long long total) {
  return (__int128)part * whole / total;
}

qocLayoutStaff* qocPrintMain::spaceBetween(qocLayoutStaff* upper, qocLayoutStaff* lower, int gap,
                                           bool fixed) {
  // Wider than int: a share is b x gap before it is divided, and a tall
  // staff's need times a wide gap leaves 32 bits; the spaces saturate.
  const long long b = upper ? (long long)upper->needBelow - upper->extentBelow : 0;
  const long long c = lower ? (long long)lower->needAbove - lower->extentAbove : 0;
  const long long d = b + c;
  long long share = gap;
  if (!fixed && share < d) share = d;
  if (upper) upper->spaceBelow = clampDots((d != 0 ? shareOf(b, share, d) : share / 2) + upper->extentBelow);
  if (lower) lower->spaceAbove = clampDots((d != 0 ? shareOf(c, share, d) : share / 2) + lower->extentAbove);
  return lower;
}

int qocPrintMain::stackSystems(const qoPtrList<qocLayoutLine*>& list) {
  if (list.count() == 0) return 0;
  const int staffGap = qocPrintMain::toDots(layout.lineSpacing.toDouble(), resolutionY);
  const int systemGap = qocPrintMain::toDots(layout.systemSpacing.toDouble(), resolutionY);
  qocLayoutStaff* previous = nullptr;
  for (int s = 0; s < list.count(); ++s) {
    qocLayoutStaffSet& rows = list.get(s)->finalStaves;
    for (int r = 1; r < rows.count(); ++r) {
      qocLayoutStaff* staff = rows.row(r);
      if (!previous) previous = spaceBetween(nullptr, staff, 0, true);
      else if (r == 1)
        previous = spaceBetween(previous, staff, systemGap, layout.systemSpacingFixed != 0);
      else
        previous = spaceBetween(previous, staff, staffGap, layout.lineSpacingFixed != 0);
    }
  }
  spaceBetween(previous, nullptr, 0, true);
  // Saturated spaces add up in 64 bits too: a page that cannot hold its
  // systems must say so, not wrap to a small height.
  long long total = 0;
  for (int s = 0; s < list.count(); ++s) {
    qocLayoutLine* system = list.get(s);
    qocLayoutStaffSet& rows = system->finalStaves;
    long long height = 0;
    for (int r = 1; r < rows.count(); ++r)
      height += (long long)rows.row(r)->spaceAbove + rows.row(r)->spaceBelow;
    system->height = clampDots(height);
    total += height;
  }
  return clampDots(total);
}

bool qocPrintMain::spreadSystems(imgGlyphAdapter&, int height) {
  int largest = 0;
  for (int p = 0; p < pages.count(); ++p) {
    qocLayoutPage* page = pages.get(p);
    // In 64 bits: saturated system heights must leave no free room, not
    // wrap to some.
    long long free = (long long)height - page->topSpace - page->bottomSpace;
    for (int s = page->firstLine; s <= page->lastLine; ++s)
      if (qocLayoutLine* system = systems.get(s)) free -= system->height;
    if (free <= 0) continue;
    const int gaps = page->lastLine - page->firstLine;
    if (gaps < 1) continue;
    int gap = (int)std::min<long long>(free / gaps, page->bottomSpace);
    if (pages.count() > 1 && p == pages.count() - 1) gap = std::min(gap, largest);
    else largest = std::max(largest, gap);
    for (int s = page->firstLine; s < page->lastLine; ++s) {
      qocLayoutLine* system = systems.get(s);
      qocLayoutStaff* bottom = system->finalStaves.row(system->finalStaves.count() - 1);
      if (bottom) bottom->spaceBelow += gap;
      system->height += gap;
    }
  }
  return true;
}
