#include "qocItemDC.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoGlyphMetrics.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocJumpPasses.h"
#include "qocPropPassChoice.h"
#include "qofCodec.h"

static const int kDCCloneFailed = 73;
// Ours: a short record and a row that cannot be made.
static const int kDCRecordPastEnd = 2;
static const int kDCFieldAllocFailed = 3;

static const int kDCSignGlyph = 190;
static const int kDCFirstModeGlyph = 192;  // senza; con 193, al fine 194
static const char* const kDCModeNames[4] = {"normal", "senza", "con", "al.fine"};

qocItemDC::qocItemDC() : passMask(0), repeatMode(0) {
  typeCode = 14;
}

qocItemDC::~qocItemDC() {}

bool qocItemDC::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemDC* from = dynamic_cast<const qocItemDC*>(&source);
  if (!from) return true;
  passMask = from->passMask;
  repeatMode = from->repeatMode;
  return true;
}

qocItem* qocItemDC::clone() const {
  qocItemDC* copy = new (std::nothrow) qocItemDC();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemDC", kDCCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

int qocItemDC::placementGroup() const {
  return 3;
}

bool qocItemDC::isFreeIncompatible() const {
  return repeatMode != 0;
}

bool qocItemDC::onConductorPart() const {
  return true;
}

int qocItemDC::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  int u = font ? font->unitWidth() : 0;
  int signWidth = qocJumpPasses::glyphWidth(font, kDCSignGlyph);
  drawing.addGlyph(x, y, font, kDCSignGlyph, 1, 6, 0);
  if (repeatMode >= 1 && repeatMode <= 3) {
    int code = kDCFirstModeGlyph + repeatMode - 1;
    // The glyph table keeps no offset field of its own: the glyph's first
    // anchor gives its vertical offset.
    qoGlyphMetrics* mode = font ? font->glyph(code) : nullptr;
    int d = mode ? mode->anchor1.y : 0;
    drawing.addGlyph(x + signWidth, y + d + 1, font, code, 2, 5, 0);
  }
  qocJumpPasses::drawRow(drawing, x + u / 2 + signWidth, y, font, passMask, u / 2);
  return 0;
}

qocPropField* qocItemDC::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  static const int kDCPassParams[4] = {2, 3, 4, 5};
  qocPropField* field = nullptr;
  if (number == 1) {
    field = new (std::nothrow) qocPropPassChoice(&panel, nextId, this, kDCPassParams);
  } else if (number == 6) {
    qoCellChoice* choice = addChoiceField(panel, nextId, 6, "繰り返し方法", &field);
    if (choice) {
      choice->addEntry("0", "標準");
      choice->addEntry("1", "senza replica");
      choice->addEntry("2", "con replica");
    }
  } else {
    return nullptr;
  }
  if (!field) traceLog("E:%s:%d\n", "qocItemDC", kDCFieldAllocFailed);
  return field;
}

int qocItemDC::propertyGroup(int number) const {
  return number == 1 || number == 6 ? 1 : 0;
}

bool qocItemDC::listGroupedProperties(qoPtrList<int>& numbers) const {
  numbers.append(6);
  return true;
}

bool qocItemDC::listProperties(qoPtrList<int>& numbers) const {
  numbers.append(6);
  return true;
}

bool qocItemDC::setParam(int number, int value) {
  if (number >= 2 && number <= 5) {
    qocJumpPasses::applyPassValue(passMask, number - 1, value);
  } else if (number == 6) {
    repeatMode = value;
  }
  return true;
}

int qocItemDC::param(int number) const {
  if (number >= 2 && number <= 5) return qocJumpPasses::hasPass(passMask, number - 1) ? 1 : 0;
  return number == 6 ? repeatMode : 0;
}

bool qocItemDC::writeBinary(qoByteBuffer& out) const {
  qofCodec codec;
  out.appendUInt8(0);
  qocJumpPasses::writeFlags(out, passMask, 4);
  out.appendInt8(codec.encode34(repeatMode));
  return !out.failure();
}

bool qocItemDC::readBinary(qoMemReader& in) {
  qofCodec codec;
  in.readUInt8();  // every version has the same record
  unsigned int mask = 0;
  qocJumpPasses::readFlags(in, mask, 4);
  int storedMode = (signed char)in.readUInt8();
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemDC", kDCRecordPastEnd);
    return false;
  }
  passMask = mask;
  repeatMode = codec.decode34(storedMode);
  return true;
}

bool qocItemDC::setProperty(qoStr key, qoStr value) {
  int pass = qocJumpPasses::passOfKey(key, 4);
  if (pass > 0) {
    qocJumpPasses::applyPassText(passMask, pass, value);
  } else if (key == "n") {
    passMask |= qocJumpPasses::kNFlag;
  } else if (key == "rep") {
    for (int mode = 0; mode < 4; ++mode) {
      if (value == kDCModeNames[mode]) repeatMode = mode;
    }
  } else if (key == "senzarep") {
    repeatMode = 1;
  } else {
    return qocItem::setProperty(key, value);
  }
  return true;
}

qoStr qocItemDC::getProperty(qoStr key) const {
  int pass = qocJumpPasses::passOfKey(key, 4);
  if (pass > 0) return qoStr(qocJumpPasses::hasPass(passMask, pass) ? "1" : "0");
  if (key == "rep" && repeatMode >= 0 && repeatMode <= 3) return qoStr(kDCModeNames[repeatMode]);
  return qocItem::getProperty(key);
}
