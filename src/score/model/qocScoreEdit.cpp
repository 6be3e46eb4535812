// The score's editing operations: placing and removing point items,
// measure rests, span items and lyric entries with their undo steps, and
// the refresh chain that re-derives each part's state after a change.
//
// Lyric entries: the anchor is (startBar, startTick), the start side
// (endBar, endTick), the end side the input cursor (cursorBar, cursorTick);
// the anchor value is startIndex, the start value endIndex; the line is row.
#include "qocScore.h"

#include <cstring>

#include "qoByteBuffer.h"
#include "qoTrace.h"
#include "qocBar.h"
#include "qocDrawFontBmp.h"
#include "qocItem.h"
#include "qocItemGrip.h"
#include "qocItemNote.h"
#include "qocItemRestMes.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScoreEditor.h"
#include "qocScoreHost.h"
#include "qocScorePosition.h"
#include "qocScoreRange.h"
#include "qocScoreView.h"
#include "qocSpanHolder.h"

// Type codes with follow-up work.
static const int kEditSig = 6;
// Matters in part 0 only: placing or removing such an item there renumbers the rehearsal marks,
// while in other parts it has no follow-up beyond the refresh of its bar.
static const int kEditReh = 7;
static const int kEditTrans = 22;
static const int kEditClef = 57;
// The one code in both follow-up groups: like kEditSig it refreshes the whole part, and like
// kEditClef it also makes the part pass its carried state on to later bars.
static const int kEditPartKey = 58;
static const int kEditOct = 60;
static const int kEditMeasureRest = 65;
static const int kEditNote = 67;

// Through the application, which also refreshes the window title, when this
// is the program's document.
static void editMarkModified(qocScore* score) {
  // With no application installed, or for a score that is not the program's document, only the
  // score's own flag is set.
  qocScoreHost* app = qocScoreHost::instance();
  if (app && qocScore::instance() == score) {
    app->setModified(true);
  } else {
    score->modified = 1;
  }
}

// Having no view counts as success, so the chain also runs where nothing is displayed.
static bool editRedrawViews() {
  qocScoreView* view = qocScoreView::instance();
  return view ? view->redrawScore() : true;
}

// The edit manager's selection must not keep an entry the score deletes.
static void editForgetLyric(const qocScorePositionBase* entry) {
  qocScoreEditor* editor = qocScoreEditor::instance();
  if (editor) editor->forgetLyric(entry);
}

// Breaks the outside pointers into a bar's content: the editor is told to forget each lyric entry,
// and the grip is cleared if its item is in this bar. The grip holds one item, so the search stops
// at the first match. Span items belong to the part's own list and are not looked for here. Null
// content has nothing to release and gives true.
bool qocScore::releaseBarContent(const qocPartBar* content) {
  if (!content) return true;
  for (int i = 0; i < content->lyrics.count(); ++i) editForgetLyric(content->lyrics.get(i));
  qocItemGrip* grip = qocItemGrip::instance();
  if (!grip || !grip->item) return true;
  for (int i = 0; i < content->items.count(); ++i) {
    if (content->items.get(i) == grip->item) return grip->clearItem();
  }
  return true;
}

// All three bars and positions at the place, on the line.
static void editSetLyricPlace(qocScorePositionBase* entry, int bar, int position, int line) {
  entry->startBar = bar;
  entry->endBar = bar;
  entry->cursorBar = bar;
  entry->startTick = position;
  entry->endTick = position;
  entry->cursorTick = position;
  entry->row = line;
}

// These types affect more than the bar they stand in, so an undoable edit with one of them also
// calls propagateCarriedState on the part.
static bool editNeedsReanalysis(int typeCode) {
  return typeCode == kEditTrans || typeCode == kEditClef || typeCode == kEditPartKey ||
         typeCode == kEditOct;
}

// The part's bar content, or none (also when the part is missing).
static qocPartBar* editContent(qocScore* score, int part, int bar, qocPart** outPart) {
  qocPart* owner = score->getPart(part);
  if (outPart) *outPart = owner;
  return owner ? owner->bar(bar) : nullptr;
}

// A drum part gives a placed note the stem of its drum.
static void editApplyDrumLine(qocPart* part, qocItem* item) {
  // The type code is checked before the cast, so items other than notes cost nothing. The stem is
  // written to the item in the bar, not to the caller's source item.
  if (!part->isDrum() || item->typeCode != kEditNote) return;
  qocItemNote* note = dynamic_cast<qocItemNote*>(item);
  if (note) note->dir = part->drumStemOfNote(note);
}

// ---- point items

