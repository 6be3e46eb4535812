#pragma once
// A knob, fader or switch on one parameter of a segment, its values
// named by a value table when it has one. The references point into the
// same definition and are not owned.

#include "mdefKind.h"
#include "qoStr.h"

class mdefOutForm;
class mdefSegmentList;
class mdefTable;
class mdefTableList;

class mdefValueBinding : public mdefKind {
public:
  mdefValueBinding();
  mdefValueBinding(int controlType, mdefSegment* segment, mdefParam* param, mdefOutForm* outForm,
                   qoStr element, qoStr low, qoStr high, qoStr offset1, qoStr offset2, mdefTable* table);
  ~mdefValueBinding() override;

  // Every field of another value binding, references as they stand; false,
  // nothing changed, for a binding of another class.
  bool assign(const mdefKind& other) override;
  // None (logged) when it cannot be made.
  mdefKind* clone() const override;
  // The segment's removal takes the parameter and the output form with it:
  // the form belongs to the segment, so a window sending through it would
  // read freed memory. True.
  bool forgetPrimary(const mdefSegment* removed) override;
  bool forgetSecondary(const mdefParam* removed) override;

  // "knob" 1, "fade" 2, "sw" 3; 0 for any other word.
  static int controlTypeOfKeyword(qoStr keyword);
  // A value-control line's own fields, from fields on (past the control
  // word and the cell's width): segment name, parameter name, table name,
  // low, high, offset1, offset2, element ("-" for none) and label. The
  // segment is found among segments (the layout's scope), the parameter
  // and the output form in it by the parameter name, the table by name;
  // what is not found stays none. caption receives the label, or for "-"
  // or an empty label the parameter's label, or the parameter name. None
  // for a word other than "knob", "fade" and "sw" (not an error) or when
  // the binding cannot be made (logged); the caller owns the binding.
  static mdefValueBinding* fromSourceFields(qoStr keyword, const char* fields, const mdefSegmentList& segments,
                                            const mdefTableList& tables, qoStr* caption);

  int controlType;  // 1 knob, 2 fader, 3 switch
  mdefSegment* segment;
  mdefParam* param;
  mdefOutForm* outForm;  // the segment's form for the parameter
  qoStr element;  // decimal index of the value; empty reads as 0
  qoStr low;      // decimal
  qoStr high;
  qoStr offset1;  // "ofs.n", "ofs.n2", "ofs.ml", "ofs.n4" or decimal
  qoStr offset2;
  mdefTable* table;  // none: plain numbers
};
