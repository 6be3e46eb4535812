// The input cursor's lyric band: the lyric entries and entry ends under the
// pointer, the click on an entry and the drags of its sides or of the whole
// entry, each ending in one undo step.
//
// Lyric entries keep their anchor in the start fields, the start side in
// the end fields and the end side in the cursor fields; both sides reach
// forwards from the anchor.
#include "qocCursor.h"

#include "qoRect.h"
#include "qoTrace.h"
#include "qocBar.h"
#include "qocCursorHost.h"
#include "qocDrawFontBmp.h"
#include "qocPage.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScore.h"
#include "qocScorePosition.h"

// Pixel height of one lyric row. The cursor's lyricLine divides by the same 27, so hit tests,
// handles and text boxes here must stay in step with it: an entry of row 2 starts 54 pixels below
// the part's lyric top.
static const int kLyricsLineHeight = 27;

// (barA, positionA) lies before (barB, positionB) on the score.
static bool lyricsBefore(int barA, int positionA, int barB, int positionB) {
  // The bar decides first and the position counts only within one bar: (3, 40) lies before (4, 0).
  // Equal places are not before each other, which lets a dragged side rest exactly on its anchor.
  return barA < barB || (barA == barB && positionA < positionB);
}

bool qocCursor::forgetLyricClick() {
  clickedLyric = nullptr;
  clickedLyricBar = nullptr;
  clickedLyricPart = nullptr;
  return true;
}

bool qocCursor::releaseLyricClick() {
  qocCursorHost* host = qocCursorHost::instance();
  // Host and panel are both optional; the cursor forgets its click whether or not there was anyone
  // to tell.
  if (host && host->lyricPanelShown()) host->releaseLyric();
  return forgetLyricClick();
}

int qocCursor::clickedLyricBarIndex() const {
  const qocPart* owner = clickedLyricPart;
  // The bar is looked up by address at each call, so the index follows bars inserted or removed
  // since the click. The clicked bar pointer is just compared, while the part is read and must
  // still exist.
  for (int b = 0; owner && clickedLyricBar && b < owner->barCount(); ++b) {
    if (owner->bar(b) == clickedLyricBar) return b;
  }
  return -1;
}

bool qocCursor::forgetObject(const qocScorePositionBase* entry) {
  // Null would compare equal to the empty pointers below, and the panel would be told to let go
  // although nothing was deleted.
  if (!entry) return true;
  if (hovered == entry) clearHover();
  if (clickedLyric == entry) releaseLyricClick();
  if (dragObject == entry) {
    // A drag of a deleted entry has nothing left to record.
    dragKind = 0;
    dragObject = nullptr;
    dragPart = nullptr;
  }
  // Losing the entry at the other end does not stop the drag.
  if (dragPeer == entry) dragPeer = nullptr;
  return true;
}

bool qocCursor::clickLyric(qocScorePositionBase* entry) {
  if (hoverKind != 0) return false;
  // A null entry is accepted too: the bar and part are kept with no entry, and the panel is not
  // opened.
  clickedLyric = entry;
  clickedLyricBar = partBar;
  clickedLyricPart = part;
  qocCursorHost* host = qocCursorHost::instance();
  if (entry && entry->kind == 1 && host) host->openLyric(part, partBar, entry);
  return true;
}

int qocCursor::sideX(int barAt, int position) const {
  qocScore* score = qocScore::instance();
  qocBar* record = score ? score->getBar(barAt) : nullptr;
  // With the page at 100, the bar's left edge at 240 and 5 pixels per unit, position 8 gives 100 +
  // 240 + 40 = 380. A bar that does not exist counts as left edge 0.
  return m_pageOrigin.x + (record ? record->layoutXStart : 0) + position * m_unitX;
}

bool qocCursor::boxMeets(int size, int left, int top, int right, int bottom) const {
  // Borders count as hits and the half size is rounded down: with size 8 and the pointer at x 100,
  // a handle at 104 is met and one at 105 is not.
  int half = size / 2;
  return pointer.x + half >= left && pointer.x - half <= right && pointer.y + half >= top &&
         pointer.y - half <= bottom;
}

