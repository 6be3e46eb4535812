// The score commands on bars, bar lines and item placement, and the steps
// every structural command shares. The page commands are in
// qocScoreCommandsPages.cpp.
#include "qocScoreCommands.h"

#include "qocBar.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocItem.h"
#include "qocListTriple.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScore.h"
#include "qocScoreHost.h"
#include "qocScoreView.h"
#include "qocStructureHost.h"
#include "qocUndo.h"

static const int kOrdinaryBar = 0;
static const int kHeaderBar = 1;
static const int kShortestBar = 8;
static const int kReplaceMode = 2;

// Through the application, which also refreshes the window title.
static void commandsMarkModified(qocScore* score) {
  qocScoreHost* app = qocScoreHost::instance();
  if (app) {
    app->setModified(true);
  } else {
    score->modified = 1;
  }
}

static void commandsRedraw() {
  qocScoreView* view = qocScoreView::instance();
  if (view) view->redrawScore();
}


qocScoreCommands::qocScoreCommands(qocEditMgr& editor) : m_editor(editor) {}

qocScoreCommands::~qocScoreCommands() {}

void qocScoreCommands::endSelectionEdit() {
  m_editor.endSelectionEdit();
}

// Without an application object nothing else can be open: true, so that
// the matching end does nothing.
bool qocScoreCommands::beginBulk() {
  qocStructureHost* host = qocStructureHost::instance();
  return host ? host->beginBulkChange() : true;
}

void qocScoreCommands::endBulk(bool wasOpen) {
  qocStructureHost* host = qocStructureHost::instance();
  if (host) host->endBulkChange(wasOpen);
}

// A stored default below the shortest bar (a damaged file) still gives
// bars the bar-width commands could have made.
int qocScoreCommands::newBarLength() {
  qocScore* score = qocScore::instance();
  return score->defaultBarLength < kShortestBar ? kShortestBar : score->defaultBarLength;
}

bool qocScoreCommands::cursorOnBar() {
  qocScore* score = qocScore::instance();
  qocCursor& cursor = m_editor.cursor;
  return score && cursor.inBar && cursor.part && score->getBar(cursor.barIndex);
}

bool qocScoreCommands::cursorInPartBar() {
  qocCursor& cursor = m_editor.cursor;
  return (cursor.inPart || cursor.inConductorArea) && cursor.inBar && cursor.inStaff &&
         cursor.partBar;
}

bool qocScoreCommands::forgetPart(int part) {
  qocScore* score = qocScore::instance();
  qocCursor& cursor = m_editor.cursor;
  if (cursor.hovered && cursor.partIndex == part) cursor.clearHover();
  if (score && cursor.clickedLyric && cursor.clickedLyricPart == score->getPart(part)) {
    cursor.releaseLyricClick();
  }
  return true;
}

bool qocScoreCommands::forgetBars(int first, int last) {
  qocCursor& cursor = m_editor.cursor;
  if (cursor.hovered && cursor.barIndex >= first && cursor.barIndex <= last) cursor.clearHover();
  int clicked = cursor.clickedLyricBarIndex();
  if (cursor.clickedLyric && clicked >= first && clicked <= last) cursor.releaseLyricClick();
  return true;
}

// ---- placing items

bool qocScoreCommands::placeItem(int part, int bar, const qocItem* item, int mode) {
  qocScore* score = qocScore::instance();
  qocPart* owner = score ? score->getPart(part) : nullptr;
  if (!item || !owner || !owner->bar(bar)) return false;
  // Replacing records a removal and an addition: one user step.
  bool wasOpen = score->undo.beginGroup();
  score->applyEdit(mode, part, bar, item->startPos, item->startRow, item);
  score->undo.endGroup(wasOpen);
  score->refreshBar(part, bar);
  commandsRedraw();
  return true;
}

bool qocScoreCommands::placeItems(int part, int bar, const qoPtrList<qocItem*>& items) {
  qocScore* score = qocScore::instance();
  qocPart* owner = score ? score->getPart(part) : nullptr;
  if (!owner || !owner->bar(bar)) return false;
  bool wasOpen = score->undo.beginGroup();
  for (int i = 0; i < items.count(); ++i) {
    qocItem* item = items.get(i);
    if (item) score->applyEdit(kReplaceMode, part, bar, item->startPos, item->startRow, item);
  }
  score->undo.endGroup(wasOpen);
  score->refreshBar(part, bar);
  commandsRedraw();
  return true;
}

