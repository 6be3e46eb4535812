#include "qocItemCoda.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocJumpPasses.h"
#include "qocPropPassChoice.h"

// Ours: the coda has no clone number of its own.
static const int kCodaCloneFailed = 1;
// Ours: a short record and a row that cannot be made.
static const int kCodaRecordPastEnd = 2;
static const int kCodaFieldAllocFailed = 3;

static const int kCodaSignGlyph = 195;
static const int kCodaWordGlyph = 197;  // "coda"

qocItemCoda::qocItemCoda() : passMask(0) {
  typeCode = 18;
}

qocItemCoda::~qocItemCoda() {}

bool qocItemCoda::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemCoda* from = dynamic_cast<const qocItemCoda*>(&source);
  if (from) passMask = from->passMask;
  return true;
}

qocItem* qocItemCoda::clone() const {
  qocItemCoda* copy = new (std::nothrow) qocItemCoda();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemCoda", kCodaCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

int qocItemCoda::placementGroup() const {
  return 1;
}

bool qocItemCoda::isFreeIncompatible() const {
  return qocJumpPasses::hasPass(passMask, 3) || qocJumpPasses::hasPass(passMask, 4);
}

bool qocItemCoda::onConductorPart() const {
  return true;
}

int qocItemCoda::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  int u = font ? font->unitWidth() : 0;
  drawing.addGlyph(x, y, font, kCodaSignGlyph, 1, 6, 0);
  int x1 = x + u / 2 + qocJumpPasses::glyphWidth(font, kCodaSignGlyph);
  drawing.addGlyph(x1, y, font, kCodaWordGlyph, 1, 6, 0);
  // The numbers after the word stand a full unit apart.
  qocJumpPasses::drawRow(drawing, x1 + u / 2 + qocJumpPasses::glyphWidth(font, kCodaWordGlyph), y,
                         font, passMask, u);
  return 0;
}

qocPropField* qocItemCoda::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  static const int kCodaPassParams[4] = {2, 3, 4, 5};
  if (number != 1) return nullptr;
  qocPropField* field = new (std::nothrow) qocPropPassChoice(&panel, nextId, this, kCodaPassParams);
  if (!field) traceLog("E:%s:%d\n", "qocItemCoda", kCodaFieldAllocFailed);
  return field;
}

int qocItemCoda::propertyGroup(int number) const {
  return number == 1 ? 1 : 0;
}

bool qocItemCoda::listGroupedProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  return true;
}

bool qocItemCoda::listProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  return true;
}

bool qocItemCoda::setParam(int number, int value) {
  if (number >= 2 && number <= 5) qocJumpPasses::applyPassValue(passMask, number - 1, value);
  return true;
}

int qocItemCoda::param(int number) const {
  if (number >= 2 && number <= 5) return qocJumpPasses::hasPass(passMask, number - 1) ? 1 : 0;
  return 0;
}

bool qocItemCoda::writeBinary(qoByteBuffer& out) const {
  out.appendUInt8(0);
  qocJumpPasses::writeFlags(out, passMask, 4);
  return !out.failure();
}

bool qocItemCoda::readBinary(qoMemReader& in) {
  in.readUInt8();  // every version has the same record
  unsigned int mask = 0;
  qocJumpPasses::readFlags(in, mask, 4);
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemCoda", kCodaRecordPastEnd);
    return false;
  }
  passMask = mask;
  return true;
}

bool qocItemCoda::setProperty(qoStr key, qoStr value) {
  int pass = qocJumpPasses::passOfKey(key, 4);
  if (pass > 0) {
    qocJumpPasses::applyPassText(passMask, pass, value);
    return true;
  }
  if (key == "n") {
    passMask |= qocJumpPasses::kNFlag;
    return true;
  }
  return qocItem::setProperty(key, value);
}

qoStr qocItemCoda::getProperty(qoStr key) const {
  int pass = qocJumpPasses::passOfKey(key, 4);
  if (pass > 0) return qoStr(qocJumpPasses::hasPass(passMask, pass) ? "1" : "0");
  return qocItem::getProperty(key);
}