bool qocCursor::hitSpanHandles(qocPart* owner, int pageX, int pageY, int size,
                               qocDrawFontBmp*) {
  if (!owner) return false;
  // sideX adds this origin, so it must be set before the first handle is computed.
  m_pageOrigin.set(pageX, pageY);
  const qoPtrList<qocScorePositionBase*>* lists[2] = {&owner->spanningPositions,
                                                       &owner->singlePositions};
  for (const qoPtrList<qocScorePositionBase*>* list : lists) {
    for (int i = 0; i < list->count(); ++i) {
      qocScorePositionBase* entry = list->get(i);
      // The handles stand on the middle of the entry's line.
      int y = pageY + owner->lyricTop + entry->row * kLyricsLineHeight +
              kLyricsLineHeight / 2;
      // The end is tested before the start, so where both stand on the same spot the end is the
      // one picked up.
      int endX = sideX(entry->cursorBar, entry->cursorTick);
      if (boxMeets(size, endX, y, endX, y)) return setHoverHandle(entry, 2);
      int startX = sideX(entry->endBar, entry->endTick);
      if (boxMeets(size, startX, y, startX, y)) return setHoverHandle(entry, 1);
    }
  }
  return false;
}

bool qocCursor::setHoverHandle(qocScorePositionBase* entry, int kind) {
  // Whole-entry hovering, kind 3, goes through setHover; here it clears the hover like any unknown
  // kind.
  if (!entry || (kind != 1 && kind != 2)) {
    clearHover();
    return false;
  }
  hovered = entry;
  hoverKind = kind;
  return true;
}

// Whether the pointer lies on the entry's text, laid out with the font into
// the cursor's position layout (reset again when it does not).
static bool lyricsHitText(qocCursor& cursor, qocScorePositionBase* entry, const qocPart* owner,
                           int pageX, int pageY, qocDrawFontBmp* font, int unitX) {
  qocScore* score = qocScore::instance();
  qocBar* record = score ? score->getBar(entry->startBar) : nullptr;
  if (!record || !font) return false;
  qocPositionLayout& layout = cursor.positionLayout;
  entry->fillLayout(layout, -1, *font);
  int anchor = pageX + record->layoutXStart + entry->startTick * unitX;
  int top = pageY + owner->lyricTop + entry->row * kLyricsLineHeight;
  // Left and right borders both belong to the text, but the bottom one does not, so neighbouring
  // rows share no pixel: a row at top 500 takes 500 to 526 and the next begins at 527. With anchor
  // 300, left 10 and right 50 the text is hit from x 290 to 350.
  if (cursor.pointer.x < anchor - layout.left || cursor.pointer.x > anchor + layout.right ||
      cursor.pointer.y < top || cursor.pointer.y >= top + kLyricsLineHeight) {
    layout.reset();
    return false;
  }
  return true;
}

bool qocCursor::hitBarTexts(int pageX, int pageY, qocDrawFontBmp* font) {
  if (!part || !partBar) return false;
  for (int i = 0; i < partBar->lyrics.count(); ++i) {
    qocScorePositionBase* entry = partBar->lyrics.get(i);
    // On a hit the layout just filled stays in positionLayout for the hovered entry; the first
    // match in list order wins.
    if (lyricsHitText(*this, entry, part, pageX, pageY, font, m_unitX)) return setHover(entry);
  }
  return false;
}

bool qocCursor::hitPartTexts(int pageX, int pageY, qocDrawFontBmp* font) {
  if (!part || !line) return false;
  for (int i = 0; i < part->kind1Positions.count(); ++i) {
    qocScorePositionBase* entry = part->kind1Positions.get(i);
    // Only the entries of the line under the pointer are drawn there.
    if (entry->startBar < line->firstBar || entry->startBar > line->lastBar) continue;
    if (lyricsHitText(*this, entry, part, pageX, pageY, font, m_unitX)) return setHover(entry);
  }
  return false;
}

bool qocCursor::setHover(qocScorePositionBase* entry) {
  hovered = entry;
  hoverKind = entry ? 3 : 0;
  return entry != nullptr;
}

// The three sides of an entry as kept for undo.
static void lyricsTakeSides(qocScoreRange* ranges, qocScorePositionBase* entry) {
  // Slots 0 to 2 keep the old anchor, start side and end side; 3 and 4 begin as copies, so a drag
  // that has not moved yet has equal old and new sides. The end side has no index of its own and
  // gets 0.
  ranges[0].set(entry->startBar, entry->startTick, entry->startIndex, entry);
  ranges[1].set(entry->endBar, entry->endTick, entry->endIndex, entry);
  ranges[2].set(entry->cursorBar, entry->cursorTick, 0, entry);
  ranges[3].copyFrom(ranges[1]);
  ranges[4].copyFrom(ranges[2]);
}

