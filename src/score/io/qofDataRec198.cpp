/*
 * Holds the settings of one MIDI channel and moves them between stream, older record and copy.
 * read takes a fixed run of fields and, from version 1 on, a further group at the end. clone goes
 * through copy and copy through assign, so the rule that fourthText is not carried over holds for
 * all three. upgrade maps a kind 153 record, whose later parameters are one byte array, onto the
 * separate members here.
 */
#include "qofDataRec198.h"

#include <cstring>
#include <new>

#include "qoFsFmt.h"
#include "qoTrace.h"
#include "qofCodeTable.h"
#include "qofDataRec153.h"

// The constructor copies sizeof setup bytes from this table, so its length must follow that of the
// setup member; a shorter table would be read past its end.
static const unsigned char kSetupDefaults[17] = {48, 0, 1, 49, 0, 50, 0, 1, 51, 0, 3, 3, 16, 127, 0, 0, 60};

// Fills bytes[0] to bytes[n - 1] in stream order. Nothing checks n against the array, so each
// caller must pass a count that fits.
static void readChannelBytes(qoFsFmt& stream, unsigned char* bytes, int n) {
  for (int i = 0; i < n; ++i) bytes[i] = stream.readUInt8();
}

qofDataRec198::qofDataRec198()
    : number(0),
      role(0),
      secondCode(0),
      assignmentNumber(-1),
      namedSettingNumber(-1),
      soundValues(),
      value3(0),
      value4(0),
      program(1),
      bankMsb(0),
      bankLsb(0),
      bendRange(2),
      volume(127),
      reverbSend(0),
      chorusSend(0),
      delaySend(0),
      fourthSend(0),
      pan(0),
      surround{0, 0, 100},
      expression(100),
      modulation(0),
      breathFoot(),
      accent(0),
      spareByte(0),
      cutoff(0),
      resonance(0),
      toneVar(),
      attack(0),
      decay(0),
      release(0),
      vibRate(0),
      vibDepth(0),
      vibDelay(0),
      detune(0),
      insertion(0),
      equaliser(0),
      fourBytes() {
  memcpy(setup, kSetupDefaults, sizeof setup);
}

qofDataRec198::~qofDataRec198() {}

// The call is virtual, so a derived class that overrides copy also changes what clone returns. The
// clone has a default fourthText, not the one of this record.
qoDataRecord* qofDataRec198::clone() const {
  return copy();
}

bool qofDataRec198::read(qoFsFmt& stream) {
  int version = stream.readUInt8();
  number = stream.readUInt16();
  qofCodeTable table;
  role = table.keep123B(stream.readUInt8());
  secondCode = stream.readUInt8();
  // Both numbers are read as signed, so stored bytes FF FF come back as -1, the constructor
  // default, and not as 65535.
  assignmentNumber = stream.readInt16();
  namedSettingNumber = stream.readInt16();
  name = stream.readCString();
  secondText = stream.readCString();
  readChannelBytes(stream, setup, 17);
  thirdText = stream.readCString();
  readChannelBytes(stream, soundValues, 5);
  value3 = stream.readUInt8();
  program = stream.readUInt8();
  bankMsb = stream.readUInt8();
  bankLsb = stream.readUInt8();
  bendRange = stream.readUInt8();
  volume = stream.readUInt8();
  reverbSend = stream.readUInt8();
  chorusSend = stream.readUInt8();
  delaySend = stream.readUInt8();
  fourthSend = stream.readUInt8();
  pan = stream.readUInt8();
  expression = stream.readUInt8();
  modulation = stream.readUInt8();
  accent = stream.readUInt8();
  spareByte = stream.readUInt8();
  cutoff = stream.readUInt8();
  resonance = stream.readUInt8();
  attack = stream.readUInt8();
  decay = stream.readUInt8();
  release = stream.readUInt8();
  vibRate = stream.readUInt8();
  vibDepth = stream.readUInt8();
  vibDelay = stream.readUInt8();
  detune = stream.readUInt8();
  insertion = stream.readUInt8();
  equaliser = stream.readUInt8();
  readChannelBytes(stream, fourBytes, 4);
  // These members are spread through the class but stored together at the end. A version 0 record
  // leaves them as they were, so a new record keeps surround at 0, 0, 100 and the others at zero.
  if (version >= 1) {
    value4 = stream.readUInt8();
    readChannelBytes(stream, surround, 3);
    readChannelBytes(stream, breathFoot, 2);
    readChannelBytes(stream, toneVar, 8);
  }
  return true;
}

// The object made here is a plain qofDataRec198; a derived class needs its own override to keep
// its type and its added fields.
qofDataRec198* qofDataRec198::copy() const {
  qofDataRec198* r = new (std::nothrow) qofDataRec198();
  if (!r) {
    traceLog("E:%s:%d\n", "qofDataRec198", 1);
    return nullptr;
  }
  r->assign(*this);
  return r;
}

bool qofDataRec198::assign(const qofDataRec198& other) {
  // The fourth text stays: it belongs to the record, not to the setting.
  qoStr kept = fourthText;
  *this = other;
  // The whole-object assignment above copies every member, including any added later, and has
  // overwritten fourthText, so the saved text is put back. Another member that must stay with its
  // record needs the same save and restore.
  fourthText = kept;
  return true;
}

qofDataRec198* qofDataRec198::upgrade(const qofDataRec153& older) {
  qofDataRec198* r = new (std::nothrow) qofDataRec198();
  if (!r) {
    traceLog("E:%s:%d\n", "qofDataRec198", 2);
    return nullptr;
  }
  r->number = older.number;
  r->role = older.role;
  r->secondCode = older.secondCode;
  r->assignmentNumber = older.assignmentNumber;
  r->namedSettingNumber = older.namedSettingNumber;
  r->name = older.name;
  r->secondText = older.secondText;
  // The length is that of the target, so the older array must hold at least 17 bytes.
  memcpy(r->setup, older.setup, sizeof r->setup);
  r->thirdText = older.thirdText;
  // Here the length comes from the older array instead, so it must not exceed the five bytes of
  // soundValues.
  memcpy(r->soundValues, older.soundValues, sizeof older.soundValues);
  r->value3 = older.value3;
  r->program = older.program;
  r->bankMsb = older.bankMsb;
  r->bankLsb = older.bankLsb;
  // The older kind keeps these 26 values as one run of bytes, in this order.
  unsigned char* targets[] = {&r->bendRange, &r->volume,   &r->reverbSend, &r->chorusSend, &r->delaySend,
                              &r->fourthSend, &r->pan,     &r->expression, &r->modulation, &r->accent,
                              &r->spareByte, &r->cutoff,   &r->resonance,  &r->attack,     &r->decay,
                              &r->release,   &r->vibRate,  &r->vibDepth,   &r->vibDelay,   &r->detune,
                              &r->insertion, &r->equaliser, &r->fourBytes[0], &r->fourBytes[1], &r->fourBytes[2],
                              &r->fourBytes[3]};
  // The position in the target list is the index in params: params[0] goes to bendRange, params[6]
  // to pan and params[22] to params[25] into fourBytes. Adding, dropping or reordering a target
  // shifts all that follow, and the count of 26 must match the list. value4, surround, breathFoot
  // and toneVar are not among the targets and keep their defaults.
  for (int i = 0; i < 26; ++i) *targets[i] = older.params[i];
  return r;
}
