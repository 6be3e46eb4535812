#pragma once
// A system command: number 1 for "reset", 0 for any other name, bound to
// one element of a parameter of a system segment and sent by that
// segment's output form, with its limits and display offsets as texts.
// The same fields as a channel command.

#include "qoStr.h"

class mdefOutForm;
class mdefParam;
class mdefSegment;
class mdefSegmentList;

class mdefSysCommand {
public:
  mdefSysCommand();
  mdefSysCommand(const mdefSysCommand&) = delete;
  mdefSysCommand& operator=(const mdefSysCommand&) = delete;
  virtual ~mdefSysCommand();
  // Every field of other, the references as they stand; true.
  virtual bool assign(const mdefSysCommand& other);
  // None (logged) when it cannot be made.
  virtual mdefSysCommand* clone() const;

  // The command number of a source name; 0 outside the known names.
  static int idOfName(qoStr name);
  // One row of the source's system block: name, segment name, low, high,
  // offset1, offset2 and, optionally, a parameter name and an element
  // index. The segment is found by name in segments; false (logged) when
  // it is missing, the command keeping its number and null references. The
  // parameter (its own name by default) and its output form are the
  // segment's; the label is the parameter's, or its name when the segment
  // has none, followed by ":" and the element when one is given.
  bool readSourceLine(const char* line, const mdefSegmentList& segments);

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
