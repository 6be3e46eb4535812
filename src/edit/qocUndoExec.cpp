#include "qocUndoExec.h"

#include "qocBracket.h"
#include "qocBracketList.h"
#include "qocDrawFontBmp.h"
#include "qocEditMgr.h"
#include "qocItem.h"
#include "qocListTriple.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScore.h"
#include "qocScoreHost.h"
#include "qocScorePosition.h"
#include "qocScoreView.h"
#include "qocStructureHost.h"
#include "qocUndo.h"

// Parameter kinds of a parameter step: a plain value, or a point (3..5) of
// a compound value.
static const int kUndoParamValue = 2;
static const int kUndoParamFirstPoint = 3;
static const int kUndoParamLastPoint = 5;

static qocPartBar* undoExecContent(qocScore* score, int part, int bar) {
  qocPart* owner = score->getPart(part);
  return owner ? owner->bar(bar) : nullptr;
}

// The item an item-changed step names: the first at the place with the
// copy's type, as the score's property copy takes it.
static bool undoExecHasTypedItem(const qocPartBar* content, int position, int row, int typeCode) {
  for (int i = 0; i < content->items.count(); ++i) {
    const qocItem* item = content->items.get(i);
    if (item->startPos == position && item->startRow == row && item->typeCode == typeCode) {
      return true;
    }
  }
  return false;
}

// The last entry at the place, as the score's lyric replay finds it.
static qocScorePositionBase* undoExecLastLyric(qocPartBar* content, int position, int line) {
  for (int i = content->lyrics.count() - 1; i >= 0; --i) {
    qocScorePositionBase* entry = content->lyrics.get(i);
    if (entry->startTick == position && entry->row == line) return entry;
  }
  return nullptr;
}

// ---- kinds on items of a bar

static void undoExecItemChanged(qocScore* score, const qocUndoStep* step, bool backwards) {
  const qocItem* copy = backwards ? step->itemBefore : step->itemAfter;
  qocPartBar* content = undoExecContent(score, step->part, step->bar);
  if (!copy || !content ||
      !undoExecHasTypedItem(content, step->point.x, step->point.y, copy->typeCode)) {
    return;
  }
  score->applyItemProperties(step->part, step->bar, step->point.x, step->point.y, copy);
  score->refreshBar(step->part, step->bar);
}

static void undoExecParamChanged(qocScore* score, const qocUndoStep* step, bool backwards) {
  qocItem* item = score->findItemAt(step->part, step->bar, step->point.x, step->point.y);
  if (!item) return;
  int value = backwards ? step->oldValue : step->newValue;
  if (step->paramKind == kUndoParamValue) {
    item->setParam(step->paramNumber, value);
  } else if (step->paramKind >= kUndoParamFirstPoint && step->paramKind <= kUndoParamLastPoint) {
    item->setParamPoint(step->paramNumber, step->paramKind, value);
  } else {
    return;
  }
  score->refreshBar(step->part, step->bar);
}

// Kinds 4 and 5: the stored copy goes in, or the item it copies goes
// again. Only that item: others sharing its place are not the step's.
static void undoExecPointItem(qocScore* score, const qocUndoStep* step, bool add) {
  const qocItem* copy = step->itemBefore;
  if (!copy || !undoExecContent(score, step->part, step->bar)) return;
  if (add) {
    score->placeItem(step->part, step->bar, copy);
  } else {
    score->removeAddedItem(step->part, step->bar, copy);
  }
}

// Kinds 8 and 9: the bar's measure rest.
static void undoExecMeasureRest(qocScore* score, const qocUndoStep* step, bool add) {
  qocPartBar* content = undoExecContent(score, step->part, step->bar);
  if (!content) return;
  if (add) {
    if (step->itemBefore) score->placeMeasureRest(step->part, step->bar, step->itemBefore);
  } else if (content->measureRest()) {
    score->removeMeasureRest(step->part, step->bar);
    score->refreshBar(step->part, step->bar);
  }
}

