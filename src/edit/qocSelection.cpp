// The rectangle selection. Anchor points are the layout's pixels: an item
// stands at its bar's x plus its position times the font's horizontal unit
// and at its part's middle line plus its row times the vertical unit; a
// lyric at its bar's x and 12 pixels into its line of the lyric area.
#include "qocSelection.h"

#include <new>
#include <vector>

#include "qoTrace.h"
#include "qocBar.h"
#include "qocDrawFontBmp.h"
#include "qocItem.h"
#include "qocItemRef.h"
#include "qocLyricRef.h"
#include "qocPage.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScore.h"
#include "qocScoreHost.h"
#include "qocScorePosition.h"
#include "qocScoreView.h"

// Height of one lyric line in the part's band (qocScoreLayout.cpp) and the
// drop of a lyric's anchor into its line.
static const int kSelLyricLineHeight = 27;
static const int kSelLyricAnchorDrop = 12;

namespace {

// A place in a part's bar: an item's (position, row), a lyric's (position,
// line) or, with no bar, a span item's serial in value.
struct SelPlace {
  int part;
  int bar;
  int value;
  int row;
  bool operator==(const SelPlace& other) const {
    return part == other.part && bar == other.bar && value == other.value && row == other.row;
  }
};

// A lyric entry to move and the lines it moves by.
struct SelLyricMove {
  qocScorePositionBase* lyric;
  int part;
  int lines;
};

}  // namespace

// The two gathering lists: each value once, so that deleting and moving
// never touch one place or one entry twice.
static void selAppendPlace(std::vector<SelPlace>& list, const SelPlace& place) {
  for (const SelPlace& each : list) {
    if (each == place) return;
  }
  list.push_back(place);
}

static void selAppendLyric(std::vector<SelLyricMove>& list, const SelLyricMove& move) {
  for (const SelLyricMove& each : list) {
    if (each.lyric == move.lyric) return;
  }
  list.push_back(move);
}

static bool selInBar(qocScore* score, int bar, int position) {
  qocBar* record = score->getBar(bar);
  return record && position >= 0 && position < record->length;
}

static void selUpdateEditCommands() {
  qocScoreHost* host = qocScoreHost::instance();
  if (host) host->updateEditCommands();
}

// A range's far end is the entry the part holds where the range ends.
static qocScorePositionBase* selLinkedEntry(qocPart* part, const qocScorePositionBase* lyric) {
  if (!part || (lyric->endBar == lyric->startBar && lyric->endTick == lyric->startTick)) {
    return nullptr;
  }
  qocScorePositionBase* linked = part->findPositionAt(lyric->endBar, lyric->endTick, lyric->row);
  return linked == lyric ? nullptr : linked;
}

// An extension line reaches from the anchor to its input cursor.
static int selExtensionExtent(qocScore* score, const qocScorePositionBase* lyric) {
  if (!score || !lyric->isJoinKind1()) return 0;
  return score->positionDistance(lyric->startBar, lyric->cursorBar, lyric->startTick,
                                 lyric->cursorTick);
}

qocSelection::qocSelection()
    : state(0),
      anchorX(0),
      anchorY(0),
      currentX(0),
      currentY(0),
      hasPage(0),
      pageFirstBar(0),
      pageLastBar(0),
      boundLeft(0),
      boundTop(0),
      boundRight(0),
      boundBottom(0),
      musicFont(nullptr) {}

