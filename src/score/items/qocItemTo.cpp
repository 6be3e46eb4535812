#include "qocItemTo.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocJumpPasses.h"
#include "qocPropPassChoice.h"

static const int kToCloneFailed = 74;
// Ours: a short record and a row that cannot be made.
static const int kToRecordPastEnd = 2;
static const int kToFieldAllocFailed = 3;

static const int kToWordGlyph = 196;  // "to"
static const int kToSignGlyph = 195;   // the coda sign

qocItemTo::qocItemTo() : passMask(0) {
  typeCode = 17;
}

qocItemTo::~qocItemTo() {}

bool qocItemTo::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemTo* from = dynamic_cast<const qocItemTo*>(&source);
  if (from) passMask = from->passMask;
  return true;
}

qocItem* qocItemTo::clone() const {
  qocItemTo* copy = new (std::nothrow) qocItemTo();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemTo", kToCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

int qocItemTo::placementGroup() const {
  return 3;
}

bool qocItemTo::isFreeIncompatible() const {
  return qocJumpPasses::hasPass(passMask, 3) || qocJumpPasses::hasPass(passMask, 4);
}

bool qocItemTo::onConductorPart() const {
  return true;
}

int qocItemTo::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  int u = font ? font->unitWidth() : 0;
  drawing.addGlyph(x, y, font, kToWordGlyph, 1, 6, 0);
  int x1 = x + u / 2 + qocJumpPasses::glyphWidth(font, kToWordGlyph);
  drawing.addGlyph(x1, y, font, kToSignGlyph, 1, 6, 0);
  qocJumpPasses::drawStacked(drawing, x1 + u / 2 + qocJumpPasses::glyphWidth(font, kToSignGlyph) / 2,
                             y - qocJumpPasses::glyphHeight(font, kToSignGlyph), font, passMask);
  return 0;
}

qocPropField* qocItemTo::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  static const int kToPassParams[4] = {2, 3, 4, 5};
  if (number != 1) return nullptr;
  qocPropField* field = new (std::nothrow) qocPropPassChoice(&panel, nextId, this, kToPassParams);
  if (!field) traceLog("E:%s:%d\n", "qocItemTo", kToFieldAllocFailed);
  return field;
}

int qocItemTo::propertyGroup(int number) const {
  return number == 1 ? 1 : 0;
}

bool qocItemTo::listGroupedProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  return true;
}

bool qocItemTo::listProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  return true;
}

bool qocItemTo::setParam(int number, int value) {
  if (number >= 2 && number <= 5) qocJumpPasses::applyPassValue(passMask, number - 1, value);
  return true;
}

int qocItemTo::param(int number) const {
  if (number >= 2 && number <= 5) return qocJumpPasses::hasPass(passMask, number - 1) ? 1 : 0;
  return 0;
}

bool qocItemTo::writeBinary(qoByteBuffer& out) const {
  out.appendUInt8(0);
  qocJumpPasses::writeFlags(out, passMask, 4);
  return !out.failure();
}

bool qocItemTo::readBinary(qoMemReader& in) {
  in.readUInt8();  // every version has the same record
  unsigned int mask = 0;
  qocJumpPasses::readFlags(in, mask, 4);
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemTo", kToRecordPastEnd);
    return false;
  }
  passMask = mask;
  return true;
}

bool qocItemTo::setProperty(qoStr key, qoStr value) {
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

qoStr qocItemTo::getProperty(qoStr key) const {
  int pass = qocJumpPasses::passOfKey(key, 4);
  if (pass > 0) return qoStr(qocJumpPasses::hasPass(passMask, pass) ? "1" : "0");
  return qocItem::getProperty(key);
}
