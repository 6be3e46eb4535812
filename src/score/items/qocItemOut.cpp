/*
 * An output control holds a text, a performance kind, a switch and a value, and shows text and
 * value as one label. The kind governs the value: qocPerfParamTable gives its default, limits and
 * name, so setting the kind through setParam replaces the value too, and the slider for row 3 is
 * built for the kind held at that moment. The keys "prm" and "num" go through setParam, while
 * readBinary fills the fields directly and does not limit a stored value.
 */
#include "qocItemOut.h"

#include <new>

#include "imgData.h"
#include "qoByteBuffer.h"
#include "qoFontDesc.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocDrawFontBase.h"
#include "qocItemParamList.h"
#include "qocOutputItemFields.h"
#include "qocOutputValueLimit.h"
#include "qocPerfParamTable.h"
#include "qocPropSlider.h"
#include "qofCodec.h"

// Log numbers of this class (ours).
static const int kOutCloneFailed = 1;
static const int kOutRecordShort = 2;
static const int kOutFieldAllocFailed = 3;

static const int kOutVolume = 17;

qocItemOut::qocItemOut() : text("text"), paramKind(0), valueSwitch(1), value(0) {
  typeCode = 40;
  // A control of no kind is what reading turns into a volume control; a
  // new one starts as one, so its record reads back as itself.
  setParam(2, kOutVolume);
}

qocItemOut::~qocItemOut() {}

// A source of another class still hands over its base fields and the answer is still true; the
// four fields are copied only when the cast succeeds.
bool qocItemOut::copyFrom(const qocItem& source) {
  qocItem::copyFrom(source);
  const qocItemOut* from = dynamic_cast<const qocItemOut*>(&source);
  if (!from) return true;
  text = from->text;
  paramKind = from->paramKind;
  valueSwitch = from->valueSwitch;
  value = from->value;
  return true;
}

qocItem* qocItemOut::clone() const {
  qocItemOut* copy = new (std::nothrow) qocItemOut();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemOut", kOutCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocItemOut::isFreeIncompatible() const {
  return true;
}

qoStr qocItemOut::label() const {
  qoStr shown = text.length() > 0 ? text : qoStr("text");
  // A kind whose minimum lies below 0 gets a plus sign from 0 upwards: with the text "text", 10
  // gives "text = +10", 0 gives "text = +0", and -5 brings its own minus. For other kinds 10 gives
  // "text = 10".
  bool signedKind = qocPerfParamTable().minimum(paramKind) < 0;
  return shown + strFormat(signedKind && value >= 0 ? " = +%d" : " = %d", value);
}

int qocItemOut::draw(imgData& drawing, int x, int y, qocDrawFontBase* font) {
  drawing.clear();
  // The music font's text scale: 1 on the screen, its own when printing.
  double scale = font ? font->printTextScale : 1.0;
  drawing.addFont(qoFontSpec("ＭＳ Ｐゴシック", 8, 0, 0, 1), scale);
  drawing.addText(x, y, label(), 1, 4);
  return 0;
}

qocPropField* qocItemOut::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  qocPerfParamTable table;
  qocPropField* field = nullptr;
  switch (number) {
    case 1:
    case 2:
      field = qocOutputItemFields::makeTextOrKind(panel, nextId, this, number);
      break;
    case 3: {
      const char* name = table.name(paramKind);
      field = new (std::nothrow) qocPropSlider(&panel, nextId, this, 3, qoStr(name ? name : ""),
                                               table.minimum(paramKind), table.maximum(paramKind));
      break;
    }
    // An unknown number leaves before the check below, so only a failed allocation is logged.
    default:
      return nullptr;
  }
  if (!field) traceLog("E:%s:%d\n", "qocItemOut", kOutFieldAllocFailed);
  return field;
}

int qocItemOut::propertyGroup(int number) const {
  if (number == 1 || number == 2) return 1;
  if (number == 3) return 14;
  return 0;
}

bool qocItemOut::listGroupedProperties(qoPtrList<int>& numbers) const {
  for (int number = 1; number <= 3; ++number) numbers.append(number);
  return true;
}

bool qocItemOut::listProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  numbers.append(2);
  return true;
}

bool qocItemOut::setParamSwitch(int number, unsigned char on) {
  if (number == 3) valueSwitch = on;
  return true;
}

unsigned char qocItemOut::paramSwitch(int number) const {
  return number == 3 ? valueSwitch : qocItem::paramSwitch(number);
}

bool qocItemOut::setParam(int number, int newValue) {
  if (number == 2) {
    paramKind = newValue;
    // The old value may lie outside the new kind's limits, so it gives way to the default; a
    // caller that sets both must set the kind first.
    value = qocPerfParamTable().initial(paramKind);
  } else if (number == 3) {
    value = qocOutputValueLimit::keep(paramKind, newValue);
  }
  return true;
}

int qocItemOut::param(int number) const {
  if (number == 2) return paramKind;
  if (number == 3) return value;
  return 0;
}

bool qocItemOut::setParamText(int number, qoStr newText) {
  if (number == 1) text = newText;
  return true;
}

qoStr qocItemOut::paramText(int number) const {
  return number == 1 ? text : qoStr("");
}

bool qocItemOut::writeBinary(qoByteBuffer& out) const {
  qofCodec codec;
  out.appendUInt8(0);
  out.appendShortString(text);
  out.appendUInt16((unsigned int)codec.encode49(paramKind));
  out.appendInt8(valueSwitch);
  out.appendInt16(value);
  return !out.failure();
}

bool qocItemOut::readBinary(qoMemReader& in) {
  qofCodec codec;
  in.readUInt8();  // every version has the same record
  qoStr storedText = in.readShortString();
  int storedKind = codec.decode49(in.readUInt16());
  unsigned char storedSwitch = in.readUInt8();
  int16_t storedValue = in.readInt16();
  // The reads above went into locals, so returning here leaves every field untouched.
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemOut", kOutRecordShort);
    return false;
  }
  text = storedText;
  valueSwitch = storedSwitch;
  // The stored value belonged to a kind that is not known here, so it is dropped along with it: an
  // unknown code with value 50 becomes volume at its default, not at 50. Text and switch are still
  // taken from the record.
  if (storedKind == 0) {
    paramKind = kOutVolume;
    value = qocPerfParamTable().initial(kOutVolume);
  } else {
    paramKind = storedKind;
    value = storedValue;
  }
  return true;
}

bool qocItemOut::setProperty(qoStr key, qoStr newValue) {
  if (key == "prm") {
    // Even a name that leaves the kind as it is passes through setParam, so "prm" after "num"
    // discards the number; "num" has to come second.
    setParam(2, qocOutputItemFields::kindByName(newValue, paramKind, false));
  } else if (key == "num") {
    setParam(3, newValue.toInt());
  } else if (key == "text") {
    text = newValue.length() > 0 ? newValue : qoStr("text");
  } else {
    return qocItem::setProperty(key, newValue);
  }
  return true;
}

qoStr qocItemOut::getProperty(qoStr key) const {
  if (key == "text") return text;
  return qocItem::getProperty(key);
}
