/*
 * Turns a pointer position into a place in the score (part, page line, bar, position and row) and
 * keeps the item to be inserted standing there. trackPointer clears the last place and fills in
 * the new one stage by stage, returning at the first stage that finds nothing, so the fields of a
 * later stage count only when the flags and pointers of the earlier ones are set. The insertion
 * checks, hit tests, keyboard moves and pitch queries then work from those fields. Held notes take
 * a second path: the MIDI thread leaves them in pendingNotes, the relay wakes the interface
 * thread, and they become preview items, which are added, moved and deleted under previewLock.
 */
#include "qocCursor.h"

#include "imgMusicGlyph.h"
#include "qoRect.h"
#include "qoTrace.h"
#include "qoValueText.h"
#include "qoaSettings.h"
#include "qocBar.h"
#include "qocCursorHost.h"
#include "qocDrawData.h"
#include "qocDrawFontBmp.h"
#include "qocDrawParams.h"
#include "qocEditMgr.h"
#include "qocHeldNoteRelay.h"
#include "qocItem.h"
#include "qocItemFactory.h"
#include "qocItemRef.h"
#include "qocPage.h"
#include "qocPagePartRef.h"
#include "qocPart.h"
#include "qocPartBar.h"
#include "qocScore.h"
#include "qocScorePosition.h"
#include "qocScoreView.h"

static const int kCursorLyricLineHeight = 27;
// The box at the pointer in which a lyric entry's ends are found.
static const int kCursorHandleBox = 8;
// Where nextBar puts the item, clear of the bar line.
static const int kCursorBarStart = 4;
// Item type codes, compared with typeCode; the note and accidental codes also go to the item
// factory.
static const int kCursorAtk = 31;
static const int kCursorAccidental = 59;
static const int kCursorMeasureRest = 65;
static const int kCursorRest = 66;
static const int kCursorNote = 67;

