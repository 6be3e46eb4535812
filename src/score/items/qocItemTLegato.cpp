/*
 * Adds two switchable settings, a gate and an end offset, to a text item and carries them through
 * copying, property rows, parameters and the stored record. Parameter numbers 3 and 4 select them
 * throughout, while the text and style are left to the text base. Edited values are clamped in
 * setParam to the same limits the sliders show, and playback reads the gate through levelA and
 * flagA.
 */
#include "qocItemTLegato.h"

#include <new>

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoNumeric.h"
#include "qoTrace.h"
#include "qocPropSlider.h"

// Error numbers of this class (ours).
static const int kTLegatoCloneFailed = 1;
static const int kTLegatoFieldFailed = 2;
static const int kTLegatoRecordShort = 3;
static const int kTLegatoGateMax = 100;
static const int kTLegatoEndLimit = 256;

qocItemTLegato::qocItemTLegato() : gateSwitch(1), gate(100), endSwitch(0), endOffset(0) {
  typeCode = 37;
}

qocItemTLegato::~qocItemTLegato() {}

bool qocItemTLegato::copyFrom(const qocItem& source) {
  qocItemText::copyFrom(source);
  // Null for a source of another class; then both settings keep their present values and the
  // result is still true.
  const qocItemTLegato* other = dynamic_cast<const qocItemTLegato*>(&source);
  if (other) {
    gateSwitch = other->gateSwitch;
    gate = other->gate;
    endSwitch = other->endSwitch;
    endOffset = other->endOffset;
  }
  return true;
}

qocItem* qocItemTLegato::clone() const {
  qocItemTLegato* copy = new (std::nothrow) qocItemTLegato();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemTLegato", kTLegatoCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

qocPropField* qocItemTLegato::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  qocPropField* field = nullptr;
  if (number == 3) {
    field = new (std::nothrow)
        qocPropSlider(&panel, nextId, this, 3, qoStr("ｹﾞｰﾄ"), 0, kTLegatoGateMax);
  } else if (number == 4) {
    field = new (std::nothrow) qocPropSlider(&panel, nextId, this, 4, qoStr("終了時刻"),
                                             -kTLegatoEndLimit, kTLegatoEndLimit);
  } else {
    // Rows other than the two sliders return here, so the log below concerns only a failed slider
    // allocation.
    return makeTextField(panel, nextId, number, "qocItemTLegato");
  }
  if (!field) traceLog("E:%s:%d\n", "qocItemTLegato", kTLegatoFieldFailed);
  return field;
}

int qocItemTLegato::propertyGroup(int number) const {
  if (number == 3 || number == 4) return 3;
  return qocItemText::propertyGroup(number);
}

bool qocItemTLegato::listGroupedProperties(qoPtrList<int>& numbers) const {
  for (int number = 1; number <= 4; ++number) numbers.append(number);
  return true;
}

bool qocItemTLegato::setParamSwitch(int number, unsigned char on) {
  if (number == 3) gateSwitch = (signed char)on;
  else if (number == 4) endSwitch = (signed char)on;
  return true;
}

unsigned char qocItemTLegato::paramSwitch(int number) const {
  if (number == 3) return (unsigned char)gateSwitch;
  if (number == 4) return (unsigned char)endSwitch;
  return 0;
}

bool qocItemTLegato::setParam(int number, int value) {
  // Clamping comes before the narrowing cast: 300 is held to 100, whereas cast directly to a
  // signed char it would wrap to 44.
  if (number == 3) gate = (signed char)clampTo(value, 0, kTLegatoGateMax);
  else if (number == 4) endOffset = (short)clampTo(value, -kTLegatoEndLimit, kTLegatoEndLimit);
  else if (number == 2) return qocItemText::setParam(number, value);
  return true;
}

int qocItemTLegato::param(int number) const {
  if (number == 3) return gate;
  if (number == 4) return endOffset;
  return qocItemText::param(number);
}

// After the text fields come five bytes: three single ones and a two-byte offset. readBinary takes
// them in this same order, so a change here needs the same change there.
bool qocItemTLegato::writeBinary(qoByteBuffer& out) const {
  out.appendUInt8(0);
  writeTextFields(out);
  out.appendInt8(gateSwitch);
  out.appendInt8(gate);
  out.appendInt8(endSwitch);
  out.appendInt16(endOffset);
  return !out.failure();
}

bool qocItemTLegato::readBinary(qoMemReader& in) {
  // Read only to step past the version byte.
  in.readUInt8();
  // Everything is read into locals first, so a record that ends early cannot leave the item with a
  // new text and old settings.
  qoStr words;
  int letterStyle = 0;
  readTextFields(in, words, letterStyle);
  signed char storedGateSwitch = (signed char)in.readUInt8();
  signed char storedGate = (signed char)in.readUInt8();
  signed char storedEndSwitch = (signed char)in.readUInt8();
  short storedEnd = in.readInt16();
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemTLegato", kTLegatoRecordShort);
    return false;
  }
  text = words;
  style = letterStyle;
  gateSwitch = storedGateSwitch;
  gate = storedGate;
  endSwitch = storedEndSwitch;
  endOffset = storedEnd;
  return true;
}

// Reports the gate even when its switch is off, so a caller has to ask flagA as well.
int qocItemTLegato::levelA() const {
  return gate;
}

bool qocItemTLegato::flagA() const {
  return gateSwitch != 0;
}
