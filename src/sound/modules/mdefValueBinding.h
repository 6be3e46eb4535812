#pragma once
// A knob, fader or switch on one parameter of a segment, its values
// named by a value table when it has one. The references point into the
// same definition and are not owned.

#include "mdefKind.h"

class mdefTable;

class mdefValueBinding : public mdefKind {
public:
  mdefValueBinding();
  ~mdefValueBinding() override;

  // Every field of another value binding, references as they stand; false,
  // nothing changed, for a binding of another class.
  bool assign(const mdefKind& other) override;
  // None (logged) when it cannot be made.
  mdefKind* clone() const override;
  // The segment's removal takes the parameter with it.
  bool forgetPrimary(const mdefSegment* removed) override;
  bool forgetSecondary(const mdefParam* removed) override;

  mdefSegment* segment;
  mdefParam* param;
  mdefTable* table;  // none: plain numbers
};
