/*
 * Keeps one bit mask of chosen passes and serves it to the property panel, the numbered
 * parameters, the text keys and the stored record. Every route goes through qocJumpPasses, so a
 * pass number always finds the same bit. Parameter numbers run one ahead of pass numbers, and keys
 * that name no pass fall through to the base item.
 */
#include "qocItemPassMark.h"

#include <new>

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocJumpPasses.h"
#include "qocPropPassChoice.h"

// Ours: a short record and a row that cannot be made.
static const int kPassMarkRecordPastEnd = 2;
static const int kPassMarkFieldAllocFailed = 3;

// The tag pointer is kept, not copied, so its text must outlive the item; a string literal does.
qocItemPassMark::qocItemPassMark(const char* tag) : passMask(0), m_tag(tag) {}

qocItemPassMark::~qocItemPassMark() {}

bool qocItemPassMark::isFreeIncompatible() const {
  return qocJumpPasses::hasPass(passMask, 3) || qocJumpPasses::hasPass(passMask, 4);
}

bool qocItemPassMark::onConductorPart() const {
  return true;
}

qocPropField* qocItemPassMark::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  // Static, so the pointer handed to the row stays good after this call returns.
  static const int kPassMarkParams[4] = {2, 3, 4, 5};
  if (number != 1) return nullptr;
  qocPropField* field = new (std::nothrow) qocPropPassChoice(&panel, nextId, this, kPassMarkParams);
  if (!field) traceLog("E:%s:%d\n", m_tag, kPassMarkFieldAllocFailed);
  return field;
}

int qocItemPassMark::propertyGroup(int number) const {
  return number == 1 ? 1 : 0;
}

bool qocItemPassMark::listGroupedProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  return true;
}

bool qocItemPassMark::listProperties(qoPtrList<int>& numbers) const {
  numbers.append(1);
  return true;
}

bool qocItemPassMark::setParam(int number, int value) {
  // Parameter 2 is pass 1 and parameter 5 is pass 4. Other numbers change nothing and still answer
  // true.
  if (number >= 2 && number <= 5) qocJumpPasses::applyPassValue(passMask, number - 1, value);
  return true;
}

int qocItemPassMark::param(int number) const {
  if (number >= 2 && number <= 5) return qocJumpPasses::hasPass(passMask, number - 1) ? 1 : 0;
  return 0;
}

bool qocItemPassMark::writeBinary(qoByteBuffer& out) const {
  out.appendUInt8(0);
  qocJumpPasses::writeFlags(out, passMask, 4);
  return !out.failure();
}

bool qocItemPassMark::readBinary(qoMemReader& in) {
  in.readUInt8();  // every version has the same record
  // Starting from 0 makes the record replace the old mask whole instead of adding to it.
  unsigned int mask = 0;
  qocJumpPasses::readFlags(in, mask, 4);
  if (in.failed) {
    traceLog("E:%s:%d\n", m_tag, kPassMarkRecordPastEnd);
    return false;
  }
  passMask = mask;
  return true;
}

bool qocItemPassMark::setProperty(qoStr key, qoStr value) {
  int pass = qocJumpPasses::passOfKey(key, 4);
  if (pass > 0) {
    qocJumpPasses::applyPassText(passMask, pass, value);
    return true;
  }
  // The value is not looked at: the key alone sets the flag, and the pass bits stay.
  if (key == "n") {
    passMask |= qocJumpPasses::kNFlag;
    return true;
  }
  return qocItem::setProperty(key, value);
}

qoStr qocItemPassMark::getProperty(qoStr key) const {
  int pass = qocJumpPasses::passOfKey(key, 4);
  if (pass > 0) return qoStr(qocJumpPasses::hasPass(passMask, pass) ? "1" : "0");
  return qocItem::getProperty(key);
}