static void undoExecMeasureRestCount(qocScore* score, const qocUndoStep* step, bool backwards) {
  if (!score->getBar(step->bar)) return;
  score->setMeasureRestCount(step->bar, backwards ? step->oldValue : step->newValue);
}

// ---- span items

static void undoExecSpanItem(qocScore* score, const qocUndoStep* step, bool add) {
  qocPart* owner = score->getPart(step->part);
  if (!owner) return;
  if (add) {
    if (step->itemBefore) score->restoreSpanItem(step->part, step->spanSerial, step->itemBefore);
  } else if (owner->findSpanItem(step->spanSerial)) {
    score->removeSpanItem(step->part, step->spanSerial);
  }
}

static void undoExecSpanPoint(qocScore* score, const qocUndoStep* step, bool backwards) {
  const qocItemPoint& point = backwards ? step->pointBefore : step->pointAfter;
  // Both answer false, changing nothing, without the part or the span item.
  if (step->kind == 12) {
    score->setSpanStart(step->part, step->spanSerial, point);
  } else {
    score->setSpanEnd(step->part, step->spanSerial, point);
  }
}

// Kinds 33 and 34: the control point of the start side (item shape point
// 3) or the end side (4) of the span item the handle's number names.
static void undoExecHandle(qocScore* score, const qocUndoStep* step, bool backwards) {
  qocPart* owner = score->getPart(step->part);
  qocItem* item = owner ? owner->findSpanItem(step->spanSerial) : nullptr;
  if (!item) return;
  item->putShapePoint(backwards ? step->shapeBefore : step->shapeAfter,
                      step->kind == 33 ? 3 : 4);
}

// ---- lyric entries

// Kind 14 records a moved entry: the copies keep its place before and
// after the move, and the step's bar is the bar it was moved to. The entry
// is looked for where it stands now, takes the other copy and goes to the
// bar content of its new anchor bar.
static void undoExecLyricChanged(qocScore* score, const qocUndoStep* step, bool backwards) {
  const qocScorePositionBase* from = backwards ? step->lyricAfter : step->lyricBefore;
  const qocScorePositionBase* to = backwards ? step->lyricBefore : step->lyricAfter;
  if (!from || !to) return;
  qocPart* owner = score->getPart(step->part);
  int fromBar = backwards ? step->bar : from->startBar;
  int fromPosition = backwards ? step->lyricPosAfter : step->lyricPosBefore;
  int fromLine = backwards ? step->lyricLineAfter : step->lyricLineBefore;
  int toBar = backwards ? to->startBar : step->bar;
  qocPartBar* source = owner ? owner->bar(fromBar) : nullptr;
  qocPartBar* target = owner ? owner->bar(toBar) : nullptr;
  qocScorePositionBase* entry = source ? undoExecLastLyric(source, fromPosition, fromLine) : nullptr;
  if (!entry || !target) return;
  entry->copyFrom(*to);
  entry->startBar = toBar;
  if (source != target) {
    source->takeLyric(entry);
    target->addLyric(entry);
  }
  target->sortLyrics();
  qocDrawFontBmp font;
  target->snapLyrics(owner, &font);
  owner->rebuildPositionLists();
  score->refreshBar(step->part, toBar);
}

// Kinds 15 and 16: the stored copy goes in, or the entry at its place goes.
static void undoExecLyric(qocScore* score, const qocUndoStep* step, bool add) {
  const qocScorePositionBase* copy = step->lyricBefore;
  qocPartBar* content = undoExecContent(score, step->part, step->bar);
  if (!copy || !content) return;
  if (add) {
    score->placeLyric(step->part, step->bar, copy);
  } else if (content->findLyric(copy->startTick, copy->row)) {
    score->removeLyric(step->part, step->bar, copy->startTick, copy->row);
  }
}

static void undoExecLyricSide(qocScore* score, const qocUndoStep* step, bool backwards) {
  // Both answer false, changing nothing, without the entry.
  if (step->kind == 17) {
    score->setLyricStartSide(step->part, step->bar, step->point.x, step->point.y,
                             backwards ? step->rangeABefore : step->rangeAAfter,
                             backwards ? step->rangeBBefore : step->rangeBAfter);
  } else {
    score->setLyricEndSide(step->part, step->bar, step->point.x, step->point.y,
                           backwards ? step->rangeBBefore : step->rangeBAfter);
  }
}

