/*
 * Keeps one count as the item's only state beyond the base fields. The count picks the glyph in
 * draw, and through abbStandsOnBarLine it decides whether leadOffset, adjustX and moveStart tie
 * the item to the bar line or let it move. Parameter 1 and the key "cnt" both set it through
 * setParam, which clamps it to what writeBinary can store in one signed byte.
 */
#include "qocItemAbb.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocPagePartRef.h"

// Log numbers of this class (ours).
static const int kAbbCloneFailed = 1;
static const int kAbbRecordShort = 2;

// draw adds the count to this number, so counts 0 to 4 use glyphs 173 to 177.
static const int kAbbFirstGlyph = 173;

// The count is stored in one signed byte: a count beyond it would come back
// as another (256 as 0, a sign that draws) after a save.
static const int kAbbCountMinimum = -128;
static const int kAbbCountMaximum = 127;

static bool abbStandsOnBarLine(int count) {
  return count == 2 || count == 4;
}

qocItemAbb::qocItemAbb() : count(1) {
  typeCode = 24;
}

qocItemAbb::~qocItemAbb() {}

bool qocItemAbb::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemAbb* from = dynamic_cast<const qocItemAbb*>(&source);
  // A source of another class gives only its base fields; the count then stays as it was.
  if (from) count = from->count;
  return true;
}

qocItem* qocItemAbb::clone() const {
  qocItemAbb* copy = new (std::nothrow) qocItemAbb();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemAbb", kAbbCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocItemAbb::isFreeIncompatible() const {
  return true;
}

int qocItemAbb::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  // The range check keeps the glyph number inside 173 to 177. A count such as 5 or -1 can be set
  // and stored, but it leaves the drawing empty.
  if (count >= 0 && count <= 4) drawing.addGlyph(x, y, font, kAbbFirstGlyph + count, 4, 4, 0);
  return 0;
}

int qocItemAbb::leadOffset(int, qocPagePartRef* layout) {
  if (!abbStandsOnBarLine(count) || !layout) return 0;
  return layout->barWidth / 2;
}

int qocItemAbb::adjustX(int x, int, int, int) {
  return abbStandsOnBarLine(count) ? 0 : x;
}

int qocItemAbb::adjustY(int, int, int, int) {
  return 0;
}

qocPropField* qocItemAbb::makePropertyField(qocItemParamList&, int&, int) {
  return nullptr;
}

int qocItemAbb::propertyGroup(int number) const {
  return number == 1 ? 1 : 0;
}

bool qocItemAbb::listGroupedProperties(qoPtrList<int>&) const {
  return true;
}

bool qocItemAbb::listProperties(qoPtrList<int>&) const {
  return true;
}

unsigned char qocItemAbb::paramSwitchKind(int number) const {
  return number == 1 ? 0 : 1;
}

bool qocItemAbb::setParam(int number, int value) {
  if (number != 1) return true;
  if (value < kAbbCountMinimum) value = kAbbCountMinimum;
  if (value > kAbbCountMaximum) value = kAbbCountMaximum;
  count = value;
  return true;
}

int qocItemAbb::param(int number) const {
  return number == 1 ? count : 0;
}

bool qocItemAbb::writeBinary(qoByteBuffer& out) const {
  out.appendUInt8(0);
  out.appendInt8(count);
  return !out.failure();
}

bool qocItemAbb::readBinary(qoMemReader& in) {
  in.readUInt8();  // every version has the same record
  // The cast brings the sign back: a stored byte of 255 becomes -1.
  signed char storedCount = (signed char)in.readUInt8();
  // One check after both reads is enough, and it comes before the assignment so that a short
  // record cannot change the count.
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemAbb", kAbbRecordShort);
    return false;
  }
  count = storedCount;
  return true;
}

bool qocItemAbb::setProperty(qoStr key, qoStr value) {
  // Going through setParam applies the same clamp as parameter 1, so a text of "300" gives 127.
  if (key == "cnt") return setParam(1, value.toInt());
  return qocItem::setProperty(key, value);
}

qoStr qocItemAbb::getProperty(qoStr key) const {
  if (key == "cnt") return strFormat("%d", count);
  return qocItem::getProperty(key);
}

bool qocItemAbb::moveStart(int positionDelta, int) {
  if (!abbStandsOnBarLine(count)) startPos += positionDelta;
  return true;
}