bool qocScoreCommands::dropInputItem(int part, int bar) {
  qocCursor& cursor = m_editor.cursor;
  if (!cursorInPartBar()) return false;
  if (cursor.inConductorArea) part = 0;
  // The held notes of a MIDI chord go in together; the list is the
  // cursor's and may change under its lock, so its items are placed from a
  // copy of it.
  qoPtrList<qocItem*> chord;
  cursor.previewLock.enter();
  for (int i = 0; i < cursor.preview.count(); ++i) {
    qocItem* copy = cursor.preview.get(i)->clone();
    if (copy) chord.append(copy);
  }
  cursor.previewLock.leave();
  if (chord.count() > 0) {
    bool placed = placeItems(part, bar, chord);
    ::deleteOwnedItems(chord);
    return placed;
  }
  if (!cursor.item) return false;
  return placeItem(part, bar, cursor.item, kReplaceMode);
}

// ---- bar lines

bool qocScoreCommands::setBarStartLine(int bar, int code) {
  endSelectionEdit();
  qocScore* score = qocScore::instance();
  qocBar* record = score ? score->getBar(bar) : nullptr;
  if (!cursorOnBar() || !record || record->kind != kOrdinaryBar) return false;
  score->undo.recordLeftBarLineChanged(bar, record->leftBarLine, code);
  return setBarStartLineRaw(bar, code);
}

bool qocScoreCommands::setBarStartLineRaw(int bar, int code) {
  endSelectionEdit();
  qocScore* score = qocScore::instance();
  qocBar* record = score ? score->getBar(bar) : nullptr;
  if (!record) return false;
  record->leftBarLine = code;
  score->joinBarLines();
  commandsMarkModified(score);
  commandsRedraw();
  return true;
}

bool qocScoreCommands::setBarEndLine(int bar, int code) {
  endSelectionEdit();
  qocScore* score = qocScore::instance();
  qocBar* record = score ? score->getBar(bar) : nullptr;
  if (!cursorOnBar() || !record || record->kind != kOrdinaryBar) return false;
  score->undo.recordRightBarLineChanged(bar, record->rightBarLine, code);
  return setBarEndLineRaw(bar, code);
}

bool qocScoreCommands::setBarEndLineRaw(int bar, int code) {
  endSelectionEdit();
  qocScore* score = qocScore::instance();
  qocBar* record = score ? score->getBar(bar) : nullptr;
  if (!record) return false;
  record->rightBarLine = code;
  score->joinBarLines();
  commandsMarkModified(score);
  commandsRedraw();
  return true;
}

// ---- the steps every structural command shares

bool qocScoreCommands::copyRange(int first, int last) {
  qocScore* score = qocScore::instance();
  return score && score->snapshotBarRange(score->snapshot, first, last);
}

void qocScoreCommands::shiftForInsertedBars(int index, int count) {
  qocScore* score = qocScore::instance();
  score->shiftSpansOnInsert(index, count);
  score->shiftLyricsOnInsert(index, count);
}

bool qocScoreCommands::removeBars(int first, int last, bool record) {
  qocScore* score = qocScore::instance();
  score->clipSpansOnDelete(first, last, record);
  score->clipLyricsOnDelete(first, last, record);
  if (record) score->undo.recordBarsRemoved(first, last);
  score->deleteBars(first, last);
  score->shiftSpansOnRemove(first, last);
  score->shiftLyricsOnRemove(first, last);
  // The parts' lyric link lists still viewed the entries of the deleted bars.
  score->rebuildAllLyricLinks();
  return true;
}

