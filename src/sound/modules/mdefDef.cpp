/*
 * Holds one module definition in memory and answers lookups in it by position, by key or by scope.
 * Entries point at one another with plain pointers, so the forget methods clear pointers held by
 * programs or pages, and must run while the entry still exists, before its list deletes it. For
 * storage, the indexOf methods turn a pointer into a list position and the At methods turn a
 * position back into a pointer. Segments live in three lists, and the methods that take a scope go
 * through segmentList to pick one.
 */
#include "mdefDef.h"

#include <new>

#include "mdefChCommand.h"
#include "mdefControlBase.h"
#include "mdefDefaultProgram.h"
#include "mdefOffset.h"
#include "mdefTable.h"
#include "mdefValueNames.h"
#include "mdefProgram.h"
#include "qoChoiceList.h"
#include "qoTrace.h"

mdefDef::mdefDef() {}

// Inside a destructor the virtual call runs this class's reset, even where a derived class
// overrides it.
mdefDef::~mdefDef() {
  reset();
}

bool mdefDef::reset() {
  info.reset();
  // Those that refer to others go first.
  virtualPercs.deleteAll();
  virtualInsts.deleteAll();
  chCommands.deleteAll();
  sysCommands.deleteAll();
  chPages.deleteAll();
  sysPages.deleteAll();
  chStrip.deleteAll();
  ::deleteOwnedItems(selectorCommands);
  // The scratch tone is a member and not a list element, so it is emptied in place and never
  // deleted.
  scratchTone.reset();
  commandLists.deleteAll();
  bankLists.deleteAll();
  programLists.deleteAll();
  segMaps.deleteAll();
  noteSegments.deleteAll();
  chSegments.deleteAll();
  sysSegments.deleteAll();
  offsetTables.deleteAll();
  tables.deleteAll();
  ::deleteOwnedItems(defaultPrograms);
  programs.deleteAll();
  fileGroups.deleteAll();
  instGroups.deleteAll();
  tones.deleteAll();
  return exFormats.deleteAll();
}

// The call is virtual, so a class that overrides reset changes clear as well.
bool mdefDef::clear() {
  return reset();
}

bool mdefDef::listSegments(qoPtrList<mdefSegment*>& out, int scope) const {
  out.clear();
  const mdefSegmentList* list = segmentList(scope);
  // An unknown scope gives a null list, which the condition tests before count is called, so out
  // simply stays empty.
  for (int i = 0; list && i < list->count(); ++i) out.append(list->get(i));
  return true;
}

// One empty choice, then each entry's name valued by its position + 1.
template <class List, class Entry>
static bool fillNamedChoices(qoChoiceList& choices, const List& list, const Entry* current) {
  choices.clear();
  // Value 0 is kept for "no table", which is why positions are shifted by one: the entry at index
  // 2 gets "3", and a chosen value v above 0 leads back to index v - 1.
  choices.add("", "0", 0);
  for (int i = 0; i < list.count(); ++i) {
    const Entry* entry = list.get(i);
    // A null current matches no entry, and the empty choice is added unselected too, so the caller
    // then gets a list with nothing selected.
    choices.add(entry->name, strFormat("%d", i + 1), entry == current ? 1 : 0);
  }
  return true;
}

bool mdefDef::fillTableChoices(qoChoiceList& choices, const mdefTable* current) const {
  return fillNamedChoices(choices, tables, current);
}

bool mdefDef::fillOffsetTableChoices(qoChoiceList& choices, const mdefOffset* current) const {
  return fillNamedChoices(choices, offsetTables, current);
}

// Unlike the table choices there is no empty entry, and none is preselected.
bool mdefDef::fillControlTypeChoices(qoChoiceList& choices) const {
  choices.clear();
  for (int type = 1; type <= 3; ++type)
    choices.add(mdefValueNames::names().controlTypeName(type), strFormat("%d", type), 0);
  return true;
}

mdefProgram* mdefDef::addProgram(int kind, int program, int bankMsb, int bankLsb, qoStr name) {
  // The nothrow form turns a failed allocation into a null pointer that goes to append, so no
  // exception leaves this method. With 5 programs present, the new one becomes instrument 5.
  return programs.append(new (std::nothrow) mdefProgram(kind, program, bankMsb, bankLsb, name));
}

int mdefDef::instrumentCount() const {
  return programs.count();
}

mdefProgram* mdefDef::instrument(int number) const {
  return programs.get(number);
}

int mdefDef::portCount() const {
  // A negative port number in the information record is reported as 0, so callers can loop up to
  // the result.
  return info.ports > 0 ? info.ports : 0;
}

bool mdefDef::drumOnEveryPort() const {
  return info.drumOnEveryPort != 0;
}

bool mdefDef::instrumentValues(int number, mdefProgram& out) const {
  mdefProgram* entry = instrument(number);
  if (!entry) return false;
  // Just these four values are copied; the name, group, category and tone of out keep what they
  // had.
  out.kind = entry->kind;
  out.program = entry->program;
  out.bankMsb = entry->bankMsb;
  out.bankLsb = entry->bankLsb;
  return true;
}

