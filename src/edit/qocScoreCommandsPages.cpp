// The score commands on pages: a page is the bars from a header bar to its
// closing bar (the score's sections).
#include "qocScoreCommands.h"

#include "qocBar.h"
#include "qocItem.h"
#include "qocItemClef.h"
#include "qocListTriple.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScore.h"
#include "qocUndo.h"

static const int kPageOrdinaryBar = 0;
static const int kPageHeaderBar = 1;
static const int kPageClosingBar = 2;
static const int kPageHeaderLength = 8;
static const int kPageClosingLength = 1;
static const int kNewPageBars = 4;
static const int kClefPosition = 4;
// A clef change at the end of a bar needs this much more room.
static const int kClefRoom = 8;

static int pageCount(qocScore* score) {
  int pages = 0;
  for (int i = 0; i < score->bars.count(); ++i) {
    if (score->bars.get(i)->kind == kPageHeaderBar) ++pages;
  }
  return pages;
}

// Only a whole set of bars stays: what went in before a failure comes out.
static bool keepWholeInsertion(qocScore* score, int index, int made, int wanted) {
  if (made == wanted) return true;
  if (made > 0) score->deleteBars(index, index + made - 1);
  return false;
}

// Two clefs differ by kind or by row.
static bool clefsDiffer(const qocItem* a, const qocItem* b) {
  const qocItemClef* clefA = dynamic_cast<const qocItemClef*>(a);
  const qocItemClef* clefB = dynamic_cast<const qocItemClef*>(b);
  if (a->typeCode != b->typeCode || a->startRow != b->startRow) return true;
  return clefA && clefB && clefA->clefKind != clefB->clefKind;
}

bool qocScoreCommands::insertPage(int bar, int after) {
  endSelectionEdit();
  qocScore* score = qocScore::instance();
  if (!cursorOnBar() || !score->getBar(bar)) return false;
  int header = score->sectionStart(bar);
  int index = after ? score->sectionEnd(bar) + 1 : header;
  int before = score->bars.count();
  score->insertSectionCopy(index, header, newBarLength(), kNewPageBars);
  int made = score->bars.count() - before;
  if (!keepWholeInsertion(score, index, made, kNewPageBars + 2)) return false;
  score->snapshot.clearPart();
  shiftForInsertedBars(index, made);
  score->undo.recordBarsInserted(index, index + made - 1);
  finishStructureChange();
  return true;
}

bool qocScoreCommands::deletePage(int bar) {
  endSelectionEdit();
  qocScore* score = qocScore::instance();
  if (!cursorOnBar() || !score->getBar(bar)) return false;
  if (pageCount(score) <= 1) return true;
  int header = score->sectionStart(bar);
  int closing = score->sectionEnd(bar);
  forgetBars(header, closing);
  score->snapshot.clearPart();
  copyRange(header, closing);
  bool wasOpen = score->undo.beginGroup();
  bool bulkWasOpen = beginBulk();
  removeBars(header, closing, true);
  score->undo.endGroup(wasOpen);
  finishStructureChange();
  endBulk(bulkWasOpen);
  return true;
}

bool qocScoreCommands::splitPage(int bar) {
  endSelectionEdit();
  qocScore* score = qocScore::instance();
  if (!cursorOnBar() || !score->getBar(bar)) return false;
  if (!score->hasFollowingBarInSection(bar)) return true;
  // The clefs in force where the new page starts, taken before the bars
  // move (the items themselves stay where they are).
  qoPtrList<qocItem*> clefs;
  score->collectClefsAt(clefs, bar + 1);
  int before = score->bars.count();
  score->insertBars(bar + 1, 1, kPageClosingBar, kPageClosingLength);
  score->insertBars(bar + 2, 1, kPageHeaderBar, kPageHeaderLength);
  if (!keepWholeInsertion(score, bar + 1, score->bars.count() - before, 2)) return false;
  score->snapshot.clearPart();
  for (int p = 0; p < clefs.count() && p < score->parts.count(); ++p) {
    qocItem* copy = clefs.get(p) ? clefs.get(p)->clone() : nullptr;
    qocPartBar* header = score->parts.get(p)->bar(bar + 2);
    if (!copy || !header) {
      delete copy;
      continue;
    }
    copy->startPos = kClefPosition;
    header->addItemSorted(copy);
  }
  shiftForInsertedBars(bar + 1, 2);
  score->undo.recordBarsInserted(bar + 1, bar + 2);
  finishStructureChange();
  return true;
}

bool qocScoreCommands::joinPages(int bar) {
  endSelectionEdit();
  qocScore* score = qocScore::instance();
  if (!cursorOnBar() || !score->getBar(bar)) return false;
  int closing = score->sectionEnd(bar);
  int nextHeader = closing + 1;
  qocBar* next = score->getBar(nextHeader);
  if (!next || next->kind != kPageHeaderBar) return true;
  // The clef in force at the end of this page and the one the next page
  // starts with, per part.
  qoPtrList<qocItem*> endClefs;
  qoPtrList<qocItem*> nextClefs;
  score->collectClefsAt(endClefs, nextHeader);
  score->collectClefsAt(nextClefs, nextHeader + 1);
  int last = closing - 1;
  qocBar* lastBar = score->getBar(last);
  bool wasOpen = score->undo.beginGroup();
  bool bulkWasOpen = beginBulk();
  // The clef changes and the room for them belong to the same undo group
  // as the deletion, so that undo takes them back with it.
  if (lastBar && lastBar->kind == kPageOrdinaryBar) {
    bool changed = false;
    int count = endClefs.count() < nextClefs.count() ? endClefs.count() : nextClefs.count();
    for (int p = 0; p < count; ++p) {
      qocItem* atEnd = endClefs.get(p);
      qocItem* atStart = nextClefs.get(p);
      if (!atEnd || !atStart || !clefsDiffer(atEnd, atStart)) continue;
      if (score->placeItemWithUndo(p, last, lastBar->length + kClefPosition, atStart->startRow,
                                   atStart)) {
        changed = true;
      }
    }
    if (changed) {
      score->undo.recordBarLengthChanged(last, kClefRoom);
      lastBar->length += kClefRoom;
    }
  }
  forgetBars(closing, nextHeader);
  score->snapshot.clearPart();
  removeBars(closing, nextHeader, true);
  score->undo.endGroup(wasOpen);
  finishStructureChange();
  endBulk(bulkWasOpen);
  return true;
}

bool qocScoreCommands::duplicatePage(int bar, int after) {
  return copyPage(bar) && pastePage(bar, after);
}

bool qocScoreCommands::copyPage(int bar) {
  endSelectionEdit();
  qocScore* score = qocScore::instance();
  if (!cursorInPartBar() || !score->getBar(bar)) return false;
  return copyRange(score->sectionStart(bar), score->sectionEnd(bar));
}

bool qocScoreCommands::cutPage(int bar) {
  return copyPage(bar) && deletePage(bar);
}

bool qocScoreCommands::pastePage(int bar, int after) {
  endSelectionEdit();
  qocScore* score = qocScore::instance();
  if (!cursorOnBar() || !score->getBar(bar) || score->snapshot.bars.count() <= 1) return false;
  int index = after ? score->sectionEnd(bar) + 1 : score->sectionStart(bar);
  return pasteCopies(index);
}
