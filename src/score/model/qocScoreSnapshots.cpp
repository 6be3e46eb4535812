// The score's bar-range snapshots: copies of a part or of a stretch of bars
// with their span items and lyric entries, put back at any bar index. Bar
// indices inside a snapshot count from the copied range's first bar.
//
// Lyric entries name their anchor (startBar, startTick), their start side
// (endBar, endTick) and their end side (cursorBar, cursorTick) on a line
// (row).
#include "qocScore.h"

#include <new>

#include "qoTrace.h"
#include "qocBar.h"
#include "qocDrawFontBmp.h"
#include "qocItemGrip.h"
#include "qocItem.h"
#include "qocListTriple.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScoreEditor.h"
#include "qocScorePosition.h"
#include "qocScoreView.h"
#include "qocUndo.h"

// Undo step kinds recorded here.
static const int kSpanItemAdded = 10;
static const int kLyricChanged = 14;
static const int kLyricAdded = 15;
static const int kLyricRemoved = 16;

// Our own check numbers: a copy that could not be made.
static const int kPartCopyFailed = 1320;
static const int kBarCopyFailed = 1321;
static const int kSpanCopyFailed = 1322;
static const int kLyricCopyFailed = 1323;
static const int kNoSourcePart = 1324;

static qocUndoStep* newScoreStep(qocUndo& undo, int kind, int part, int bar) {
  qocUndoStep* step = undo.newStep();
  if (!step) return nullptr;
  step->kind = kind;
  step->part = part;
  step->bar = bar;
  return step;
}

// The entry's start side back onto its anchor; the syllable's layout
// follows its new extent.
static void resetStartSide(qocScorePositionBase* entry) {
  entry->endBar = entry->startBar;
  entry->endTick = entry->startTick;
  entry->analyseText();
}

bool qocScore::snapshotPart(qocListTriple& container, int partIndex) {
  container.clear();
  qocPart* part = getPart(partIndex);
  if (!part) return false;
  container.partCopy = part->clone();
  if (!container.partCopy) {
    traceLog("E:%s:%d\n", "qocScore", kPartCopyFailed);
    return false;
  }
  return true;
}

bool qocScore::snapshotBarRange(qocListTriple& container, int first, int last) {
  container.clear();
  // Only bars of the list are copied; offsets count from the first of them.
  if (first < 0) first = 0;
  if (last > bars.count() - 1) last = bars.count() - 1;
  for (int i = first; i <= last; ++i) {
    qocBarSnapshot* entry = container.newBarSnapshot();
    if (!entry) continue;
    entry->bar = bars.get(i)->clone();
    if (!entry->bar) traceLog("E:%s:%d\n", "qocScore", kBarCopyFailed);
    for (int p = 0; p < parts.count(); ++p) {
      qocPartBar* content = parts.get(p)->bar(i);
      qocPartBar* copy = content ? content->clone() : new (std::nothrow) qocPartBar();
      if (copy) {
        copy->shiftLyricBars(-first);
      } else {
        traceLog("E:%s:%d\n", "qocScore", kBarCopyFailed);
      }
      // One element per part, so the contents keep their part's index.
      entry->contents.append(copy);
    }
  }
  snapshotSpanItems(container, first, last);
  snapshotAttachments(container, first, last);
  return true;
}

bool qocScore::snapshotSpanItems(qocListTriple& container, int first, int last) {
  container.clearSpans();
  qocDrawFontBmp font;
  for (int p = 0; p < parts.count(); ++p) {
    qocPart* part = parts.get(p);
    for (int i = 0; i < part->spanItems.count(); ++i) {
      qocItem* item = part->spanItems.get(i);
      bool startInside = item->startBar >= first && item->startBar <= last;
      bool endInside = item->endBar >= first && item->endBar <= last;
      if (!startInside && !endInside) continue;
      qocSpanSnapshot* record = new (std::nothrow) qocSpanSnapshot();
      qocItem* copy = record ? item->clone() : nullptr;
      if (!copy) {
        delete record;
        traceLog("E:%s:%d\n", "qocScore", kSpanCopyFailed);
        continue;
      }
      record->item = copy;
      record->onConductor = part->kind == 1 ? 1 : 0;
      record->part = p;
      record->startRow = item->startRow;
      if (startInside && endInside) {
        record->barOffset = item->startBar - first;
        record->startPos = item->startPos;
        record->spanUnits = item->spanUnits;
        record->spanRows = item->spanRows;
      } else if (startInside) {
        record->barOffset = item->startBar - first;
        record->startPos = item->startPos;
        record->spanUnits = item->defaultSpan(&font);
        record->spanRows = 0;
      } else {
        // Recorded by its end: restored, it starts at the bar's first column.
        record->barOffset = item->endBar - first;
        record->startPos = 1;
        record->spanUnits = item->defaultSpan(&font);
        record->spanRows = 0;
      }
      container.spans.append(record);
    }
  }
  return true;
}

bool qocScore::restoreSpanItems(int offset, qoPtrList<qocSpanSnapshot*> records) {
  for (int i = 0; i < records.count(); ++i) {
    qocSpanSnapshot* r = records.get(i);
    if (!r || !r->item) continue;
    placeSpanItemWithUndo(r->part, r->barOffset + offset, r->startPos, r->startRow, r->spanUnits,
                          r->spanRows, r->item);
  }
  return true;
}

bool qocScore::snapshotAttachments(qocListTriple& container, int first, int last) {
  container.clearAttachments();
  for (int p = 1; p < parts.count(); ++p) {
    qocPart* part = parts.get(p);
    for (int i = 0; i < part->kind1Positions.count(); ++i) {
      snapshotStartAttachment(container, p, first, last, part->kind1Positions.get(i));
    }
    for (int i = 0; i < part->spanningPositions.count(); ++i) {
      snapshotEndAttachment(container, p, first, last, part->spanningPositions.get(i));
    }
  }
  return true;
}