// Whether the anchor point lies in the rectangle.
static bool selRectHolds(const qoRect& rect, int x, int y) {
  return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

bool qocSelection::collectBarItems(int rowIndex, int partIndex, int barIndex, int originX,
                                   int originY) {
  qocScore* score = qocScore::instance();
  qocPart* part = score ? score->getPart(partIndex) : nullptr;
  qocPartBar* content = part ? part->bar(barIndex) : nullptr;
  qocBar* bar = score ? score->getBar(barIndex) : nullptr;
  if (!content || !bar) return true;
  qocDrawFontBmp fallback;
  qocDrawFontBase* font = musicFont ? musicFont : &fallback;
  int unitX = font->unitWidth();
  int unitY = font->unitHeight();
  for (int i = 0; i < content->items.count(); ++i) {
    qocItem* item = content->items.get(i);
    int x = originX + bar->layoutXStart + item->startPos * unitX;
    int y = originY + part->staffTopA + item->startRow * unitY;
    if (selRectHolds(rect, x, y)) addItemRef(rowIndex, partIndex, barIndex, 0, 0, item);
  }
  return true;
}

// The reference's start, length and row offset from its span item, cut to
// the page: a start before the page moves to position 1 of the page's first
// counted bar, an end after it to the last column before its closing bar.
static void selClipSpanRef(qocItemRef& ref, qocScore* score, bool withPage, int firstBar,
                        int lastBar) {
  qocItem* item = ref.item;
  ref.barIndex = item->startBar;
  ref.position = item->startPos;
  ref.row = item->startRow;
  ref.spanRowOffset = item->endRow - item->startRow;
  ref.spanLength = item->spanUnits;
  ref.startOnPage = !withPage || item->startBar >= firstBar;
  ref.endOnPage = !withPage || item->endBar <= lastBar;
  if (!ref.startOnPage) {
    ref.barIndex = firstBar + 1;
    ref.position = 1;
  }
  if (!ref.endOnPage) {
    ref.spanLength = score->positionDistance(ref.barIndex, lastBar, ref.position, -1);
  } else if (!ref.startOnPage) {
    ref.spanLength = score->positionDistance(ref.barIndex, item->endBar, ref.position, item->endPos);
  }
}

bool qocSelection::collectSpanItems(int rowIndex, int partIndex, int originX, int originY) {
  qocScore* score = qocScore::instance();
  qocPart* part = score ? score->getPart(partIndex) : nullptr;
  if (!part) return true;
  qocDrawFontBmp fallback;
  qocDrawFontBase* font = musicFont ? musicFont : &fallback;
  int unitX = font->unitWidth();
  int unitY = font->unitHeight();
  auto holds = [&](int barIndex, int position, int row) {
    qocBar* bar = score->getBar(barIndex);
    if (!bar) return false;
    return selRectHolds(rect, originX + bar->layoutXStart + position * unitX,
                     originY + part->staffTopA + row * unitY);
  };
  for (int i = 0; i < part->spanItems.count(); ++i) {
    qocItem* item = part->spanItems.get(i);
    bool startIn = holds(item->startBar, item->startPos, item->startRow);
    bool endIn = holds(item->endBar, item->endPos, item->endRow);
    if (!startIn && !endIn) continue;
    qocItemRef* ref = addItemRef(rowIndex, partIndex, item->startBar, item->spanUnits,
                                 item->endRow - item->startRow, item);
    if (!ref) continue;
    ref->startSelected = startIn;
    ref->endSelected = endIn;
    selClipSpanRef(*ref, score, hasPage, pageFirstBar, pageLastBar);
  }
  return true;
}

bool qocSelection::collectBarLyrics(int rowIndex, int partIndex, int barIndex, int originX,
                                    int originY) {
  qocScore* score = qocScore::instance();
  qocPart* part = score ? score->getPart(partIndex) : nullptr;
  qocPartBar* content = part ? part->bar(barIndex) : nullptr;
  qocBar* bar = score ? score->getBar(barIndex) : nullptr;
  if (!content || !bar) return true;
  int lines = part->lyricLineCount();
  qocDrawFontBmp fallback;
  int unitX = (musicFont ? musicFont : &fallback)->unitWidth();
  for (int i = 0; i < content->lyrics.count(); ++i) {
    qocScorePositionBase* lyric = content->lyrics.get(i);
    // Lines the part does not show are not drawn, so they cannot be picked.
    if (lyric->row < 0 || lyric->row >= lines) continue;
    int x = originX + bar->layoutXStart + lyric->startTick * unitX;
    int y = originY + part->lyricTop + lyric->row * kSelLyricLineHeight + kSelLyricAnchorDrop;
    if (selRectHolds(rect, x, y)) addLyricRef(rowIndex, partIndex, barIndex, lyric);
  }
  return true;
}

qocSelection::~qocSelection() {
  clear();
}

bool qocSelection::clear() {
  clearItemRefs();
  return clearLyricRefs();
}

bool qocSelection::clearItemRefs() {
  return ::deleteOwnedItems(itemRefs);
}

bool qocSelection::clearLyricRefs() {
  return ::deleteOwnedItems(lyricRefs);
}

qocItemRef* qocSelection::addItemRef(int rowIndex, int partIndex, int barIndex, int spanLength,
                                     int spanRowOffset, qocItem* item) {
  qocItemRef* ref = new (std::nothrow) qocItemRef();
  int before = itemRefs.count();
  if (!ref || itemRefs.append(ref).count() != before + 1) {
    delete ref;
    traceLog("E:%s:%d\n", "qocSelection", 214);
    return nullptr;
  }
  ref->set(item, rowIndex, partIndex, barIndex, 0, 0);
  ref->spanLength = spanLength;
  ref->spanRowOffset = spanRowOffset;
  ref->startSelected = 1;
  ref->endSelected = 1;
  return ref;
}

qocLyricRef* qocSelection::addLyricRef(int rowIndex, int partIndex, int barIndex,
                                       qocScorePositionBase* lyric) {
  if (!lyric) return nullptr;
  qocLyricRef* ref = new (std::nothrow) qocLyricRef();
  int before = lyricRefs.count();
  if (!ref || lyricRefs.append(ref).count() != before + 1) {
    delete ref;
    traceLog("E:%s:%d\n", "qocSelection", 229);
    return nullptr;
  }
  qocScore* score = qocScore::instance();
  ref->rowIndex = rowIndex;
  ref->partIndex = partIndex;
  ref->barIndex = barIndex;
  ref->position = lyric->startTick;
  ref->line = lyric->row;
  ref->lyric = lyric;
  ref->extent = selExtensionExtent(score, lyric);
  ref->linkedLyric = selLinkedEntry(score ? score->getPart(partIndex) : nullptr, lyric);
  return ref;
}

bool qocSelection::collect(int originX, int originY) {
  clear();
  qocScore* score = qocScore::instance();
  if (!score || score->shownParts.count() == 0) {
    state = 0;
    return true;
  }
  if (!hasPage) {
    state = 0;
    return false;
  }
  for (int b = pageFirstBar; b <= pageLastBar; ++b) collectBarItems(0, 0, b, originX, originY);
  collectSpanItems(0, 0, originX, originY);
  for (int i = 0; i < score->shownParts.count(); ++i) {
    int partIndex = score->partIndex(score->shownParts.get(i));
    if (partIndex <= 0) continue;
    for (int b = pageFirstBar; b <= pageLastBar; ++b) {
      collectBarItems(i, partIndex, b, originX, originY);
      collectBarLyrics(i, partIndex, b, originX, originY);
    }
    collectSpanItems(i, partIndex, originX, originY);
  }
  if (!hasSelection()) state = 0;
  return true;
}

bool qocSelection::setPage(const qocPage* page) {
  if (!page) {
    hasPage = 0;
    pageFirstBar = pageLastBar = 0;
    boundLeft = boundTop = boundRight = boundBottom = 0;
    return false;
  }
  // The page's strip from its head to its tail, from the top of the score
  // to its bottom.
  hasPage = 1;
  pageFirstBar = page->firstBar;
  pageLastBar = page->lastBar;
  boundLeft = page->startOffset;
  boundRight = page->startOffset + page->extent - 1;
  boundTop = 0;
  boundBottom = page->layoutValue - 1;
  return true;
}

bool qocSelection::hasSelection() const {
  return itemRefs.count() > 0 || lyricRefs.count() > 0;
}

bool qocSelection::lyricBounds(int& firstRow, int& lastRow, int& firstBar, int& lastBar) const {
  if (lyricRefs.count() == 0) return false;
  const qocLyricRef* first = lyricRefs.get(0);
  firstRow = lastRow = first->rowIndex;
  firstBar = lastBar = first->barIndex;
  for (int i = 1; i < lyricRefs.count(); ++i) {
    const qocLyricRef* ref = lyricRefs.get(i);
    if (ref->rowIndex < firstRow) firstRow = ref->rowIndex;
    if (ref->rowIndex > lastRow) lastRow = ref->rowIndex;
    if (ref->barIndex < firstBar) firstBar = ref->barIndex;
    if (ref->barIndex > lastBar) lastBar = ref->barIndex;
  }
  return true;
}

bool qocSelection::cancel() {
  int firstRow = 0, lastRow = 0, firstBar = 0, lastBar = 0;
  qocScore* score = qocScore::instance();
  if (score && lyricBounds(firstRow, lastRow, firstBar, lastBar)) {
    // Moved lyrics settle onto their notes once the selection lets go.
    qocDrawFontBmp fallback;
    qocDrawFontBase* font = musicFont ? musicFont : &fallback;
    std::vector<int> parts;
    for (int i = 0; i < lyricRefs.count(); ++i) {
      int index = lyricRefs.get(i)->partIndex;
      bool seen = false;
      for (int p : parts) seen = seen || p == index;
      if (!seen) parts.push_back(index);
    }
    for (int index : parts) {
      qocPart* part = score->getPart(index);
      if (part) part->layoutPositions(firstBar, lastBar, font);
    }
  }
  clear();
  state = 0;
  anchorX = anchorY = currentX = currentY = 0;
  rect.set(0, 0, 0, 0);
  setPage(nullptr);
  selUpdateEditCommands();
  return true;
}

bool qocSelection::beginDrag(int x, int y) {
  clear();
  state = 1;
  anchorX = currentX = x;
  anchorY = currentY = y;
  rect.set(x, y, 0, 0);
  return true;
}

bool qocSelection::dragTo(int x, int y) {
  if (state != 1) return true;
  if (hasPage) {
    if (x > boundRight) x = boundRight;
    if (x < boundLeft) x = boundLeft;
    if (y > boundBottom) y = boundBottom;
    if (y < boundTop) y = boundTop;
  }
  currentX = x;
  currentY = y;
  int left = anchorX < currentX ? anchorX : currentX;
  int top = anchorY < currentY ? anchorY : currentY;
  int width = currentX > anchorX ? currentX - anchorX : anchorX - currentX;
  int height = currentY > anchorY ? currentY - anchorY : anchorY - currentY;
  rect.set(left, top, width + 1, height + 1);
  return true;
}

bool qocSelection::endDrag() {
  if (state != 1) return true;
  if (anchorX == currentX || anchorY == currentY) return cancel();
  state = 2;
  collect(0, 0);
  selUpdateEditCommands();
  return true;
}

bool qocSelection::deleteSelected() {
  if (!hasSelection()) return true;
  qocScore* score = qocScore::instance();
  if (!score) return false;
  // Values first: the removals below make the score forget lyric
  // references and may re-lay out the rest.
  std::vector<SelPlace> lyricPlaces;
  std::vector<SelPlace> itemPlaces;
  std::vector<SelPlace> spans;
  for (int i = 0; i < lyricRefs.count(); ++i) {
    const qocLyricRef* ref = lyricRefs.get(i);
    if (!ref->lyric) continue;
    selAppendPlace(lyricPlaces, {ref->partIndex, ref->lyric->startBar, ref->lyric->startTick,
                                  ref->lyric->row});
  }
  for (int i = 0; i < itemRefs.count(); ++i) {
    const qocItemRef* ref = itemRefs.get(i);
    const qocItem* item = ref->item;
    if (!item) continue;
    if (item->isSpan()) {
      selAppendPlace(spans, {ref->partIndex, -1, item->serial, 0});
    } else {
      selAppendPlace(itemPlaces, {ref->partIndex, ref->barIndex, item->startPos, item->startRow});
    }
  }
  bool wasOpen = score->undo.beginGroup();
  // Lyrics go first: removing an item lays its bar out again, which moves
  // the lyrics left there onto the nearest note, away from the places
  // taken above.
  for (const SelPlace& p : lyricPlaces) score->removeLyricWithUndo(p.part, p.bar, p.value, p.row);
  for (const SelPlace& p : itemPlaces) score->removeItemWithUndo(p.part, p.bar, p.value, p.row);
  for (const SelPlace& p : spans) score->removeSpanItemWithUndo(p.part, p.value);
  score->undo.endGroup(wasOpen);
  cancel();
  score->refreshAll();
  qocScoreView* view = qocScoreView::instance();
  if (view) view->redrawScore();
  return true;
}

// Whether the item, or the selected ends of a span item, may move by
// (dx, dy): positions stay in their bars, rows in the part's rows (a
// conductor item takes the first part's), and a span item in one bar keeps
// its drawn extent.
static bool selItemMayMove(qocScore* score, const qocItemRef& ref, int dx, int dy,
                        qocDrawFontBase* font) {
  const qocItem* item = ref.item;
  if (!item) return true;
  qocPart* rows = score->getPart(ref.partIndex == 0 ? 1 : ref.partIndex);
  if (!rows) return false;
  int low = rows->staffTop();
  int high = rows->staffBottom();
  auto rowFits = [&](int row) { return row + dy >= low && row + dy <= high; };
  if (!item->isSpan()) {
    return selInBar(score, ref.barIndex, item->startPos + dx) && rowFits(item->startRow);
  }
  if (ref.startSelected &&
      (!selInBar(score, item->startBar, item->startPos + dx) || !rowFits(item->startRow))) {
    return false;
  }
  if (ref.endSelected &&
      (!selInBar(score, item->endBar, item->endPos + dx) || !rowFits(item->endRow))) {
    return false;
  }
  if (ref.startSelected != ref.endSelected && item->startBar == item->endBar) {
    int start = item->startPos + (ref.startSelected ? dx : 0);
    int end = item->endPos + (ref.endSelected ? dx : 0);
    if (end - start < item->minimumSpan(font)) return false;
  }
  return true;
}

// Whether the lyric may move: its anchor stays in its bar and on the lines
// the part shows, and the entry at a range's far end, which moves along,
// stays in its bar too.
static bool selLyricMayMove(qocScore* score, const qocLyricRef& ref, int dx, int dy) {
  const qocScorePositionBase* lyric = ref.lyric;
  if (!lyric) return true;
  qocPart* part = score->getPart(ref.partIndex);
  if (!part) return false;
  if (!selInBar(score, lyric->startBar, lyric->startTick + dx)) return false;
  if (lyric->row + dy < 0 || lyric->row + dy >= part->lyricLineCount()) return false;
  const qocScorePositionBase* linked = ref.linkedLyric;
  return !linked || selInBar(score, linked->startBar, linked->startTick + dx);
}

// The entry moves whole: anchor and range end by dx, the extension's end
// by dx across bar lines, the line by lines. An entry whose range ends on
// it and that does not move itself keeps ending on it.
static void selMoveLyric(qocScore* score, const SelLyricMove& move, int dx,
                      const std::vector<SelLyricMove>& moving) {
  qocScorePositionBase* lyric = move.lyric;
  qocPart* part = score->getPart(move.part);
  qocScorePositionBase* reaching = part ? part->partnerPosition(lyric) : nullptr;
  for (const SelLyricMove& each : moving) {
    if (each.lyric == reaching) reaching = nullptr;
  }
  if (reaching) reaching->endTick += dx;
  lyric->startTick += dx;
  lyric->endTick += dx;
  int bar = lyric->cursorBar;
  int position = lyric->cursorTick;
  score->advancePosition(&bar, &position, lyric->cursorBar, lyric->cursorTick, dx);
  lyric->cursorBar = bar;
  lyric->cursorTick = position;
  lyric->row += move.lines;
  qocPartBar* content = part ? part->bar(lyric->startBar) : nullptr;
  if (content) content->sortLyrics();
}

bool qocSelection::moveSelected(int dx, int dy) {
  if (!hasSelection()) return true;
  qocScore* score = qocScore::instance();
  if (!score) return false;
  qocDrawFontBmp fallback;
  qocDrawFontBase* font = musicFont ? musicFont : &fallback;
  for (int i = 0; i < itemRefs.count(); ++i) {
    if (!selItemMayMove(score, *itemRefs.get(i), dx, dy, font)) return false;
  }
  for (int i = 0; i < lyricRefs.count(); ++i) {
    if (!selLyricMayMove(score, *lyricRefs.get(i), dx, dy)) return false;
  }

  std::vector<SelLyricMove> lyrics;
  for (int i = 0; i < lyricRefs.count(); ++i) {
    const qocLyricRef* ref = lyricRefs.get(i);
    if (ref->lyric) selAppendLyric(lyrics, {ref->lyric, ref->partIndex, dy});
  }
  for (int i = 0; i < lyricRefs.count(); ++i) {
    const qocLyricRef* ref = lyricRefs.get(i);
    if (ref->linkedLyric) selAppendLyric(lyrics, {ref->linkedLyric, ref->partIndex, 0});
  }
  for (const SelLyricMove& move : lyrics) selMoveLyric(score, move, dx, lyrics);
  for (int i = 0; i < lyricRefs.count(); ++i) {
    qocLyricRef* ref = lyricRefs.get(i);
    if (!ref->lyric) continue;
    ref->position = ref->lyric->startTick;
    ref->line = ref->lyric->row;
    ref->extent = selExtensionExtent(score, ref->lyric);
  }

  std::vector<SelPlace> bars;
  std::vector<SelPlace> parts;
  for (int i = 0; i < itemRefs.count(); ++i) {
    qocItemRef* ref = itemRefs.get(i);
    qocItem* item = ref->item;
    if (!item) continue;
    if (item->isSpan()) {
      item->movePoints(dx, dy, ref->startSelected, ref->endSelected);
      item->updateSpanCache();
      selAppendPlace(bars, {ref->partIndex, item->startBar, 0, 0});
      selAppendPlace(bars, {ref->partIndex, item->endBar, 0, 0});
    } else {
      item->moveStart(dx, dy);
      selAppendPlace(bars, {ref->partIndex, ref->barIndex, 0, 0});
    }
    selAppendPlace(parts, {ref->partIndex, 0, 0, 0});
  }
  for (const SelPlace& p : bars) {
    qocPart* part = score->getPart(p.part);
    qocPartBar* content = part ? part->bar(p.bar) : nullptr;
    if (!content) continue;
    content->sortItems();
    score->refreshBar(p.part, p.bar);
  }
  if (dy != 0) {
    for (const SelPlace& p : parts) {
      qocPart* part = score->getPart(p.part);
      if (part) part->updateItemRows();
    }
  }
  // The references follow their items (a row rule may have moved them
  // further).
  for (int i = 0; i < itemRefs.count(); ++i) {
    qocItemRef* ref = itemRefs.get(i);
    if (!ref->item) continue;
    if (ref->item->isSpan()) {
      selClipSpanRef(*ref, score, hasPage, pageFirstBar, pageLastBar);
    } else {
      ref->position = ref->item->startPos;
      ref->row = ref->item->startRow;
    }
  }
  return true;
}

bool qocSelection::contains(int x, int y) const {
  return state == 2 && selRectHolds(rect, x, y);
}

bool qocSelection::forgetLyric(const qocScorePositionBase* entry) {
  for (int i = lyricRefs.count() - 1; i >= 0; --i) {
    qocLyricRef* ref = lyricRefs.get(i);
    if (ref->linkedLyric == entry) ref->linkedLyric = nullptr;
    if (ref->lyric == entry) {
      lyricRefs.removeAt(i);
      delete ref;
    }
  }
  return true;
}
