/*
 * Builds, lays out and draws the rows of one printed line and keeps the brackets that join them.
 * Rows come in through addRow, the conductor's row first, and most loops start at 1 because row 0
 * takes its outer measures from the rows around it. Brackets are copied in, resolved against the
 * finished rows and only then given a width. Layout runs through the part rows before row 0, and
 * drawing uses the y origins that the part rows hold by then.
 */
#include "qocLayoutStaffSet.h"

#include <algorithm>
#include <new>

#include "qoTrace.h"
#include "qocBarLayout.h"
#include "qocBracket.h"
#include "qocBracketList.h"
#include "qocDrawFontVect.h"
#include "qocLayoutItemBank.h"
#include "qocLayoutOutline.h"
#include "qocPagePartRef.h"
#include "qocLayoutStaff.h"
#include "qocPart.h"
#include "qocPartLayout.h"

static const char* const kStaffSetTag = "qocLayoutStaffSet";

qocLayoutStaffSet::qocLayoutStaffSet()
    : brackets(new qocBracketList), measuredHeight(0), measuredDepth(0), flag(1) {}

qocLayoutStaffSet::~qocLayoutStaffSet() {
  // Must run before the delete, because reset clears the bracket list through the pointer.
  reset();
  delete brackets;
}

// With a single part row, top and bottom are the same staff and give both extents. A bar missing
// in one of them leaves that extent of the target as it was.
bool qocLayoutStaffSet::copyBarEnds(int first, int last) {
  if (rows.count() < 2) return false;
  qocLayoutStaff* conductor = rows.get(0);
  qocLayoutStaff* top = rows.get(1);
  qocLayoutStaff* bottom = rows.get(rows.count() - 1);
  for (int i = first; i <= last; ++i) {
    qocPartLayout* target = conductor->bar(i);
    if (!target) continue;
    if (top->bar(i)) target->extentAbove = top->bar(i)->extentAbove;
    if (bottom->bar(i)) target->extentBelow = bottom->bar(i)->extentBelow;
  }
  return true;
}

bool qocLayoutStaffSet::copyOuterRows() {
  if (rows.count() < 2) return false;
  qocLayoutStaff* conductor = rows.get(0);
  const qocLayoutStaff* top = rows.get(1);
  const qocLayoutStaff* bottom = rows.get(rows.count() - 1);
  conductor->baseHeight = top->baseHeight;
  conductor->baseDepth = bottom->baseDepth;
  // The lower contour is only assigned when the upper one succeeded, so after a false result row 0
  // may hold a new upper contour beside its old lower one.
  return conductor->upper->assign(*top->upper) && conductor->lower->assign(*bottom->lower);
}

// Empties the set for refilling; the bracket list object itself and flag are kept.
bool qocLayoutStaffSet::reset() {
  measuredHeight = 0;
  measuredDepth = 0;
  brackets->clear();
  return deleteRows();
}

bool qocLayoutStaffSet::deleteRows() {
  for (int i = 0; i < rows.count(); ++i) delete rows.get(i);
  // The pointers are dropped after the deletes, so a later reset or the destructor does not delete
  // the same rows again.
  rows.clear();
  return true;
}

qocLayoutStaff* qocLayoutStaffSet::addRow(const qoPtrList<qocBarLayout*>& bars, int partIndex,
                                          qocPart* part, qocDrawFontVect& font, int first,
                                          int last) {
  qocLayoutStaff* staff = new (std::nothrow) qocLayoutStaff;
  if (!staff) {
    traceLog("E:%s:%d\n", kStaffSetTag, 1);
    return nullptr;
  }
  const int u = font.unitHeight();
  // Spacing counts in double units: a spacing of 3 at a unit height of 4 gives 3 * 2 * 4 = 24. A
  // row without a part gets no extra space.
  staff->partSpaceAbove = part ? part->spacing[0] * 2 * u : 0;
  staff->partSpaceBelow = part ? part->spacing[1] * 2 * u : 0;
  staff->part = part;
  staff->partId = part ? part->partIndex : 0;
  // The row keeps the index it was asked for even without a part, since resolveBrackets compares
  // this value with the bracket's part range.
  staff->rowIndex = partIndex;
  first = std::max(first, 0);
  // The default INT_MAX becomes the last index, so 10 bars give 9. An empty list gives -1, the
  // loop below does not run and the row is still added.
  last = std::min(last, bars.count() - 1);
  staff->firstBarIndex = first;
  for (int b = first; b <= last; ++b) {
    const qocBarLayout* bar = bars.get(b);
    // A missing bar is passed on as null rather than skipped, so addBar is called once for each
    // index from first to last.
    staff->addBar(bar ? bar->partLayout(partIndex) : nullptr);
  }
  // The list's growth shows whether the append worked. If it did not, the list does not own the
  // staff and it has to be deleted here.
  const int before = rows.count();
  rows.append(staff);
  if (rows.count() != before + 1) {
    delete staff;
    traceLog("E:%s:%d\n", kStaffSetTag, 2);
    return nullptr;
  }
  return staff;
}

bool qocLayoutStaffSet::notifyRows() {
  for (int i = 1; i < rows.count(); ++i) rows.get(i)->notifyBars();
  return true;
}

bool qocLayoutStaffSet::copyBrackets(const qocBracketList& score) {
  return brackets->copyFrom(score);
}