// ---- brackets, parts and the written-pitch switch

static void undoExecBracket(qocScore* score, const qocUndoStep* step, bool backwards) {
  const qocBracket* copy = backwards ? step->bracketBefore : step->bracketAfter;
  // False, changing nothing, without a bracket at the index.
  if (copy) score->setBracketValue(step->bracketIndex, *copy);
}

static void undoExecBrackets(qocScore* score, const qocUndoStep* step, bool backwards) {
  const qocBracketList* copy = backwards ? step->bracketsBefore : step->bracketsAfter;
  if (copy) score->setBracketList(*copy);
}

static void undoExecPartContent(qocScore* score, const qocUndoStep* step, bool backwards) {
  const qocListTriple* copy = backwards ? step->snapshotBefore : step->snapshotAfter;
  qocPart* owner = score->getPart(step->part);
  if (!copy || !copy->partCopy || !owner) return;
  score->copyPartContent(step->part, copy->partCopy, backwards ? step->oldValue : step->newValue);
  // The key shown at the staff's start follows the restored key items and
  // transposition, as the transposition commands leave it.
  owner->updatePartKey(score->transposedDisplay != 0);
}

static void undoExecWrittenPitch(qocScore* score, const qocUndoStep* step, bool backwards) {
  score->transposedDisplay = (backwards ? step->oldValue : step->newValue) ? 1 : 0;
  // The parts' key display follows the flag, as the switch itself leaves it.
  score->pushTransposedDisplay();
}

// ---- the executor

qocUndoExec::qocUndoExec(qocEditMgr& editor) : m_editor(editor) {}

qocUndoExec::~qocUndoExec() {}

bool qocUndoExec::revertStep(qocUndoStep* step) {
  if (qocUndoGroup* group = dynamic_cast<qocUndoGroup*>(step)) return revertGroup(group);
  applyStep(step, true);
  return true;
}

bool qocUndoExec::reapplyStep(qocUndoStep* step) {
  if (qocUndoGroup* group = dynamic_cast<qocUndoGroup*>(step)) return reapplyGroup(group);
  applyStep(step, false);
  return true;
}

bool qocUndoExec::revertGroup(qocUndoGroup* group) {
  for (int i = group ? group->steps.count() - 1 : -1; i >= 0; --i) revertStep(group->steps.get(i));
  return true;
}

bool qocUndoExec::reapplyGroup(qocUndoGroup* group) {
  for (int i = 0; group && i < group->steps.count(); ++i) reapplyStep(group->steps.get(i));
  return true;
}

