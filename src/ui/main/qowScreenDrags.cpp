// The score screen's own drags: a span item's end point and a handle of
// the picked item through the item grip, each recorded as one undo step
// when it moved.
#include "imgData.h"
#include "qocDrawData.h"
#include "qocDrawFontBmp.h"
#include "qocDrawParams.h"
#include "qocEditMgr.h"
#include "qocItem.h"
#include "qocItemGrip.h"
#include "qocPage.h"
#include "qocPart.h"
#include "qocScore.h"
#include "qocScoreHost.h"
#include "qowScreen.h"

// The end points of an item: 1 its start, 2 its end.
static const int kStartPoint = 1;
// The item's shape point a handle of kind 1 drags; kind 2 drags the next.
static const int kFirstControlPoint = 3;

// A moved point is a change of the document, as every recorded step is.
static void dragsMarkModified(qocScore* score) {
  if (qocScoreHost* app = qocScoreHost::instance()) {
    app->setModified(true);
  } else {
    score->modified = 1;
  }
}

// The index of the part in the score's list; -1 when the score no longer
// holds it (pointers are compared, never followed).
static int dragsPartIndex(const qocScore* score, const qocPart* part) {
  for (int i = 0; part && i < score->parts.count(); ++i) {
    if (score->parts.get(i) == part) return i;
  }
  return -1;
}

// The span item the active handle drags, when its part and the item are
// still the score's; none otherwise.
static qocItem* dragsHandleItem(const qocScore* score, const qocDragHandle& handle) {
  if (!score || dragsPartIndex(score, handle.part) < 0) return nullptr;
  return handle.part->findSpanItem(handle.number);
}

bool qowScreen::beginEndPointDrag(int partIndex) {
  if (endPointGrab.active || !endPointGrab.item) return false;
  endPointGrab.item->getEndPoint(endPointBefore, endPointGrab.end);
  if (qocItemGrip* grip = qocItemGrip::instance()) grip->setItem(partIndex, endPointGrab.item);
  endPointGrab.active = true;
  return true;
}

bool qowScreen::trackEndPointDrag(qocCursor& cursor) {
  if (!endPointGrab.active || !endPointGrab.item) return false;
  // The row follows the pointer only while it stays on the item's part;
  // the conductor part's items stand with part 1.
  int ownPart = endPointGrab.partIndex == 0 ? 1 : endPointGrab.partIndex;
  int row = cursor.partIndex == ownPart ? cursor.row : endPointGrab.row;
  qocItem* item = endPointGrab.item;
  item->setEndPoint(endPointGrab.end, cursor.barIndex, cursor.tick, row, musicFont());
  qocItemPoint now;
  item->getEndPoint(now, endPointGrab.end);
  endPointGrab.bar = now.bar;
  endPointGrab.position = now.position;
  endPointGrab.row = now.row;
  return item->updateSpanCache();
}

bool qowScreen::endEndPointDrag() {
  if (!endPointGrab.active) return false;
  endPointGrab.active = false;
  qocItem* item = endPointGrab.item;
  if (!item) return false;
  item->getEndPoint(endPointAfter, endPointGrab.end);
  if (endPointAfter.bar == endPointBefore.bar && endPointAfter.position == endPointBefore.position &&
      endPointAfter.row == endPointBefore.row) {
    return true;
  }
  qocScore* score = qocScore::instance();
  if (!score) return false;
  dragsMarkModified(score);
  if (endPointGrab.end == kStartPoint) {
    return score->undo.recordSpanStartMoved(endPointGrab.partIndex, item->serial, endPointBefore,
                                            endPointAfter);
  }
  return score->undo.recordSpanEndMoved(endPointGrab.partIndex, item->serial, endPointBefore,
                                        endPointAfter);
}

// Whether the part still holds the item (pointers are compared, never
// followed).
static bool dragsPartHolds(const qocPart* part, const qocItem* item) {
  for (int i = 0; part && i < part->spanItems.count(); ++i) {
    if (part->spanItems.get(i) == item) return true;
  }
  return false;
}

bool qowScreen::cancelDrags() {
  qocScore* score = qocScore::instance();
  qocItem* item = endPointGrab.item;
  if (endPointGrab.active && score && dragsPartHolds(score->getPart(endPointGrab.partIndex), item)) {
    // As an undo of the move would put it back.
    if (endPointGrab.end == kStartPoint) {
      item->startBar = endPointBefore.bar;
      item->startPos = endPointBefore.position;
      item->startRow = endPointBefore.row;
    } else {
      item->endBar = endPointBefore.bar;
      item->endPos = endPointBefore.position;
      item->endRow = endPointBefore.row;
    }
    item->updateSpanCache();
  }
  endPointGrab.clear();
  if (dragHandle.active) {
    // As an undo of the move would put it back.
    if (qocItem* handleItem = dragsHandleItem(score, dragHandle)) {
      handleItem->putShapePoint(handleStart, dragHandle.kind - 1 + kFirstControlPoint);
    }
    dragHandle.reset();
  }
  qocItemGrip* grip = qocItemGrip::instance();
  if (grip && grip->dragging) endHandleDrag();
  // The cursor's drag took the mouse here; the edit manager ends the drag
  // itself, and the release then finds none to end.
  qocEditMgr* manager = qocEditMgr::instance();
  if (manager && manager->cursor.dragKind != 0) releaseMouse();
  return true;
}

