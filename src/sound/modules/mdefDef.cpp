#include "mdefDef.h"

#include <new>

#include "mdefProgram.h"
#include "qoTrace.h"

mdefDef::mdefDef() {}

mdefDef::~mdefDef() {
  ::deleteOwnedItems(programs);
}

bool mdefDef::reset() {
  info.reset();
  return ::deleteOwnedItems(programs);
}

mdefProgram* mdefDef::addProgram(int mode, int program, int bankMsb, int bankLsb, qoStr name) {
  mdefProgram* entry = new (std::nothrow) mdefProgram(mode, program, bankMsb, bankLsb, name);
  if (!entry || !programs.insert(programs.count(), entry)) {
    delete entry;
    traceLog("E:%s:%d\n", "mdefDef", 1);
    return nullptr;
  }
  return entry;
}

int mdefDef::instrumentCount() const {
  return programs.count();
}

mdefProgram* mdefDef::instrument(int number) const {
  if (number < 0 || number >= programs.count()) return nullptr;
  return programs.get(number);
}

int mdefDef::portCount() const {
  return info.portCount > 0 ? info.portCount : 0;
}

bool mdefDef::drumOnEveryPort() const {
  return info.drumOnEveryPort != 0;
}

bool mdefDef::instrumentValues(int number, mdefProgram& out) const {
  mdefProgram* entry = instrument(number);
  if (!entry) return false;
  out.mode = entry->mode;
  out.program = entry->program;
  out.bankMsb = entry->bankMsb;
  out.bankLsb = entry->bankLsb;
  return true;
}

qoStr mdefDef::instrumentName(int kind, int number) const {
  mdefProgram* entry = instrument(number);
  if (!entry || entry->mode != kind) return qoStr("");
  return entry->name;
}
