#pragma once
// One controller entry of a module definition: a named parameter of the
// module with the MIDI message that sets it. Kinds: 3 pitch bend, 4
// program change, 5 control change, 6 RPN, 7 NRPN, 8..15 system exclusive
// (8 "ex", 9 "ex.port.ch", 10 "ex.ch", 11 "ex.note", 12..15 the same with a
// second address). The template and offset tables belong to the
// definition; the entry only refers to them.

#include "qoStr.h"

class mdefExFormat;
class mdefOffset;

class mdefOutForm {
public:
  // Kind 0, empty texts, mode 0, no references.
  mdefOutForm();
  mdefOutForm(const mdefOutForm&) = delete;
  mdefOutForm& operator=(const mdefOutForm&) = delete;
  virtual ~mdefOutForm();

  int kind;
  qoStr name;
  qoStr label;
  qoStr tail;        // the option word: "m.fade" scales by the module's fade
  qoStr controller;  // control change number (value text)
  qoStr paramMsb;    // RPN/NRPN number texts; "drum" stands for the note
  qoStr paramLsb;
  int dataEntryMode;  // RPN/NRPN: 1 MSB and LSB (14 bits), 2 MSB only (7 bits)
  qoStr exText1;      // system exclusive: base address (7-bit hex bytes)
  qoStr exText2;      // parameter address
  qoStr exText3;      // data format ("n", "n4", "ml", "lm", "n*k", "t*k")
  mdefExFormat* exFormat;        // not owned
  mdefOffset* portTable;    // not owned
  mdefOffset* channelTable;
  mdefOffset* noteTable;
};
