#include "mdefProgram.h"

#include <new>

#include "mdefKey.h"
#include "qoTrace.h"

mdefProgram::mdefProgram() : mode(1), program(0), bankMsb(0), bankLsb(0), name("新規"), flag(0), tone(nullptr) {}

mdefProgram::mdefProgram(int modeValue, int programValue, int msb, int lsb, qoStr text)
    : mode(modeValue), program(programValue), bankMsb(msb), bankLsb(lsb), name(text), flag(0), tone(nullptr) {}

mdefProgram::~mdefProgram() {
  ::deleteOwnedItems(keys);
}

bool mdefProgram::assign(const mdefProgram& other) {
  mode = other.mode;
  program = other.program;
  bankMsb = other.bankMsb;
  bankLsb = other.bankLsb;
  name = other.name;
  tone = other.tone;
  return true;
}

bool mdefProgram::equals(const mdefProgram& other) const {
  return mode == other.mode && program == other.program && bankMsb == other.bankMsb &&
         bankLsb == other.bankLsb;
}

mdefKey* mdefProgram::addKey(int note, qoStr display, qoStr keyName) {
  mdefKey* key = new (std::nothrow) mdefKey(note, display, keyName);
  if (!key || !keys.insert(keys.count(), key)) {
    delete key;
    traceLog("E:%s:%d\n", "mdefProgram", 1);
    return nullptr;
  }
  return key;
}

mdefKey* mdefProgram::findKey(int note) const {
  for (int i = 0; i < keys.count(); ++i)
    if (keys.get(i)->note == note) return keys.get(i);
  return nullptr;
}
