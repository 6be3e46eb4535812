/*
 * Keeps a lyric entry's start, end and cursor in the score and turns them into pixels: marks to
 * draw and hit, the piece of a span on one system, and slurs. The base class has the shared
 * geometry and neutral answers; qocScorePosition adds text, alignment, slur state and the stored
 * record. Marks and hits go through fillLayout, which measures the text, and then through the
 * layout's itemBox and cellBox. drawSlur reads what spanOnSystem left in the same qocDrawParams,
 * so the span call comes first. Operations that change the text or fit the span to it end in
 * analyseText.
 */
#include "qocScorePosition.h"

#include <new>
#include <vector>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoGlyphMetrics.h"
#include "qoMemReader.h"
#include "qoRect.h"
#include "qoSerialCounter.h"
#include "qoTrace.h"
#include "qoValueText.h"
#include "qocBar.h"
#include "qocDrawFontBmp.h"
#include "qocDrawParams.h"
#include "qocLyricSurface.h"
#include "qocPart.h"
#include "qocPositionLayout.h"
#include "qocScore.h"
#include "qocScorePoint.h"

// Raise this together with a new block at the end of both save and load. Version 0 holds the text
// alone, 1 adds letter indices, slur and join state, 2 alignment and the sub text, 3 the line
// kind.
static const int kRecordVersion = 3;
static const char kPositionTag[] = "qocScorePosition";
// The small slur drawn over close letters, and how it is placed.
static const int kLetterSlurGlyph = 5;
static const int kLetterSlurAlignX = 9;
static const int kLetterSlurAlignY = 5;
// The cursor's mark stands above its cell's anchor; a letter's mark below
// the text, and it is hit up to 6 pixels down.
static const int kCursorMarkRaise = 4;
static const int kCursorHitReach = 3;
static const int kLetterMarkDrop = 3;
static const int kLetterHitDepth = 6;

// Borrowed, not owned: whoever sets it must set another font or null before deleting it. While
// null, screenFont hands out its own fallback.
static qocDrawFontBmp* positionScreenFont = nullptr;

// The column width the record's font gives a tick: the screen font's
// cellWidth, or the grid unit of any other font.
static int positionCellWidth(const qocDrawParams& system) {
  // A null font casts to null and ends as width 0. positionPieceOnSystem then finds no span and
  // returns false.
  const qocDrawFontBmp* bmp = dynamic_cast<const qocDrawFontBmp*>(system.font);
  if (bmp) return bmp->cellWidth;
  return system.font ? system.font->unitWidth() : 0;
}

// The record's font as the screen font service, or the program's one.
static qocDrawFontBmp& positionFontOf(const qocDrawParams& system) {
  qocDrawFontBmp* bmp = dynamic_cast<qocDrawFontBmp*>(system.font);
  return bmp ? *bmp : qocScorePositionBase::screenFont();
}

// Ticks from (fromBar, fromTick) to (toBar, toTick): counted bars between,
// nothing when the second point lies in an earlier bar or earlier in the
// same bar.
static int positionTicksBetween(int fromBar, int fromTick, int toBar, int toTick) {
  if (toBar < fromBar) return 0;
  if (fromBar < toBar) {
    qocScore* score = qocScore::instance();
    int bars = score ? score->barRangeLength(fromBar, toBar - 1) : 0;
    // From bar 2 tick 12 to bar 4 tick 6, with 96 ticks in bars 2 and 3 together, this gives 96 +
    // 6 - 12 = 90. The last whole bar counted is toBar - 1, since toTick covers the part used of
    // toBar.
    return bars + toTick - fromTick;
  }
  int n = toTick - fromTick;
  return n < 0 ? 0 : n;
}