bool qocCursor::beginDrag(qocDrawFontBmp*) {
  if (!hovered || (hoverKind != 1 && hoverKind != 2) || !part) return false;
  dragKind = hoverKind;
  dragObject = hovered;
  dragPart = part;
  dragPartIndex = partIndex;
  dragBarIndex = barIndex;
  dragPeer = part->partnerPosition(hovered);
  // The sides must be taken before dragTo writes into the entry, because endDrag and cancelDrag
  // read the old places from here.
  lyricsTakeSides(dragRanges, hovered);
  // This point holds a position in the bar and a lyric row, not pixels.
  dragPoint = hoverKind == 1 ? qoPoint(hovered->endTick, hovered->row)
                             : qoPoint(hovered->cursorTick, hovered->row);
  return true;
}

bool qocCursor::dragTo(int, int, int, int, qocDrawFontBmp*) {
  qocScorePositionBase* entry = dragObject;
  // The arguments are not used: the place comes from barIndex and lyricTick, so the pointer must
  // have been tracked first. Over another part or a bar that is not ordinary, the side stays where
  // it was last accepted.
  if (!entry || (dragKind != 1 && dragKind != 2) || partIndex != dragPartIndex || !onOrdinaryBar) {
    return false;
  }
  // The range check: both sides reach forwards from the anchor, never
  // before it.
  if (lyricsBefore(barIndex, lyricTick, entry->startBar, entry->startTick)) return false;
  // The entry itself is changed during the drag, and the matching new-side slot follows it. The
  // two sides are not compared with each other, just with the anchor.
  if (dragKind == 1) {
    entry->endBar = barIndex;
    entry->endTick = lyricTick;
    dragRanges[3].set(barIndex, lyricTick, entry->endIndex, entry);
  } else {
    entry->cursorBar = barIndex;
    entry->cursorTick = lyricTick;
    dragRanges[4].set(barIndex, lyricTick, 0, entry);
  }
  if (dragPart) dragPart->rebuildPositionLists();
  return true;
}

bool qocCursor::endDrag() {
  if (dragKind != 1 && dragKind != 2) return false;
  qocScore* score = qocScore::instance();
  if (score && dragObject) {
    // The entry already stands at its new place, so the undo step is handed the old sides along
    // with it.
    if (dragKind == 1) {
      score->undo.recordLyricStartChanged(dragPartIndex, dragObject, dragRanges[0], dragRanges[1]);
    } else {
      score->undo.recordLyricEndChanged(dragPartIndex, dragObject, dragRanges[2]);
    }
  }
  dragKind = 0;
  dragObject = nullptr;
  dragPeer = nullptr;
  dragPart = nullptr;
  return true;
}

bool qocCursor::beginMove(qocDrawFontBmp*) {
  if (!hovered || hoverKind != 3 || !part) return false;
  // The copy is taken before the first move and serves endMove as the entry's old state.
  qocScorePositionBase* copy = hovered->clone();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocCursor", 431);
    return false;
  }
  // A copy can be left over here, since forgetObject ends a drag without deleting it.
  delete dragCopy;
  dragCopy = copy;
  dragKind = 3;
  dragObject = hovered;
  dragPart = part;
  dragPartIndex = partIndex;
  // Unlike beginDrag, this keeps the entry's anchor bar, which may differ from the bar under the
  // pointer.
  dragBarIndex = hovered->startBar;
  dragPeer = part->partnerPosition(hovered);
  lyricsTakeSides(dragRanges, hovered);
  dragPoint = qoPoint(hovered->startTick, hovered->row);
  return true;
}

