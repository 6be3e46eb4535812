#pragma once
// A knob, fader or switch on one item of a variable parameter type, its
// values named by a value table when it has one (not owned).

#include "mdefKind.h"
#include "qoStr.h"

class mdefTable;

class mdefItemBinding : public mdefKind {
public:
  mdefItemBinding();
  ~mdefItemBinding() override;

  // Every field of another item binding; false, nothing changed, for a
  // binding of another class.
  bool assign(const mdefKind& other) override;
  // None (logged) when it cannot be made.
  mdefKind* clone() const override;

  mdefTable* table;  // none: plain numbers
  int controlType = 0; class mdefListItem* item = nullptr; qoStr text, low, high, offset1, offset2;
};
