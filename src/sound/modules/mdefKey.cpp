/*
 * Holds one key's values and builds keys from tab-separated rows. A row is split into six fields,
 * its group number becomes a program kind, and the new key goes to the program matching that kind
 * and the row's three numbers, whose list then owns it. Groups and programs must therefore be
 * loaded before key rows.
 */
#include "mdefKey.h"

#include <new>

#include "mdefGroupList.h"
#include "mdefProgram.h"
#include "mdefProgramList.h"
#include "qoTextScan.h"
#include "qoTrace.h"

mdefKey::mdefKey() : note(0), shortName(""), name("") {}

mdefKey::mdefKey(int noteValue, qoStr shortText, qoStr nameText)
    : note(noteValue), shortName(shortText), name(nameText) {}

mdefKey::~mdefKey() {}

bool mdefKey::assign(const mdefKey& other) {
  note = other.note;
  shortName = other.shortName;
  name = other.name;
  return true;
}

mdefKey* mdefKey::clone() const {
  mdefKey* copy = new (std::nothrow) mdefKey();
  if (!copy) {
    traceLog("E:%s:%d\n", "mdefKey", 1);
    return nullptr;
  }
  copy->assign(*this);
  return copy;
}

mdefKey* mdefKey::appendSourceLine(const char* line, const mdefProgramList& programs,
                                   const mdefGroupList& groups, const qoPtrList<mdefGroup*>& instGroups,
                                   const qoPtrList<mdefGroup*>& drumGroups) {
  qoStr field[6];
  const char* pos = line ? line : "";
  // Each call continues where the last one stopped. Fields 5, 12, 1, 0, 36, Kick give note 36
  // named Kick in program 12, bank 1/0, of group 5's kind.
  for (qoStr& f : field) pos = readTabField(pos, &f);
  const mdefGroup* group = groups.findByNumber(field[0].toInt());
  int kind = mdefProgram::kindOfGroup(group, instGroups, drumGroups);
  mdefProgram* program = programs.findByKey(kind, field[1].toInt(), field[2].toInt(), field[3].toInt());
  if (!program) return nullptr;
  return program->keys.append(new (std::nothrow) mdefKey(field[4].toInt(), field[5], field[5]));
}
