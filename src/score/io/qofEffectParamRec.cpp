/*
 * Builds effect parameter messages; makeMessage works from its arguments alone, not from the
 * record's own fields.
 */
#include "qofEffectParamRec.h"

#include <new>

qofEffectMessage::qofEffectMessage() : kind(0), addressHigh(0), addressMid(0), addressLow(0), data(0) {}

qofEffectMessage::~qofEffectMessage() {}

qofEffectParamRec::qofEffectParamRec() : key(0) {}

qofEffectParamRec::qofEffectParamRec(int key, qoStr name, qoStr value) : key(key), name(name), value(value) {}

qofEffectParamRec::~qofEffectParamRec() {}

qofEffectMessage* qofEffectParamRec::makeMessage(int kind, int addressHigh, int addressMid, int addressLow,
                                                 int value) const {
  qofEffectMessage* m = new (std::nothrow) qofEffectMessage();
  if (!m) return nullptr;
  m->kind = kind;
  // Each mask keeps the low eight bits: 0x141 becomes 0x41 and -1 becomes 0xFF.
  m->addressHigh = (unsigned char)(addressHigh & 0xFF);
  m->addressMid = (unsigned char)(addressMid & 0xFF);
  m->addressLow = (unsigned char)(addressLow & 0xFF);
  // The int argument hides the string member of the same name.
  m->data = (unsigned char)(value & 0xFF);
  return m;
}