bool qocScore::applyEdit(int kind, int part, int bar, int position, int row,
                         const qocItem* item) {
  // Kind 2 replaces: the removal may find nothing, and the new item is placed all the same. The
  // results of the operations are dropped, so the true at the end does not tell a caller that
  // something changed; an unknown kind also gives true.
  switch (kind) {
    case 2:
      removeItemWithUndo(part, bar, position, row);
      addItem(part, bar, position, row, item);
      break;
    case 3:
      addItem(part, bar, position, row, item);
      break;
    case 5:
      removeItemWithUndo(part, bar, position, row);
      break;
    case 6:
      removeMeasureRestWithUndo(part, bar);
      break;
    case 7:
      clearNotesWithUndo(part, bar);
      break;
    default:
      break;
  }
  return true;
}

// Chooses the placing routine by the item's nature. The span test comes first because span items
// are stored in the part's list and need an end, while the other two kinds go into the bar's
// content.
bool qocScore::addItem(int part, int bar, int position, int row, const qocItem* item) {
  if (!item) return false;
  if (item->isSpan()) {
    return placeSpanItemWithUndo(part, bar, position, row, item->spanUnits, item->spanRows, item);
  }
  if (item->typeCode == kEditMeasureRest) {
    return placeMeasureRestWithUndo(part, bar, position, row, item);
  }
  return placeItemWithUndo(part, bar, position, row, item);
}

// Places a clone, so the caller keeps its item. The clone is made before the undo group opens; a
// failed clone therefore leaves both the score and the undo list as they were.
bool qocScore::placeItemWithUndo(int part, int bar, int position, int row, const qocItem* item) {
  qocPart* owner = nullptr;
  qocPartBar* content = editContent(this, part, bar, &owner);
  if (!content || !item) return false;
  qocItem* placed = item->clone();
  if (!placed) {
    // Ours: the clone that placeItem reports as 2411, here for the recording
    // variant.
    traceLog("E:%s:%d\n", "qocScore", 2412);
    return false;
  }
  bool wasOpen = undo.beginGroup();
  // An item that is not standalone cannot share the bar with a measure rest. The rest is recorded
  // while it is still in the bar, and in the same group as the new item, so that one undo brings
  // back the rest and takes the item away.
  qocItem* rest = content->measureRest();
  if (!item->isStandalone() && rest) {
    undo.recordMeasureRestRemoved(part, bar, rest);
    content->removeItem(rest);
  }
  // The place is set before the sorted insert and before the undo step, so both work with the
  // final position and not with the one copied from the source.
  placed->startPos = position;
  placed->startRow = row;
  content->addItemSorted(placed);
  undo.recordItemAdded(part, bar, placed);
  undo.endGroup(wasOpen);
  editApplyDrumLine(owner, placed);
  int type = placed->typeCode;
  if (type == kEditSig || type == kEditPartKey) refreshPart(part);
  if (type == kEditReh && part == 0) renumberRehearsalMarks();
  if (editNeedsReanalysis(type)) owner->propagateCarriedState(bar);
  return refreshBar(part, bar);
}

// The variant without undo steps. The clone keeps the position and row stored in the item, and a
// measure rest in the bar is left alone. Carried state is not propagated here; reanalyseFrom does
// that for all parts.
bool qocScore::placeItem(int part, int bar, const qocItem* item) {
  qocPart* owner = nullptr;
  qocPartBar* content = editContent(this, part, bar, &owner);
  if (!content) return false;
  qocItem* placed = item ? item->clone() : nullptr;
  if (!placed) {
    traceLog("E:%s:%d\n", "qocScore", 2411);
    return false;
  }
  content->addItemSorted(placed);
  editApplyDrumLine(owner, placed);
  int type = placed->typeCode;
  if (type == kEditSig || type == kEditPartKey) refreshPart(part);
  if (type == kEditReh && part == 0) renumberRehearsalMarks();
  return refreshBar(part, bar);
}

