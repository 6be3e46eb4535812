#pragma once
// One key of a program's key list (a drum program's sounds): its MIDI
// note, short name and name.

#include "qoPtrList.h"
#include "qoStr.h"

class mdefGroup;
class mdefGroupList;
class mdefProgramList;

class mdefKey {
public:
  mdefKey();
  mdefKey(int note, qoStr shortName, qoStr name);
  mdefKey(const mdefKey&) = delete;
  mdefKey& operator=(const mdefKey&) = delete;

  virtual ~mdefKey();
  // Note and both texts of other; true.
  virtual bool assign(const mdefKey& other);
  // A new key holding this one's values; none (logged) when it cannot be
  // made.
  virtual mdefKey* clone() const;

  // One key row: group number, program, bank MSB, bank LSB, note, name.
  // The group (first of that number) gives the kind, and the four numbers
  // find the program; the key, its name also its short name, is appended
  // to that program's keys. None when no program matches (the row adds
  // nothing) or (logged) when the key cannot be kept.
  static mdefKey* appendSourceLine(const char* line, const mdefProgramList& programs,
                                   const mdefGroupList& groups,
                                   const qoPtrList<mdefGroup*>& instGroups,
                                   const qoPtrList<mdefGroup*>& drumGroups);

  int note;
  qoStr shortName;
  qoStr name;
};
