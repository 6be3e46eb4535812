/*
 * Holds the fields common to the panel controls and gives neutral answers (0, empty texts, true)
 * for the operations that a control class may override.
 */
#include "mdefControlBase.h"

#include "mdefTone.h"

mdefControlBase::mdefControlBase(int code) : classCode(code), scope(0), name(""), tone(nullptr), extended(0) {}

mdefControlBase::~mdefControlBase() {}

bool mdefControlBase::assign(const mdefControlBase& other) {
  scope = other.scope;
  name = other.name;
  tone = other.tone;
  extended = other.extended;
  return true;
}

int mdefControlBase::classConstant() const {
  return 0;
}

qoStr mdefControlBase::refName1() const {
  return qoStr("");
}

qoStr mdefControlBase::refName2() const {
  return qoStr("");
}

qoStr mdefControlBase::refName3() const {
  return qoStr("");
}

qoStr mdefControlBase::toneName() const {
  // Read through the reference at each call, so a renamed tone shows at once, but the tone must
  // still exist.
  return tone ? tone->name : qoStr("");
}

bool mdefControlBase::forgetPrimary(const mdefSegment*) {
  return true;
}

bool mdefControlBase::forgetSecondary(const mdefParam*) {
  return true;
}
