#pragma once
// A channel command: a standard controller (number 1-56: 1 bank MSB, 2
// bank LSB, 3 program, 21 hold ...) bound to one element of a parameter
// of a channel segment and sent by that segment's output form, with its
// limits and display offsets as texts.

#include "qoStr.h"

class mdefOutForm;
class mdefParam;
class mdefSegment;
class mdefSegmentList;

class mdefChCommand {
public:
  mdefChCommand();
  mdefChCommand(const mdefChCommand&) = delete;
  mdefChCommand& operator=(const mdefChCommand&) = delete;
  virtual ~mdefChCommand();
  // Every field of other, the references as they stand; true.
  virtual bool assign(const mdefChCommand& other);
  // None (logged) when it cannot be made.
  virtual mdefChCommand* clone() const;

  // The command number of a source name; 0 outside the known names.
  static int idOfName(qoStr name);
  // One row of the source's channel block: name, segment name, low, high,
  // offset1, offset2 and, optionally, a parameter name and an element
  // index. The segment is found by name in segments; false (logged) when
  // it is missing, the command keeping its number and null references. The
  // parameter (its own name by default) and its output form are the
  // segment's; the label is the parameter's, or its name when the segment
  // has none, followed by ":" and the element when one is given.
  bool readSourceLine(const char* line, const mdefSegmentList& segments);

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
