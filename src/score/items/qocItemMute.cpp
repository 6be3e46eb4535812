#include "qocItemMute.h"

#include <new>

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoNumeric.h"
#include "qoTrace.h"
#include "qocPropSlider.h"

// Error numbers of this class (ours).
static const int kMuteCloneFailed = 1;
static const int kMuteFieldFailed = 2;
static const int kMuteRecordShort = 3;
static const int kMuteMax = 256;

qocItemMute::qocItemMute() : playTimeSwitch(1), playTime(0) {
  typeCode = 39;
}

qocItemMute::~qocItemMute() {}

bool qocItemMute::copyFrom(const qocItem& source) {
  qocItemText::copyFrom(source);
  const qocItemMute* other = dynamic_cast<const qocItemMute*>(&source);
  if (other) {
    playTimeSwitch = other->playTimeSwitch;
    playTime = other->playTime;
  }
  return true;
}

qocItem* qocItemMute::clone() const {
  qocItemMute* copy = new (std::nothrow) qocItemMute();
  if (!copy) {
    traceLog("E:%s:%d\n", "qocItemMute", kMuteCloneFailed);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool qocItemMute::isFreeIncompatible() const {
  return false;
}

qocPropField* qocItemMute::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  if (number != 3) return makeTextField(panel, nextId, number, "qocItemMute");
  qocPropField* field =
      new (std::nothrow) qocPropSlider(&panel, nextId, this, 3, qoStr("演奏時間"), 0, kMuteMax);
  if (!field) traceLog("E:%s:%d\n", "qocItemMute", kMuteFieldFailed);
  return field;
}

int qocItemMute::propertyGroup(int number) const {
  if (number == 3) return 3;
  return qocItemText::propertyGroup(number);
}

bool qocItemMute::listGroupedProperties(qoPtrList<int>& numbers) const {
  for (int number = 1; number <= 3; ++number) numbers.append(number);
  return true;
}

bool qocItemMute::setParamSwitch(int number, unsigned char on) {
  if (number == 3) playTimeSwitch = (signed char)on;
  return true;
}

unsigned char qocItemMute::paramSwitch(int number) const {
  return number == 3 ? (unsigned char)playTimeSwitch : 0;
}

bool qocItemMute::setParam(int number, int value) {
  if (number == 3) playTime = (short)clampTo(value, 0, kMuteMax);
  else if (number == 2) return qocItemText::setParam(number, value);
  return true;
}

int qocItemMute::param(int number) const {
  if (number == 3) return playTime;
  return qocItemText::param(number);
}

bool qocItemMute::writeBinary(qoByteBuffer& out) const {
  out.appendUInt8(0);
  writeTextFields(out);
  out.appendInt8(playTimeSwitch);
  out.appendInt16(playTime);
  return !out.failure();
}

bool qocItemMute::readBinary(qoMemReader& in) {
  in.readUInt8();
  qoStr words;
  int letterStyle = 0;
  readTextFields(in, words, letterStyle);
  signed char storedSwitch = (signed char)in.readUInt8();
  short storedValue = in.readInt16();
  if (in.failed) {
    traceLog("E:%s:%d\n", "qocItemMute", kMuteRecordShort);
    return false;
  }
  text = words;
  style = letterStyle;
  playTimeSwitch = storedSwitch;
  playTime = storedValue;
  return true;
}

int qocItemMute::levelC() const {
  return playTime;
}

bool qocItemMute::flagC() const {
  return playTimeSwitch != 0;
}