// Turns part ranges into row ranges. The searches from both ends rely on rowIndex rising from row
// 1 downwards.
bool qocLayoutStaffSet::resolveBrackets() {
  const int n = rows.count();
  for (int b = 0; b < brackets->count(); ++b) {
    qocBracket* bracket = brackets->at(b);
    // Cleared before any test, so each continue below leaves the bracket undrawn.
    bracket->clearShown();
    // Row 0 and at most one part row: no bracket is drawn.
    if (n <= 2) continue;
    int firstRow = -1;
    for (int r = 1; r < n; ++r) {
      if (rows.get(r)->rowIndex >= bracket->firstPart) {
        firstRow = r;
        break;
      }
    }
    if (firstRow < 0) continue;
    int lastRow = -1;
    for (int r = n - 1; r >= 1; --r) {
      if (rows.get(r)->rowIndex <= bracket->lastPart) {
        lastRow = r;
        break;
      }
    }
    if (lastRow < 0) continue;
    // A square bracket needs two rows; a brace may stand at one.
    const bool drawn = bracket->kind == 1 ? firstRow < lastRow : lastRow >= firstRow;
    // With part rows of index 0, 2 and 5, a bracket over parts 1 to 4 finds row 2 from both ends:
    // a brace is drawn there, a square bracket is not. Over parts 3 to 4 the search gives first
    // row 3 and last row 2, so neither kind is drawn.
    if (!drawn) continue;
    bracket->shownFirst = firstRow;
    bracket->shownLast = lastRow;
    bracket->shown = 1;
  }
  return true;
}

int qocLayoutStaffSet::openingWidth(qocDrawFontVect& font) {
  // Fewer than three rows means row 0 and at most one part row, the same limit as in
  // resolveBrackets.
  if (rows.count() < 3) return 0;
  bool shown = false;
  for (int b = 0; b < brackets->count() && !shown; ++b) shown = brackets->at(b)->shown != 0;
  if (!shown) return 0;
  // The copy took the score's screen layout with it: the widths are laid
  // out again in the print font's unit.
  return brackets->layout(font.unitWidth());
}

bool qocLayoutStaffSet::maxBarCounts(int first, int last) {
  for (int i = 1; i < rows.count(); ++i) rows.get(i)->maxBarCounts(first, last);
  return true;
}

bool qocLayoutStaffSet::measureRows(int first, int last) {
  // Without a part row the earlier measures stay as they are.
  if (rows.count() < 2) return false;
  for (int i = 1; i < rows.count(); ++i) rows.get(i)->measureExtents(first, last);
  measuredHeight = rows.get(1)->measuredHeight;
  measuredDepth = rows.get(rows.count() - 1)->measuredDepth;
  return true;
}

// Row 0 adds no height of its own. Two part rows with gaps 10 and 20 and heights of 40 give 120.
int qocLayoutStaffSet::partRowsHeight() const {
  int sum = 0;
  for (int i = 1; i < rows.count(); ++i) sum += rows.get(i)->gapAbove + rows.get(i)->rowHeight;
  return sum;
}

bool qocLayoutStaffSet::layoutRows(const qoPtrList<qocBarLayout*>& bars, int first, int last,
                                   qocDrawFontVect& font) {
  for (int i = 1; i < rows.count(); ++i) {
    qocLayoutStaff* staff = rows.get(i);
    staff->layout(bars, first, last, font);
    staff->measureExtents(first, last);
    staff->stackLyricLines(bars, first, last, font);
  }
  if (rows.count() == 0) return true;
  // Has to follow the loop, because it copies contours that the part rows have just built. With
  // row 0 alone it copies nothing and the row is laid out all the same.
  copyOuterRows();
  // Row 0 stacks the line's symbols over the top staff and under the
  // bottom one.
  qoPtrList<qocLayoutStaff*> staves;
  // A second list of the same row pointers, row 0 included; the rows stay owned by the set.
  staves.assign(rows);
  qocLayoutStaff* conductor = rows.get(0);
  conductor->layoutConductorRow(bars, staves, first, last, font);
  return conductor->measureExtents(first, last);
}

bool qocLayoutStaffSet::setBankModes(bool settingsFlag) {
  for (int i = 1; i < rows.count(); ++i) {
    qocLayoutStaff* staff = rows.get(i);
    if (!staff) continue;
    staff->bank.resetModes();
    if (staff->partSwitch()) {
      staff->bank.displayMode = 1;
      staff->bank.modeFlag = 1;
    } else {
      // modeFlag is not set here and keeps what resetModes left.
      staff->bank.displayMode = settingsFlag ? 2 : 1;
    }
  }
  return true;
}

bool qocLayoutStaffSet::setBankScale(const qocScaledSize& size) {
  // Starts at row 0, unlike the mode setting above, because drawRows also draws from the
  // conductor's bank.
  for (int i = 0; i < rows.count(); ++i) rows.get(i)->bank.setSymbolSizes(size);
  return true;
}

// Row 0's own y origin is not used: its symbols are drawn at the origins of the first and last
// part rows. With one part row both calls fall in the same pass.
bool qocLayoutStaffSet::drawRows(qoDraw* target, const qoPtrList<qocBarLayout*>& bars, int x,
                                 int width, qocDrawFontVect& font, qocPagePartRef& context,
                                 COLORREF colour) {
  if (rows.count() < 2) return false;
  qocLayoutStaff* conductor = rows.get(0);
  const int last = rows.count() - 1;
  for (int i = 1; i <= last; ++i) {
    qocLayoutStaff* staff = rows.get(i);
    if (i == 1)
      conductor->bank.drawSystemSymbols(target, bars, x, staff->yOrigin, context, font, colour);
    if (i == last)
      conductor->bank.drawEndingSymbols(target, bars, x, staff->yOrigin, context, font, colour);
    // Set before the row's own symbols are drawn with this context; on return it still holds the
    // last row's index.
    context.partIndex = staff->rowIndex;
    staff->bank.drawStaffSymbols(target, bars, x, staff->yOrigin, width, 0, context, font,
                                 colour);
  }
  return true;
}