// The piece on the system from the start to (toBar, toTick), spanLength
// pixels long in all; see spanOnSystem.
static bool positionPieceOnSystem(qocDrawParams& system, int startBar, int startTick, int toBar,
                                  int toTick, int ticks, bool refuseNegative) {
  int first = system.firstBar;
  int last = system.lastBar;
  // Both bar ranges include their ends, so sharing a single bar is enough to go on.
  if (last < startBar || toBar < first) return false;
  int c = positionCellWidth(system);
  // A piece that began on an earlier system starts at the left of the first bar here, without a
  // tick offset; one that goes on to a later system runs to the right edge of the last bar.
  int xs = startBar < first ? system.barX(first) : system.barX(startBar) + c * startTick;
  int xe = last < toBar ? system.barRight(last) : system.barX(toBar) + c * toTick;
  int width = xe - xs;
  if (width == 0 || (refuseNegative && width < 0)) return false;
  // The results are written from here on, so a false return further down still leaves them
  // changed. Callers must go by the return value, not by the numbers.
  system.results[0] = xs;
  system.results[1] = width;
  bool startsHere = startBar >= first;
  bool endsHere = toBar <= last;
  // Offsets are measured from the span's own start, in ticks times cell width. With c 4, a start
  // at score tick 90, a system covering ticks 96 to 192 and a span of 120 ticks, own is 360, the
  // offsets are 24 and 408, the span is 480 and the fractions become 0.05 and 0.85.
  int own = c * system.barTick(startBar, startTick);
  int startOffset = (startsHere ? own : c * system.barTick(first, 0)) - own;
  int endOffset = (endsHere ? c * system.barTick(toBar, toTick) : c * system.barEndTick(last)) - own;
  system.results[2] = startOffset;
  system.results[3] = endOffset;
  system.resultFlags[0] = startsHere ? 1 : 0;
  system.resultFlags[1] = endsHere ? 1 : 0;
  int span = c * ticks;
  system.results[4] = span;
  // Guards the two divisions below, and also stops a span whose end lies before its start.
  if (span <= 0) return false;
  system.startFraction = (double)startOffset / span;
  system.endFraction = (double)endOffset / span;
  // The fractions are already set here; the return value now tells whether the piece meets the
  // range 0 to system.width, touching an edge included.
  int g = system.x0 + xs;
  return g <= system.width && g + width >= 0;
}

// joinKind and lineKind keep 1 and 2, startAlign 1 to 3; anything else is 0.
static int keepUpTo(int v, int highest) {
  return v >= 1 && v <= highest ? v : 0;
}

// endAlign is stored under its own numbers.
static int endAlignStored(int v) {
  switch (v) {
    case 1: return 3;
    case 2: return 1;
    case 3: return 2;
    default: return 0;
  }
}

// The inverse of endAlignStored: the default 3 is written as 2 and read back as 3. Change the two
// together, or saved records come back with another alignment. A value outside 1 to 3 becomes 0 in
// either direction.
static int endAlignRead(int v) {
  switch (v) {
    case 1: return 2;
    case 2: return 3;
    case 3: return 1;
    default: return 0;
  }
}

int qocScorePositionBase::takeSerial() {
  // The application hands out lyric serials; until it owns the counter it
  // lives here.
  static qoSerialCounter counter;
  // The counter is static and so shared by all entries; each construction uses up a number, clones
  // included.
  return counter.next();
}

void qocScorePositionBase::setScreenFont(qocDrawFontBmp* font) {
  positionScreenFont = font;
}

qocDrawFontBmp& qocScorePositionBase::screenFont() {
  if (positionScreenFont) return *positionScreenFont;
  static qocDrawFontBmp fallback;
  return fallback;
}

qocScorePositionBase::qocScorePositionBase() : serial(takeSerial()), kind(0) {
  // A virtual call made here could not reach a derived reset, so each derived constructor has to
  // run its own.
  qocScorePositionBase::reset();
}

qocScorePositionBase::~qocScorePositionBase() {}

bool qocScorePositionBase::reset() {
  startBar = endBar = cursorBar = 0;
  startTick = endTick = cursorTick = 0;
  row = startIndex = endIndex = 0;
  return true;
}

// Serial and kind are left out on purpose of identity: a copy keeps the number it was constructed
// with.
bool qocScorePositionBase::copyFrom(const qocScorePositionBase& other) {
  startBar = other.startBar;
  endBar = other.endBar;
  cursorBar = other.cursorBar;
  startTick = other.startTick;
  endTick = other.endTick;
  cursorTick = other.cursorTick;
  row = other.row;
  startIndex = other.startIndex;
  endIndex = other.endIndex;
  return true;
}

// Callers must be ready for null, both from this base and from a derived clone that runs out of
// memory.
qocScorePositionBase* qocScorePositionBase::clone() const {
  return nullptr;
}

bool qocScorePositionBase::isJoinKind1() const {
  return false;
}

bool qocScorePositionBase::slurOnWhenRange() {
  return true;
}

bool qocScorePositionBase::slurFollowsRange() {
  return true;
}

// Finds the entry's box in the bar, then the cell at startTick and row, then the column of the
// letter at index. barRecord must be the bar startTick counts in. A column from 40 to 53 gives x
// 46; text at y 100 with height 12 gives y 115. x and y are written only on success.
bool qocScorePositionBase::letterAnchor(int& x, int& y, int x0, int y0, qocPart* part,
                                        qocBar* barRecord, int index, qocDrawFontBmp& font) {
  if (!part || !barRecord) return false;
  qocPositionLayout layout;
  // An indent of -1 asks fillLayout for its default, taken from the font's cell width.
  fillLayout(layout, -1, font);
  qoRect box, text;
  if (!layout.itemBox(box, x0, y0, barRecord, part)) return false;
  int px = 0, py = 0;
  layout.cellBox(text, px, py, box.x, box.y, startTick, row, font);
  int c0 = 0, c1 = 0;
  if (!layout.columnRange(c0, c1, px, index)) return false;
  x = c0 + (c1 - c0) / 2;
  y = text.y + text.height + kLetterMarkDrop;
  return true;
}

