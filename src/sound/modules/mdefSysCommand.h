#pragma once
// A system command: number 1 for "reset", 0 for any other name, bound to
// one element of a parameter of a system segment and sent by that
// segment's output form, with its limits and display offsets as texts.
// The same fields as a channel command.

#include "qoStr.h"

class mdefOutForm;
class mdefParam;
class mdefSegment;

class mdefSysCommand {
public:
  mdefSysCommand();
  mdefSysCommand(const mdefSysCommand&) = delete;
  mdefSysCommand& operator=(const mdefSysCommand&) = delete;
  virtual ~mdefSysCommand();

  int id;
  qoStr label;
  mdefSegment* segment;  // not owned
  mdefParam* param;      // not owned
  mdefOutForm* outForm;  // not owned
  qoStr element;  // decimal index of the value; empty reads as 0
  qoStr low;      // decimal
  qoStr high;
  qoStr offset1;  // "ofs.n", "ofs.n2", "ofs.ml", "ofs.n4" or decimal
  qoStr offset2;
};
