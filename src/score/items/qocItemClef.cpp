/*
 * Holds which clef stands at a place and answers what follows from it: the glyph, its height on
 * the staff, and the row offsets for notes and key signatures. clefKind drives nearly all of this
 * and is set from a parameter, a "clef" name or a stored code. setParam takes any number for it,
 * so drawing, naming and the offsets handle kinds outside 0..8 themselves. The row, startRow,
 * comes from the base item.
 */
#include "qocItemClef.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocPropSlider.h"
#include "qofCodec.h"

// The kind names of the "clef" key, indexed by kind.
static const char* const kKindNames[9] = {"space", "g",   "f",   "c",  "perc",
                                          "g.u",   "g.d", "f.u", "f.d"};

// The order in which a "clef" value is matched against the names.
static const int kMatchOrder[9] = {0, 1, 5, 6, 2, 7, 8, 3, 4};

static bool isBassKind(int kind) { return kind == 2 || kind == 7 || kind == 8; }

qocItemClef::qocItemClef() : clefKind(1), small(0) { typeCode = 57; }

qocItemClef::~qocItemClef() {}

bool qocItemClef::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemClef* other = dynamic_cast<const qocItemClef*>(&source);
  if (other) {
    clefKind = other->clefKind;
    small = other->small;
  }
  return true;
}

qocItem* qocItemClef::clone() const {
  qocItemClef* copy = new (std::nothrow) qocItemClef();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemClef", 1);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocItemClef::isStaffSignature() const { return true; }

bool qocItemClef::isFreeIncompatible() const { return clefKind < 0 || clefKind > 4; }

bool qocItemClef::isClef() const { return true; }

int qocItemClef::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  if (clefKind < 1 || clefKind > 8) return 0;
  // The offset counts unit heights downwards: 2 steps of height 6 lower the glyph by 12. Without a
  // font y stays as given.
  if (font) y += font->clefStepOffset(clefKind) * font->unitHeight();
  drawing.addGlyph(x, y, font, 19 + clefKind, 4, 4, small ? 75 : 0);
  return 0;
}

int qocItemClef::adjustY(int, int y, int, int) { return clefKind == 3 ? y : 0; }

qocPropField* qocItemClef::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  if (number == 1) {
    qocPropField* field = nullptr;
    qoCellChoice* choice = addChoiceField(panel, nextId, 1, "音部記号", &field);
    // A missing field is the failure here; a missing choice only leaves the list without entries.
    if (!field) {
      traceLog("E:%s:%d\n", "qocItemClef", 2);
      return nullptr;
    }
    if (choice) {
      // The keys are clefKind values as text and must stay equal to the kinds. They are listed by
      // family, not by number, and kind 0 is not offered.
      choice->addEntry("1", "ト音記号");
      choice->addEntry("5", "ト音記号(8va)");
      choice->addEntry("6", "ト音記号(8vb)");
      choice->addEntry("2", "ヘ音記号");
      choice->addEntry("7", "ヘ音記号(8va)");
      choice->addEntry("8", "ヘ音記号(8vb)");
      choice->addEntry("3", "ハ音記号");
      choice->addEntry("4", "ﾊﾟｰｶｯｼｮﾝ");
    }
    return field;
  }
  if (number == 2) {
    qocPropSlider* field =
        new (std::nothrow) qocPropSlider(&panel, nextId, this, 2, "縦位置", -4, 4);
    if (!field) traceLog("E:%s:%d\n", "qocItemClef", 3);
    return field;
  }
  return nullptr;
}

int qocItemClef::propertyGroup(int number) const { return number == 1 || number == 2 ? 1 : 0; }

bool qocItemClef::listGroupedProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  numbers.append(2);
  return true;
}

bool qocItemClef::listProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  return true;
}

unsigned char qocItemClef::paramSwitchKind(int number) const { return number == 2 ? 2 : 1; }

// Values are stored unchecked, apart from small, which keeps the low byte.
bool qocItemClef::setParam(int number, int value) {
  if (number == 1)
    clefKind = value;
  else if (number == 2)
    startRow = value;
  else if (number == 3)
    small = (unsigned char)value;
  return true;
}

int qocItemClef::param(int number) const {
  if (number == 1) return clefKind;
  if (number == 2) return startRow;
  if (number == 3) return small;
  return 0;
}

bool qocItemClef::writeBinary(qoByteBuffer& out) const {
  qofCodec codec;
  out.appendUInt8(0);
  out.appendInt8(codec.encode17(clefKind));
  return !out.failure();
}

bool qocItemClef::readBinary(qoMemReader& in) {
  qofCodec codec;
  in.readUInt8();
  // The cast keeps the sign of the stored byte, matching the signed byte that writeBinary appends.
  int stored = (signed char)in.readUInt8();
  // Tested before any field is set, so a short block leaves both clefKind and small as they were.
  if (in.failed) return false;
  clefKind = codec.decode17(stored);
  small = 0;
  return true;
}

bool qocItemClef::setProperty(qoStr key, qoStr value) {
  if (key == "clef") {
    for (int i = 0; i < 9; ++i) {
      // The table turns the loop index into a kind: "g.u" matches at i = 2, which is kind 5.
      if (value == kKindNames[kMatchOrder[i]]) {
        clefKind = kMatchOrder[i];
        break;
      }
    }
    return true;
  }
  return qocItem::setProperty(key, value);
}

qoStr qocItemClef::getProperty(qoStr key) const {
  if (key == "clef") return qoStr(clefKind >= 0 && clefKind <= 8 ? kKindNames[clefKind] : "");
  return qocItem::getProperty(key);
}

// The row change is ignored, so moving a clef leaves startRow, and the offsets derived from it,
// alone.
bool qocItemClef::moveStart(int positionDelta, int) {
  startPos += positionDelta;
  return true;
}

// Unlike keyRowOffset, this counts startRow for every kind: a bass clef with startRow 1 gives 3
// here but 2 there.
int qocItemClef::rowShift() const {
  if (isBassKind(clefKind)) return startRow + 2;
  if (clefKind == 3) return startRow + 1;
  return startRow;
}

// Only the C clef lets its row move the key signature: startRow -1 gives 0. The last line serves
// kind 0 and kinds out of range.
int qocItemClef::keyRowOffset() const {
  if (isBassKind(clefKind)) return 2;
  if (clefKind == 3) return startRow + 1;
  if (clefKind >= 1 && clefKind <= 8) return 0;
  return 1;
}
