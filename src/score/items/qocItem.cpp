/*
 * Supplies the shared behaviour of score items: many operations answer a neutral value, while
 * others hold common logic that derived classes steer by overriding small hooks. Item text goes
 * from setPropertiesFromText to setProperty field by field, and property numbers go from the
 * listing methods through makePropertyField into the panel's field list. The drawing variants lead
 * to draw, while placeInLine turns the start and end points into the piece that falls on one line
 * of bars. The span length is cached in spanUnits, so updateSpanCache has to run after an end
 * point moves and before placeInLine reads the cache.
 */
#include "qocItem.h"

#include <new>

#include "imgData.h"
#include "imgMusicGlyph.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qoPoint.h"
#include "qoSerialCounter.h"
#include "qoTextScan.h"
#include "qoTrace.h"
#include "qocDrawArgs.h"
#include "qocDrawFontBase.h"
#include "qocDrawParams.h"
#include "qocItemParamList.h"
#include "qocItemPoint.h"
#include "qocPagePartRef.h"
#include "qocPositionLayout.h"
#include "qocPropChoice.h"
#include "qocRhythmTools.h"
#include "qocScore.h"

// Property groups run 0..15; group 15 also counts the extra properties.
static const int kGroupCount = 16;

// Sorts ascending. The subtraction gives the right sign only while the difference fits an int, so
// use it for small numbers such as property numbers.
static int compareInts(const void* a, const void* b) {
  return *static_cast<const int*>(a) - *static_cast<const int*>(b);
}

// The counter is local to the function, so it is made on first use and even an item built during
// static initialisation gets a number.
int qocItem::takeSerial() {
  // The application hands serial numbers to items and lyric entries alike;
  // the counter lives with the items, which the lyric entries reach too.
  static qoSerialCounter counter;
  return counter.next();
}

// The length starts as 0 / 0, so durationTicks logs an error and answers 0 until a denominator is
// set.
qocItem::qocItem()
    : spareInt1(0),
      serial(takeSerial()),
      typeCode(0),
      startPos(0),
      startRow(0),
      spareInt2(0),
      spareInt3(0),
      spanFlag(0),
      align(4),
      spareFlag(0),
      startBar(0),
      endBar(0),
      endPos(0),
      endRow(0),
      spanUnits(0),
      spanRows(0),
      onset(0),
      lengthNum(0),
      lengthDen(0),
      attachedNote(nullptr),
      temporary(0),
      column(0),
      m_ownerBar(nullptr) {}

qocItem::~qocItem() {}

// A field added to the class has to be added here as well, or clones lose its value without any
// error. temporary stays out, so a copy of a performance-only item does not count as one.
bool qocItem::copyFrom(const qocItem& source) {
  spareInt1 = source.spareInt1;
  typeCode = source.typeCode;
  startPos = source.startPos;
  startRow = source.startRow;
  spareInt2 = source.spareInt2;
  spareInt3 = source.spareInt3;
  spanFlag = source.spanFlag;
  align = source.align;
  spareFlag = source.spareFlag;
  startBar = source.startBar;
  endBar = source.endBar;
  endPos = source.endPos;
  endRow = source.endRow;
  spanUnits = source.spanUnits;
  spanRows = source.spanRows;
  onset = source.onset;
  lengthNum = source.lengthNum;
  lengthDen = source.lengthDen;
  column = source.column;
  return true;
}