// Removes every item at the place; recordUndo records each one removed
// (one step per item, in one group, so that undo brings all of them back).
static bool editRemoveItemsAt(qocScore* score, int part, int bar, int position, int row,
                              bool recordUndo) {
  qocPart* owner = nullptr;
  qocPartBar* content = editContent(score, part, bar, &owner);
  if (!content) return false;
  // With nothing at the place the undoable removal reports false, as there was nothing to do,
  // while the plain removal reports true, as the wanted state already holds.
  if (!content->findItemAt(position, row)) return !recordUndo;
  bool refreshWholePart = false;
  bool renumber = false;
  bool reanalyse = false;
  bool wasOpen = recordUndo ? score->undo.beginGroup() : false;
  // Everything needed from the items is gathered in this pass, because they are gone after
  // removeItemsAt. The flags add up over all items at the place, so two signatures removed
  // together still cause one refresh of the part.
  for (int i = 0; i < content->items.count(); ++i) {
    qocItem* item = content->items.get(i);
    if (item->startPos != position || item->startRow != row) continue;
    if (recordUndo) score->undo.recordItemRemoved(part, bar, item);
    int type = item->typeCode;
    refreshWholePart = refreshWholePart || type == kEditSig || type == kEditPartKey;
    renumber = renumber || (type == kEditReh && part == 0);
    reanalyse = reanalyse || editNeedsReanalysis(type);
  }
  if (recordUndo) score->undo.endGroup(wasOpen);
  content->removeItemsAt(position, row);
  // The part key is taken up again only for bars 0 and 1, the same limit that refreshBar and
  // refreshPart use.
  if (recordUndo && bar <= 1) owner->updatePartKey(score->transposedDisplay != 0);
  if (refreshWholePart) score->refreshPart(part);
  if (renumber) score->renumberRehearsalMarks();
  // Starts one bar earlier than a placement does: removing a clef from bar 5 passes 4, placing one
  // there passes 5. Bar 0 has no bar before it, so nothing is propagated for it.
  if (recordUndo && reanalyse && bar > 0) owner->propagateCarriedState(bar - 1);
  return score->refreshBar(part, bar);
}

// The item at the copy's place that the copy was taken from: the last one
// whose stored image equals the copy's, else the last of its type there.
// Other items sharing the place are not it.
static qocItem* editItemLike(const qocPartBar* content, const qocItem* copy) {
  qoByteBuffer wanted;
  copy->writeBinary(wanted);
  qocItem* sameType = nullptr;
  // Runs from the back, so among equal candidates the last in the list wins. Say items 2, 4 and 7
  // share place and type: if only item 4 has the same image, item 7 is kept as the fallback but
  // item 4 is returned; if none has it, the result is item 7.
  for (int i = content->items.count() - 1; i >= 0; --i) {
    qocItem* item = content->items.get(i);
    if (item->startPos != copy->startPos || item->startRow != copy->startRow ||
        item->typeCode != copy->typeCode) {
      continue;
    }
    qoByteBuffer image;
    item->writeBinary(image);
    // Sizes are compared first so that memcmp never reads past the shorter image; two empty images
    // are equal without touching their data pointers.
    if (image.size == wanted.size &&
        (image.size == 0 || std::memcmp(image.data, wanted.data, image.size) == 0)) {
      return item;
    }
    if (!sameType) sameType = item;
  }
  return sameType;
}

// Takes back one particular item, where removeItem would clear the whole place. The copy only
// serves to find it and stays with the caller. No undo step is recorded.
bool qocScore::removeAddedItem(int part, int bar, const qocItem* copy) {
  qocPartBar* content = copy ? editContent(this, part, bar, nullptr) : nullptr;
  qocItem* item = content ? editItemLike(content, copy) : nullptr;
  if (!item) return false;
  // Read before the removal, as the item must not be used after it while the type still decides
  // the follow-up work.
  int type = item->typeCode;
  content->removeItem(item);
  if (type == kEditSig || type == kEditPartKey) refreshPart(part);
  if (type == kEditReh && part == 0) renumberRehearsalMarks();
  return refreshBar(part, bar);
}

bool qocScore::removeItemWithUndo(int part, int bar, int position, int row) {
  return editRemoveItemsAt(this, part, bar, position, row, true);
}

bool qocScore::removeItem(int part, int bar, int position, int row) {
  return editRemoveItemsAt(this, part, bar, position, row, false);
}

qocItem* qocScore::findItemAt(int part, int bar, int position, int row) {
  qocPartBar* content = editContent(this, part, bar, nullptr);
  return content ? content->findItemAt(position, row) : nullptr;
}

bool qocScore::applyItemProperties(int part, int bar, int position, int row,
                                   const qocItem* source) {
  qocPartBar* content = editContent(this, part, bar, nullptr);
  if (!content || !source) return false;
  // Changes the first item that matches in place and type, then stops. If none matches, the score
  // is still marked as modified and the result is true. The refresh chain is not run, so whatever
  // is derived from the item stays as it was until a caller refreshes the bar.
  for (int i = 0; i < content->items.count(); ++i) {
    qocItem* item = content->items.get(i);
    if (item->startPos == position && item->startRow == row &&
        item->typeCode == source->typeCode) {
      item->copyFrom(*source);
      break;
    }
  }
  editMarkModified(this);
  return true;
}

// First half of recording a property change: call this before the item is edited, then
// recordItemChange afterwards. The score owns the copy and keeps one at a time, so a second call
// replaces the first.
bool qocScore::holdItemCopy(const qocItem* item) {
  if (!item) return false;
  delete heldItem;
  heldItem = item->clone();
  return heldItem != nullptr;
}

