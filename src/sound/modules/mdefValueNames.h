#pragma once
// The texts that windows show for the small codes of module definitions:
// parameter kinds, scopes, control types, bank-select and note-off modes,
// command-list names and the 56 standard channel parameters. Fixed tables;
// a code outside its table names the empty text. One object serves the
// whole program: the sound-source controller makes it at start-up and
// deletes it at shut-down.

#include "qoStr.h"

class mdefValueNames {
public:
  mdefValueNames();
  mdefValueNames(const mdefValueNames&) = delete;
  mdefValueNames& operator=(const mdefValueNames&) = delete;

  virtual ~mdefValueNames();
  // 1 fixed, 2 variable by MSB/LSB, 3 variable by number.
  virtual qoStr paramKindName(int code) const;
  // 1 system, 2 channel, 3 key.
  virtual qoStr scopeName(int code) const;
  // 1 knob, 2 fader, 3 switch.
  virtual qoStr controlTypeName(int code) const;
  // 1 MSB and LSB, 2 MSB only.
  virtual qoStr bankSelectName(int code) const;
  // 1 status 80H, 2 status 90H.
  virtual qoStr noteOffName(int code) const;
  // 1 the system reset list.
  virtual qoStr commandListName(int code) const;
  // The standard channel parameters 1 ("MSB") to 56 ("音律B").
  virtual qoStr paramName(int code) const;

  // The program-wide object; false (logged) when it cannot be made. A
  // second call keeps the first object.
  static bool createGlobal();
  static void destroyGlobal();
  // None before createGlobal.
  static mdefValueNames* instance();
  // The program-wide object, or a fixed one of this file when none is
  // made, so a definition names its codes in tests and tools too.
  static const mdefValueNames& names();
};