bool qocScoreCommands::pasteCopies(int index) {
  qocScore* score = qocScore::instance();
  qocListTriple& clipboard = score->snapshot;
  int count = clipboard.bars.count();
  int before = score->bars.count();
  bool wasOpen = score->undo.beginGroup();
  // The copies' lyric entries already name their new bars, so only what
  // lies there now moves on, before the copies go in.
  shiftForInsertedBars(index, count);
  score->insertBarsFromSnapshot(index, clipboard.bars);
  int made = score->bars.count() - before;
  if (made < count) {
    // A copy that could not be made: what was moved for it moves back.
    score->shiftSpansOnRemove(index + made, index + count - 1);
    score->shiftLyricsOnRemove(index + made, index + count - 1);
  }
  if (made > 0) {
    score->snapshot.clearPart();
    score->undo.recordBarsInserted(index, index + made - 1);
    score->renumberBars();
    score->restoreSpanItems(index, clipboard.spans);
    score->restoreAttachments(index, clipboard);
  }
  score->undo.endGroup(wasOpen);
  if (made == 0) return false;
  finishStructureChange();
  return true;
}

void qocScoreCommands::finishStructureChange() {
  qocScore* score = qocScore::instance();
  score->joinBarLines();
  score->renumberBars();
  // The conductor part writes its values into the bar records again, then
  // every other part fits its bar contents to the bar list.
  for (int b = 0; b < score->bars.count(); ++b) score->updateBarFromItems(0, b);
  score->updateAllParts();
  commandsMarkModified(score);
  relayoutScore();
}

void qocScoreCommands::relayoutScore() {
  qocStructureHost* host = qocStructureHost::instance();
  if (host) {
    host->afterStructureChange();
    return;
  }
  qocScore* score = qocScore::instance();
  qocDrawFontBmp defaultFont;
  qocDrawFontBmp* font = m_editor.musicFont ? m_editor.musicFont : &defaultFont;
  score->layout(font);
  // The cursor's part and bar records may be gone: it looks again under
  // the last pointer point.
  m_editor.cursor.retrack(0, 0, font);
  commandsRedraw();
}

// ---- bars

bool qocScoreCommands::insertBarsAsk(int bar, int after) {
  qocStructureHost* host = qocStructureHost::instance();
  if (!host) return false;
  int count = host->askBarCount();
  if (count <= 0) return false;
  return insertBars(count, bar, after);
}

bool qocScoreCommands::insertBars(int count, int bar, int after) {
  endSelectionEdit();
  qocScore* score = qocScore::instance();
  if (!cursorOnBar() || !score->getBar(bar) || count < 0) return false;
  if (count == 0) return true;
  int index = bar + after;
  qocBar* at = score->getBar(index);
  // Bars go inside a page: not before its header and not past the last
  // closing bar.
  if (index <= 0 || !at || at->kind == kHeaderBar) return false;
  score->documentLock.enter();
  bool inserted = score->insertBars(index, count, kOrdinaryBar, newBarLength()) != nullptr;
  score->documentLock.leave();
  if (!inserted) return false;
  score->snapshot.clearPart();
  shiftForInsertedBars(index, count);
  score->undo.recordBarsInserted(index, index + count - 1);
  finishStructureChange();
  return true;
}

bool qocScoreCommands::insertBarCopiesRaw(int bar, qoPtrList<qocBarSnapshot*> copies) {
  endSelectionEdit();
  qocScore* score = qocScore::instance();
  if (!score || bar < 0 || bar > score->bars.count()) return false;
  score->snapshot.clearPart();
  int count = copies.count();
  int before = score->bars.count();
  shiftForInsertedBars(bar, count);
  score->insertBarsFromSnapshot(bar, copies);
  int made = score->bars.count() - before;
  if (made < count) {
    score->shiftSpansOnRemove(bar + made, bar + count - 1);
    score->shiftLyricsOnRemove(bar + made, bar + count - 1);
  }
  finishStructureChange();
  return made == count;
}

bool qocScoreCommands::deleteBar(int bar) {
  forgetBars(bar, bar);
  endSelectionEdit();
  qocScore* score = qocScore::instance();
  if (!cursorOnBar()) return false;
  if (bar == 0) return true;
  qocBar* record = score->getBar(bar);
  if (!record) return false;
  // A page keeps at least its header, one ordinary bar and its closing bar.
  if (score->sectionEnd(bar) - score->sectionStart(bar) + 1 <= 3) return true;
  if (record->kind != kOrdinaryBar) return true;
  score->snapshot.clearPart();
  copyRange(bar, bar);
  bool wasOpen = score->undo.beginGroup();
  bool bulkWasOpen = beginBulk();
  removeBars(bar, bar, true);
  score->undo.endGroup(wasOpen);
  finishStructureChange();
  endBulk(bulkWasOpen);
  return true;
}

