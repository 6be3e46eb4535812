/*
 * Adds a switch and a value, as parameter 3, to a text item without storing them here. Every
 * access goes through switchField and valueField, which a derived kind implements to return
 * references to its own fields; text and style stay with the base classes. The editor row, the
 * parameter calls and the record all meet at those two references.
 */
#include "qocItemTextSetting.h"

#include <new>

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoNumeric.h"
#include "qoTrace.h"
#include "qocPropSlider.h"

// Error numbers of the kinds (ours); 1 is their clone's.
static const int kTextSettingFieldFailed = 2;
static const int kTextSettingRecordShort = 3;
static const int kTextSettingMax = 256;

// Both pointers are kept, not copied, so the strings must outlive the item, as literals do. The
// accessors are pure virtual here, so the starting switch and value are left to the derived kind.
qocItemTextSetting::qocItemTextSetting(const char* kindName, const char* rowLabel)
    : logName(kindName), label(rowLabel) {}

qocItemTextSetting::~qocItemTextSetting() {}

// The reads go through the kind's accessors, which hand out its fields.
signed char qocItemTextSetting::settingSwitch() const {
  return const_cast<qocItemTextSetting*>(this)->switchField();
}

short qocItemTextSetting::settingValue() const {
  return const_cast<qocItemTextSetting*>(this)->valueField();
}

qocPropField* qocItemTextSetting::makePropertyField(qocItemParamList& panel, int& nextId,
                                                    int number) {
  if (number != 3) return makeTextField(panel, nextId, number, logName);
  qocPropField* field = new (std::nothrow)
      qocPropSlider(&panel, nextId, this, 3, qoStr(label), 0, kTextSettingMax);
  if (!field) traceLog("E:%s:%d\n", logName, kTextSettingFieldFailed);
  return field;
}

int qocItemTextSetting::propertyGroup(int number) const {
  if (number == 3) return 3;
  return qocItemText::propertyGroup(number);
}

bool qocItemTextSetting::listGroupedProperties(qoPtrList<int>& numbers) const {
  for (int number = 1; number <= 3; ++number) numbers.append(number);
  return true;
}

bool qocItemTextSetting::setParamSwitch(int number, unsigned char on) {
  if (number == 3) switchField() = (signed char)on;
  return true;
}

unsigned char qocItemTextSetting::paramSwitch(int number) const {
  return number == 3 ? (unsigned char)settingSwitch() : 0;
}

bool qocItemTextSetting::setParam(int number, int value) {
  // Clamped before the cast to short: 70000 becomes 256, where the bare cast would wrap it to
  // 4464.
  if (number == 3) valueField() = (short)clampTo(value, 0, kTextSettingMax);
  else if (number == 2) return qocItemText::setParam(number, value);
  return true;
}

int qocItemTextSetting::param(int number) const {
  if (number == 3) return settingValue();
  return qocItemText::param(number);
}

bool qocItemTextSetting::writeBinary(qoByteBuffer& out) const {
  out.appendUInt8(0);
  writeTextFields(out);
  out.appendInt8(settingSwitch());
  out.appendInt16(settingValue());
  return !out.failure();
}

bool qocItemTextSetting::readBinary(qoMemReader& in) {
  in.readUInt8();
  qoStr words;
  int letterStyle = 0;
  // The locals take the whole record first, in the order writeBinary appends it, so the failure
  // check can still leave the item untouched.
  readTextFields(in, words, letterStyle);
  signed char storedSwitch = (signed char)in.readUInt8();
  short storedValue = in.readInt16();
  if (in.failed) {
    traceLog("E:%s:%d\n", logName, kTextSettingRecordShort);
    return false;
  }
  text = words;
  style = letterStyle;
  switchField() = storedSwitch;
  valueField() = storedValue;
  return true;
}