bool qocScorePositionBase::hitLetter(int which, int x0, int y0, int hitX, int hitY, qocPart* part,
                                     qocDrawFontBmp& font) {
  if (!part || (which != 1 && which != 2)) return false;
  qocScore* score = qocScore::instance();
  qocScorePositionBase* owner = this;
  int barIndex = startBar;
  int index = startIndex;
  if (which == 2) {
    // The end handle sits under a letter of another entry's text, the one standing at the end
    // point on the same row. endIndex counts in that text, so the layout below must be the owner's
    // and not this entry's.
    owner = part->findPositionAt(endBar, endTick, row);
    barIndex = endBar;
    index = endIndex;
  }
  qocBar* barRecord = score ? score->getBar(barIndex) : nullptr;
  if (!owner || !barRecord) return false;
  qocPositionLayout layout;
  owner->fillLayout(layout, -1, font);
  qoRect box, text;
  if (!layout.itemBox(box, x0, y0, barRecord, part)) return false;
  int px = 0, py = 0;
  layout.cellBox(text, px, py, box.x, box.y, owner->startTick, owner->row, font);
  int c0 = 0, c1 = 0;
  if (!layout.columnRange(c0, c1, px, index)) return false;
  int b = text.y + text.height;
  // The limits are included. With the text's bottom at 112 the hit range is 112 to 118, and
  // letterAnchor puts the mark at 115, in its middle.
  return c0 <= hitX && hitX <= c1 && b <= hitY && hitY <= b + kLetterHitDepth;
}

bool qocScorePositionBase::slurWanted() const {
  return false;
}

bool qocScorePositionBase::isJoinKind2() const {
  return false;
}

bool qocScorePositionBase::isSlurByHand() const {
  return false;
}

bool qocScorePositionBase::isMultiKana() const {
  return false;
}

// A point of this position: reset, then the given place and this position.
static bool positionPointOf(qocScorePoint& point, int bar, int tick, int value,
                            qocScorePositionBase* owner) {
  point.reset();
  point.bar = bar;
  point.tick = tick;
  point.value = value;
  point.position = owner;
  return true;
}

bool qocScorePositionBase::getStart(qocScorePoint& point) {
  return positionPointOf(point, startBar, startTick, startIndex, this);
}

bool qocScorePositionBase::getEnd(qocScorePoint& point) {
  return positionPointOf(point, endBar, endTick, endIndex, this);
}

// The point's own entry is ignored, so a point taken from a different entry may be passed. End and
// cursor stay, which can turn a single place into a range.
bool qocScorePositionBase::setStart(const qocScorePoint& point) {
  startBar = point.bar;
  startTick = point.tick;
  startIndex = point.value;
  return true;
}

bool qocScorePositionBase::setEnd(const qocScorePoint& point) {
  endBar = point.bar;
  endTick = point.tick;
  endIndex = point.value;
  return true;
}

bool qocScorePositionBase::getCursor(qocScorePoint& point) {
  // The cursor has no letter index, so its value is 0, and setCursor drops the value it is given.
  return positionPointOf(point, cursorBar, cursorTick, 0, this);
}

bool qocScorePositionBase::setCursor(const qocScorePoint& point) {
  cursorBar = point.bar;
  cursorTick = point.tick;
  return true;
}

bool qocScorePositionBase::setStartFrom(const qocScorePositionBase*) {
  return false;
}

bool qocScorePositionBase::setEndFrom(const qocScorePositionBase*) {
  return false;
}

// Cursor and letter indices stay as they are; the override in qocScorePosition also sets the end
// index.
bool qocScorePositionBase::collapse() {
  endBar = startBar;
  endTick = startTick;
  return true;
}

bool qocScorePositionBase::spanWholeText() {
  return true;
}

bool qocScorePositionBase::endAtLastLetter() {
  return true;
}

int qocScorePositionBase::indexOf(int which) const {
  if (which == 1) return startIndex;
  if (which == 2) return endIndex;
  return 0;
}

int qocScorePositionBase::characterCount() const {
  return 0;
}

