/*
 * Keeps one entry's place in the score as three points (start, end and cursor, each a bar and a
 * tick) on one row, with a letter index for start and end, and turns them into tick distances,
 * pixel pieces of a system and hit tests. Geometry is worked out in one order: fillLayout, then
 * itemBox for the bar, cellBox for the tick and row, and columnRange for a letter. Bars are looked
 * up through qocScore::instance(), so without a score the anchors and hits fail. Many of the other
 * methods only give fixed answers.
 */
#include "qocScorePositionBase.h"

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoRect.h"
#include "qoSerialCounter.h"
#include "qocBar.h"
#include "qocDrawFontBmp.h"
#include "qocDrawParams.h"
#include "qocPart.h"
#include "qocPositionLayout.h"
#include "qocScore.h"
#include "qocScorePoint.h"

// The cursor's mark stands above its cell's anchor; a letter's mark below
// the text, and it is hit up to 6 pixels down.
static const int kCursorMarkRaise = 4;
static const int kCursorHitReach = 3;
static const int kLetterMarkDrop = 3;
static const int kLetterHitDepth = 6;

// Set through setScreenFont and never deleted here; while it is null, screenFont() hands out its
// own fallback object.
static qocDrawFontBmp* positionScreenFont = nullptr;

// The column width the record's font gives a tick: the screen font's
// cellWidth, or the grid unit of any other font.
static int positionCellWidth(const qocDrawParams& system) {
  // The cast of a null font is null too, so a system without a font ends in the 0 below, and
  // positionPieceOnSystem then refuses the piece because its span is 0.
  const qocDrawFontBmp* bmp = dynamic_cast<const qocDrawFontBmp*>(system.font);
  if (bmp) return bmp->cellWidth;
  return system.font ? system.font->unitWidth() : 0;
}

// Ticks from (fromBar, fromTick) to (toBar, toTick): counted bars between,
// nothing when the second point lies in an earlier bar or earlier in the
// same bar.
static int positionTicksBetween(int fromBar, int fromTick, int toBar, int toTick) {
  if (toBar < fromBar) return 0;
  if (fromBar < toBar) {
    qocScore* score = qocScore::instance();
    // The last bar is left out because toTick already counts the part used of it. From bar 2 tick
    // 12 to bar 4 tick 6, with 96 ticks in bars 2 and 3, the result is 96 + 6 - 12 = 90.
    int bars = score ? score->barRangeLength(fromBar, toBar - 1) : 0;
    return bars + toTick - fromTick;
  }
  int n = toTick - fromTick;
  return n < 0 ? 0 : n;
}

