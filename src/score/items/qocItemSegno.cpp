#include "qocItemSegno.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocJumpPasses.h"
#include "qocPropPassChoice.h"

static const int kSegnoCloneFailed = 74;
// Ours: a short record and a row that cannot be made.
static const int kSegnoRecordPastEnd = 2;
static const int kSegnoFieldAllocFailed = 3;

static const int kSegnoGlyph = 189;

qocItemSegno::qocItemSegno() : passMask(0) {
  typeCode = 16;
}

qocItemSegno::~qocItemSegno() {}

bool qocItemSegno::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemSegno* from = dynamic_cast<const qocItemSegno*>(&source);
  if (from) passMask = from->passMask;
  return true;
}

qocItem* qocItemSegno::clone() const {
  qocItemSegno* copy = new (std::nothrow) qocItemSegno();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemSegno", kSegnoCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

int qocItemSegno::placementGroup() const {
  return 1;
}

bool qocItemSegno::isFreeIncompatible() const {
  return qocJumpPasses::hasPass(passMask, 3) || qocJumpPasses::hasPass(passMask, 4);
}

bool qocItemSegno::onConductorPart() const {
  return true;
}

int qocItemSegno::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  int u = font ? font->unitWidth() : 0;
  drawing.addGlyph(x, y, font, kSegnoGlyph, 1, 6, 0);
  qocJumpPasses::drawStacked(drawing, x + u / 2 + qocJumpPasses::glyphWidth(font, kSegnoGlyph) / 2,
                             y - qocJumpPasses::glyphHeight(font, kSegnoGlyph), font, passMask);
  return 0;
}

qocPropField* qocItemSegno::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  static const int kSegnoPassParams[4] = {2, 3, 4, 5};
  if (number != 1) return nullptr;
  qocPropField* field = new (std::nothrow) qocPropPassChoice(&panel, nextId, this, kSegnoPassParams);
  if (!field) traceLog("E:%s:%d\n", "qocItemSegno", kSegnoFieldAllocFailed);
  return field;
}

int qocItemSegno::propertyGroup(int number) const {
  return number == 1 ? 1 : 0;
}

bool qocItemSegno::listGroupedProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  return true;
}

bool qocItemSegno::listProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  return true;
}

bool qocItemSegno::setParam(int number, int value) {
  if (number >= 2 && number <= 5) qocJumpPasses::applyPassValue(passMask, number - 1, value);
  return true;
}

int qocItemSegno::param(int number) const {
  if (number >= 2 && number <= 5) return qocJumpPasses::hasPass(passMask, number - 1) ? 1 : 0;
  return 0;
}

bool qocItemSegno::writeBinary(qoByteBuffer& out) const {
  out.appendUInt8(0);
  qocJumpPasses::writeFlags(out, passMask, 4);
  return !out.failure();
}

bool qocItemSegno::readBinary(qoMemReader& in) {
  in.readUInt8();  // every version has the same record
  unsigned int mask = 0;
  qocJumpPasses::readFlags(in, mask, 4);
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemSegno", kSegnoRecordPastEnd);
    return false;
  }
  passMask = mask;
  return true;
}

bool qocItemSegno::setProperty(qoStr key, qoStr value) {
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

qoStr qocItemSegno::getProperty(qoStr key) const {
  int pass = qocJumpPasses::passOfKey(key, 4);
  if (pass > 0) return qoStr(qocJumpPasses::hasPass(passMask, pass) ? "1" : "0");
  return qocItem::getProperty(key);
}