bool qowScreen::beginHandleDrag() {
  qocItemGrip* grip = qocItemGrip::instance();
  if (!grip || grip->dragging) return false;
  grip->dragging = true;
  if (dragHandle.kind != 0 && grip->item) {
    dragHandle.active = true;
    grip->item->getShapePoint(handleStart, dragHandle.kind - 1 + kFirstControlPoint);
  }
  return captureMouse();
}

bool qowScreen::trackHandleDrag(int scrollX, int scrollY, int x, int y) {
  qocItemGrip* grip = qocItemGrip::instance();
  if (!grip || !grip->dragging || !grip->item) return false;
  grip->gripPoint.set(x + scrollX, y + scrollY);
  // The frame was placed with the scroll position as its origin, so the
  // item takes the window point.
  return grip->item->setShapePoint(grip->row, grip->drawParams, x, y, 0, 0);
}

bool qowScreen::endHandleDrag() {
  qocItemGrip* grip = qocItemGrip::instance();
  if (grip) grip->dragging = false;
  bool released = releaseMouse();
  if (!dragHandle.active) return released;
  dragHandle.active = false;
  qocScore* score = qocScore::instance();
  qocItem* item = dragsHandleItem(score, dragHandle);
  if (!item) return released;
  qocIntQuad end;
  item->getShapePoint(end, dragHandle.kind - 1 + kFirstControlPoint);
  if (end.a == handleStart.a && end.b == handleStart.b && end.c == handleStart.c &&
      end.d == handleStart.d) {
    return released;
  }
  dragsMarkModified(score);
  return score->undo.recordHandleMoved(dragHandle.kind, dragHandle.number,
                                       dragsPartIndex(score, dragHandle.part), dragHandle.point,
                                       handleStart, end) &&
         released;
}

bool qowScreen::placeHandleFrame(qocDrawParams& frame, int partIndex, int pageLine) {
  qocScore* score = qocScore::instance();
  if (!score || pageLine < 0 || pageLine >= score->pages.count()) return false;
  qocPage* page = score->pages.get(pageLine);
  return frame.set(musicFont(), qocDrawData::instance(), -hScroll.nPos, -vScroll.nPos,
                   clientSize.width, clientSize.height, partIndex, page->firstBar,
                   page->lastBar);
}

bool qowScreen::hoverHandle(qocItemGrip* grip, int x, int y) {
  if (!dragHandle.active) dragHandle.reset();
  if (!grip || !grip->item) return false;
  qocEditMgr* manager = qocEditMgr::instance();
  int line = manager ? manager->cursor.lineIndex : -1;
  qocScore* score = qocScore::instance();
  // The conductor part's items stand on the first shown part's staff.
  qocPart* staff = nullptr;
  if (score) {
    staff = grip->context == 0 && score->shownParts.count() > 0 ? score->shownParts.get(0)
                                                                : score->getPart(grip->context);
  }
  if (staff && placeHandleFrame(grip->drawParams, grip->context, line) &&
      grip->item->placeInLine(grip->drawParams)) {
    // An item finds its handles from its line's origin on its staff, where
    // it is drawn: the pointer is taken there.
    imgData probe;
    if (grip->item->drawShape(probe, grip->drawParams, x, y, 0, -staff->staffTopA) &&
        probe.pickedHandle != 0) {
      grip->setGrip(probe.pickedHandle, qoPoint(x + hScroll.nPos, y + vScroll.nPos));
      if (!dragHandle.active) fillDragHandle(grip);
      return true;
    }
  }
  grip->endDrag();
  return false;
}

bool qowScreen::fillDragHandle(const qocItemGrip* grip) {
  qocScore* score = qocScore::instance();
  qocPart* owner = score ? score->getPart(grip->context) : nullptr;
  const qocItem* item = grip->item;
  if (!owner || !owner->findDragHandle(dragHandle, item->startBar, item->startPos,
                                       item->startRow, grip->row)) {
    return false;
  }
  // The part answers the first item at the place; the step must name the
  // gripped one.
  if (dragHandle.number == item->serial) return true;
  dragHandle.reset();
  return false;
}
