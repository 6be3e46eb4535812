#pragma once
// The program's one instrument code space and its names: 1..128 the
// General MIDI programs (program change value + 1), 129 the drum kit as a
// whole, 130 a percussion sound without its own code, 131..192 the drum
// keys 27..88 (code = key + 104). No data of its own: construct one where
// it is needed.

#include "qoStr.h"

class midiGmNameTable {
public:
  midiGmNameTable();
  virtual ~midiGmNameTable();
  // Above 128.
  virtual bool isDrumCode(int code) const;
  // Exactly 129.
  virtual bool isDrumKitCode(int code) const;
  // 130 and above.
  virtual bool isDrumKeyCode(int code) const;
  // "INST" for 1, "DRUM" for 2, empty otherwise.
  virtual qoStr kindName(int kind) const;
  // Categories 1..18; empty otherwise.
  virtual qoStr categoryName(int category) const;
  // Codes 1..192; empty otherwise.
  virtual qoStr codeName(int code) const;
  // A code as definition sources and older files store it: 1..128 kept,
  // 201 the kit, 1000..1127 give 130..257; 0 otherwise.
  virtual int fromExternalCode(int stored) const;
  // A stored drum code (1000 + key): keys 27..88 give 131..192, the other
  // keys 0..127 give 130; 0 otherwise.
  virtual int drumFromExternalCode(int stored) const;
  // The first category 1..18 whose range holds the code; 0 when none.
  virtual int categoryOf(int code) const;
  // First and last code of a category (1..192 for category 0; 0..192 for
  // any other unknown category). Always true.
  virtual bool categoryRange(int category, int* first, int* last) const;
  // The MIDI note of a drum key code 131..192 (code - 104); 60 otherwise.
  virtual int drumKeyOf(int code) const;
  // The code for 1..128; 1 otherwise.
  virtual int programOrDefault(int code) const;
};