// The number alone finds the entry, and kind then has to agree: if number 4 is a drum set (2),
// asking for it with kind 1 gives an empty text, the same answer as for a number outside the list.
qoStr mdefDef::instrumentName(int kind, int number) const {
  mdefProgram* entry = instrument(number);
  if (!entry || entry->kind != kind) return qoStr("");
  return entry->name;
}

mdefProgram* mdefDef::findProgram(int mode, int program, int bankMsb, int bankLsb) const {
  return programs.findByKey(mode, program, bankMsb, bankLsb);
}

mdefDefaultProgram* mdefDef::findDefaultProgram(int id) const {
  // Records are dereferenced without a test, so defaultPrograms must hold no null pointer.
  for (int i = 0; i < defaultPrograms.count(); ++i)
    if (defaultPrograms.get(i)->id == id) return defaultPrograms.get(i);
  return nullptr;
}

mdefDefaultProgram* mdefDef::firstDefaultProgramOfMode(int mode) const {
  for (int i = 0; i < defaultPrograms.count(); ++i)
    if (defaultPrograms.get(i)->mode == mode) return defaultPrograms.get(i);
  return nullptr;
}

int mdefDef::indexOfInstGroup(const mdefGroup* group) const {
  return instGroups.indexOf(group);
}

int mdefDef::indexOfFileGroup(const mdefGroup* category) const {
  return fileGroups.indexOf(category);
}

int mdefDef::indexOfTone(const mdefTone* tone) const {
  return tones.indexOf(tone);
}

int mdefDef::indexOfTable(const mdefTable* table) const {
  return tables.indexOf(table);
}

// A position means something only together with its scope, since each of the three lists counts
// from 0.
int mdefDef::indexOfSegment(int scope, const mdefSegment* segment) const {
  const mdefSegmentList* list = segmentList(scope);
  return list ? list->indexOf(segment) : -1;
}

int mdefDef::indexOfBankList(const mdefVarMsbLsbParamSet* set) const {
  return bankLists.indexOf(set);
}

int mdefDef::indexOfProgramList(const mdefVarNoParamSet* set) const {
  return programLists.indexOf(set);
}

mdefGroup* mdefDef::instGroupAt(int index) const {
  return instGroups.get(index);
}

mdefGroup* mdefDef::fileGroupAt(int index) const {
  return fileGroups.get(index);
}

mdefTone* mdefDef::toneAt(int index) const {
  return tones.get(index);
}

mdefTable* mdefDef::tableAt(int index) const {
  return tables.get(index);
}

mdefSegment* mdefDef::segmentAt(int scope, int index) const {
  const mdefSegmentList* list = segmentList(scope);
  return list ? list->get(index) : nullptr;
}

mdefVarMsbLsbParamSet* mdefDef::bankListAt(int index) const {
  return bankLists.get(index);
}

mdefVarNoParamSet* mdefDef::programListAt(int index) const {
  return programLists.get(index);
}

// The result points into this object: the caller must not delete it, and it is valid only as long
// as the definition.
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

// Pages are the only holders cleared here; the segment itself stays in its list until the caller
// removes it.
bool mdefDef::forgetSegment(const mdefSegment* segment) {
  sysPages.forgetPrimary(segment);
  chPages.forgetPrimary(segment);
  return true;
}

bool mdefDef::forgetParam(const mdefParam* param) {
  sysPages.forgetSecondary(param);
  chPages.forgetSecondary(param);
  return true;
}

bool mdefDef::forgetGroup(const mdefGroup* group) {
  if (!group) return true;
  for (int i = 0; i < programs.count(); ++i) {
    mdefProgram* program = programs.get(i);
    // Both fields are tested because the two group lists share one class, and the argument does
    // not tell which list the group came from.
    if (program->group == group) program->group = nullptr;
    if (program->category == group) program->category = nullptr;
  }
  return true;
}

bool mdefDef::forgetTone(const mdefTone* tone) {
  // Null already stands for "every tone" on a page and "no tone" on a program, so there is nothing
  // to clear.
  if (!tone) return true;
  for (int i = 0; i < programs.count(); ++i) {
    mdefProgram* program = programs.get(i);
    // The program stays in the list without a tone, so instrument numbers do not shift.
    if (program->tone == tone) program->tone = nullptr;
  }
  // A page of the gone tone becomes a page of every tone, as the file
  // would read it back (a page's tone that no longer exists is stored as
  // none).
  mdefControlList* pages[] = {&sysPages, &chPages};
  // The array holds pointers because a control list cannot be copied; one loop then serves both
  // kinds of page.
  for (mdefControlList* list : pages)
    for (int i = 0; i < list->count(); ++i) {
      mdefControlBase* page = list->get(i);
      if (page && page->tone == tone) page->tone = nullptr;
    }
  return true;
}