bool qocScore::recordItemChange(int part, int bar, const qocItem* item) {
  if (!item || !editContent(this, part, bar, nullptr)) return false;
  // Without a kept copy there is nothing to undo to: no step is recorded
  // (a step without a before-copy would give the undo nothing to restore).
  if (!heldItem) return false;
  // The step gets the held copy as the state before and the item as the state after, under the
  // place the item has now. The copy is then used up; another change needs a new holdItemCopy
  // first.
  bool recorded = undo.recordItemChangedAt(part, bar, item->startPos, item->startRow, heldItem, item);
  delete heldItem;
  heldItem = nullptr;
  return recorded;
}

// ---- measure rests and bar clearing

bool qocScore::placeMeasureRestWithUndo(int part, int bar, int position, int row,
                                        const qocItem* item) {
  qocPartBar* content = editContent(this, part, bar, nullptr);
  if (!content || !item) return false;
  qocItem* placed = item->clone();
  if (!placed) {
    traceLog("E:%s:%d\n", "qocScore", 2413);  // ours: no clone of the rest
    return false;
  }
  bool wasOpen = undo.beginGroup();
  // The notes go inside the same group as the new rest, so that one undo restores them.
  content->removeNoteLevelItems(part, bar, &undo);
  // The count is shared by all parts: a rest placed beside others takes
  // theirs.
  int shared = measureRestCount(bar);
  // Read before the new rest is inserted, since afterwards the search could find the new rest
  // itself. If other parts show 4 and the item brings 2, the count is 4; with no rest elsewhere
  // shared is 0 and the item's own 2 is used.
  int count = shared == 0 ? item->param(1) : shared;
  placed->startPos = position;
  placed->startRow = row;
  content->addItemSorted(placed);
  if (shared != 0) undo.recordMeasureRestCountChanged(bar, shared, count);
  // Set before the rest is recorded, so the recorded rest already carries the shared count.
  setMeasureRestCount(bar, count);
  undo.recordMeasureRestAdded(part, bar, placed);
  undo.endGroup(wasOpen);
  return refreshBar(part, bar);
}

bool qocScore::placeMeasureRest(int part, int bar, const qocItem* item) {
  qocPartBar* content = editContent(this, part, bar, nullptr);
  if (!content) return false;
  qocItem* placed = item ? item->clone() : nullptr;
  if (!placed) {
    traceLog("E:%s:%d\n", "qocScore", 2414);  // ours: no clone of the rest
    return false;
  }
  content->addItemSorted(placed);
  return refreshBar(part, bar);
}

bool qocScore::removeMeasureRestWithUndo(int part, int bar) {
  qocPartBar* content = editContent(this, part, bar, nullptr);
  qocItem* rest = content ? content->measureRest() : nullptr;
  if (!rest) return false;
  // Recorded while the rest is still in the bar, as it cannot be read after the removal.
  undo.recordMeasureRestRemoved(part, bar, rest);
  content->removeItem(rest);
  editMarkModified(this);
  return true;
}

bool qocScore::removeMeasureRest(int part, int bar) {
  qocPartBar* content = editContent(this, part, bar, nullptr);
  qocItem* rest = content ? content->measureRest() : nullptr;
  if (!rest) return false;
  content->removeItem(rest);
  editMarkModified(this);
  return true;
}

bool qocScore::clearNotesWithUndo(int part, int bar) {
  qocPartBar* content = editContent(this, part, bar, nullptr);
  if (!content) return false;
  bool wasOpen = undo.beginGroup();
  content->removeNoteLevelItems(part, bar, &undo);
  undo.endGroup(wasOpen);
  editMarkModified(this);
  return true;
}

// Keeps one count per bar across the parts, which measureRestCount relies on. Part 0 is left out,
// and parts without a measure rest in this bar are passed over.
bool qocScore::setMeasureRestCount(int bar, int count) {
  for (int p = 1; p < parts.count(); ++p) {
    qocPartBar* content = parts.get(p)->bar(bar);
    qocItemRestMes* rest =
        content ? dynamic_cast<qocItemRestMes*>(content->measureRest()) : nullptr;
    if (rest) rest->count = count;
  }
  return true;
}

// The first rest found speaks for all parts, because setMeasureRestCount gives them the same
// value. 0 means that no part from 1 on has a rest in the bar, and placeMeasureRestWithUndo reads
// it that way.
int qocScore::measureRestCount(int bar) {
  for (int p = 1; p < parts.count(); ++p) {
    qocPartBar* content = parts.get(p)->bar(bar);
    qocItemRestMes* rest =
        content ? dynamic_cast<qocItemRestMes*>(content->measureRest()) : nullptr;
    if (rest) return rest->count;
  }
  return 0;
}

