#pragma once
// A knob, fader or switch on one item of a variable parameter type, its
// values named by a value table when it has one. The item and the table
// belong to the definition and are not owned.

#include "mdefKind.h"
#include "qoStr.h"

class mdefListItem;
class mdefTable;

class mdefItemBinding : public mdefKind {
public:
  mdefItemBinding();
  ~mdefItemBinding() override;

  // Every field of another item binding, references as they stand; false,
  // nothing changed, for a binding of another class.
  bool assign(const mdefKind& other) override;
  // None (logged) when it cannot be made.
  mdefKind* clone() const override;

  // "fade" 2, "sw" 3; "knob", "table" and every other word 1.
  static int controlTypeOfKeyword(qoStr keyword);

  int controlType;  // 1 knob, 2 fader, 3 switch
  mdefListItem* item;
  qoStr text;     // empty when built from the sources
  qoStr low;      // decimal
  qoStr high;
  qoStr offset1;  // "ofs.n", "ofs.n2", "ofs.ml", "ofs.n4" or decimal
  qoStr offset2;
  mdefTable* table;  // none: plain numbers
};