void qocUndoExec::applyStep(qocUndoStep* step, bool backwards) {
  qocScore* score = qocScore::instance();
  if (!step || !score) return;
  qocScoreCommands& commands = m_editor.commands;
  switch (step->kind) {
    case 2:
      undoExecItemChanged(score, step, backwards);
      break;
    case 3:
      undoExecParamChanged(score, step, backwards);
      break;
    case 4:
    case 5:
      undoExecPointItem(score, step, (step->kind == 5) == backwards);
      break;
    case 8:
    case 9:
      undoExecMeasureRest(score, step, (step->kind == 9) == backwards);
      break;
    case 10:
    case 11:
      undoExecSpanItem(score, step, (step->kind == 11) == backwards);
      break;
    case 12:
    case 13:
      undoExecSpanPoint(score, step, backwards);
      break;
    case 14:
      undoExecLyricChanged(score, step, backwards);
      break;
    case 15:
    case 16:
      undoExecLyric(score, step, (step->kind == 16) == backwards);
      break;
    case 17:
    case 18:
      undoExecLyricSide(score, step, backwards);
      break;
    case 19:
      undoExecBracket(score, step, backwards);
      break;
    case 20:
      undoExecBrackets(score, step, backwards);
      break;
    case 21:
    case 22:
      if ((step->kind == 22) == backwards) {
        const qocListTriple* copies = step->snapshotBefore;
        if (copies && copies->bars.count() > 0 && step->bar >= 0 &&
            step->bar <= score->bars.count()) {
          commands.insertBarCopiesRaw(step->bar, copies->bars);
        }
      } else if (step->bar <= step->lastBar && score->getBar(step->bar) &&
                 score->getBar(step->lastBar)) {
        commands.deleteBarsRaw(step->bar, step->lastBar);
      }
      break;
    case 23:
      if (score->getBar(step->bar)) {
        commands.changeBarLengthRaw(step->bar, backwards ? -step->delta : step->delta);
      }
      break;
    case 24:
      undoExecMeasureRestCount(score, step, backwards);
      break;
    case 25:
    case 26: {
      int offset = step->kind == 25 ? step->partOffset : 0;
      if ((step->kind == 26) == backwards) {
        const qocListTriple* copy = step->snapshotBefore;
        if (copy && copy->partCopy) commands.insertPartRaw(step->part, offset, copy->partCopy);
      } else if (score->getPart(step->part + offset)) {
        commands.deletePartRaw(step->part + offset);
      }
      break;
    }
    case 27:
      if (score->getBar(step->bar)) {
        commands.setBarStartLineRaw(step->bar, backwards ? step->oldValue : step->newValue);
      }
      break;
    case 28:
      if (score->getBar(step->bar)) {
        commands.setBarEndLineRaw(step->bar, backwards ? step->oldValue : step->newValue);
      }
      break;
    case 31:
      undoExecPartContent(score, step, backwards);
      break;
    case 32:
      undoExecWrittenPitch(score, step, backwards);
      break;
    case 33:
    case 34:
      undoExecHandle(score, step, backwards);
      break;
    default:
      // Kinds 6, 7, 29 and 30 change nothing; unknown kinds are ignored.
      break;
  }
}

void qocUndoExec::refreshAfterReplay() {
  qocScore* score = qocScore::instance();
  // Some replays (the written-pitch flag, bracket values) leave the
  // document's modified mark alone; undone work is still a change.
  qocScoreHost* app = qocScoreHost::instance();
  if (app) {
    app->setModified(true);
  } else {
    score->modified = 1;
  }
  qocStructureHost* host = qocStructureHost::instance();
  if (host) {
    host->afterStructureChange();
    return;
  }
  score->updateAllParts();
  qocDrawFontBmp defaultFont;
  qocDrawFontBmp* font = m_editor.musicFont ? m_editor.musicFont : &defaultFont;
  score->layout(font);
  m_editor.cursor.retrack(0, 0, font);
  qocScoreView* view = qocScoreView::instance();
  if (view) view->redrawScore();
}

void qocUndoExec::applyEntry(qocUndoStep* entry, bool backwards) {
  qocScore* score = qocScore::instance();
  qocStructureHost* host = qocStructureHost::instance();
  // Without an application object nothing else can be open.
  bool bulkWasOpen = host ? host->beginBulkChange() : true;
  score->undo.enabled = 0;
  if (backwards) {
    revertStep(entry);
  } else {
    reapplyStep(entry);
  }
  refreshAfterReplay();
  score->undo.enabled = 1;
  if (host) host->endBulkChange(bulkWasOpen);
}

bool qocUndoExec::undo() {
  qocStructureHost* host = qocStructureHost::instance();
  if (host && host->bulkChangeOpen()) return false;
  m_editor.endSelectionEdit();
  qocScore* score = qocScore::instance();
  qocUndoStep* entry = score ? score->undo.takeUndo() : nullptr;
  if (entry) applyEntry(entry, true);
  return true;
}

bool qocUndoExec::redo() {
  qocStructureHost* host = qocStructureHost::instance();
  if (host && host->bulkChangeOpen()) return false;
  m_editor.endSelectionEdit();
  qocScore* score = qocScore::instance();
  qocUndoStep* entry = score ? score->undo.takeRedo() : nullptr;
  if (entry) applyEntry(entry, false);
  return true;
}