// Rounds towards minus infinity: the pixels just above a row's line belong
// to the row above (b > 0).
static int cursorFloorDiv(int a, int b) {
  // With b = 5, a = -1 gives -((1 + 4) / 5) = -1 and a = -6 gives -2, where plain division would
  // give 0 and -1.
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

static bool cursorStepInputOn() {
  qoaSettings* settings = qoaSettings::instance();
  return settings && settings->noteNameInput;
}

// Without an edit manager the mode is 0, and since canInsert and inLyricBand ask for 1, nothing
// can then be inserted.
static int cursorEditMode() {
  qocEditMgr* manager = qocEditMgr::instance();
  return manager ? manager->mode : 0;
}

// Header bars hold the staff signatures (the starting clef, key and time).
static bool cursorAllowedInHeader(const qocItem* item) {
  return item->isStaffSignature();
}

qocCursor::qocCursor()
    : part(nullptr),
      line(nullptr),
      bar(nullptr),
      partBar(nullptr),
      item(nullptr),
      partPosition(-1),
      partIndex(-1),
      barIndex(-1),
      lineIndex(-1),
      tick(0),
      row(0),
      lyricTick(0),
      lyricLine(0),
      selectMode(0),
      pointerState(1),
      inPart(false),
      inConductorArea(false),
      inBar(false),
      onHeaderBar(false),
      onOrdinaryBar(false),
      onKind2Bar(false),
      inStaff(false),
      inLyricArea(false),
      barHasMeasureRest(false),
      barExcludesMeasureRest(false),
      clickedLyricBar(nullptr),
      clickedLyricPart(nullptr),
      clickedLyric(nullptr),
      hovered(nullptr),
      hoverKind(0),
      dragPartIndex(-1),
      dragBarIndex(-1),
      dragKind(0),
      dragPart(nullptr),
      dragObject(nullptr),
      dragPeer(nullptr),
      dragCopy(nullptr),
      relay(nullptr),
      onHeader(false),
      freeMode(false),
      freeX(0),
      freeY(0),
      editable(false),
      editX(0),
      editY(0),
      inFooter(false),
      pageIndex(0),
      noteInfo(""),
      m_unitX(0),
      m_unitY(0),
      m_staffAreaTop(0) {
  // The callback captures this, so the relay must not outlive the cursor. If the allocation fails,
  // relay stays null, which onMidiNote checks before waking it.
  relay = new (std::nothrow) qocHeldNoteRelay([this] { return takeHeldNotes(); });
  if (relay && !relay->open()) {
    // Held notes then wait for takeHeldNotes; the cursor works without.
    delete relay;
    relay = nullptr;
  }
}

qocCursor::~qocCursor() {
  // The window first: no posted hand-over may reach a cursor being taken
  // apart.
  delete relay;
  // The cursor owns the input item, the drag copy and the preview items; the score objects it
  // points to are left alone.
  delete item;
  delete dragCopy;
  clearPreview();
}

// Forgets the place but not the input item. tick, row, the lyric position and pageIndex keep their
// last values, so test inStaff, inLyricArea or line before relying on them.
void qocCursor::clearPosition() {
  part = nullptr;
  line = nullptr;
  bar = nullptr;
  partBar = nullptr;
  pointerState = 1;
  inPart = inConductorArea = inBar = false;
  onHeaderBar = onOrdinaryBar = onKind2Bar = false;
  inStaff = inLyricArea = false;
  barHasMeasureRest = barExcludesMeasureRest = false;
  hovered = nullptr;
  hoverKind = 0;
  partPosition = partIndex = barIndex = lineIndex = -1;
  editable = inFooter = false;
}

// Ends a drag as well as clearing the place: with dragKind left at 1, 2 or 3, the next
// trackPointer over an ordinary bar would go on dragging. The input item, the held notes and the
// preview stay.
bool qocCursor::reset() {
  clearPosition();
  clearHover();
  tick = row = 0;
  lyricTick = lyricLine = 0;
  dragPartIndex = dragBarIndex = -1;
  dragPoint.set(0, 0);
  for (qocScoreRange& range : dragRanges) range.set(0, 0, 0, nullptr);
  dragKind = 0;
  dragPart = nullptr;
  dragObject = nullptr;
  dragPeer = nullptr;
  delete dragCopy;
  dragCopy = nullptr;
  forgetLyricClick();
  return true;
}

// pageX and pageY are the page's origin in the coordinates of x and y. True also when the pointer
// is over nothing; false when the font has no usable size or the chord preview could not be
// completed.
bool qocCursor::trackPointer(int scrollX, int scrollY, int pageX, int pageY, int x, int y,
                             qocDrawFontBmp* font, bool admitKind2Bars) {
  pointer.set(x, y);
  m_pageOrigin.set(pageX, pageY);
  clearPosition();
  qocScore* score = qocScore::instance();
  if (!score) return true;
  m_unitX = font ? font->unitWidth() : 0;
  m_unitY = font ? font->unitHeight() : 0;
  // Positions and rows are divisions by these: a font that measured
  // nothing gives no position rather than a division by zero.
  if (m_unitX <= 0 || m_unitY <= 0) {
    traceLog("E:%s:%d\n", "qocCursor", 171);
    return false;
  }
  int margin = score->topMargin;
  // The area reaches one top margin above the first part, because the part search below can accept
  // that strip too.
  if (y < pageY + score->partsTop - margin || y >= pageY + score->partsBottom) return true;

  bool conductorItem = item && item->onConductorPart();
  // The first part that takes the pointer wins, so where a part's margin overlaps the part above
  // it, the upper one gets the pointer.
  for (int i = 0; i < score->shownParts.count() && !part; ++i) {
    qocPart* candidate = score->shownParts.get(i);
    int top = pageY + candidate->pageTop;
    int bottom = pageY + candidate->pageLast;
    if (selectMode) {
      // In select mode the margin above a part belongs to it; otherwise just the part's own height
      // counts, except for a conductor item.
      inPart = y >= top - margin && y <= bottom;
      if (inPart) top -= margin;
    } else if (conductorItem && i == 0 && y >= top - margin && y <= bottom) {
      // A conductor item is aimed at the first shown part and the margin above it. part and
      // partIndex then name that shown part, not the conductor part, and inPart stays false.
      inConductorArea = true;
      top -= margin;
    } else {
      inPart = y >= top && y <= bottom;
    }
    if (inPart || inConductorArea) {
      part = candidate;
      partPosition = i;
      partIndex = score->partIndex(candidate);
      m_staffAreaTop = top;
    }
  }

  // Page lines are told apart by x alone. The ranges are half open, so the pixel where one line
  // ends and the next begins belongs to the next.
  for (int i = 0; i < score->pages.count() && !line; ++i) {
    qocPage* page = score->pages.get(i);
    int left = pageX + page->startOffset;
    if (x >= left && x < left + page->extent) {
      line = page;
      lineIndex = i;
      pageIndex = i;
    }
  }
  if (!line) return true;
  int barLeft = 0;
  for (int b = line->firstBar; b <= line->lastBar && !bar; ++b) {
    qocBar* candidate = score->getBar(b);
    // Bars of kind 2 count as absent unless the caller admits them, which leaves bar null and ends
    // the tracking there.
    if (!candidate || (candidate->kind == 2 && !admitKind2Bars)) continue;
    int left = pageX + candidate->layoutXStart;
    if (x >= left && x < left + candidate->layoutWidth) {
      bar = candidate;
      barIndex = b;
      barLeft = left;
    }
  }
  if (!bar) return true;
  onOrdinaryBar = bar->kind == 0;
  onHeaderBar = bar->kind == 1;
  onKind2Bar = bar->kind == 2;

  inBar = true;
  // partBar can be null inside a valid bar, when no part was hit or the part has no content there;
  // both measure rest flags are then false.
  partBar = part ? part->bar(barIndex) : nullptr;
  barHasMeasureRest = partBar && partBar->measureRest();
  barExcludesMeasureRest = partBar && partBar->hasNoteLevelItems();
  if (!part) return true;

  // A running drag takes over the pointer before the lyric and staff tests, so inStaff and
  // inLyricArea stay false and the input item is not snapped. In bars of other kinds the drag does
  // not follow and normal tracking goes on.
  if (onOrdinaryBar) {
    lyricTick = (x - barLeft) / m_unitX;
    if (dragKind == 1 || dragKind == 2) {
      dragTo(scrollX, scrollY, x, y, font);
      return true;
    }
    if (dragKind == 3) {
      moveTo(scrollX, scrollY, x, y, font);
      return true;
    }
  }

  int lyricTop = pageY + part->lyricTop;
  if (part->lyricHeight > 0 && y >= lyricTop && y < lyricTop + part->lyricHeight) {
    inLyricArea = true;
    lyricLine = (y - lyricTop) / kCursorLyricLineHeight;
    // State 4 lets pointerShapeCode offer lyric input; over a measure rest the state stays at 1,
    // the neutral one.
    pointerState = barHasMeasureRest ? 1 : 4;
    // The tests run in order of precedence and stop at the first hit: span handles, then the
    // part's texts, then the bar's.
    if (!hitSpanHandles(part, pageX, pageY, kCursorHandleBox, font) &&
        !hitPartTexts(pageX, pageY, font)) {
      hitBarTexts(pageX, pageY, font);
    }
    return true;
  }

  if (y < m_staffAreaTop || y >= lyricTop) return true;
  inStaff = true;
  // x is never left of barLeft here, so plain division rounds down: 50 pixels into the bar with a
  // unit of 4 is position 12. The row can be negative and needs cursorFloorDiv.
  tick = (x - barLeft) / m_unitX;
  row = cursorFloorDiv(y - pageY - part->staffTopA, m_unitY);
  // Snapping comes first because the edit position below and the chord preview both take over the
  // snapped tick and row.
  if (item) snapItem();
  // The status line shows where in the bar the input goes: the (snapped)
  // position and staff row, in a counted bar or a section's end bar.
  editable = onOrdinaryBar || onKind2Bar;
  inFooter = onKind2Bar;
  editX = tick;
  editY = row;
  return buildChordPreview();
}

void qocCursor::placeItem(int position, int rowValue) {
  if (item->isSpan()) {
    // A ghost span stands in the cursor's bar with its length kept.
    int barShift = barIndex - item->startBar;
    // Both ends move by the same amounts: a span over bars 3 and 4 under a cursor in bar 5 shifts
    // by 2 and stands in bars 5 and 6.
    item->movePoints(position - item->startPos, rowValue - item->startRow, 1, 1);
    item->startBar += barShift;
    item->endBar += barShift;
  } else {
    item->startPos = position;
    item->startRow = rowValue;
  }
}

// Needs an item and a tracked bar. Lets the item correct the raw position, puts it there, and then
// chooses pointerState from what already stands at the place.
void qocCursor::snapItem() {
  qocScore* score = qocScore::instance();
  bool conductorItem = item->onConductorPart();
  // A conductor item goes into the conductor part, so its own rules take
  // that part.
  int owner = conductorItem ? 0 : partIndex;
  // The order matters: adjustY is given the position that adjustX has already corrected, not the
  // raw tick.
  int position = item->adjustX(tick, row, owner, barIndex);
  int rowValue = item->adjustY(position, row, owner, barIndex);
  item->prepareForPart(conductorItem && score ? score->firstPart() : part, barIndex);
  placeItem(position, rowValue);
  tick = position;
  row = rowValue;

  qocPart* conductor = score ? score->firstPart() : nullptr;
  qocPartBar* target = conductorItem ? (conductor ? conductor->bar(barIndex) : nullptr) : partBar;
  // State 5 means that an item already stands at the snapped place, 3 that it is free. A conductor
  // item is compared with the conductor part's bar, not with the bar under the pointer.
  pointerState = target && target->findItemAt(tick, row) ? 5 : 3;
  // A measure rest conflicts with note-level items (7) and with a measure rest already there (6);
  // other items conflict with a measure rest unless they are standalone. These states override 3
  // and 5.
  if (item->typeCode == kCursorMeasureRest) {
    if (barExcludesMeasureRest) {
      pointerState = 7;
    } else if (barHasMeasureRest) {
      pointerState = 6;
    }
  } else if (!item->isStandalone() && barHasMeasureRest) {
    pointerState = 6;
  }
}

// Repeats the tracking at the stored pointer, for when the view changed but the pointer did not. A
// bar of kind 2 is not found this way.
bool qocCursor::retrack(int scrollX, int scrollY, qocDrawFontBmp* font) {
  return trackPointer(scrollX, scrollY, 0, 0, pointer.x, pointer.y, font, false);
}

bool qocCursor::clearHover() {
  positionLayout.reset();
  hovered = nullptr;
  hoverKind = 0;
  return true;
}

bool qocCursor::barRect(qoRect& rect, const qocBar* barRecord, const qocPart* partRecord, int dx,
                        int dy) {
  if (!barRecord || !partRecord) return false;
  return rect.set(barRecord->layoutXStart + dx, partRecord->marginTopA + dy,
                  barRecord->layoutWidth, partRecord->totalHeight);
}

// Finds the item's box by drawing it into a glyph that is never shown and shifting the glyph's
// extents to the item's place. Fails without a line for a span item, and for an item that draws
// nothing.
bool qocCursor::itemBox(qoRect& box, qocItem* candidate, int partAt, int barAt,
                        qocDrawFontBmp* font, const qoPoint& origin) {
  qocScore* score = qocScore::instance();
  qocPart* owner = score ? score->getPart(partAt) : nullptr;
  qocBar* record = score ? score->getBar(barAt) : nullptr;
  if (!candidate || !owner || !record || !font) return false;
  imgMusicGlyph glyph;
  int x, y;
  if (candidate->isSpan()) {
    // A span item is found by its piece on the cursor's line.
    if (!line) return false;
    qocDrawParams params;
    params.set(font, qocDrawData::instance(), origin.x, origin.y, 0, 0, partAt, line->firstBar,
               line->lastBar);
    if (!candidate->placeInLine(params)) return false;
    candidate->drawInContextAlt(glyph, params);
    x = origin.x + params.results[0];
  } else {
    qocPagePartRef context;
    context.font = font;
    context.partIndex = partAt;
    context.barIndex = barAt;
    candidate->drawInContext(glyph, context);
    // An ordinary item's x counts from its own bar's left edge, whereas a span's comes from the
    // line placement above.
    x = origin.x + record->layoutXStart + candidate->startPos * font->unitWidth();
  }
  y = origin.y + owner->staffTopA + candidate->startRow * font->unitHeight();
  if (glyph.items.count() == 0) return false;
  return box.setCorners(x + glyph.boxMin.x, y + glyph.boxMin.y, x + glyph.boxMax.x,
                        y + glyph.boxMax.y);
}

bool qocCursor::textBoxRect(qoRect& rect, const qocItem* textItem, int barAt, int partAt,
                            int scrollX, int scrollY, bool, qocDrawFontBmp* font) {
  // The items draw their one text as the whole of their drawing, so the
  // drawing's box is where the text stands.
  qoRect box;
  if (!itemBox(box, const_cast<qocItem*>(textItem), partAt, barAt, font, qoPoint(0, 0))) {
    return false;
  }
  // The box was measured with the origin at (0, 0), so the scroll offset is taken off here.
  return rect.set(box.x - scrollX, box.y - scrollY, box.width, box.height);
}

// Maps pointerState to a shape code. States 3 and 4 get the input shape 2 just when insertion is
// possible at this moment; 6 and 7, the measure rest conflicts, give 3.
int qocCursor::pointerShapeCode() {
  switch (pointerState) {
    case 3: return canInsert() ? 2 : 6;
    case 4: return inLyricBand() ? 2 : 6;
    case 2:
    case 5: return 2;
    case 6:
    case 7: return 3;
    default: return 6;
  }
}

int qocCursor::inputItemType() {
  return item ? item->typeCode : 0;
}

bool qocCursor::setItem(qocItem* newItem) {
  // The cursor takes ownership of the new item. Setting the current one again must not delete it,
  // as it is used below; null just removes the old item.
  if (newItem != item) delete item;
  item = newItem;
  if (!item) return true;
  if (part && bar) {
    snapItem();
  } else {
    // Without a tracked part and bar there are no rules to snap by, so the item waits at the last
    // known position and row.
    placeItem(tick, row);
  }
  return true;
}

// Moves the item by dx positions and dy rows within its bar and the staff's rows. Every check
// comes before the first change, so false means that nothing moved, and advance can then try the
// next bar.
bool qocCursor::moveItem(int dx, int dy) {
  qocScore* score = qocScore::instance();
  if (!score || !item || !part || !bar || !partBar) return false;
  bool span = item->isSpan();
  int start = item->startPos + dx;
  if (start < 0 || start >= bar->length) return false;
  qocDrawFontBmp font;
  if (span) {
    int extent = item->spanLength();
    // A length of 0 or less stands for the item's default. The end must stay inside the bar: with
    // length 40 and start 30, an extent of 9 fits and 10 is refused.
    if (extent <= 0) extent = item->defaultSpan(&font);
    if (start + extent >= bar->length) return false;
  }
  // The conductor part has no rows of its own: its items stand on the
  // first part's.
  qocPart* rows = inConductorArea || partIndex == 0 ? score->getPart(1) : part;
  if (!rows) return false;
  int top = rows->staffTop();
  int bottom = rows->staffBottom();
  int newRow = item->startRow + dy;
  if (newRow < top || newRow > bottom) return false;
  if (span && (item->endRow + dy < top || item->endRow + dy > bottom)) return false;

  if (span) {
    item->movePoints(dx, dy, 1, 1);
  } else {
    item->moveStart(dx, dy);
    movePreview(dx, 0);
    part->regroupBar(barIndex, score->barResolution(barIndex));
  }
  if (dy != 0) {
    // A sideways move needs no new layout; a row change lays out the bar's positions first and
    // then the score's bar.
    part->layoutPositions(barIndex, barIndex, &font);
    score->relayoutBars(barIndex, barIndex);
  }
  tick = item->startPos;
  row = item->startRow;
  // The status line shows where the input goes: now the moved item.
  editX = tick;
  editY = row;
  return true;
}

// Steps right by the item's own width, or into the next bar when the move is refused. In a bar of
// length 40, position 34 plus a step of 10 is 44, so the item goes to position 4 of the next bar.
bool qocCursor::advance() {
  if (!item || !part || !bar || !partBar) return false;
  if (moveItem(itemStepWidth(), 0)) return true;
  return nextBar();
}

bool qocCursor::nextBar() {
  qocScore* score = qocScore::instance();
  if (!score || !part || !bar) return false;
  int next = barIndex + 1;
  qocBar* record = score->getBar(next);
  // An ordinary bar must follow; at the end of the bars or before a bar of another kind the cursor
  // stays as it is.
  if (!record || record->kind != 0) return false;
  qocPartBar* content = part->bar(next);
  if (!content) return false;
  bar = record;
  barIndex = next;
  partBar = content;
  barHasMeasureRest = content->measureRest() != nullptr;
  barExcludesMeasureRest = content->hasNoteLevelItems();
  // Taken before tick is overwritten, so that the preview keeps its shape: from tick 34 the shift
  // is -30, which brings a head at 34 to 4 and its accidental at 31 to 1.
  int shift = kCursorBarStart - tick;
  if (item) placeItem(kCursorBarStart, item->startRow);
  tick = kCursorBarStart;
  movePreview(shift, 0);
  return true;
}

bool qocCursor::acceptsAccidental() {
  if (!part || part->isDrum() || !item) return false;
  switch (item->typeCode) {
    case kCursorAtk:
    case kCursorAccidental: return true;
    case kCursorNote: {
      // Parameter 5 is the note's head, as buildChordPreview sets it; notes with a head other than
      // 2 or 3 take no accidental.
      int head = item->param(5);
      return head == 2 || head == 3;
    }
    default: return false;
  }
}

// The width halves with each shorter length down to 5; the codes 16, 32 and 64 share 3, and an
// unknown code gives 4.
int qocCursor::stepWidth(int lengthCode) {
  switch (lengthCode) {
    case 1: return 40;
    case 2: return 20;
    case 4: return 10;
    case 8: return 5;
    case 16:
    case 32:
    case 64: return 3;
    default: return 4;
  }
}

int qocCursor::itemStepWidth() {
  if (!item) return 4;
  int step;
  if (item->typeCode == kCursorNote || item->typeCode == kCursorRest) {
    // A division below 1 cannot come from the items' own setters; one read
    // from elsewhere divides nothing.
    int division = item->param(3);
    // Length code 4 with division 3 gives 10 / 3 = 3; code 8 with division 3 gives 5 / 3 = 1,
    // which the lower limit at the end raises to 3.
    step = stepWidth(item->param(1)) / (division >= 1 ? division : 1);
  } else {
    step = stepWidth(4);
  }
  return step < 3 ? 3 : step;
}

qoStr qocCursor::intervalName(int a, int b) {
  static const char* const kNames[22] = {
      "unis",    "chrom", "dia",     "min",      "maj", "4th",      "alt",    "5th",
      "aug",     "6th",   "7th",   "M7th",     "unis", "ten(-9)", "ten(9)", "ten(+9)",
      "",        "ten(11)", "ten(+11)", "", "ten(-13)", "ten(13)"};
  int d = a > b ? a - b : b - a;
  // The order of the notes does not matter: 60 and 67 are 7 apart, a "5th". Whole octaves are
  // "unis" at any distance, while other distances of 22 or more give an empty text, as do 16 and
  // 19.
  if (d % 12 == 0) return qoStr("unis");
  return qoStr(d < 22 ? kNames[d] : "");
}

qoStr qocCursor::heldNotesText() {
  if (!cursorStepInputOn()) return qoStr("");
  int count = heldNotes.count();
  if (count == 1) return noteNumberText(heldNotes.note(0));
  if (count == 2) return intervalName(heldNotes.note(0), heldNotes.note(count - 1));
  // Three or more notes have no single name and give one space, which callers can tell from the
  // empty text for no notes.
  if (count > 2) return qoStr(" ");
  return qoStr("");
}

// Deleting and emptying happen under one hold of previewLock, so a reader that takes the lock
// never meets a deleted item.
bool qocCursor::clearPreview() {
  previewLock.enter();
  for (int i = 0; i < preview.count(); ++i) delete preview.get(i);
  preview.clear();
  previewLock.leave();
  return true;
}

// Takes ownership even on failure: an item that could not be appended is deleted here, so the
// caller must not touch it after a false.
bool qocCursor::addPreview(qocItem* previewItem) {
  if (!previewItem) return false;
  previewLock.enter();
  int before = preview.count();
  preview.append(previewItem);
  bool added = preview.count() == before + 1;
  previewLock.leave();
  if (!added) delete previewItem;
  return added;
}

// Rebuilds the preview at tick from the held notes, using the input item's length, dots and head
// where it has them. With step input off it returns true and leaves the old preview alone; after a
// failure it keeps what could be made and returns false.
bool qocCursor::buildChordPreview() {
  if (!cursorStepInputOn()) return true;
  clearPreview();
  if (!part || part->isDrum() || !partBar) return true;
  qocItemFactory* factory = qocItemFactory::instance();
  if (!factory) return false;
  int length = 4, division = 1, dots = 0, head = 2;
  if (item && (item->typeCode == kCursorRest || item->typeCode == kCursorNote)) {
    length = item->param(1);
    division = item->param(3);
    dots = item->param(2);
    if (item->typeCode == kCursorNote) head = item->param(5);
  }
  barAux.reset();
  // When no context can be collected up to tick, the one at the bar's start decides the rows.
  if (!partBar->collectStaffContext(barAux, tick)) barAux.copyFrom(partBar->startContext);
  bool complete = true;
  for (int i = 0; i < heldNotes.count(); ++i) {
    int noteRow = 0, alteration = 0;
    bool written = barAux.pitchToRow(noteRow, alteration, heldNotes.note(i));
    // A note outside the part's rows is left out, which does not count as a failure.
    if (noteRow < part->staffTop() || noteRow > part->staffBottom()) continue;
    qocItem* note = factory->createByCode(kCursorNote);
    if (!note) {
      complete = false;
      continue;
    }
    note->setParam(1, length);
    note->setParam(3, division);
    note->setParam(2, dots);
    note->setParam(5, head);
    note->startPos = tick;
    note->startRow = noteRow;
    // addPreview stands first so that it runs even after an earlier failure; the other way round,
    // one failed note would drop the later ones.
    complete = addPreview(note) && complete;
    // pitchToRow's result decides whether an accidental is drawn beside the head, with the
    // alteration it returned.
    if (!written) continue;
    qocItem* accidental = factory->createByCode(kCursorAccidental);
    if (!accidental) {
      complete = false;
      continue;
    }
    accidental->setParam(1, alteration);
    // Left of the head, where an accidental is written.
    accidental->startPos = tick - 3;
    accidental->startRow = noteRow;
    complete = addPreview(accidental) && complete;
  }
  if (preview.count() > 0 && item && item->typeCode == kCursorNote) {
    // Rows grow downwards, so the largest row is the lowest note; the input note and the cursor's
    // row move onto it.
    int lowest = preview.get(0)->startRow;
    for (int i = 1; i < preview.count(); ++i) {
      if (preview.get(i)->startRow > lowest) lowest = preview.get(i)->startRow;
    }
    item->startRow = lowest;
    row = lowest;
  }
  if (!complete) traceLog("E:%s:%d\n", "qocCursor", 662);
  return complete;
}

bool qocCursor::movePreview(int dx, int dy) {
  previewLock.enter();
  for (int i = 0; i < preview.count(); ++i) {
    qocItem* each = preview.get(i);
    each->startPos += dx;
    each->startRow += dy;
  }
  previewLock.leave();
  return true;
}

bool qocCursor::onMidiNote(qocHeldNoteSet& held) {
  if (!cursorStepInputOn()) return false;
  // Only the copy happens on the MIDI thread; the interface thread owns the
  // position fields and the drawing.
  if (!pendingNotes.copyFrom(held)) return false;
  // If the wake fails, the notes stay in pendingNotes, where a later takeHeldNotes can still pick
  // them up.
  if (!relay || !relay->wake()) {
    traceLog("E:%s:%d\n", "qocCursor", 688);
    return false;
  }
  return true;
}

bool qocCursor::takeHeldNotes() {
  return adoptHeldNotes(pendingNotes);
}

bool qocCursor::adoptHeldNotes(qocHeldNoteSet& held) {
  heldNotes.copyFrom(held);
  // The preview is rebuilt before the host or the view is told, so that a redraw shows the new
  // notes. A host, when there is one, takes the place of the direct redraw.
  buildChordPreview();
  qocCursorHost* host = qocCursorHost::instance();
  if (host) return host->heldNotesChanged(this);
  qocScoreView* view = qocScoreView::instance();
  if (view) view->redrawScore();
  return true;
}

// Insertion needs edit mode 1 and a place inside the staff area; a conductor item also needs the
// conductor area, and a header bar takes staff signatures alone.
bool qocCursor::canInsert() {
  if (!item || cursorEditMode() != 1) return false;
  if (!part || partIndex < 0 || !bar || barIndex < 0 || !inStaff) return false;
  if (item->onConductorPart() && !inConductorArea) return false;
  if (onHeaderBar && !cursorAllowedInHeader(item)) return false;
  return true;
}

bool qocCursor::hitItemAt(qocItemRef& receiver, qocDrawFontBmp* font, int dx, int dy, int w,
                          int h) {
  qocScore* score = qocScore::instance();
  if (!score || !part || !bar || !partBar || partIndex < 0 || barIndex < 0 || !font) return false;
  int px = pointer.x + dx;
  int py = pointer.y + dy;
  // The probe is centred on the shifted pointer: with x 100 and a width of 8 it starts at 96.
  qoRect probe(px - w / 2, py - h / 2, w, h);
  struct Source {
    const qoPtrList<qocItem*>* items;
    int partAt;
    int barAt;
  };
  // Spans come before the bar's items, and the shown part before the conductor; the first box that
  // meets the probe wins. The two fixed sources and at most three conductor ones fill the five
  // slots.
  Source sources[5] = {{&part->spanItems, partIndex, barIndex}, {&partBar->items, partIndex, barIndex}};
  int sourceCount = 2;
  qocPart* conductor = score->firstPart();
  if (partPosition == 0 && conductor && conductor != part) {
    sources[sourceCount++] = {&conductor->spanItems, 0, barIndex};
    qocPartBar* same = conductor->bar(barIndex);
    if (same) sources[sourceCount++] = {&same->items, 0, barIndex};
    // The next bar's conductor items are tried too, so one whose drawing reaches back over the bar
    // line can be hit; the receiver then gets that bar's index.
    qocPartBar* following = conductor->bar(barIndex + 1);
    if (following) sources[sourceCount++] = {&following->items, 0, barIndex + 1};
  }
  for (int s = 0; s < sourceCount; ++s) {
    const Source& source = sources[s];
    for (int i = 0; i < source.items->count(); ++i) {
      qocItem* candidate = source.items->get(i);
      qoRect box;
      if (!itemBox(box, candidate, source.partAt, source.barAt, font, m_pageOrigin)) continue;
      if (!box.intersects(&probe)) continue;
      receiver.item = candidate;
      receiver.partIndex = source.partAt;
      receiver.barIndex = source.barAt;
      receiver.row = candidate->startRow;
      receiver.firstBar = line ? line->firstBar : source.barAt;
      receiver.lastBar = line ? line->lastBar : source.barAt;
      return true;
    }
  }
  return false;
}

bool qocCursor::inLyricBand() {
  return inLyricArea && cursorEditMode() == 1 && !onHeaderBar;
}

// Looks the part up by partIndex instead of using part, so the queries below answer for the part
// now at that index; null without a score.
qocPart* qocCursor::indexedPart() {
  qocScore* score = qocScore::instance();
  return score ? score->getPart(partIndex) : nullptr;
}

bool qocCursor::hasPart() {
  return indexedPart() != nullptr;
}

int qocCursor::partNumber() {
  qocPart* p = indexedPart();
  return p ? p->partIndex : -1;
}

qoStr qocCursor::partName() {
  qocPart* p = indexedPart();
  return p ? p->name : qoStr("");
}

int qocCursor::barNumber() {
  qocScore* score = qocScore::instance();
  return score ? score->barDisplayNumber(barIndex) : 0;
}

bool qocCursor::onPitchedItem() {
  return item && item->isNote();
}

// Goes the opposite way to buildChordPreview: from the cursor's row to a note number, in the
// context at tick. Returns -1 when the part has no content for the bar.
int qocCursor::rowNoteNumber() {
  qocPart* p = indexedPart();
  qocPartBar* content = p ? p->bar(barIndex) : nullptr;
  if (!content) return -1;
  // Clef, key and the accidentals before the cursor decide the pitch; with
  // note names off only the bar's starting context is known.
  qocPartBarAux context;
  if (!content->collectStaffContext(context, tick)) context.copyFrom(content->startContext);
  return context.rowToPitch(row);
}
