/*
 * Holds one program together with its own keys and with plain pointers to a group, a category and
 * a tone, which it does not delete. A program comes either from a text row, where the kind follows
 * from the list that holds its group, or from makeNew, which takes the kind from a selected
 * program. Copying with assign shares the pointers but gives the copy keys of its own.
 */
#include "mdefProgram.h"

#include <new>

#include "mdefGroup.h"
#include "mdefGroupList.h"
#include "mdefKey.h"
#include "qoTextScan.h"
#include "qoTrace.h"

mdefProgram::mdefProgram()
    : number(0), kind(0), program(1), bankMsb(0), bankLsb(0), name(""), group(nullptr), category(nullptr),
      tone(nullptr), flag(0) {}

// Delegating to the default constructor first gives number, the references and the flag their
// defaults; the body then replaces the rest.
mdefProgram::mdefProgram(int kindValue, int programValue, int msb, int lsb, qoStr text) : mdefProgram() {
  kind = kindValue;
  program = programValue;
  bankMsb = msb;
  bankLsb = lsb;
  name = text;
}

mdefProgram::~mdefProgram() {}

bool mdefProgram::reset() {
  number = 0;
  kind = 0;
  program = 1;
  bankMsb = 0;
  bankLsb = 0;
  name.clear();
  group = nullptr;
  category = nullptr;
  tone = nullptr;
  flag = 0;
  keys.deleteAll();
  return true;
}

bool mdefProgram::assign(const mdefProgram* other) {
  if (!other) return false;
  if (other == this) return true;
  number = other->number;
  kind = other->kind;
  program = other->program;
  bankMsb = other->bankMsb;
  bankLsb = other->bankLsb;
  name = other->name;
  group = other->group;
  category = other->category;
  tone = other->tone;
  flag = other->flag;
  // The keys are copied last, so when this fails the other fields already hold the new values.
  if (keys.assign(other->keys)) return true;
  traceLog("E:%s:%d\n", "mdefProgram", 2);
  return false;
}

bool mdefProgram::isSame(const mdefProgram* other) const {
  return other && kind == other->kind && program == other->program && bankMsb == other->bankMsb &&
         bankLsb == other->bankLsb;
}

// Groups are matched by address, not by number. The instrument list is searched first, so a group
// present in both lists gives 1.
int mdefProgram::kindOfGroup(const mdefGroup* group, const qoPtrList<mdefGroup*>& instGroups,
                             const qoPtrList<mdefGroup*>& drumGroups) {
  if (!group) return 0;
  for (int i = 0; i < instGroups.count(); ++i)
    if (instGroups.get(i) == group) return 1;
  for (int i = 0; i < drumGroups.count(); ++i)
    if (drumGroups.get(i) == group) return 2;
  return 0;
}

mdefProgram* mdefProgram::fromSourceLine(const char* line, const mdefGroupList& groups,
                                         const qoPtrList<mdefGroup*>& instGroups,
                                         const qoPtrList<mdefGroup*>& drumGroups) {
  qoStr field[5];
  const char* pos = line ? line : "";
  for (qoStr& f : field) pos = readTabField(pos, &f);
  mdefProgram* entry = new (std::nothrow) mdefProgram();
  if (!entry) {
    traceLog("E:%s:%d\n", "mdefProgram", 80);
    return nullptr;
  }
  // The group has to be found before the kind can be worked out from it. A row of 3, 10, 1, 2,
  // Piano gives program 10 and bank 1/2, with kind 2 if group 3 is in drumGroups. Category, tone,
  // number and flag keep their defaults, as the row does not carry them.
  entry->group = groups.findByNumber(field[0].toInt());
  entry->kind = kindOfGroup(entry->group, instGroups, drumGroups);
  entry->program = field[1].toInt();
  entry->bankMsb = field[2].toInt();
  entry->bankLsb = field[3].toInt();
  entry->name = field[4];
  return entry;
}

mdefProgram* mdefProgram::makeNew(const mdefProgram* selection, mdefGroup* groupValue,
                                  mdefGroup* categoryValue, mdefTone* toneValue, unsigned char flagValue) {
  // The selection lends only its kind; its program number, bank and name are not taken over.
  mdefProgram* entry = new (std::nothrow) mdefProgram(selection ? selection->kind : 1, 1, 0, 0, "新規");
  if (!entry) {
    traceLog("E:%s:%d\n", "mdefProgram", 100);
    return nullptr;
  }
  entry->group = groupValue;
  entry->category = categoryValue;
  entry->tone = toneValue;
  entry->flag = flagValue;
  return entry;
}

mdefKey* mdefProgram::appendNewKey() {
  return keys.append(new (std::nothrow) mdefKey(keys.nextNumber(), "NEW", "新規"));
}
