#include "mdefProgram.h"

mdefProgram::mdefProgram() : mode(1), program(0), bankMsb(0), bankLsb(0), name("新規") {}

mdefProgram::mdefProgram(int modeValue, int programValue, int msb, int lsb, qoStr text)
    : mode(modeValue), program(programValue), bankMsb(msb), bankLsb(lsb), name(text) {}

mdefProgram::~mdefProgram() {}

bool mdefProgram::assign(const mdefProgram& other) {
  mode = other.mode;
  program = other.program;
  bankMsb = other.bankMsb;
  bankLsb = other.bankLsb;
  name = other.name;
  return true;
}

bool mdefProgram::equals(const mdefProgram& other) const {
  return mode == other.mode && program == other.program && bankMsb == other.bankMsb &&
         bankLsb == other.bankLsb;
}