// A record of the entry with its anchor relative to first; none (logged)
// when it cannot be made.
static qocAttachSnapshot* newAttachRecord(int partIndex, int first,
                                          const qocScorePositionBase* entry) {
  qocAttachSnapshot* record = new (std::nothrow) qocAttachSnapshot();
  qocScorePositionBase* copy = record ? entry->clone() : nullptr;
  if (!copy) {
    delete record;
    traceLog("E:%s:%d\n", "qocScore", kLyricCopyFailed);
    return nullptr;
  }
  record->entry = copy;
  record->part = partIndex;
  record->line = entry->row;
  record->barOffset = entry->startBar - first;
  record->position = entry->startTick;
  return record;
}

qocAttachSnapshot* qocScore::snapshotStartAttachment(qocListTriple& container, int partIndex,
                                                     int first, int last,
                                                     const qocScorePositionBase* entry) {
  if (!getPart(partIndex) || !entry) return nullptr;
  if (entry->startBar < first || entry->startBar > last) return nullptr;
  qocAttachSnapshot* record = newAttachRecord(partIndex, first, entry);
  if (!record) return nullptr;
  if (entry->cursorBar >= first && entry->cursorBar <= last) {
    record->length =
        positionDistance(entry->startBar, entry->cursorBar, entry->startTick, entry->cursorTick);
  } else {
    qocDrawFontBmp font;
    record->length = record->entry->cellsCovered(font);
  }
  container.attachments.append(record);
  container.startAttachments.append(record);
  return record;
}

qocAttachSnapshot* qocScore::snapshotEndAttachment(qocListTriple& container, int partIndex,
                                                   int first, int last,
                                                   const qocScorePositionBase* entry) {
  if (!getPart(partIndex) || !entry) return nullptr;
  if (entry->startBar < first || entry->startBar > last) return nullptr;
  qocAttachSnapshot* record = newAttachRecord(partIndex, first, entry);
  if (!record) return nullptr;
  // A start side outside the range cannot be put back: it collapses, and
  // the length 0 leaves it there when restored.
  qocScorePositionBase* copy = record->entry;
  if (copy->endBar < first || copy->endBar > last) resetStartSide(copy);
  record->length = positionDistance(copy->startBar, copy->endBar, copy->startTick, copy->endTick);
  container.attachments.append(record);
  container.endAttachments.append(record);
  return record;
}

// Moves one side of each placed entry by the record's length from its
// anchor (the end side, or with startSide the start side), recording the
// change.
static void relinkPlacedEntries(qocScore& score, const qoPtrList<qocAttachSnapshot*>& records,
                                bool startSide) {
  for (int i = 0; i < records.count(); ++i) {
    qocAttachSnapshot* r = records.get(i);
    if (!r || r->length <= 0 || !r->placed) continue;
    qocScorePositionBase* placed = r->placed;
    qocScorePositionBase* before = placed->clone();
    if (!before) continue;
    int bar = 0;
    int position = 0;
    // A clamped point is taken as it is.
    score.advancePosition(&bar, &position, placed->startBar, placed->startTick, r->length);
    if (startSide) {
      placed->endBar = bar;
      placed->endTick = position;
    } else {
      placed->cursorBar = bar;
      placed->cursorTick = position;
    }
    qocUndoStep* step = newScoreStep(score.undo, kLyricChanged, r->part, placed->startBar);
    qocScorePositionBase* after = step ? placed->clone() : nullptr;
    if (!step || !after) {
      delete before;
      continue;
    }
    step->lyricPosBefore = before->startTick;
    step->lyricLineBefore = before->row;
    step->lyricPosAfter = placed->startTick;
    step->lyricLineAfter = placed->row;
    step->lyricBefore = before;
    step->lyricAfter = after;
  }
}

bool qocScore::restoreAttachments(int offset, qocListTriple& container) {
  for (int i = 0; i < container.attachments.count(); ++i) {
    qocAttachSnapshot* r = container.attachments.get(i);
    r->placed = replaceLyricWithUndo(r->part, offset + r->barOffset, r->position, r->line, r->entry);
  }
  relinkPlacedEntries(*this, container.startAttachments, false);
  relinkPlacedEntries(*this, container.endAttachments, true);
  return true;
}

bool qocScore::copyPartContent(int targetPartIndex, const qocPart* sourcePart, int value) {
  qocPart* target = getPart(targetPartIndex);
  if (!target) return false;
  if (!sourcePart) {
    traceLog("E:%s:%d\n", "qocScore", kNoSourcePart);
    return false;
  }
  qocDrawFontBmp font;
  for (int i = 0; i < target->barCount(); ++i) {
    qocPartBar* content = target->bar(i);
    content->clear();
    // A source with fewer bars leaves the target's extra bars empty.
    const qocPartBar* from = sourcePart->bar(i);
    if (!from) continue;
    for (int k = 0; k < from->items.count(); ++k) {
      qocItem* copy = from->items.get(k)->clone();
      if (copy) content->addItem(copy);
    }
    for (int k = 0; k < from->lyrics.count(); ++k) {
      qocScorePositionBase* copy = from->lyrics.get(k)->clone();
      if (copy) content->addLyric(copy);
    }
    content->sortItems();
    content->sortLyrics();
    content->snapLyrics(target, &font);
  }
  // The entries deleted above must leave the part's lyric link lists.
  target->rebuildPositionLists();
  target->setTransposition(value);
  target->linkKeySignatures();
  target->propagateAllTimeSignatures();
  target->propagateCarriedState(0);
  qocScoreView* view = qocScoreView::instance();
  if (view) view->redrawScore();
  return true;
}
