#pragma once
// One program of a module definition, selected on a channel by bank
// select MSB, LSB and program change. Its identity is kind (1 instrument,
// 2 drum, 0 none), program, bank MSB and bank LSB; the MIDI sound settings
// keep those four. A drum program also lists its keys.

#include "mdefKeyList.h"
#include "qoPtrList.h"
#include "qoStr.h"

class mdefGroup;
class mdefGroupList;
class mdefKey;
class mdefTone;

class mdefProgram {
public:
  // The defaults of reset.
  mdefProgram();
  mdefProgram(int kind, int program, int bankMsb, int bankLsb, qoStr name);
  mdefProgram(const mdefProgram&) = delete;
  mdefProgram& operator=(const mdefProgram&) = delete;

  virtual ~mdefProgram();
  // Kind 0, program 1, bank 0/0, no name, references or flag, no keys; true.
  virtual bool reset();
  // Every field of other, the references as they stand and clones of its
  // keys; false, nothing changed, for none; false (logged) when a key
  // cannot be copied.
  virtual bool assign(const mdefProgram* other);
  // The four identity numbers match; nothing else is compared.
  virtual bool isSame(const mdefProgram* other) const;

  // 1 for a group of instGroups, 2 of drumGroups, 0 for none or neither.
  static int kindOfGroup(const mdefGroup* group, const qoPtrList<mdefGroup*>& instGroups,
                         const qoPtrList<mdefGroup*>& drumGroups);
  // One program row: group number, program, bank MSB, bank LSB, name. The
  // group is the first of that number (none when absent), the kind that
  // group's. The caller owns the program; none (logged) when it cannot be
  // made.
  static mdefProgram* fromSourceLine(const char* line, const mdefGroupList& groups,
                                     const qoPtrList<mdefGroup*>& instGroups,
                                     const qoPtrList<mdefGroup*>& drumGroups);
  // A program as the module window adds it: the kind of selection (1 when
  // there is none), program 1, bank 0/0, "新規", and the window's group,
  // category, tone and flag. The caller owns it; none (logged) when it
  // cannot be made.
  static mdefProgram* makeNew(const mdefProgram* selection, mdefGroup* group, mdefGroup* category,
                              mdefTone* tone, unsigned char flag);
  // A key after the highest note of the list (0 for none), "NEW" and
  // "新規", appended; none (logged) when it cannot be kept.
  mdefKey* appendNewKey();

  // Its place within the category as an outside instrument list numbers
  // it; found with the category, never stored in the definition file.
  int number;
  int kind;     // 1 instrument, 2 drum; 0 none
  int program;  // as the source writes it, the first being 1
  int bankMsb;
  int bankLsb;
  qoStr name;
  mdefGroup* group;     // not owned
  mdefGroup* category;  // a group of the second group list; not owned
  mdefTone* tone;       // not owned
  unsigned char flag;   // set by the instrument window, which filters by it
  mdefKeyList keys;
};