bool qocScorePositionBase::cursorAnchor(int& x, int& y, int x0, int y0, qocPart* part,
                                        qocDrawFontBmp& font) {
  qocScore* score = qocScore::instance();
  qocBar* barRecord = score ? score->getBar(cursorBar) : nullptr;
  if (!part || !barRecord) return false;
  qocPositionLayout layout;
  fillLayout(layout, -1, font);
  qoRect box, text;
  if (!layout.itemBox(box, x0, y0, barRecord, part)) return false;
  int px = 0, py = 0;
  // The entry supplies row and layout, but the cell is taken at the cursor's tick in the cursor's
  // bar, which may differ from the start bar.
  layout.cellBox(text, px, py, box.x, box.y, cursorTick, row, font);
  x = px;
  y = py - kCursorMarkRaise;
  return true;
}

bool qocScorePositionBase::hitCursor(int x0, int y0, int hitX, int hitY, qocPart* part,
                                     qocDrawFontBmp& font) {
  int x = 0, y = 0;
  if (!cursorAnchor(x, y, x0, y0, part, font)) return false;
  int dx = hitX - x, dy = hitY - y;
  // The target is a square of 7 by 7 pixels around the mark, from 3 before to 3 after in each
  // direction.
  return (dx < 0 ? -dx : dx) <= kCursorHitReach && (dy < 0 ? -dy : dy) <= kCursorHitReach;
}

int qocScorePositionBase::ticksToEnd() const {
  return positionTicksBetween(startBar, startTick, endBar, endTick);
}

int qocScorePositionBase::ticksToCursor() const {
  return positionTicksBetween(startBar, startTick, cursorBar, cursorTick);
}

bool qocScorePositionBase::spanOnSystem(qocDrawParams& system) {
  return positionPieceOnSystem(system, startBar, startTick, endBar, endTick, ticksToEnd(), false);
}

bool qocScorePositionBase::cursorSpanOnSystem(qocDrawParams& system) {
  // Passing true refuses a cursor piece that would run leftwards before anything is written to the
  // results; spanOnSystem passes false and leaves that to the later check on the span.
  return positionPieceOnSystem(system, startBar, startTick, cursorBar, cursorTick,
                               ticksToCursor(), true);
}

bool qocScorePositionBase::isShown() const {
  return isRange() || isJoinKind1();
}

bool qocScorePositionBase::isRange() const {
  // Letter indices do not count: an end at the same bar and tick is no range, even on a different
  // letter.
  return startBar != endBar || startTick != endTick;
}

bool qocScorePositionBase::cursorMoved() const {
  return startBar != cursorBar || startTick != cursorTick;
}

bool qocScorePositionBase::isExtraFlag1() const {
  return false;
}

bool qocScorePositionBase::isExtraFlag2() const {
  return false;
}

int qocScorePositionBase::connectorLineKind() const {
  return 0;
}

// Start, end and cursor fall together, so isRange and cursorMoved are false afterwards. The letter
// indices keep their values.
bool qocScorePositionBase::setAll(int bar, int tick, int rowIndex) {
  startBar = endBar = cursorBar = bar;
  startTick = endTick = cursorTick = tick;
  row = rowIndex;
  return true;
}

int qocScorePositionBase::endAlignFor(int) const {
  return 2;
}

bool qocScorePositionBase::endAlignIsOne(int) const {
  return false;
}

bool qocScorePositionBase::drawSlur(imgData& painter, qocDrawParams&) {
  // Clearing, even with nothing to draw, keeps shapes of an earlier call from staying in the
  // painter.
  painter.clear();
  return true;
}

bool qocScorePositionBase::drawLetterSlur(imgData& painter, qocPositionLayout&, qocDrawFontBmp&) {
  painter.clear();
  return true;
}

// The two ends mirror each other, with the same y and opposite x. drawSlur uses the values as they
// are, drawLetterSlur at half size.
bool qocScorePositionBase::slurShape(double startShape[2], double endShape[2]) const {
  startShape[0] = 2.0;
  startShape[1] = 1.0;
  endShape[0] = -2.0;
  endShape[1] = 1.0;
  return true;
}

bool qocScorePositionBase::draw(int, int, int, int, qocLyricSurface*, qocBar*, int, int) {
  return false;
}

bool qocScorePositionBase::drawSecond(int, int, int, int, qocLyricSurface*, int) {
  return false;
}

bool qocScorePositionBase::fillLayout(qocPositionLayout& layout, int, qocDrawFontBmp&) {
  return layout.reset();
}

int qocScorePositionBase::startAlignFor(int) const {
  return 1;
}

qoStr qocScorePositionBase::connectorText() const {
  return qoStr("－");
}

