/*
 * Loads a record of sound settings made of numbers, texts and byte arrays, starting from defaults
 * that a read then overwrites. Copies come in two ways: clone uses the copy constructor, while
 * copy builds a default record and fills it through assign.
 */
#include "qofDataRec153.h"

#include <cstring>
#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"

// The constructor copies sizeof setup bytes from here, so this table must never be shorter than
// setup.
static const unsigned char kOlderSetupDefaults[17] = {48, 0, 1, 49, 0, 50, 0, 1, 51, 0, 3, 3, 16, 127, 0, 0, 60};

qofDataRec153::qofDataRec153()
    : number(0),
      role(0),
      secondCode(0),
      assignmentNumber(-1),
      namedSettingNumber(-1),
      soundValues(),
      value3(0),
      program(1),
      bankMsb(0),
      bankLsb(0),
      extraNumber(0),
      params() {
  memcpy(setup, kOlderSetupDefaults, sizeof setup);
  // The initializer list has already zeroed params, so the entries not set here stay 0.
  params[0] = 2;    // bend range
  params[1] = 127;  // volume
  params[7] = 100;  // expression
}

qofDataRec153::~qofDataRec153() {}

qoDataRecord* qofDataRec153::clone() const {
  qofDataRec153* r = new (std::nothrow) qofDataRec153(*this);
  if (!r) traceLog("E:%s:%d\n", "qofDataRec153", 1);
  return r;
}

// Leaves extraNumber as it was.
bool qofDataRec153::read(qoFsFmt& stream) {
  number = stream.readUInt16();
  role = readRole(stream.readUInt8());
  secondCode = stream.readUInt8();
  // This number and the next are read as signed, so the default -1 can also come from the stream.
  assignmentNumber = stream.readInt16();
  namedSettingNumber = stream.readInt16();
  name = stream.readCString();
  secondText = stream.readCString();
  // The array's own length decides how many bytes are taken; resizing it would shift all fields
  // after it.
  for (unsigned char& b : setup) b = stream.readUInt8();
  thirdText = stream.readCString();
  for (unsigned char& b : soundValues) b = stream.readUInt8();
  value3 = stream.readUInt8();
  program = stream.readUInt8();
  bankMsb = stream.readUInt8();
  bankLsb = stream.readUInt8();
  for (unsigned char& b : params) b = stream.readUInt8();
  return true;
}

// A stored 4 becomes 0.
int qofDataRec153::readRole(int stored) const {
  return stored >= 1 && stored <= 3 ? stored : 0;
}

qofDataRec153* qofDataRec153::copy() const {
  qofDataRec153* r = new (std::nothrow) qofDataRec153();
  if (!r) {
    traceLog("E:%s:%d\n", "qofDataRec153", 2);
    return nullptr;
  }
  r->assign(*this);
  return r;
}

// Overwrites an existing record, copying the arrays bytewise. The result is always true, which is
// why copy ignores it.
bool qofDataRec153::assign(const qofDataRec153& other) {
  number = other.number;
  role = other.role;
  secondCode = other.secondCode;
  assignmentNumber = other.assignmentNumber;
  namedSettingNumber = other.namedSettingNumber;
  name = other.name;
  secondText = other.secondText;
  memcpy(setup, other.setup, sizeof setup);
  thirdText = other.thirdText;
  memcpy(soundValues, other.soundValues, sizeof soundValues);
  value3 = other.value3;
  program = other.program;
  bankMsb = other.bankMsb;
  bankLsb = other.bankLsb;
  memcpy(params, other.params, sizeof params);
  return true;
}