// Builds a plain qocItem, so a derived class has to override it to keep its type and its own
// fields. The constructor draws the new serial and copyFrom leaves it alone.
qocItem* qocItem::clone() const {
  qocItem* copy = new (std::nothrow) qocItem();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItem", 2);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

int qocItem::placementGroup() const {
  return 0;
}

int qocItem::side() const {
  return 0;
}

bool qocItem::setVariant(int) {
  return true;
}

int qocItem::variant() const {
  return 0;
}

qocPartBar* qocItem::ownerBar() const {
  return m_ownerBar;
}

void qocItem::setOwnerBar(qocPartBar* bar) {
  m_ownerBar = bar;
}

qoStr qocItem::labelText() const {
  return qoStr("");
}

int qocItem::spareValue1() const {
  return 0;
}

bool qocItem::resetSpanCache() {
  spanUnits = 0;
  spanRows = 0;
  return true;
}

bool qocItem::applyFlagsTo(qocBar*) {
  return true;
}

bool qocItem::markTarget(qocPartBar*) {
  return true;
}

bool qocItem::isStaffSignature() const {
  return false;
}

bool qocItem::isStandalone() const {
  return true;
}

// Goes by the stored code, so the answer is right only once typeCode has been set.
bool qocItem::isNote() const {
  return typeCode == 67;
}

bool qocItem::isNoteMark() const {
  return false;
}

bool qocItem::isPrintControl() const {
  return false;
}

bool qocItem::isNoteOrRest() const {
  return false;
}

bool qocItem::isSpan() const {
  return false;
}

bool qocItem::isFreeIncompatible() const {
  return false;
}

bool qocItem::onConductorPart() const {
  return false;
}

bool qocItem::isClef() const {
  return false;
}

bool qocItem::spareTest1() const {
  return false;
}

bool qocItem::spareAccept1(int) {
  return true;
}

bool qocItem::spareAccept2(int) {
  return true;
}

// Since setProperty is virtual, a derived class sees each pair first. Words apply in order, so the
// last of two equal keys wins: "ix=12", TAB, "align=left" sets startPos to 12 and then align to 1.
bool qocItem::setPropertiesFromText(qoStr text) {
  // The fields are read from a copy that no setProperty call can touch.
  qoStr words = text;
  const char* pos = words.text();
  while (*pos != '\0') {
    qoStr field;
    pos = readField(pos, &field);
    qoStr key;
    qoStr value;
    parseKeyValue(field, &key, &value);
    setProperty(key, value);
  }
  return true;
}

bool qocItem::spareReady() {
  return true;
}

// Clips the item to the bars firstBar to lastBar. results takes the piece's x, its width, its
// start and end measured from the item's own start, and the whole length; the flags tell which
// real ends lie on this line. Some results may already be written when the answer is false, so use
// them only after true.
bool qocItem::placeInLine(qocDrawParams& params) {
  int first = params.firstBar;
  int last = params.lastBar;
  // Both ranges include their last bar, so an item ending in the line's first bar still has a
  // piece here.
  if (startBar > last || endBar < first) return false;
  // Drawing units per position unit.
  int scale = params.font ? params.font->unitWidth() : 0;

  bool startsInside = startBar >= first;
  bool endsInside = endBar <= last;
  // An end that lies on another line is replaced by the edge of this one: the left of the first
  // bar or the right of the last.
  int xStart = startsInside ? params.barX(startBar) + startPos * scale : params.barX(first);
  int xEnd = endsInside ? params.barX(endBar) + endPos * scale : params.barRight(last);
  int width = xEnd - xStart;
  if (width == 0) return false;
  params.results[0] = xStart;
  params.results[1] = width;

  // Measuring from the item's own start lets the pieces on successive lines join up. With scale 2,
  // a span of 100 units with 60 on the first line gives 0 to 120 of 200 there, fractions 0 to 0.6,
  // and 120 to 200 on the next line, fractions 0.6 to 1.
  int own = params.barTick(startBar, startPos) * scale;
  int pieceStart = (startsInside ? own : params.barTick(first, 0) * scale) - own;
  int pieceEnd = (endsInside ? params.barTick(endBar, endPos) * scale : params.barEndTick(last) * scale) - own;
  params.resultFlags[0] = startsInside ? 1 : 0;
  params.resultFlags[1] = endsInside ? 1 : 0;
  params.results[2] = pieceStart;
  params.results[3] = pieceEnd;
  int whole = spanUnits * scale;
  params.results[4] = whole;
  // whole is the divisor of both fractions below. It is 0 for an empty span, for a cache not yet
  // filled and when there is no font.
  if (whole <= 0) return false;
  params.startFraction = (double)pieceStart / whole;
  params.endFraction = (double)pieceEnd / whole;

  int left = params.x0 + xStart;
  // A piece that only touches an edge of the drawing still counts as visible.
  return left <= params.width && left + width >= 0;
}

// Emptying the drawing, rather than leaving it alone, keeps an earlier picture from showing when
// the same drawing is used again.
int qocItem::draw(imgData& drawing, int, int, qocDrawFontBase*) {
  drawing.clear();
  return 0;
}

int qocItem::drawSpan(imgData&, int, int, int, int, qocDrawFontBase*) {
  return 0;
}

bool qocItem::drawWithFont(imgData& drawing, qocDrawFontBase* font) {
  draw(drawing, 0, 0, font);
  return true;
}

// The two offsets are ignored here, so the extra offsets that drawSpanGlyph passes take effect
// only in a class that overrides this.
bool qocItem::drawForLayout(imgData& drawing, qocPagePartRef& context, int, int) {
  draw(drawing, 0, 0, context.font);
  return true;
}

bool qocItem::drawInContext(imgData& drawing, qocPagePartRef& context) {
  draw(drawing, 0, 0, context.font);
  return true;
}

bool qocItem::drawInContextAlt(imgData& drawing, qocDrawParams& context) {
  draw(drawing, 0, 0, context.font);
  return true;
}

bool qocItem::drawInContextAlt2(imgData& drawing, qocDrawParams& context) {
  // The base behaviour of drawInContextAlt, not a class's own: the kinds
  // that draw handles there draw none here.
  draw(drawing, 0, 0, context.font);
  return true;
}

// Draws into a temporary glyph and reads its size afterwards, so the answer follows whatever
// drawInContext the class supplies.
bool qocItem::measure(int& width, int& height, qocPagePartRef& context) {
  imgMusicGlyph glyph;
  drawInContext(glyph, context);
  width = glyph.size.width;
  height = glyph.size.height;
  return true;
}

bool qocItem::drawLineStart(imgData&, qocDrawArgs*, int) {
  return false;
}

bool qocItem::drawLineEnd(imgData&, qocDrawArgs*, int) {
  return false;
}

bool qocItem::drawSpanGlyph(imgData& drawing, qocPagePartRef& context,
                            const qocDrawArgs& placement) {
  const int unit = context.font ? context.font->unitWidth() : 0;
  const int length = placement.endX - placement.startX;
  if (length <= 0 || unit <= 0) {
    return drawForLayout(drawing, context, placement.extraX, placement.extraY);
  }
  // The item draws its length from spanUnits; the placed piece's length
  // stands in for the editor's while it draws.
  const int kept = spanUnits;
  // Adding 0.5 before the cut rounds to the nearest unit: a length of 47 at unit 10 gives 5.2, so
  // 5. The cap holds spanUnits to about half of the int range.
  const double units = (double)length / unit + 0.5;
  spanUnits = units > 0x3fffffff ? 0x3fffffff : (int)units;
  // A short piece can round to 0, which would read as no span at all: a length of 4 at unit 10
  // gives 0.9, cut to 0 and raised to 1.
  if (spanUnits == 0) spanUnits = 1;
  const bool drawn = drawForLayout(drawing, context, placement.extraX, placement.extraY);
  // Has to follow the drawing, because placeInLine and other readers of the cache expect the
  // score's length and not the page's.
  spanUnits = kept;
  return drawn;
}

bool qocItem::buildTopEdge(const qocDrawArgs&, qoPtrList<qoPoint>&) {
  return false;
}

bool qocItem::buildBottomEdge(const qocDrawArgs&, qoPtrList<qoPoint>&) {
  return false;
}

int qocItem::leadOffset(int, qocPagePartRef*) {
  return 0;
}

int qocItem::adjustX(int x, int, int, int) {
  return x;
}

int qocItem::adjustY(int, int y, int, int) {
  return y;
}

int qocItem::adjustY2(int, int y, int, int) {
  return y;
}

bool qocItem::prepareForPart(qocPart*, int) {
  return true;
}

bool qocItem::spareAccept3(int) {
  return true;
}

// Rows appear in the order listProperties gives. nextId goes by reference so that each row can
// take the cell ids it needs, and a number without a row is skipped.
int qocItem::buildPropertyFields(qocItemParamList& panel, int& nextId) {
  qoPtrList<int> numbers;
  listProperties(numbers);
  for (int i = 0; i < numbers.count(); ++i) {
    qocPropField* field = makePropertyField(panel, nextId, numbers.get(i));
    if (field) panel.fields.append(field);
  }
  return nextId;
}

qocPropField* qocItem::makePropertyField(qocItemParamList&, int&, int) {
  return nullptr;
}

// Counts the numbers per group and then walks the counts, which gives ascending groups without
// duplicates: numbers in groups 3, 0 and 3 give 0, 3, and 15 follows if there are extra
// properties.
bool qocItem::listPropertyGroups(qoPtrList<int>& groups) const {
  groups.clear();
  int counts[kGroupCount] = {};
  qoPtrList<int> numbers;
  listGroupedProperties(numbers);
  for (int i = 0; i < numbers.count(); ++i) {
    int group = propertyGroup(numbers.get(i));
    // Keeps an override that answers a group outside 0..15 from writing past the counts; such a
    // number is left out.
    if (group >= 0 && group < kGroupCount) ++counts[group];
  }
  qoPtrList<int> extra;
  listExtraProperties(extra);
  if (extra.count() > 0) ++counts[kGroupCount - 1];
  for (int group = 0; group < kGroupCount; ++group)
    if (counts[group] > 0) groups.append(group);
  return true;
}

int qocItem::propertyGroup(int) const {
  return 0;
}

bool qocItem::listGroupedProperties(qoPtrList<int>& numbers) const {
  numbers.clear();
  return true;
}

bool qocItem::listProperties(qoPtrList<int>&) const {
  return true;
}

bool qocItem::listExtraProperties(qoPtrList<int>& numbers) const {
  numbers.clear();
  return true;
}

unsigned char qocItem::paramSwitchKind(int) const {
  return 1;
}

bool qocItem::setParamSwitch(int, unsigned char) {
  return true;
}

// A parameter without a switch counts as on. The kind comes from the virtual paramSwitchKind, so a
// class may override that alone and still get a matching answer.
unsigned char qocItem::paramSwitch(int number) const {
  return paramSwitchKind(number) == 0 ? 1 : 0;
}

bool qocItem::setParam(int, int) {
  return true;
}

int qocItem::param(int) const {
  return 0;
}

bool qocItem::setParamPoint(int, int, int) {
  return true;
}

int qocItem::paramPoint(int, int) const {
  return 0;
}

bool qocItem::setParamText(int, qoStr) {
  return true;
}

qoStr qocItem::paramText(int) const {
  return qoStr("");
}

bool qocItem::lineFlag() const {
  return true;
}

// Has to write just what readBinary takes off, here one byte. If the two differ in size, whatever
// is read next from the same data starts at the wrong place.
bool qocItem::writeBinary(qoByteBuffer& out) const {
  return out.appendUInt8(0);
}

bool qocItem::readBinary(qoMemReader& in) {
  in.readUInt8();
  return true;
}

// An unknown key changes nothing and still answers true, so the result does not tell whether the
// key was known.
bool qocItem::setProperty(qoStr key, qoStr value) {
  if (key == "ix") {
    startPos = value.toInt();
  } else if (key == "iy") {
    startRow = value.toInt();
  } else if (key == "align") {
    // Set first so that it remains when the value matches none of the names below; getProperty
    // then answers an empty text.
    align = 12;
    if (value == "center") {
      align = 4;
    } else if (value == "left") {
      align = 1;
    } else if (value == "right") {
      align = 2;
    }
  }
  return true;
}

qoStr qocItem::getProperty(qoStr key) const {
  if (key == "align") {
    if (align == 1) return qoStr("left");
    if (align == 2) return qoStr("right");
    if (align == 4) return qoStr("center");
  }
  return qoStr("");
}

bool qocItem::spareSetText(int, qoStr) {
  return true;
}

int qocItem::spareTextValue(qoStr) const {
  return 0;
}

bool qocItem::itemText(qoStr&) const {
  return true;
}

bool qocItem::writeItemText(FILE* stream) const {
  qoStr text;
  itemText(text);
  // Through "%s": an item text may hold '%' in its values.
  fprintf(stream, "%s", text.text());
  return true;
}

// Multiplying first keeps the fraction from being lost: 3/8 at 480 ticks per quarter is 480 x 4 x
// 3 = 5760, divided by 8 gives 720. A remainder is cut off, so 1/7 gives 1920 / 7 = 274.
int qocItem::wholeNoteTicks(int ticksPerQuarter, int numerator, int denominator, const char* tag,
                            int check) {
  if (denominator == 0) {
    traceLog("E:%s:%d\n", tag, check);
    return 0;
  }
  // 32-bit arithmetic as stored; the wide product only keeps large
  // resolutions from overflowing before the division.
  return (int)((long long)ticksPerQuarter * 4 * numerator / denominator);
}

// div is both input and output: when the tuplet is dropped the caller's own variable becomes 1, so
// len and div have to be taken over together. Otherwise div stays and the display value is the
// answer.
signed char qocItem::fitWrittenValue(signed char len, signed char& div) {
  signed char value = qocRhythmTools::displayValue(len, div);
  // A value drawn shorter than a 64th, or a len of 0 (a parameter value cut
  // to a byte), drops the tuplet.
  if (value == 0) {
    div = 1;
    return len;
  }
  return value;
}

// Only judges and logs; on false it is the caller that has to keep the value out of the item.
// fromFile decides between an error and a warning.
bool qocItem::acceptNoteDivisor(int value, bool fromFile, const char* tag, int storedCode,
                                int editCode) {
  if (value >= 1) return true;
  if (fromFile) traceLog("E:%s:%d\n", tag, storedCode);
  else traceLog("W:%s:%d\n", tag, editCode);
  return false;
}

// Sets the caller's field even when the allocation fails, to null then, so the caller can return
// it as it is and needs to test only the choice cell before adding entries.
qoCellChoice* qocItem::addChoiceField(qocItemParamList& panel, int& nextId, int number,
                                      const char* label, qocPropField** field) {
  qocPropChoice* row = new (std::nothrow) qocPropChoice(&panel, nextId, this, number, label);
  *field = row;
  return row ? row->cell : nullptr;
}

// field stays null for numbers other than 1 to 3, and also when the row cannot be allocated, so
// callers treat both cases as no row.
qocPropField* qocItem::makeNoteValueField(qocItemParamList& panel, int& nextId, int number,
                                          const char* label, const char* const lengthNames[7]) {
  static const char* const kLengthCodes[7] = {"1", "2", "4", "8", "16", "32", "64"};
  qocPropField* field = nullptr;
  qoCellChoice* choice = nullptr;
  switch (number) {
    case 1:
      choice = addChoiceField(panel, nextId, 1, label, &field);
      if (choice) {
        // The two arrays are matched by index, so lengthNames has to follow the order of the
        // codes: index 3 pairs the code "8" with the fourth name.
        for (int i = 0; i < 7; ++i) choice->addEntry(kLengthCodes[i], lengthNames[i]);
      }
      break;
    case 2:
      choice = addChoiceField(panel, nextId, 2, "付点の数", &field);
      if (choice) {
        choice->addEntry("0", "なし");
        for (int i = 1; i <= 4; ++i) choice->addEntry(strFormat("%d", i), strFormat("%d", i));
      }
      break;
    case 3:
      choice = addChoiceField(panel, nextId, 3, "連符", &field);
      if (choice) {
        choice->addEntry("1", "なし");
        // Starts at 2 because the entry above already uses the code 1 for no tuplet, the same
        // value fitWrittenValue sets when it drops one.
        for (int i = 2; i <= 16; ++i) choice->addEntry(strFormat("%d", i), strFormat("%d", i));
      }
      break;
    default:
      break;
  }
  return field;
}

int qocItem::durationTicks(int ticksPerQuarter) const {
  return wholeNoteTicks(ticksPerQuarter, lengthNum, lengthDen, "qocItem", 1);
}

bool qocItem::moveStart(int positionDelta, int rowDelta) {
  startPos += positionDelta;
  startRow += rowDelta;
  return true;
}

// Moves points only within their bars: startBar and endBar stay, no limit is applied to the new
// positions, and the cached span keeps its old value until updateSpanCache runs.
bool qocItem::movePoints(int positionDelta, int rowDelta, unsigned char moveStartPoint,
                         unsigned char moveEndPoint) {
  if (moveStartPoint) {
    startPos += positionDelta;
    startRow += rowDelta;
  }
  if (moveEndPoint) {
    endPos += positionDelta;
    endRow += rowDelta;
  }
  return true;
}

int qocItem::noteClass() const {
  return 0;
}

int qocItem::altVariant() const {
  return 0;
}

bool qocItem::setAltVariant(int) {
  return true;
}

int qocItem::buildPropertyFieldsAgain(qocItemParamList& panel, int& nextId) {
  return buildPropertyFields(panel, nextId);
}

// Sorting makes the row order independent of how a class lists its numbers: 9, 2, 5 with 2 and 9
// in the group gives rows 2 and 9.
int qocItem::buildGroupPropertyFields(qocItemParamList& panel, int& nextId, int group) {
  qoPtrList<int> numbers;
  listGroupedProperties(numbers);
  numbers.sort(compareInts);
  for (int i = 0; i < numbers.count(); ++i) {
    int number = numbers.get(i);
    if (propertyGroup(number) != group) continue;
    qocPropField* field = makePropertyField(panel, nextId, number);
    if (field) panel.fields.append(field);
  }
  return nextId;
}

qocFlagText* qocItem::textRecord() {
  return nullptr;
}

bool qocItem::spareAccept4(int) {
  return true;
}

bool qocItem::applyOffsets(int&, int&) {
  return true;
}

int qocItem::spareValue2() const {
  return 0;
}

int qocItem::spareValue3() const {
  return 0;
}

int qocItem::levelA() const {
  return 0;
}

int qocItem::levelB() const {
  return 0;
}

int qocItem::levelC() const {
  return 0;
}

bool qocItem::spareTest2() const {
  return false;
}

bool qocItem::spareTest3() const {
  return false;
}

bool qocItem::flagA() const {
  return false;
}

bool qocItem::flagB() const {
  return false;
}

bool qocItem::flagC() const {
  return false;
}

bool qocItem::isTempoMark() const {
  return false;
}

int qocItem::minimumSpan(qocDrawFontBase*) const {
  return 0;
}

int qocItem::defaultSpan(qocDrawFontBase*) const {
  return 0;
}

int qocItem::spanLength() const {
  if (startBar > endBar) return 0;
  if (startBar < endBar) {
    qocScore* score = qocScore::instance();
    // Adds up the bars from the start bar to the one before the end bar, then takes off what lies
    // before the start and adds what lies in the end bar. If those bars hold 200 units, startPos
    // 30 and endPos 10 give 200 - 30 + 10 = 180. Without a score the bars count as 0.
    int between = score ? score->barRangeLength(startBar, endBar - 1) : 0;
    return between - startPos + endPos;
  }
  return endPos < startPos ? 0 : endPos - startPos;
}

// spanRows keeps its sign: it is negative when the end lies above the start, as rows grow
// downwards.
bool qocItem::updateSpanCache() {
  spanUnits = spanLength();
  spanRows = endRow - startRow;
  return true;
}

// The start is tested first, so when both points coincide the answer is 1 and the end cannot be
// picked by this test.
int qocItem::endPointAt(int bar, int position, int row) const {
  if (bar == startBar && position == startPos && row == startRow) return 1;
  if (bar == endBar && position == endPos && row == endRow) return 2;
  return 0;
}

bool qocItem::setEndPoint(int, int, int, int, qocDrawFontBase*) {
  return true;
}

// The new point is stored before the minimum is checked, because spanLength measures from the
// stored fields. If the span is too short, the point just moved gives way and the other keeps its
// bar and position. Any other value of which changes nothing.
bool qocItem::moveEndPointKeepingMinimum(int which, int bar, int position, int row,
                                         qocDrawFontBase* unit, bool rowsTogether) {
  if (which == 1) {
    startBar = bar;
    startPos = position;
    startRow = row;
    if (rowsTogether) endRow = row;
    keepMinimumByStart(unit);
  } else if (which == 2) {
    endBar = bar;
    endPos = position;
    endRow = row;
    if (rowsTogether) startRow = row;
    keepMinimumByEnd(unit);
  }
  return true;
}

bool qocItem::getEndPoint(qocItemPoint& point, int which) const {
  if (which == 1) {
    point.set(startBar, startPos, startRow);
  } else if (which == 2) {
    point.set(endBar, endPos, endRow);
  }
  return true;
}

// With a minimum of 40, an end at position 50 and a start moved to 45 in the same bar, the length
// is 5, so the start goes back to position 10. A start moved past the end counts as length 0 and
// is corrected the same way. Without a score the point stays where it was put.
bool qocItem::keepMinimumByStart(qocDrawFontBase* unit) {
  int minimum = minimumSpan(unit);
  if (minimum <= spanLength()) return true;
  qocScore* score = qocScore::instance();
  if (!score) return true;
  int bar = endBar;
  int position = endPos;
  score->advancePosition(&bar, &position, endBar, endPos, -minimum);
  startBar = bar;
  startPos = position;
  return true;
}

// The mirror case, measured forward from the start: with a minimum of 40, a start at 20 and an end
// at 30, the end goes to 60, or into a later bar when this one is shorter.
bool qocItem::keepMinimumByEnd(qocDrawFontBase* unit) {
  int minimum = minimumSpan(unit);
  if (minimum <= spanLength()) return true;
  qocScore* score = qocScore::instance();
  if (!score) return true;
  int bar = startBar;
  int position = startPos;
  score->advancePosition(&bar, &position, startBar, startPos, minimum);
  endBar = bar;
  endPos = position;
  return true;
}

bool qocItem::setShapePoint(int, qocDrawParams&, int, int, int, int) {
  return false;
}

bool qocItem::getShapePoint(qocIntQuad&, int) const {
  return false;
}

bool qocItem::putShapePoint(const qocIntQuad&, int) {
  return false;
}

bool qocItem::drawShape(imgData&, qocDrawParams&, int, int, int, int) {
  return false;
}

// Resetting even without text keeps a layout that served another item from carrying old
// measurements over.
bool qocItem::fillPrintLayout(qocPositionLayout& layout, int, qocDrawFontBase*) {
  return layout.reset();
}