bool qocScore::deleteAllItems() {
  // The selection points at items about to be deleted.
  qocScoreEditor* editor = qocScoreEditor::instance();
  if (editor) editor->dropSelection();
  for (int p = 0; p < parts.count(); ++p) {
    qocPart* part = parts.get(p);
    for (int b = 0; b < part->barCount(); ++b) part->bar(b)->clear();
    // Its lyric link lists viewed the deleted entries.
    part->rebuildPositionLists();
  }
  return true;
}

// ---- span items

bool qocScore::placeSpanItemWithUndo(int part, int startBar, int startPosition, int row,
                                     int length, int rowDistance, const qocItem* item) {
  qocPart* owner = getPart(part);
  if (!owner || !item) return false;
  qocItem* placed = item->clone();
  if (!placed) {
    traceLog("E:%s:%d\n", "qocScore", 2415);  // ours: no clone of the span item
    return false;
  }
  qocDrawFontBmp font;
  // A length of 0 asks for the item's own default, which is measured with the font.
  if (length == 0) length = placed->defaultSpan(&font);
  placed->startBar = startBar;
  placed->startPos = startPosition;
  placed->startRow = row;
  // The distance is relative and may be negative: row 3 with distance -2 ends on row 1.
  placed->endRow = row + rowDistance;
  // Past the end the span stops at the last counted position.
  advancePosition(&placed->endBar, &placed->endPos, startBar, startPosition, length);
  // Needs both ends, so it runs after the end was worked out from the length. The cache is updated
  // last, when the ends are final.
  placed->keepMinimumByStart(&font);
  placed->updateSpanCache();
  owner->spanItems.append(placed);
  qocSpanHolder::instance()->set(owner, placed);
  undo.recordSpanItemAdded(part, placed->serial, placed);
  editMarkModified(this);
  return true;
}

// Puts a copy back with the ends it was stored with; no length is worked out and no undo step is
// recorded.
bool qocScore::restoreSpanItem(int part, int serial, const qocItem* item) {
  qocPart* owner = getPart(part);
  if (!owner || !item) return false;
  qocItem* restored = item->clone();
  if (!restored) {
    traceLog("E:%s:%d\n", "qocScore", 2416);  // ours: no clone of the span item
    return false;
  }
  // The clone takes over the given serial, because steps and edits name span items by serial. With
  // another number they would no longer find this item.
  restored->serial = serial;
  owner->spanItems.append(restored);
  owner->updateSpanItems();
  editMarkModified(this);
  return true;
}

static bool editRemoveSpan(qocScore* score, int part, int serial, bool recordUndo) {
  qocPart* owner = score->getPart(part);
  if (!owner) return false;
  qocItem* item = owner->findSpanItem(serial);
  // An unknown serial counts as already removed and gives true, while a missing part gives false.
  if (!item) return true;
  if (recordUndo) score->undo.recordSpanItemRemoved(part, serial, item);
  owner->removeSpanItems(serial);
  editMarkModified(score);
  return true;
}

bool qocScore::removeSpanItemWithUndo(int part, int serial) {
  return editRemoveSpan(this, part, serial, true);
}

bool qocScore::removeSpanItem(int part, int serial) {
  return editRemoveSpan(this, part, serial, false);
}

// Moves one end and leaves the other where it is, then updates the cache that depends on both. It
// neither records a step nor marks the score as modified, so that is left to the caller.
bool qocScore::setSpanStart(int part, int serial, const qocItemPoint& point) {
  qocPart* owner = getPart(part);
  qocItem* item = owner ? owner->findSpanItem(serial) : nullptr;
  if (!item) return false;
  item->startBar = point.bar;
  item->startPos = point.position;
  item->startRow = point.row;
  return item->updateSpanCache();
}

bool qocScore::setSpanEnd(int part, int serial, const qocItemPoint& point) {
  qocPart* owner = getPart(part);
  qocItem* item = owner ? owner->findSpanItem(serial) : nullptr;
  if (!item) return false;
  item->endBar = point.bar;
  item->endPos = point.position;
  item->endRow = point.row;
  return item->updateSpanCache();
}

// Span items are shifted in all parts, part 0 included, while the lyric counterparts start at part
// 1.
bool qocScore::shiftSpansOnInsert(int bar, int count) {
  for (int p = 0; p < parts.count(); ++p) parts.get(p)->shiftSpanItemsForInsertedBars(bar, count);
  return true;
}

bool qocScore::shiftSpansOnRemove(int first, int last) {
  for (int p = 0; p < parts.count(); ++p) parts.get(p)->shiftSpanItemsForRemovedBars(first, last);
  return true;
}