int qocScorePositionBase::cellsCovered(qocDrawFontBmp& font) {
  // Without a column width nothing can be counted; the anchor's own cell.
  if (font.cellWidth <= 0) return 1;
  qocPositionLayout layout;
  fillLayout(layout, -1, font);
  // Only the extent to the right of the anchor counts, because the anchor stands at the start
  // tick; text to its left covers no later cell.
  int n = layout.right + font.textGap;
  // Raised by one, not to the next multiple: 20 and 25 both give 3 cells
  // of 10, 29 gives 4.
  if (n % font.cellWidth != 0) ++n;
  return n / font.cellWidth + 1;
}

bool qocScorePositionBase::placeCursorAfter(qocDrawFontBmp& font) {
  cursorBar = startBar;
  cursorTick = startTick + cellsCovered(font);
  return clampCursor();
}

// Moves the cursor forward only: one already past the text, or in a later bar, stays where it is.
// placeCursorAfter sets it in any case.
bool qocScorePositionBase::keepCursorAfterText(qocDrawFontBmp& font) {
  int targetTick = startTick + cellsCovered(font);
  if (cursorBar > startBar || (cursorBar == startBar && cursorTick >= targetTick)) return true;
  cursorBar = startBar;
  cursorTick = targetTick;
  return clampCursor();
}

bool qocScorePositionBase::clampCursor() {
  qocScore* score = qocScore::instance();
  qocBar* bar = score ? score->getBar(cursorBar) : nullptr;
  // Only the end of the bar limits the cursor.
  if (bar && cursorTick >= bar->length) cursorTick = bar->length - 1;
  return true;
}

bool qocScorePositionBase::setText(qoStr) {
  return false;
}

qoStr qocScorePositionBase::text() const {
  return qoStr("");
}

// The base record is the single byte 0, and load consumes exactly that byte, so a reader stays in
// step with whatever follows.
bool qocScorePositionBase::save(qoByteBuffer& out) const {
  return out.appendUInt8(0);
}

bool qocScorePositionBase::load(qoMemReader& in) {
  in.readByte();
  return true;
}

bool qocScorePositionBase::analyseText() {
  return true;
}

qocScorePosition::qocScorePosition() : textValue(""), subText("") {
  kind = 1;
  // Needed besides the base constructor's reset, which cannot reach the text, slur and alignment
  // fields of this class.
  qocScorePosition::reset();
}

qocScorePosition::~qocScorePosition() {}

bool qocScorePosition::reset() {
  qocScorePositionBase::reset();
  textValue = "";
  subText = "";
  multiKana = 0;
  slurByHand = 0;
  slurShown = 0;
  joinKind = 0;
  lineKind = 1;
  // While this is 0, startAlignFor and endAlignFor pass over the two stored values below and
  // derive the alignment from the join kind and the score's mode.
  customAlign = 0;
  startAlign = 1;
  endAlign = 3;
  extraFlag1 = extraFlag2 = extraFlag3 = 0;
  return true;
}

bool qocScorePosition::copyFrom(const qocScorePositionBase& other) {
  qocScorePositionBase::copyFrom(other);
  const qocScorePosition* from = dynamic_cast<const qocScorePosition*>(&other);
  // From an entry of another class the place alone is copied; the text and flags here stay, and
  // the result is still true.
  if (!from) return true;
  textValue = from->textValue;
  subText = from->subText;
  multiKana = from->multiKana;
  slurByHand = from->slurByHand;
  slurShown = from->slurShown;
  joinKind = from->joinKind;
  lineKind = from->lineKind;
  customAlign = from->customAlign;
  startAlign = from->startAlign;
  endAlign = from->endAlign;
  extraFlag1 = from->extraFlag1;
  extraFlag2 = from->extraFlag2;
  extraFlag3 = from->extraFlag3;
  return true;
}

bool qocScorePosition::isJoinKind1() const {
  return joinKind == 1;
}

bool qocScorePosition::isJoinKind2() const {
  return joinKind == 2;
}

bool qocScorePosition::isSlurByHand() const {
  return slurByHand != 0;
}

bool qocScorePosition::isMultiKana() const {
  return multiKana != 0;
}

bool qocScorePosition::isExtraFlag1() const {
  return extraFlag1 != 0;
}

bool qocScorePosition::isExtraFlag2() const {
  return extraFlag2 != 0;
}

int qocScorePosition::connectorLineKind() const {
  return lineKind;
}

// Can turn the slur on but not off, while slurFollowsRange does both. A slur set by hand is left
// alone by either.
bool qocScorePosition::slurOnWhenRange() {
  if (!slurByHand && isRange()) slurShown = 1;
  return true;
}

bool qocScorePosition::slurFollowsRange() {
  if (!slurByHand) slurShown = isRange() ? 1 : 0;
  return true;
}