// The piece on the system from the start to (toBar, toTick), spanLength
// pixels long in all; see spanOnSystem.
static bool positionPieceOnSystem(qocDrawParams& system, int startBar, int startTick, int toBar,
                                  int toTick, int ticks, bool refuseNegative) {
  // False can come after results and flags were already written, so a caller must go by the return
  // value and not by what the fields hold.
  int first = system.firstBar;
  int last = system.lastBar;
  if (last < startBar || toBar < first) return false;
  int c = positionCellWidth(system);
  // A start before this system is cut to the left edge of its first bar, and an end after it to
  // the right edge of its last bar.
  int xs = startBar < first ? system.barX(first) : system.barX(startBar) + c * startTick;
  int xe = last < toBar ? system.barRight(last) : system.barX(toBar) + c * toTick;
  int width = xe - xs;
  if (width == 0 || (refuseNegative && width < 0)) return false;
  system.results[0] = xs;
  system.results[1] = width;
  bool startsHere = startBar >= first;
  bool endsHere = toBar <= last;
  // Offsets are measured from the true start of the whole span, even when that lies on an earlier
  // system. With 10 pixels a tick, a start at tick 100 and this system beginning at tick 148, own
  // is 1000 and startOffset 480.
  int own = c * system.barTick(startBar, startTick);
  int startOffset = (startsHere ? own : c * system.barTick(first, 0)) - own;
  int endOffset = (endsHere ? c * system.barTick(toBar, toTick) : c * system.barEndTick(last)) - own;
  system.results[2] = startOffset;
  system.results[3] = endOffset;
  system.resultFlags[0] = startsHere ? 1 : 0;
  system.resultFlags[1] = endsHere ? 1 : 0;
  int span = c * ticks;
  system.results[4] = span;
  // Must stay ahead of the divisions below, which would otherwise divide by zero.
  if (span <= 0) return false;
  // The share of the whole span already passed where this piece begins and ends: offset 480 in a
  // span of 960 gives 0.5. A piece holding both ends runs from 0 towards 1.
  system.startFraction = (double)startOffset / span;
  system.endFraction = (double)endOffset / span;
  // The piece counts as visible when it overlaps the range from 0 to the system's width; merely
  // touching either edge is enough.
  int g = system.x0 + xs;
  return g <= system.width && g + width >= 0;
}
int qocScorePositionBase::takeSerial() {
  // The application hands out lyric serials; until it owns the counter it
  // lives here.
  static qoSerialCounter counter;
  // The counter is static, so all positions draw from one sequence for the life of the program.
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

// The serial is taken once here; neither reset nor copyFrom touches serial or kind, so a copy
// keeps the serial it was built with.
qocScorePositionBase::qocScorePositionBase() : serial(takeSerial()), kind(0) {
  // Qualified because the derived part of the object does not exist yet; only this version can run
  // during construction.
  qocScorePositionBase::reset();
}

qocScorePositionBase::~qocScorePositionBase() {}

// Puts all three points on the same place, so isRange and cursorMoved both answer false
// afterwards.
bool qocScorePositionBase::reset() {
  startBar = endBar = cursorBar = 0;
  startTick = endTick = cursorTick = 0;
  row = startIndex = endIndex = 0;
  return true;
}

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

// No copy is made here. The score's snapshot code takes null as a failed copy and leaves the entry
// out.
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

// Gives the point for a mark under one letter: the middle of its column, a few pixels below the
// text. x and y are written only on success.
bool qocScorePositionBase::letterAnchor(int& x, int& y, int x0, int y0, qocPart* part,
                                        qocBar* barRecord, int index, qocDrawFontBmp& font) {
  if (!part || !barRecord) return false;
  qocPositionLayout layout;
  fillLayout(layout, -1, font);
  qoRect box, text;
  if (!layout.itemBox(box, x0, y0, barRecord, part)) return false;
  int px = 0, py = 0;
  layout.cellBox(text, px, py, box.x, box.y, startTick, row, font);
  int c0 = 0, c1 = 0;
  if (!layout.columnRange(c0, c1, px, index)) return false;
  // Integer halving rounds down: a column from 20 to 29 gives 24.
  x = c0 + (c1 - c0) / 2;
  y = text.y + text.height + kLetterMarkDrop;
  return true;
}

// which is 1 for the start letter and 2 for the end letter; other values hit nothing.
bool qocScorePositionBase::hitLetter(int which, int x0, int y0, int hitX, int hitY, qocPart* part,
                                     qocDrawFontBmp& font) {
  if (!part || (which != 1 && which != 2)) return false;
  qocScore* score = qocScore::instance();
  qocScorePositionBase* owner = this;
  int barIndex = startBar;
  int index = startIndex;
  if (which == 2) {
    // The end letter belongs to the text standing at the end point, so the layout, tick and row
    // must come from that position. If the part finds none there, nothing can be hit.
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
  // All borders count as hits. With the text bottom at 40 the rows 40 to 46 hit, which puts the
  // mark drawn by letterAnchor's drop of 3, at 43, in the middle.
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

// Moves the start alone; end and cursor stay, and the point's position field is ignored.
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

// The cursor has no letter index, so the point's value is 0 and setCursor ignores it on the way
// back.
bool qocScorePositionBase::getCursor(qocScorePoint& point) {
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

// Afterwards isRange is false; the letter indices and the cursor are left as they were.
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

// Uses the same numbering as hitLetter, 1 for start and 2 for end. An unknown number gives 0,
// which is also a possible index.
int qocScorePositionBase::indexOf(int which) const {
  if (which == 1) return startIndex;
  if (which == 2) return endIndex;
  return 0;
}

int qocScorePositionBase::characterCount() const {
  return 0;
}

// Works like letterAnchor but from the cursor's bar and tick, on the position's own row, and takes
// the cell's anchor point instead of the text box.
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
  // A square around the mark: with the mark at 100, 50, x from 97 to 103 and y from 47 to 53 hit.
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

// Unlike spanOnSystem this refuses a negative width outright, so a cursor left of the visible
// start gives no piece.
bool qocScorePositionBase::cursorSpanOnSystem(qocDrawParams& system) {
  return positionPieceOnSystem(system, startBar, startTick, cursorBar, cursorTick,
                               ticksToCursor(), true);
}

bool qocScorePositionBase::isShown() const {
  return isRange() || isJoinKind1();
}

bool qocScorePositionBase::isRange() const {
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

// Gives a position with no extent at the new place; the letter indices are not changed.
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
  painter.clear();
  return true;
}

bool qocScorePositionBase::drawLetterSlur(imgData& painter, qocPositionLayout&, qocDrawFontBmp&) {
  painter.clear();
  return true;
}

// The two ends mirror each other: the first number changes its sign, the second stays equal.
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

// Here the layout is only reset. The letter and cursor anchors, both hit tests and cellsCovered
// take their measures from what this method fills in.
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
  int n = layout.right + font.textGap;
  // Raised by one, not to the next multiple: 20 and 25 both give 3 cells
  // of 10, 29 gives 4.
  if (n % font.cellWidth != 0) ++n;
  return n / font.cellWidth + 1;
}

// Sets the cursor whatever it was before. A start at tick 40 covering 3 cells gives 43, and in a
// bar of length 42 the clamp brings it back to 41.
bool qocScorePositionBase::placeCursorAfter(qocDrawFontBmp& font) {
  cursorBar = startBar;
  cursorTick = startTick + cellsCovered(font);
  return clampCursor();
}

// Only ever pushes the cursor forward from within the text; one that already stands at or beyond
// the target, or in a later bar, stays. After a clamp the cursor may rest before the target, and a
// repeated call then gives the same place again.
bool qocScorePositionBase::keepCursorAfterText(qocDrawFontBmp& font) {
  int targetTick = startTick + cellsCovered(font);
  if (cursorBar > startBar || (cursorBar == startBar && cursorTick >= targetTick)) return true;
  cursorBar = startBar;
  cursorTick = targetTick;
  return clampCursor();
}

// Without a score or without the bar there is no length to compare with, and the cursor stays as
// set.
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

// Writes a single zero byte, and load takes exactly one byte back without looking at its value;
// the two must change together or everything read after it shifts.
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
