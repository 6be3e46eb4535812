#pragma once
// A channel command: a standard controller (number 1-56: 1 bank MSB, 2
// bank LSB, 3 program, 21 hold ...) bound to one element of a parameter
// of a channel segment and sent by that segment's output form, with its
// limits and display offsets as texts.

#include "qoStr.h"

class mdefOutForm;
class mdefParam;
class mdefSegment;

class mdefChCommand {
public:
  mdefChCommand();
  mdefChCommand(const mdefChCommand&) = delete;
  mdefChCommand& operator=(const mdefChCommand&) = delete;
  virtual ~mdefChCommand();

  int id;  // the standard controller number; 0 for a name outside them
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