bool qocScorePosition::slurWanted() const {
  // Without a score the slurs follow the ranges, as the part decides.
  qocScore* score = qocScore::instance();
  bool automatic = score ? score->autoLyricSlurs != 0 : true;
  // slurShown decides when the score's automatic slurs are off or the slur was set by hand.
  // Otherwise it is ignored, and a range or several letters of the multi-kana kind ask for a slur.
  if (!automatic || slurByHand) return slurShown != 0;
  return isRange() || multiKana != 0;
}

bool qocScorePosition::setStartFrom(const qocScorePositionBase* other) {
  if (other) {
    startBar = other->startBar;
    startTick = other->startTick;
  } else {
    startBar = endBar;
    startTick = endTick;
  }
  return true;
}

bool qocScorePosition::setEndFrom(const qocScorePositionBase* other) {
  if (other) {
    // The end goes to the other entry's start, not its end, so ranges run from anchor to anchor.
    // Null makes the end the entry's own start. endIndex is not touched and may need
    // endAtLastLetter or setEnd.
    endBar = other->startBar;
    endTick = other->startTick;
  } else {
    endBar = startBar;
    endTick = startTick;
  }
  return true;
}

bool qocScorePosition::collapse() {
  qocScorePositionBase::collapse();
  int first = 0, last = 0;
  letterSpan(&first, &last, textValue);
  // The old end index may have counted letters in another entry's text; now that the end is back
  // here, it must refer to this text. startIndex is kept, unlike in spanWholeText.
  endIndex = last;
  return analyseText();
}

bool qocScorePosition::spanWholeText() {
  endBar = startBar;
  endTick = startTick;
  letterSpan(&startIndex, &endIndex, textValue);
  return analyseText();
}

bool qocScorePosition::endAtLastLetter() {
  int first = 0;
  letterSpan(&first, &endIndex, textValue);
  return true;
}

int qocScorePosition::characterCount() const {
  return textValue.mbLength();
}

int qocScorePosition::endAlignFor(int letterKind) const {
  // A custom setting wins over everything. Otherwise the score's mode matters only for join kind 1
  // with letter kind 1, where mode 2, or no score, gives 2; the remaining cases give 3.
  if (customAlign) return endAlign;
  if (isJoinKind1() && letterKind == 1) {
    qocScore* score = qocScore::instance();
    int mode = score ? score->syllableAlignment : 2;
    return mode == 2 ? 2 : 3;
  }
  return 3;
}

bool qocScorePosition::endAlignIsOne(int letterKind) const {
  return endAlignFor(letterKind) == 1;
}

// A handle's mark at (x, y) when it lies on the surface.
static bool positionMarkOn(qocLyricSurface* surface, int x, int y, int width, int height,
                           int flag) {
  // Callers have already checked the surface for null. width and height are the caller's x1 and
  // y1, used as excluded upper limits; the lower limit is 0, not x0 or y0.
  if (x < 0 || y < 0 || x >= width || y >= height) return false;
  return surface->mark(x, y, flag);
}

bool qocScorePosition::draw(int x0, int y0, int x1, int y1, qocLyricSurface* surface,
                            qocBar* bar, int value, int flag) {
  if (!surface) return false;
  int x = 0, y = 0;
  // The value is the letter index. For an end handle the caller picks the entry at the end point
  // and passes the range's endIndex, so the mark falls under that entry's letter.
  if (!letterAnchor(x, y, x0, y0, surface->part(), bar, value, surface->font())) return false;
  return positionMarkOn(surface, x, y, x1, y1, flag);
}

bool qocScorePosition::drawSecond(int x0, int y0, int x1, int y1, qocLyricSurface* surface,
                                  int flag) {
  if (!surface) return false;
  int x = 0, y = 0;
  if (!cursorAnchor(x, y, x0, y0, surface->part(), surface->font())) return false;
  return positionMarkOn(surface, x, y, x1, y1, flag);
}

// Draws the piece found by the last span call on this system: its width comes from results[1], and
// its flags tell which real ends lie here. Coordinates are relative to the piece's left edge, and
// y is negative, above the origin. An end that lies on another system stays at the piece's edge.
bool qocScorePosition::drawSlur(imgData& painter, qocDrawParams& system) {
  painter.clear();
  qocPart* part = system.part();
  if (!part) return false;
  qocDrawFontBmp& font = positionFontOf(system);
  bool startsHere = system.resultFlags[0] != 0;
  bool endsHere = system.resultFlags[1] != 0;
  int x0 = 0;
  int x1 = system.results[1];
  int y = -font.slurHeight;
  if (startsHere) {
    qocPositionLayout layout;
    fillLayout(layout, -1, font);
    x0 += layout.columnCentre(0, startIndex);
  }
  if (endsHere) {
    qocScorePositionBase* end = part->findPositionAt(endBar, endTick, row);
    // If no entry stands at the end point any more, the curve stops at the tick position instead
    // of a letter's centre.
    if (end) {
      qocPositionLayout layout;
      end->fillLayout(layout, -1, font);
      x1 += layout.columnCentre(0, endIndex) - font.cellWidth / 2;
    }
  }
  if (system.overrideFlag) {
    if (startsHere) painter.addMarker(x0, y, system.overrideA != 0);
    if (endsHere) painter.addMarker(x1, y, system.overrideB != 0);
  }
  double a[2], b[2];
  slurShape(a, b);
  painter.addSlurCurve(x0, y, x1, y, a, b, 0, startsHere ? 1 : 0, endsHere ? 1 : 0, &font);
  return true;
}

