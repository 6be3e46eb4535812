#pragma once
// The output form of one parameter of a module definition: the MIDI message
// that sets it. Kinds: 3 pitch bend, 4 program change, 5 control change,
// 6 RPN, 7 NRPN, 8..15 system exclusive (8 "ex", 9 "ex.port.ch", 10 "ex.ch",
// 11 "ex.note", 12..15 the same with a second address part); 0 none. The
// exclusive format and the offset series belong to the definition; the form
// only refers to them.

#include "qoPtrList.h"
#include "qoStr.h"

class mdefExFormat;
class mdefOffset;
class mdefSegment;

class mdefOutForm {
public:
  // Kind 0, empty texts, data form 0, no references.
  mdefOutForm();
  mdefOutForm(const mdefOutForm&) = delete;
  mdefOutForm& operator=(const mdefOutForm&) = delete;
  virtual ~mdefOutForm();

  // Every field of other, the references as they are; true.
  virtual bool assign(const mdefOutForm& other);
  // None (logged) when it cannot be made.
  virtual mdefOutForm* clone() const;

  // The form of one row of a segment's output block: the parameter name,
  // the kind keyword, the kind's own fields, the option. The label is the
  // segment's parameter's (the name when it has none, or no segment); the
  // format and the offset series are found by name in the lists, a name not
  // found leaving the reference null. None for a keyword outside the kinds,
  // an empty row or a "//" comment (not errors: the row is skipped); the
  // caller owns the form.
  static mdefOutForm* fromSourceLine(const char* line, const mdefSegment* segment,
                                     const qoPtrList<mdefExFormat*>& formats,
                                     const qoPtrList<mdefOffset*>& offsets);
  // "bend" 3 .. "ex2.note" 15; 0 for any other text.
  static int kindOfKeyword(qoStr keyword);
  // "msb.lsb" 1, "msb" 2; 0 for any other text.
  static int dataFormOfKeyword(qoStr keyword);

  int kind;
  qoStr name;    // the parameter's name in its segment
  qoStr label;
  qoStr option;  // "m.fade" scales by the module's fade; empty when none
  qoStr controller;      // control change number, as written
  qoStr paramNumber[2];  // RPN/NRPN MSB and LSB texts; "drum" stands for the note
  int dataForm;          // RPN/NRPN: 1 MSB and LSB, 2 MSB only, 0 other
  // System exclusive: [0] first and [1] second address part (7-bit hex
  // bytes), [2] the value's data form ("n", "n4", "ml", "lm", "n*k", "t*k").
  qoStr exParts[3];
  mdefExFormat* exFormat;  // not owned
  mdefOffset* portOffset;  // not owned
  mdefOffset* channelOffset;
  mdefOffset* noteOffset;
};
