#include "mdefDef.h"

#include <new>

#include "mdefChCommand.h"
#include "mdefControlBase.h"
#include "mdefDefaultProgram.h"
#include "mdefProgram.h"
#include "mdefSegMap.h"
#include "mdefSegment.h"
#include "mdefSetupBlock.h"
#include "mdefTone.h"
#include "mdefVarMsbLsbParamSet.h"
#include "mdefVarNoParamSet.h"
#include "qoTrace.h"

mdefDef::mdefDef() {}

mdefDef::~mdefDef() {
  reset();
}

bool mdefDef::reset() {
  info.reset();
  // Those that refer to others go first.
  ::deleteOwnedItems(chCommands);
  ::deleteOwnedItems(chControls);
  ::deleteOwnedItems(sysControls);
  ::deleteOwnedItems(setupBlocks);
  ::deleteOwnedItems(varMsbLsbSets);
  ::deleteOwnedItems(varNoSets);
  ::deleteOwnedItems(segMaps);
  ::deleteOwnedItems(noteSegments);
  ::deleteOwnedItems(chSegments);
  ::deleteOwnedItems(sysSegments);
  ::deleteOwnedItems(defaultPrograms);
  ::deleteOwnedItems(programs);
  return ::deleteOwnedItems(tones);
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

mdefProgram* mdefDef::findProgram(int mode, int program, int bankMsb, int bankLsb) const {
  for (int i = 0; i < programs.count(); ++i) {
    mdefProgram* entry = programs.get(i);
    if (entry->mode == mode && entry->program == program && entry->bankMsb == bankMsb &&
        entry->bankLsb == bankLsb)
      return entry;
  }
  return nullptr;
}

mdefDefaultProgram* mdefDef::findDefaultProgram(int id) const {
  for (int i = 0; i < defaultPrograms.count(); ++i)
    if (defaultPrograms.get(i)->id == id) return defaultPrograms.get(i);
  return nullptr;
}

mdefDefaultProgram* mdefDef::firstDefaultProgramOfMode(int mode) const {
  for (int i = 0; i < defaultPrograms.count(); ++i)
    if (defaultPrograms.get(i)->mode == mode) return defaultPrograms.get(i);
  return nullptr;
}