bool qocScorePosition::drawLetterSlur(imgData& painter, qocPositionLayout& layout,
                                      qocDrawFontBmp& font) {
  painter.clear();
  int x0 = layout.columnCentre(0, startIndex);
  int x1 = layout.columnCentre(0, endIndex);
  int y = -font.slurHeight;
  qoGlyphMetrics* glyph = font.glyph(kLetterSlurGlyph);
  // With a glyph 10 wide the limit is 15: letters 12 apart get the ready-made glyph at their
  // midpoint, letters 16 apart a drawn curve. Without the glyph the limit is 0, and a curve is
  // drawn for any end not left of the start.
  int least = glyph ? (int)(glyph->mapWidth * 1.5) : 0;
  if (x1 - x0 < least) {
    painter.addGlyph((x1 - x0) / 2 + x0, y - 1, &font, kLetterSlurGlyph, kLetterSlurAlignX,
                     kLetterSlurAlignY, 0);
    return true;
  }
  double a[2], b[2];
  slurShape(a, b);
  // Over one syllable the curve bends half as steeply.
  a[0] /= 2;
  b[0] /= 2;
  painter.addSlurCurve(x0, y, x1, y, a, b, 0, 1, 1, &font);
  return true;
}

// The caller owns the copy, which has its own serial; null when memory runs out.
qocScorePositionBase* qocScorePosition::clone() const {
  qocScorePosition* copy = new (std::nothrow) qocScorePosition();
  if (copy) copy->copyFrom(*this);
  return copy;
}

int qocScorePosition::startAlignFor(int letterKind) const {
  if (customAlign) return startAlign;
  // A new score aligns extensions by mode 2; so does the lack of one.
  qocScore* score = qocScore::instance();
  int mode = score ? score->syllableAlignment : 2;
  return isJoinKind1() && letterKind == 1 && mode == 2 ? 2 : 1;
}

// The result is not empty, so fillLayout still has something to measure for an entry without text.
qoStr qocScorePosition::connectorText() const {
  qoStr letters = letterSpanText(textValue);
  return letters.length() > 0 ? letters : qoStr("－");
}

// Measures the text into extents around an anchor point, which the marks, hits, slurs and cell
// counts all build on. An indent below 0 means one and a quarter cells: a cell width of 8 gives
// 10.
bool qocScorePosition::fillLayout(qocPositionLayout& layout, int indent, qocDrawFontBmp& font) {
  layout.reset();
  if (indent < 0) indent = font.cellWidth + font.cellWidth / 4;
  // These are the stored codes, whether or not customAlign is set; the anchor below uses the
  // effective one from startAlignFor.
  layout.startAlignCode = startAlign;
  layout.endAlignCode = endAlign;
  layout.subText = subText;
  layout.subTextWidth = font.textWidth(subText);
  layout.lineExtent = font.textLineHeight() + font.lineGap;

  // Every boundary is measured, but the layout keeps only as many columns
  // as it has room for.
  std::vector<int> edges(textValue.mbLength() + 1, 0);
  int edgeCount = 0, first = 0, last = 0;
  int letterKind = letterSpanOffsets(edges.data(), &edgeCount, &first, &last, textValue, font);
  if (edgeCount > qocPositionLayout::kEdgeCapacity) edgeCount = qocPositionLayout::kEdgeCapacity;
  for (int i = 0; i < edgeCount; ++i) layout.edges[i] = edges[i];
  layout.edgeCount = edgeCount;
  layout.firstLetter = first;
  layout.lastLetter = last;
  layout.letterKind = (unsigned char)letterKind;

  bool empty = textValue.length() == 0;
  if (!empty) {
    layout.text = textValue;
    // The last letter is included, hence the + 1: a span from 1 to 3 takes three characters from 1
    // on.
    layout.letterText = textValue.mbMid(first, last - first + 1);
  } else {
    layout.letterText = connectorText();
    layout.text = layout.letterText;
  }
  int w = font.textWidth(layout.letterText);

  // The anchor is the distance from the left end of the letters. For letters 30 wide, case 1 gives
  // 15 on both sides, and case 2 with an indent of 10 gives 10 and 20. Letters only 6 wide with
  // that indent get a right extent of -4.
  int anchor = 0;
  switch (startAlignFor(letterKind)) {
    case 1: anchor = w / 2; break;
    case 2: anchor = indent; break;
    case 3: anchor = indent + font.alignIndent; break;
    default: break;  // a stored 0 leaves the anchor at the text's left end
  }
  layout.letterLeft = anchor;
  layout.letterRight = w - anchor;
  layout.top = font.textAscent();
  layout.bottom = 0;
  layout.left = layout.letterLeft;
  layout.right = layout.letterRight;
  layout.textTop = layout.top;
  layout.textBottom = layout.bottom;
  if (!empty) {
    // Characters before and after the letter span widen the outer extents only. The anchor stays
    // with the letters, so adding such characters does not shift them against the tick.
    layout.left += font.textWidth(textValue.mbMid(0, first));
    int count = textValue.mbLength();
    if (last + 1 < count) layout.right += font.textWidth(textValue.mbMid(last + 1, count - last - 1));
  }
  return true;
}

