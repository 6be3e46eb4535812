// What the score screen shows of the pointer: the marks the page renderer
// draws from the edit manager (the hovered lyric's frame, the item cursor
// on a span item's end, the pointer item of a handle, the input item's
// handle), set as the pointer moves and let go before the score changes.
#include "qocEditMgr.h"

#include "qocItem.h"
#include "qocItemGrip.h"
#include "qocPart.h"
#include "qocScore.h"
#include "qocScorePosition.h"
#include "qocScoreView.h"
#include "qocSpanEndHit.h"

// Hover kinds of the cursor and end-point modes of the marks.
static const int kHoverWhole = 3;
static const int kPointerItem = 3;
static const int kStartPoint = 1;
static const int kInputMode = 1;

// The conductor part's span items stand on part 1's staff.
static int pointerStaffPart(int partIndex) {
  return partIndex == 0 ? 1 : partIndex;
}

bool qocEditMgr::trackPointer(int scrollX, int scrollY, int x, int y) {
  bool found = cursor.trackPointer(scrollX, scrollY, 0, 0, x, y, musicFont, true);
  clearPointerMarks();
  if (cursor.hoverKind == kHoverWhole && cursor.hovered) {
    hoverLyric = cursor.hovered;
    hoverLyricPart = cursor.partIndex;
    // Its text is laid out from the bar it starts in.
    hoverLyricBar = cursor.hovered->startBar;
  }
  // A two-position item goes in by its start, which stands at the pointer.
  if (mode == kInputMode && cursor.item && cursor.item->isSpan() && cursor.part && cursor.bar) {
    currentEndPoint = kStartPoint;
  }
  return found;
}

bool qocEditMgr::findSpanEnd(qocSpanEndHit& hit) {
  qocScore* score = qocScore::instance();
  if (!score || !cursor.part || !cursor.bar) return false;
  bool found = false;
  if (cursor.partIndex == 1) {
    qocPart* conductor = score->getPart(0);
    found = conductor && conductor->hitSpanItemEnd(hit, cursor.barIndex, cursor.tick, cursor.row);
  }
  if (!found) {
    qocPart* part = score->getPart(cursor.partIndex);
    found = part && part->hitSpanItemEnd(hit, cursor.barIndex, cursor.tick, cursor.row);
  }
  if (!found) return false;
  return showSpanEnd(hit);
}

bool qocEditMgr::showSpanEnd(const qocSpanEndHit& hit) {
  if (hit.end == 0 || !hit.item) {
    endPointMode = 0;
    endPointItem = nullptr;
    endPointPart = 0;
    return true;
  }
  endPointMode = hit.end;
  endPointItem = hit.item;
  endPointPart = pointerStaffPart(hit.partIndex);
  return true;
}

bool qocEditMgr::showHandle(const qocItemGrip& grip) {
  if (grip.row == 0 || !grip.item) {
    if (endPointMode == kPointerItem) {
      endPointMode = 0;
      endPointItem = nullptr;
      endPointPart = 0;
    }
    return true;
  }
  endPointMode = kPointerItem;
  endPointItem = grip.item;
  endPointPart = pointerStaffPart(grip.context);
  return true;
}

bool qocEditMgr::clearPointerMarks() {
  endPointMode = 0;
  endPointItem = nullptr;
  endPointPart = 0;
  currentEndPoint = 0;
  hoverLyric = nullptr;
  hoverLyricPart = 0;
  hoverLyricBar = 0;
  return true;
}

bool qocEditMgr::cancelPointerHolds() {
  // The view first: it lets go of the mouse it took for the cursor's drag.
  qocScoreView* view = qocScoreView::instance();
  if (view) view->cancelDrags();
  cursor.cancelDrag();
  return clearPointerMarks();
}
