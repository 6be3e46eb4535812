#pragma once
// One instrument of a module definition: its four key numbers (mode 1
// "INST" or 2 "DRUM" set, program number, bank MSB, bank LSB) and its name.
// The key numbers are also the instrument values a MIDI sound setting keeps.
// A drum set also lists its keys.

#include "mdefKeyList.h"
#include "qoStr.h"

class mdefGroup;
class mdefKey;
class mdefTone;

class mdefProgram {
public:
  mdefProgram();
  mdefProgram(int mode, int program, int bankMsb, int bankLsb, qoStr name);
  mdefProgram(const mdefProgram&) = delete;
  mdefProgram& operator=(const mdefProgram&) = delete;

  virtual ~mdefProgram();
  // Every field of other, the references as they stand and clones of its
  // keys; false (logged) when a key cannot be copied.
  virtual bool assign(const mdefProgram& other);
  // The four key numbers match; the name is not compared.
  virtual bool equals(const mdefProgram& other) const;
  // A new key appended; none (logged) when it cannot be made.
  virtual mdefKey* addKey(int note, qoStr display, qoStr keyName);
  // The first key of that note; none when absent.
  virtual mdefKey* findKey(int note) const;

  int mode;  // 1 instrument, 2 drum set
  int program;
  int bankMsb;
  int bankLsb;
  qoStr name;
  unsigned char flag;         // kept and stored; nothing here sets it
  mdefTone* tone;             // not owned; none. Kept in memory only.
  mdefKeyList keys;
  // The group and the category (a group of the second group list) it
  // belongs to; none by default. Not owned.
  mdefGroup* group;
  mdefGroup* category;
  // Its number within the category, as an outside instrument list gives
  // it; the definition file does not keep it.
  int number;
};
