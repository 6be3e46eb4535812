#include "mdefProgram.h"

#include <new>

#include "mdefKey.h"
#include "qoTrace.h"

mdefProgram::mdefProgram() : mode(1), program(0), bankMsb(0), bankLsb(0), name("新規"), flag(0), tone(nullptr), group(nullptr), category(nullptr), number(0) {}

mdefProgram::mdefProgram(int modeValue, int programValue, int msb, int lsb, qoStr text)
    : mode(modeValue), program(programValue), bankMsb(msb), bankLsb(lsb), name(text), flag(0), tone(nullptr), group(nullptr), category(nullptr), number(0) {}

mdefProgram::~mdefProgram() {}

bool mdefProgram::assign(const mdefProgram& other) {
  mode = other.mode;
  program = other.program;
  bankMsb = other.bankMsb;
  bankLsb = other.bankLsb;
  name = other.name;
  flag = other.flag;
  tone = other.tone;
  group = other.group;
  category = other.category;
  number = other.number;
  if (&other.keys == &keys || keys.assign(other.keys)) return true;
  traceLog("E:%s:%d\n", "mdefProgram", 2);
  return false;
}

bool mdefProgram::equals(const mdefProgram& other) const {
  return mode == other.mode && program == other.program && bankMsb == other.bankMsb &&
         bankLsb == other.bankLsb;
}

mdefKey* mdefProgram::addKey(int note, qoStr display, qoStr keyName) {
  return keys.append(new (std::nothrow) mdefKey(note, display, keyName));
}

mdefKey* mdefProgram::findKey(int note) const {
  return keys.findByNumber(note);
}
