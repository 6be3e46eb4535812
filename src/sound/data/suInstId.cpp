/*
 * Builds, compares and stores an identifier made of a date number, a time number and five 32-bit
 * words. create joins stampNow and newUniqueValue and sets valid, without which equals always
 * fails; write and read pass date, time and words in the same order. The generator behind
 * newUniqueValue is one atomic pointer shared by all instances.
 */
#include "suInstId.h"

#include <windows.h>
#include <rpc.h>

#include <atomic>

#include "qoFsFmt.h"
#include "qoValueText.h"

static void systemUuid(GUID* out) {
  // The status only tells a locally unique value from a global one; either
  // serves to tell two saves apart.
  UuidCreate(out);
}

static std::atomic<suInstId::uuidSource> uuidFn{systemUuid};

suInstId::uuidSource suInstId::installUuidSource(uuidSource fn) {
  // Null is replaced before the exchange, so newUniqueValue can call the stored pointer unchecked.
  return uuidFn.exchange(fn ? fn : systemUuid);
}

suInstId::suInstId() { clear(); }

suInstId::~suInstId() {}

bool suInstId::clear() {
  fromFile = false;
  valid = false;
  date = 0;
  time = 0;
  for (int i = 0; i < wordCount; ++i) uniqueWords[i] = 0;
  return true;
}

bool suInstId::copyFrom(const suInstId& other) {
  fromFile = other.fromFile;
  valid = other.valid;
  date = other.date;
  time = other.time;
  for (int i = 0; i < wordCount; ++i) uniqueWords[i] = other.uniqueWords[i];
  return true;
}

bool suInstId::create() {
  stampNow();
  bool empty = true;
  for (int i = 0; i < wordCount; ++i) empty = empty && uniqueWords[i] == 0;
  // Words already held are kept, so a repeated create renews only date and time; clear comes first
  // when new words are wanted.
  if (empty) newUniqueValue();
  fromFile = false;
  valid = true;
  return true;
}

bool suInstId::stampNow() {
  int d = 0, t = 0;
  dateTimeNumbers(&d, &t);  // its fallback date is stored all the same
  date = d;
  time = t;
  return true;
}

bool suInstId::newUniqueValue() {
  GUID g = {};
  uuidFn.load()(&g);
  const unsigned char* b = g.Data4;
  uniqueWords[0] = g.Data1;
  uniqueWords[1] = g.Data2;
  uniqueWords[2] = g.Data3;
  // Data4 is a byte array, joined highest byte first: 01 02 03 04 gives 0x01020304. The casts keep
  // the shift by 24 out of the sign bit.
  uniqueWords[3] = uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
  uniqueWords[4] = uint32_t(b[4]) << 24 | uint32_t(b[5]) << 16 | uint32_t(b[6]) << 8 | b[7];
  return true;
}

bool suInstId::equals(const suInstId& other) const {
  // Testing one date is enough, as the next line demands equal dates.
  if (!valid || !other.valid || other.date <= 0) return false;
  if (date != other.date || time != other.time) return false;
  for (int i = 0; i < wordCount; ++i) {
    if (uniqueWords[i] != other.uniqueWords[i]) return false;
  }
  return true;
}

bool suInstId::notEquals(const suInstId& other) const { return !equals(other); }

int suInstId::write(qoFsFmt& out) const {
  int r = out.writeInt32(date);
  if (r == 0) r = out.writeInt32(time);
  for (int i = 0; r == 0 && i < wordCount; ++i) r = out.writeUInt32(int(uniqueWords[i]));
  return r;
}

int suInstId::read(qoFsFmt& in, int version) {
  // Nothing is consumed here, so an answer of 0 alone does not prove that an identifier was read.
  if (version < 3) return 0;
  const int32_t d = in.readInt32();
  const int32_t t = in.readInt32();
  uint32_t words[wordCount] = {};
  if (version >= 5) {
    for (int i = 0; i < wordCount; ++i) words[i] = uint32_t(in.readUInt32());
  }
  // A short record (or a stream failed before) leaves the identifier as it
  // was rather than half-read.
  if (in.failure() != 0) return in.failure();
  valid = true;
  date = d;
  time = t;
  if (version >= 5) {
    for (int i = 0; i < wordCount; ++i) uniqueWords[i] = words[i];
  }
  return 0;
}