// The record flag is handed on to each part, which decides about undo steps for the spans it
// changes.
bool qocScore::clipSpansOnDelete(int first, int last, bool record) {
  for (int p = 0; p < parts.count(); ++p) {
    parts.get(p)->removeBarsFromSpanItems(first, last, record);
  }
  return true;
}

// ---- lyrics

qocScorePositionBase* qocScore::placeLyricWithUndo(int part, int bar, int position, int line,
                                                   const qocScorePositionBase* entry) {
  qocPart* owner = nullptr;
  qocPartBar* content = editContent(this, part, bar, &owner);
  // A part that does not show lyrics takes no new entry through the undoable route; placeLyric
  // does not ask for this.
  if (!content || !entry || !owner->showLyrics) return nullptr;
  qocScorePositionBase* placed = entry->clone();
  if (!placed) {
    traceLog("E:%s:%d\n", "qocScore", 2417);  // ours: no clone of the entry
    return nullptr;
  }
  // Overwrites whatever place the source entry had, and so also removes any reach to another
  // entry: anchor, start side and end side begin at the same point.
  editSetLyricPlace(placed, bar, position, line);
  content->addLyric(placed);
  content->sortLyrics();
  qocDrawFontBmp font;
  content->snapLyrics(owner, &font);
  // Rebuilt after the insert, sort and snap, because the link lists view the bar's entries and
  // must match their final state. The returned pointer is the entry inside the bar, so it is valid
  // only until that entry is removed.
  owner->rebuildPositionLists();
  undo.recordLyricAdded(part, bar, placed);
  refreshBar(part, bar);
  return placed;
}

// Puts a copy in at the place the entry itself carries, including a start or end side that reaches
// elsewhere. It records no undo step.
qocScorePositionBase* qocScore::placeLyric(int part, int bar, const qocScorePositionBase* entry) {
  qocPart* owner = nullptr;
  qocPartBar* content = editContent(this, part, bar, &owner);
  if (!content || !entry) return nullptr;
  qocScorePositionBase* placed = entry->clone();
  if (!placed) {
    traceLog("E:%s:%d\n", "qocScore", 2418);  // ours: no clone of the entry
    return nullptr;
  }
  content->addLyric(placed);
  content->sortLyrics();
  qocDrawFontBmp font;
  content->snapLyrics(owner, &font);
  owner->rebuildPositionLists();
  editMarkModified(this);
  return placed;
}

bool qocScore::removeLyricWithUndo(int part, int bar, int position, int line) {
  qocPart* owner = nullptr;
  qocPartBar* content = editContent(this, part, bar, &owner);
  if (!content || !owner->showLyrics) return false;
  qocScorePositionBase* entry = content->findLyric(position, line);
  if (!entry) return false;
  bool wasOpen = undo.beginGroup();
  // Done while the entry is still in the part, since the partner is looked up from it. The change
  // to the partner and the removal share one group, so one undo restores both.
  detachReachingLyric(owner, entry);
  editForgetLyric(entry);
  undo.recordLyricRemoved(part, bar, entry);
  undo.endGroup(wasOpen);
  content->removeLyric(entry);
  // The lists still view the entry just removed, so they must be rebuilt before anything walks
  // them.
  owner->rebuildPositionLists();
  editMarkModified(this);
  return true;
}

bool qocScore::removeLyric(int part, int bar, int position, int line) {
  qocPart* owner = nullptr;
  qocPartBar* content = editContent(this, part, bar, &owner);
  if (!content) return false;
  qocScorePositionBase* entry = content->findLyric(position, line);
  // No entry at the place is success here, unlike in removeLyricWithUndo, whose false tells
  // toggleLyric that there was nothing to remove. An entry that reaches this one is not detached
  // either.
  if (!entry) return true;
  editForgetLyric(entry);
  content->removeLyric(entry);
  owner->rebuildPositionLists();
  editMarkModified(this);
  return true;
}

qocScorePositionBase* qocScore::toggleLyric(int part, int bar, int position, int line,
                                            const qocScorePositionBase* entry, bool force) {
  // An existing entry is removed and null returned; with force a new one takes its place at once.
  // If there was none, the new entry is placed. Null therefore means either a removal or a failed
  // placement.
  bool removed = removeLyricWithUndo(part, bar, position, line);
  if (!removed || force) return placeLyricWithUndo(part, bar, position, line, entry);
  return nullptr;
}