// Returns whether the text differs, not whether the call worked. The letter indices are not
// adjusted to the new text; spanWholeText or endAtLastLetter does that.
bool qocScorePosition::setText(qoStr text) {
  bool changed = text != textValue;
  textValue = text;
  analyseText();
  return changed;
}

qoStr qocScorePosition::text() const {
  return textValue;
}

// The order and widths must match load. Bars, ticks, row and cursor are not in the record, so the
// place has to be stored elsewhere.
bool qocScorePosition::save(qoByteBuffer& out) const {
  out.appendUInt8(kRecordVersion);
  out.appendString(textValue);
  out.appendUInt16((unsigned)startIndex);
  out.appendUInt16((unsigned)endIndex);
  out.appendUInt8(slurByHand ? 1 : 0);
  out.appendUInt8(slurShown ? 1 : 0);
  out.appendUInt8(extraFlag1 ? 1 : 0);
  out.appendUInt8(extraFlag2 ? 1 : 0);
  out.appendUInt8(keepUpTo(joinKind, 2));
  out.appendUInt8(customAlign ? 1 : 0);
  out.appendUInt8(keepUpTo(startAlign, 3));
  out.appendUInt8(endAlignStored(endAlign));
  out.appendString(subText);
  out.appendUInt8(keepUpTo(lineKind, 2));
  return !out.failure();
}

bool qocScorePosition::load(qoMemReader& in) {
  int version = in.readByte();
  // A newer record is refused with only its version byte consumed and the entry unchanged, so the
  // reader does not stand at the record's end.
  if (version > kRecordVersion) {
    traceLog("E:%s:%d\n", kPositionTag, 1);
    return false;
  }
  textValue = in.readLongString();
  // Fields missing from an older record keep the values they had, so load into a freshly reset
  // entry to get the defaults.
  if (version >= 1) {
    startIndex = in.readUInt16();
    endIndex = in.readUInt16();
    slurByHand = in.readByte() ? 1 : 0;
    slurShown = in.readByte() ? 1 : 0;
    extraFlag1 = in.readByte() ? 1 : 0;
    extraFlag2 = in.readByte() ? 1 : 0;
    joinKind = keepUpTo(in.readByte(), 2);
  } else {
    // A version 0 record has no indices, so they are taken from the text just read.
    letterSpan(&startIndex, &endIndex, textValue);
  }
  if (version >= 2) {
    customAlign = in.readByte() ? 1 : 0;
    startAlign = keepUpTo(in.readByte(), 3);
    endAlign = endAlignRead(in.readByte());
    subText = in.readLongString();
  } else {
    // Relies on the start bar and tick being set before load, and on the text read above, whose
    // width decides how far the cursor goes.
    placeCursorAfter(screenFont());
  }
  if (version >= 3) lineKind = keepUpTo(in.readByte(), 2);
  // multiKana is not stored but found again from the text.
  analyseText();
  // Read errors are checked once at the end, so after false the entry may be partly filled.
  return !in.failed;
}

bool qocScorePosition::analyseText() {
  int first = 0, last = 0;
  int kindOfText = letterSpan(&first, &last, textValue);
  // Needs kind 2 and more than one letter: a span from 0 to 2 has three and sets the flag, one
  // from 0 to 0 clears it. slurWanted reads it, so call this after each change of the text.
  multiKana = kindOfText == 2 && last - first + 1 > 1 ? 1 : 0;
  return true;
}
