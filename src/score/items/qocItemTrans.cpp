/*
 * Stores a number of semitones and a display mode, and shows them as a text label. draw joins the
 * fixed word with labelTail, which picks the format from the mode. The editor slider and setParam
 * share one pair of limits, and the "trans" key goes through setParam so that text input obeys
 * them too. Records pass the mode through qofCodec in both directions and reach the fields only
 * after a complete read.
 */
#include "qocItemTrans.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoFontDesc.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocItemParamList.h"
#include "qocPropSlider.h"
#include "qofCodec.h"

// Log numbers of this class (ours).
static const int kTransCloneFailed = 1;
static const int kTransRecordShort = 2;
static const int kTransFieldAllocFailed = 3;

// The property row's range. The field is one signed byte: a larger value
// would wrap (+200 to -56) instead of being refused.
static const int kTransMinimum = -96;
static const int kTransMaximum = 96;

qocItemTrans::qocItemTrans() : semitones(0), display(0) {
  typeCode = 22;
  align = 1;
}

qocItemTrans::~qocItemTrans() {}

bool qocItemTrans::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemTrans* from = dynamic_cast<const qocItemTrans*>(&source);
  if (!from) return true;
  semitones = from->semitones;
  display = from->display;
  return true;
}

qocItem* qocItemTrans::clone() const {
  // The copy is made as a plain qocItemTrans, so a derived class needs its own clone to keep its
  // type.
  qocItemTrans* copy = new (std::nothrow) qocItemTrans();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemTrans", kTransCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocItemTrans::isFreeIncompatible() const {
  return true;
}

bool qocItemTrans::onConductorPart() const {
  return true;
}

// Being virtual, this lets a derived class change the label while draw stays the same. A display
// other than 0 or 1 gives an empty tail, so only "TRANS" is drawn.
qoStr qocItemTrans::labelTail() const {
  int value = semitones;
  if (display == 0) {
    // The sign is already in the format, so the division works on the magnitude; a negative
    // remainder would print a second minus. For -14 the magnitude is 14, octaves 1 and steps 2,
    // giving " = -02 '1"; for 7 there is no octave part and the tail is " = +07".
    int magnitude = value < 0 ? -value : value;
    int octaves = magnitude / 12;
    int steps = magnitude % 12;
    if (octaves != 0) return strFormat(value < 0 ? " = -%02d '%d" : " = +%02d '%d", steps, octaves);
    return strFormat(value < 0 ? " = -%02d" : " = +%02d", steps);
  }
  // Here a minus comes from the number itself, so only the other format adds a sign: -14 gives " =
  // -14" and 14 gives " = +14".
  if (display == 1) return strFormat(value < 0 ? " = %02d" : " = +%02d", value);
  return qoStr("");
}

int qocItemTrans::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  // The music font's text scale: 1 on the screen, its own when printing.
  double scale = font ? font->printTextScale : 1.0;
  drawing.addFont(qoFontSpec("ＭＳ Ｐゴシック", 8, 0, 0, 1), scale);
  drawing.addText(x, y, qoStr("TRANS") + labelTail(), 1, 4);
  return 0;
}

qocPropField* qocItemTrans::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  qocPropField* field = nullptr;
  switch (number) {
    case 1:
      field = new (std::nothrow)
          qocPropSlider(&panel, nextId, this, 1, qoStr("半音数(±)"), kTransMinimum, kTransMaximum);
      break;
    case 2: {
      qoCellChoice* choice = addChoiceField(panel, nextId, 2, "表示方法", &field);
      if (choice) {
        choice->addEntry("0", "標準");
        choice->addEntry("1", "値");
      }
      break;
    }
    default:
      return nullptr;
  }
  // field is still null if the slider could not be allocated; the choice row reports through the
  // same pointer, so one check serves both.
  if (!field) traceLog("E:%s:%d\n", "qocItemTrans", kTransFieldAllocFailed);
  return field;
}

int qocItemTrans::propertyGroup(int number) const {
  return number == 1 || number == 2 ? 1 : 0;
}

bool qocItemTrans::listGroupedProperties(qoPtrList<int>& numbers) const {
  // The call is virtual, so a class that overrides listProperties changes both lists at once.
  return listProperties(numbers);
}

bool qocItemTrans::listProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  numbers.append(2);
  return true;
}

unsigned char qocItemTrans::paramSwitchKind(int number) const {
  return number == 1 ? 0 : 1;
}

bool qocItemTrans::setParam(int number, int value) {
  if (number == 1) {
    // The limits are applied while the value is still an int; after the cast to signed char an
    // overflow could no longer be seen.
    if (value < kTransMinimum) value = kTransMinimum;
    if (value > kTransMaximum) value = kTransMaximum;
    semitones = (signed char)value;
  } else if (number == 2) {
    display = (unsigned char)value;
  }
  return true;
}

int qocItemTrans::param(int number) const {
  if (number == 1) return semitones;
  if (number == 2) return display;
  return 0;
}

bool qocItemTrans::writeBinary(qoByteBuffer& out) const {
  qofCodec codec;
  out.appendUInt8(0);
  out.appendInt8(semitones);
  out.appendUInt8((unsigned int)codec.encode38(display));
  return !out.failure();
}

bool qocItemTrans::readBinary(qoMemReader& in) {
  qofCodec codec;
  in.readUInt8();  // every version has the same record
  signed char storedSemitones = (signed char)in.readUInt8();
  int storedDisplay = in.readUInt8();
  // Checked before either field is assigned, so a short record cannot leave new semitones beside
  // an old display.
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemTrans", kTransRecordShort);
    return false;
  }
  semitones = storedSemitones;
  display = (unsigned char)codec.decode38(storedDisplay);
  return true;
}

bool qocItemTrans::setProperty(qoStr key, qoStr value) {
  if (key == "trans") {
    setParam(1, value.toInt());
  } else if (key == "disp") {
    if (value == "normal") display = 0;
    else if (value == "value") display = 1;
  } else {
    return qocItem::setProperty(key, value);
  }
  return true;
}

qoStr qocItemTrans::getProperty(qoStr key) const {
  if (key == "trans") return strFormat("%d", semitones);
  if (key == "disp") {
    if (display == 0) return qoStr("normal");
    if (display == 1) return qoStr("value");
  }
  return qocItem::getProperty(key);
}