bool qocScoreCommands::deleteBarsRaw(int first, int last) {
  endSelectionEdit();
  qocScore* score = qocScore::instance();
  if (!score) return false;
  score->snapshot.clearPart();
  forgetBars(first, last);
  bool bulkWasOpen = beginBulk();
  removeBars(first, last, false);
  finishStructureChange();
  endBulk(bulkWasOpen);
  return true;
}

// The room the part needs beyond wanted for what stands in the bar: its
// last item past wanted - 2, or the first span item that ends past
// wanted - 1 in the bar or starts in it and is drawn past it.
static int roomNeeded(qocPart* part, int bar, int wanted, qocDrawFontBase* font) {
  int room = 0;
  qocPartBar* content = part->bar(bar);
  for (int i = content ? content->items.count() - 1 : -1; i >= 0; --i) {
    int position = content->items.get(i)->startPos;
    if (position > wanted - 2) {
      room = position - (wanted - 2);
      break;
    }
  }
  for (int i = 0; i < part->spanItems.count(); ++i) {
    qocItem* span = part->spanItems.get(i);
    int reach = 0;
    if (span->endBar == bar && span->endPos > wanted - 1) {
      reach = span->endPos;
    } else if (span->startBar == bar && span->startPos + span->minimumSpan(font) > wanted - 1) {
      reach = span->startPos + span->minimumSpan(font);
    } else {
      continue;
    }
    if (reach - (wanted - 1) > room) room = reach - (wanted - 1);
    break;
  }
  return room;
}

bool qocScoreCommands::changeBarLength(int bar, int delta) {
  endSelectionEdit();
  qocScore* score = qocScore::instance();
  qocBar* record = score ? score->getBar(bar) : nullptr;
  if (!cursorOnBar() || !record) return false;
  int wanted = record->length + delta;
  if (delta == 0) wanted = bar == 0 ? kShortestBar : score->defaultBarLength;
  if (wanted < kShortestBar) wanted = kShortestBar;
  qocDrawFontBmp font;
  int room = 0;
  for (int p = 0; p < score->parts.count(); ++p) {
    int needed = roomNeeded(score->parts.get(p), bar, wanted, &font);
    if (needed > room) room = needed;
  }
  int length = wanted + room;
  if (length == record->length) return true;
  score->undo.recordBarLengthChanged(bar, length - record->length);
  record->length = length;
  score->renumberBars();
  score->relayoutBars(bar, bar);
  relayoutScore();
  return true;
}

bool qocScoreCommands::changeBarLengthRaw(int bar, int delta) {
  endSelectionEdit();
  qocScore* score = qocScore::instance();
  qocBar* record = score ? score->getBar(bar) : nullptr;
  if (!record) return false;
  score->snapshot.clearPart();
  record->length += delta;
  score->renumberBars();
  score->relayoutBars(bar, bar);
  relayoutScore();
  return true;
}

bool qocScoreCommands::copyBar(int bar) {
  endSelectionEdit();
  qocScore* score = qocScore::instance();
  qocBar* record = score ? score->getBar(bar) : nullptr;
  if (!cursorOnBar() || !record || record->kind != kOrdinaryBar) return false;
  return copyRange(bar, bar);
}

bool qocScoreCommands::cutBar(int bar) {
  return copyBar(bar) && deleteBar(bar);
}

bool qocScoreCommands::pasteBar(int bar, int after) {
  endSelectionEdit();
  qocScore* score = qocScore::instance();
  if (!cursorOnBar() || !score->getBar(bar) || score->snapshot.bars.count() != 1) return false;
  int index = bar + after;
  qocBar* at = score->getBar(index);
  // Like inserted bars, a pasted one stays inside a page.
  if (index <= 0 || !at || at->kind == kHeaderBar) return false;
  return pasteCopies(index);
}