qocScorePositionBase* qocScore::replaceLyricWithUndo(int part, int bar, int position, int line,
                                                     const qocScorePositionBase* entry) {
  qocPart* owner = nullptr;
  qocPartBar* content = editContent(this, part, bar, &owner);
  if (!content || !entry || !owner->showLyrics) return nullptr;
  // Cloned first: a failed clone leaves the old entry in place.
  qocScorePositionBase* placed = entry->clone();
  if (!placed) {
    traceLog("E:%s:%d\n", "qocScore", 2419);  // ours: no clone of the entry
    return nullptr;
  }
  qocScorePositionBase* old = content->findLyric(position, line);
  // The old entry is let go before the new one is added, so that findLyric cannot meet two entries
  // at the same place.
  if (old) {
    detachReachingLyric(owner, old);
    editForgetLyric(old);
    undo.recordLyricRemoved(part, bar, old);
    content->removeLyric(old);
  }
  editSetLyricPlace(placed, bar, position, line);
  content->addLyric(placed);
  content->sortLyrics();
  undo.recordLyricAdded(part, bar, placed);
  return placed;
}

// If another entry's start side reaches the given one, it is pulled back to its own anchor. For
// example, a partner anchored at bar 4, tick 0 with its start side at bar 3, tick 480 ends with
// both at bar 4, tick 0, and the step keeps 3 and 480. False means only that there was nothing to
// detach.
bool qocScore::detachReachingLyric(qocPart* part, const qocScorePositionBase* entry) {
  if (!part || !entry) return false;
  qocScorePositionBase* reaching = part->partnerPosition(entry);
  if (!reaching) return false;
  qocScoreRange anchor;
  qocScoreRange startSide;
  // Both ranges are taken before the entry changes, as the undo step needs the old values. Their
  // bar, position and value are what setLyricStartSide reads from its ranges a and b.
  anchor.set(reaching->startBar, reaching->startTick, reaching->startIndex, reaching);
  startSide.set(reaching->endBar, reaching->endTick, reaching->endIndex, reaching);
  reaching->endBar = reaching->startBar;
  reaching->endTick = reaching->startTick;
  reaching->analyseText();
  // The part's place in the list rather than its layout field, which is
  // stale until the next layout: the step must name the part it changed.
  int index = partIndex(part);
  if (index < 0) index = part->partIndex;
  undo.recordLyricStartChanged(index, reaching, anchor, startSide);
  return true;
}

bool qocScore::restoreLyricEntry(int part, int bar, int position, int line,
                                 const qocScorePositionBase* copy) {
  qocPart* owner = nullptr;
  qocPartBar* content = editContent(this, part, bar, &owner);
  if (!content || !copy) return false;
  // Looks for the last entry whose start side and row match, and copies the whole stored state
  // over it, so the entry object and pointers to it stay the same. Without a match the rest of the
  // routine still runs and the result is true.
  for (int i = content->lyrics.count() - 1; i >= 0; --i) {
    qocScorePositionBase* entry = content->lyrics.get(i);
    if (entry->startTick == position && entry->row == line) {
      entry->copyFrom(*copy);
      break;
    }
  }
  qocDrawFontBmp font;
  content->snapLyrics(owner, &font);
  editMarkModified(this);
  return true;
}

bool qocScore::setLyricStartSide(int part, int bar, int position, int line,
                                 const qocScoreRange& a, const qocScoreRange& b) {
  qocPart* owner = nullptr;
  qocPartBar* content = editContent(this, part, bar, &owner);
  qocScorePositionBase* entry = content ? content->findLyric(position, line) : nullptr;
  if (!entry) return false;
  // Only the value of a is used: the anchor's bar and tick stay, while b supplies the start side
  // in full. The links between entries follow from these fields, so the lists are rebuilt
  // afterwards.
  entry->endBar = b.bar;
  entry->endTick = b.position;
  entry->endIndex = b.value;
  entry->startIndex = a.value;
  return owner->rebuildPositionLists();
}

bool qocScore::setLyricEndSide(int part, int bar, int position, int line,
                               const qocScoreRange& range) {
  qocPart* owner = nullptr;
  qocPartBar* content = editContent(this, part, bar, &owner);
  qocScorePositionBase* entry = content ? content->findLyric(position, line) : nullptr;
  if (!entry) return false;
  // The end side has no value of its own, so range.value is not used.
  entry->cursorBar = range.bar;
  entry->cursorTick = range.position;
  return owner->rebuildPositionLists();
}

bool qocScore::shiftLyricsOnInsert(int bar, int count) {
  // Part 0 is skipped in all the lyric passes over the parts.
  for (int p = 1; p < parts.count(); ++p) parts.get(p)->shiftPositionsForInsertedBars(bar, count);
  return true;
}

bool qocScore::shiftLyricsOnRemove(int first, int last) {
  for (int p = 1; p < parts.count(); ++p) parts.get(p)->shiftPositionsForRemovedBars(first, last);
  return true;
}

