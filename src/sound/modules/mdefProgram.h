#pragma once
// One instrument of a module definition: its four key numbers (mode 1
// "INST" or 2 "DRUM" set, program number, bank MSB, bank LSB) and its name.
// The key numbers are also the instrument values a MIDI sound setting keeps.
// A drum set also lists its keys.

#include "qoPtrList.h"
#include "qoStr.h"

class mdefKey;
class mdefTone;

class mdefProgram {
public:
  mdefProgram();
  mdefProgram(int mode, int program, int bankMsb, int bankLsb, qoStr name);
  mdefProgram(const mdefProgram&) = delete;
  mdefProgram& operator=(const mdefProgram&) = delete;

  virtual ~mdefProgram();
  // The key numbers and the name of other; true.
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
  qoPtrList<mdefKey*> keys;  // owned
};