bool qocCursor::moveTo(int, int, int, int, qocDrawFontBmp*) {
  qocScore* score = qocScore::instance();
  qocScorePositionBase* entry = dragObject;
  if (!score || !entry || dragKind != 3 || partIndex != dragPartIndex || !onOrdinaryBar ||
      !dragPart) {
    return false;
  }
  // Both sides keep their distance to the anchor on the score's axis.
  int delta = lyricsBefore(barIndex, lyricTick, entry->startBar, entry->startTick)
                  ? -score->positionDistance(barIndex, entry->startBar, lyricTick, entry->startTick)
                  : score->positionDistance(entry->startBar, barIndex, entry->startTick, lyricTick);
  if (delta == 0) return true;
  // The start pair receives the entry's end fields and the end pair its cursor fields.
  int startBar, startTick, endBar, endTick;
  // Both results go to local variables first, so if either side cannot be shifted the entry is
  // left untouched.
  if (!score->advancePosition(&startBar, &startTick, entry->endBar, entry->endTick, delta) ||
      !score->advancePosition(&endBar, &endTick, entry->cursorBar, entry->cursorTick, delta)) {
    return false;
  }
  // The old bar content must be found before startBar is overwritten below.
  qocPartBar* from = dragPart->bar(entry->startBar);
  qocPartBar* to = dragPart->bar(barIndex);
  if (!from || !to) return false;
  if (from != to) {
    // The entry lives in the bar content of its anchor.
    from->takeLyric(entry);
    to->addLyric(entry);
  }
  entry->startBar = barIndex;
  entry->startTick = lyricTick;
  entry->endBar = startBar;
  entry->endTick = startTick;
  entry->cursorBar = endBar;
  entry->cursorTick = endTick;
  // Sorting has to wait until the new anchor position is written.
  to->sortLyrics();
  dragPart->rebuildPositionLists();
  return true;
}

bool qocCursor::endMove() {
  if (dragKind != 3) return false;
  qocScore* score = qocScore::instance();
  if (score && dragObject && dragCopy) {
    // The step gets the copy as the old state and the live entry as the new one; the copy remains
    // the cursor's and is deleted right after.
    score->undo.recordLyricChanged(dragPartIndex, dragObject->startBar, dragCopy, dragObject);
  }
  delete dragCopy;
  dragCopy = nullptr;
  dragKind = 0;
  dragObject = nullptr;
  dragPeer = nullptr;
  dragPart = nullptr;
  return true;
}

bool qocCursor::cancelDrag() {
  qocScorePositionBase* entry = dragObject;
  if (dragKind != 0 && entry && dragPart) {
    if (dragKind == 3) {
      // Back into the bar content of its first anchor.
      qocPartBar* from = dragPart->bar(entry->startBar);
      qocPartBar* to = dragPart->bar(dragRanges[0].bar);
      // The entry changes bar content only if the move had carried it into another bar.
      if (from && to && from != to) {
        from->takeLyric(entry);
        to->addLyric(entry);
      }
      // Side drags leave the anchor alone, so it is put back just for a whole move.
      entry->startBar = dragRanges[0].bar;
      entry->startTick = dragRanges[0].position;
      if (to) to->sortLyrics();
    }
    // Both sides are restored for every drag kind; for a side drag the untouched one simply gets
    // its own value again.
    entry->endBar = dragRanges[1].bar;
    entry->endTick = dragRanges[1].position;
    entry->cursorBar = dragRanges[2].bar;
    entry->cursorTick = dragRanges[2].position;
    dragPart->rebuildPositionLists();
  }
  delete dragCopy;
  dragCopy = nullptr;
  dragKind = 0;
  dragObject = nullptr;
  dragPeer = nullptr;
  dragPart = nullptr;
  return true;
}

bool qocCursor::textBoxRect(qoRect& rect, qocScorePositionBase* entry, int barAt, int partAt,
                            int scrollX, int scrollY, qocDrawFontBmp* font) {
  qocScore* score = qocScore::instance();
  qocBar* record = score ? score->getBar(barAt) : nullptr;
  qocPart* owner = score ? score->getPart(partAt) : nullptr;
  if (!entry || !record || !owner || !font) return false;
  // A local layout leaves the hovered entry's positionLayout undisturbed.
  qocPositionLayout layout;
  entry->fillLayout(layout, -1, *font);
  // The unit width comes from the given font, not from the last tracking, and the bar from barAt
  // instead of the entry's own startBar.
  int anchor = record->layoutXStart + entry->startTick * font->unitWidth();
  int top = owner->lyricTop + entry->row * kLyricsLineHeight;
  // With anchor 300, left 10, right 50 and scrollX 100 the box starts at x 190 and is 60 wide.
  return rect.set(anchor - layout.left - scrollX, top - scrollY, layout.left + layout.right,
                  kLyricsLineHeight);
}
