#pragma once
// One entry of a module's virtual instrument map: a standard instrument
// code and the key of the module program that plays it.

#include "qoStr.h"

class mdefVInst {
public:
  mdefVInst();
  mdefVInst(int code, int kind, int program, int bankMsb, int bankLsb);
  mdefVInst(const mdefVInst&) = delete;
  mdefVInst& operator=(const mdefVInst&) = delete;
  virtual ~mdefVInst();
  // The five numbers of other; false, nothing changed, for none.
  virtual bool assign(const mdefVInst* other);

  // One line of "vinst.txt": code, kind ("inst" 1, "drum" 2, any other
  // word 0), program, bank MSB, bank LSB. None for an empty line or a "//"
  // comment (skipped), and (logged) when the entry cannot be made; the
  // caller owns the entry.
  static mdefVInst* fromSourceLine(const char* line);
  // "inst" 1, "drum" 2, 0 for any other text.
  static int kindOfKeyword(qoStr keyword);

  int code;  // standard instrument code
  int kind;  // 1 instrument program, 2 drum program, 0 none
  int program;
  int bankMsb;
  int bankLsb;
};
