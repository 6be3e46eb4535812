/*
 * Holds the state that jump marks with a repeat mode share: a mask of the passes they apply on and
 * the mode itself. qocJumpPasses does all the work on the pass bits, whether they come from
 * parameters, keys or the record, while this class handles the mode and the numbering of the
 * parameters. Pass keys are tried before the other keys, in reading as well as in writing.
 */
#include "qocItemRepeatJump.h"

#include <new>

#include "qoByteBuffer.h"
#include "qoCellKinds.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "qocJumpPasses.h"
#include "qocPropPassChoice.h"
#include "qofCodec.h"

// Ours: a short record and a row that cannot be made.
static const int kRepeatJumpRecordPastEnd = 2;
static const int kRepeatJumpFieldAllocFailed = 3;

// The index is the repeatMode value, so the order must not change: setProperty stores the index it
// finds and getProperty looks the name up by it.
static const char* const kRepeatJumpModeNames[4] = {"normal", "senza", "con", "al.fine"};

// Only the pointer is kept, so the tag must outlive the item, as a string literal does.
qocItemRepeatJump::qocItemRepeatJump(const char* tag) : passMask(0), repeatMode(0), m_tag(tag) {}

qocItemRepeatJump::~qocItemRepeatJump() {}

bool qocItemRepeatJump::onConductorPart() const {
  return true;
}

qocPropField* qocItemRepeatJump::makePropertyField(qocItemParamList& panel, int& nextId, int number) {
  // One row edits four parameters, so it gets their numbers as a list. The array is static and
  // stays valid after this call returns.
  static const int kRepeatJumpPassParams[4] = {2, 3, 4, 5};
  qocPropField* field = nullptr;
  if (number == 1) {
    field = new (std::nothrow) qocPropPassChoice(&panel, nextId, this, kRepeatJumpPassParams);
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
  if (!field) traceLog("E:%s:%d\n", m_tag, kRepeatJumpFieldAllocFailed);
  return field;
}

int qocItemRepeatJump::propertyGroup(int number) const {
  return number == 1 || number == 6 ? 1 : 0;
}

bool qocItemRepeatJump::setParam(int number, int value) {
  if (number >= 2 && number <= 5) {
    // Parameters 2 to 5 stand for passes 1 to 4, hence the minus one: parameter 3 is pass 2.
    // param() uses the same shift.
    qocJumpPasses::applyPassValue(passMask, number - 1, value);
  } else if (number == 6) {
    repeatMode = value;
  }
  return true;
}

int qocItemRepeatJump::param(int number) const {
  if (number >= 2 && number <= 5) return qocJumpPasses::hasPass(passMask, number - 1) ? 1 : 0;
  return number == 6 ? repeatMode : 0;
}

bool qocItemRepeatJump::writeBinary(qoByteBuffer& out) const {
  qofCodec codec;
  out.appendUInt8(0);
  qocJumpPasses::writeFlags(out, passMask, 4);
  out.appendInt8(codec.encode34(repeatMode));
  return !out.failure();
}

bool qocItemRepeatJump::readBinary(qoMemReader& in) {
  qofCodec codec;
  in.readUInt8();  // every version has the same record
  // The mask starts empty and later replaces passMask as a whole, so bits that readFlags does not
  // set are cleared in the item and not carried over.
  unsigned int mask = 0;
  qocJumpPasses::readFlags(in, mask, 4);
  int storedMode = (signed char)in.readUInt8();
  if (in.failed) {
    traceLog("E:%s:%d\n", m_tag, kRepeatJumpRecordPastEnd);
    return false;
  }
  passMask = mask;
  repeatMode = codec.decode34(storedMode);
  return true;
}

bool qocItemRepeatJump::setProperty(qoStr key, qoStr value) {
  int pass = qocJumpPasses::passOfKey(key, 4);
  if (pass > 0) {
    qocJumpPasses::applyPassText(passMask, pass, value);
  } else if (key == "n") {
    // The flag is added to the passes already chosen, and the value is not looked at, so this key
    // can set the flag but not clear it.
    passMask |= qocJumpPasses::kNFlag;
  } else if (key == "rep") {
    for (int mode = 0; mode < 4; ++mode) {
      // A name that matches no entry leaves the mode as it was, and the call still returns true.
      if (value == kRepeatJumpModeNames[mode]) repeatMode = mode;
    }
  } else if (key == "senzarep") {
    repeatMode = 1;
  } else {
    return qocItem::setProperty(key, value);
  }
  return true;
}

qoStr qocItemRepeatJump::getProperty(qoStr key) const {
  int pass = qocJumpPasses::passOfKey(key, 4);
  if (pass > 0) return qoStr(qocJumpPasses::hasPass(passMask, pass) ? "1" : "0");
  // The range test guards the table: setParam stores any integer as the mode, and one outside 0 to
  // 3 goes to the base instead of indexing past the four names.
  if (key == "rep" && repeatMode >= 0 && repeatMode <= 3) return qoStr(kRepeatJumpModeNames[repeatMode]);
  return qocItem::getProperty(key);
}

int qocItemRepeatJump::placementGroup() const {
  return 3;
}