bool qocScore::clipLyricsOnDelete(int first, int last, bool record) {
  for (int p = 1; p < parts.count(); ++p) {
    parts.get(p)->removeBarsFromPositions(first, last, record);
  }
  return true;
}

bool qocScore::rebuildAllLyricLinks() {
  for (int p = 1; p < parts.count(); ++p) parts.get(p)->rebuildPositionLists();
  return true;
}

// ---- refresh chain and part notifications

bool qocScore::refreshBar(int part, int bar) {
  // The last step of most item edits, which rely on it to mark the score as modified. The view is
  // not redrawn here; refreshPart does that.
  qocPart* owner = getPart(part);
  if (!owner) return false;
  // The part's two per-bar hooks: its lyric entries learn the bar, a drum
  // part redoes the stems of the bar's notes.
  owner->renumberBar(bar);
  owner->applyDrumStemsInBar(bar);
  updateBarResolution(bar);
  updateBarFromItems(part, bar);
  if (bar <= 1) owner->updatePartKey(transposedDisplay != 0);
  // Time signatures are passed on before the bar lengths are applied, and the layout comes after
  // both, so that it works with the bar's new length.
  relinkPartBar(part, bar);
  // Keys before the bar cannot change with it.
  owner->linkKeySignaturesFrom(bar);
  owner->applyBarLengthsInRange(bars, bar, bar);
  qocDrawFontBmp font;
  owner->layoutPositions(bar, bar, &font);
  editMarkModified(this);
  return true;
}

bool qocScore::refreshPart(int part) {
  qocPart* owner = getPart(part);
  if (!owner) return false;
  // The wider form of refreshBar for signatures and part keys, whose effect is not confined to one
  // bar. Links and keys of the whole part are renewed before the loop goes through the bars.
  relinkPartAllBars(part);
  updatePartKeys(part);
  for (int i = 0; i < bars.count(); ++i) {
    updateBarResolution(i);
    updateBarFromItems(part, i);
    if (i <= 1) owner->updatePartKey(transposedDisplay != 0);
  }
  editRedrawViews();
  editMarkModified(this);
  return true;
}

bool qocScore::refreshAll() {
  for (int p = 0; p < parts.count(); ++p) {
    relinkPartAllBars(p);
    updatePartKeys(p);
  }
  // The resolution belongs to the bar and not to a part, so one pass is enough: with 4 parts and
  // 100 bars that is 100 calls instead of 400. It runs after all parts are relinked and before the
  // items are evaluated.
  for (int b = 0; b < bars.count(); ++b) updateBarResolution(b);
  for (int p = 0; p < parts.count(); ++p) {
    for (int j = 0; j < bars.count(); ++j) {
      updateBarFromItems(p, j);
      if (j <= 1) parts.get(p)->updatePartKey(transposedDisplay != 0);
    }
  }
  // Only the lyric links are rebuilt at the end; the views are not redrawn, so the caller has to
  // see to that.
  for (int p = 0; p < parts.count(); ++p) parts.get(p)->rebuildPositionLists();
  editMarkModified(this);
  return true;
}

// Covers every part, part 0 included, where the item edits propagate only in the part they
// changed.
bool qocScore::reanalyseFrom(int bar) {
  for (int p = 0; p < parts.count(); ++p) parts.get(p)->propagateCarriedState(bar);
  return true;
}

bool qocScore::relinkPartBar(int part, int bar) {
  qocPart* owner = getPart(part);
  // From the bar on: later bars without a time signature of their own take
  // the one it now has.
  return owner && owner->propagateTimeSignatures(bar, bar);
}

bool qocScore::relayoutBars(int first, int last) {
  // Applies the bar lengths of the given range to the parts from 1 on; relayoutAllBars does the
  // same for all bars.
  for (int p = 1; p < parts.count(); ++p) parts.get(p)->applyBarLengthsInRange(bars, first, last);
  return true;
}

bool qocScore::relayoutAllBars() {
  for (int p = 1; p < parts.count(); ++p) parts.get(p)->applyBarLengths(bars);
  return true;
}

// The parts' bar hooks: a drum part gives the notes their drums' stems.
bool qocScore::notifyPartsBarChanged(int value) {
  // The value is a bar index. Parts that are not drum parts need no check here, as refreshBar also
  // calls this hook for whatever part it is given.
  for (int p = 1; p < parts.count(); ++p) parts.get(p)->applyDrumStemsInBar(value);
  return true;
}

bool qocScore::notifyPartsBarsChanged() {
  for (int p = 1; p < parts.count(); ++p) parts.get(p)->applyDrumStems();
  return true;
}
