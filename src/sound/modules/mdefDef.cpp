#include "mdefDef.h"

#include <new>

#include "mdefDefaultProgram.h"
#include "mdefProgram.h"
#include "qoTrace.h"

mdefDef::mdefDef() {}

mdefDef::~mdefDef() {
  reset();
}

bool mdefDef::reset() {
  info.reset();
  // Those that refer to others go first.
  vPercs.deleteAll();
  vInsts.deleteAll();
  chCommands.deleteAll();
  sysCommands.deleteAll();
  chControls.deleteAll();
  sysControls.deleteAll();
  layout.deleteAll();
  tone.reset();
  setupBlocks.deleteAll();
  varMsbLsbSets.deleteAll();
  varNoSets.deleteAll();
  segMaps.deleteAll();
  noteSegments.deleteAll();
  chSegments.deleteAll();
  sysSegments.deleteAll();
  offsets.deleteAll();
  tables.deleteAll();
  ::deleteOwnedItems(defaultPrograms);
  programs.deleteAll();
  categories.deleteAll();
  groups.deleteAll();
  tones.deleteAll();
  return exFormats.deleteAll();
}

mdefProgram* mdefDef::addProgram(int kind, int program, int bankMsb, int bankLsb, qoStr name) {
  return programs.append(new (std::nothrow) mdefProgram(kind, program, bankMsb, bankLsb, name));
}

int mdefDef::instrumentCount() const {
  return programs.count();
}

mdefProgram* mdefDef::instrument(int number) const {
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
  out.kind = entry->kind;
  out.program = entry->program;
  out.bankMsb = entry->bankMsb;
  out.bankLsb = entry->bankLsb;
  return true;
}

qoStr mdefDef::instrumentName(int kind, int number) const {
  mdefProgram* entry = instrument(number);
  if (!entry || entry->kind != kind) return qoStr("");
  return entry->name;
}

mdefProgram* mdefDef::findProgram(int mode, int program, int bankMsb, int bankLsb) const {
  return programs.findByKey(mode, program, bankMsb, bankLsb);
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

int mdefDef::indexOfGroup(const mdefGroup* group) const {
  return groups.indexOf(group);
}

int mdefDef::indexOfCategory(const mdefGroup* category) const {
  return categories.indexOf(category);
}

int mdefDef::indexOfTone(const mdefTone* tone) const {
  return tones.indexOf(tone);
}

int mdefDef::indexOfTable(const mdefTable* table) const {
  return tables.indexOf(table);
}

int mdefDef::indexOfSegment(int scope, const mdefSegment* segment) const {
  const mdefSegmentList* list = segmentList(scope);
  return list ? list->indexOf(segment) : -1;
}

int mdefDef::indexOfVarMsbLsbSet(const mdefVarMsbLsbParamSet* set) const {
  return varMsbLsbSets.indexOf(set);
}

int mdefDef::indexOfVarNoSet(const mdefVarNoParamSet* set) const {
  return varNoSets.indexOf(set);
}

mdefGroup* mdefDef::getGroup(int index) const {
  return groups.get(index);
}

mdefGroup* mdefDef::getCategory(int index) const {
  return categories.get(index);
}

mdefTone* mdefDef::getTone(int index) const {
  return tones.get(index);
}

mdefTable* mdefDef::getTable(int index) const {
  return tables.get(index);
}

mdefSegment* mdefDef::getSegment(int scope, int index) const {
  const mdefSegmentList* list = segmentList(scope);
  return list ? list->get(index) : nullptr;
}

mdefVarMsbLsbParamSet* mdefDef::getVarMsbLsbSet(int index) const {
  return varMsbLsbSets.get(index);
}

mdefVarNoParamSet* mdefDef::getVarNoSet(int index) const {
  return varNoSets.get(index);
}

const mdefSegmentList* mdefDef::segmentList(int scope) const {
  switch (scope) {
    case kScopeSys:
      return &sysSegments;
    case kScopeCh:
      return &chSegments;
    case kScopeNote:
      return &noteSegments;
  }
  return nullptr;
}

bool mdefDef::forgetPrimary(const mdefSegment* segment) {
  sysControls.forgetPrimary(segment);
  chControls.forgetPrimary(segment);
  return true;
}

bool mdefDef::forgetSecondary(const mdefParam* param) {
  sysControls.forgetSecondary(param);
  chControls.forgetSecondary(param);
  return true;
}
