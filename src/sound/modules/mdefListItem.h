#pragma once
// One item of a variable parameter type: the set (segment) name, the
// parameter's name within it, a label and the value text the parameter
// takes when the type is selected.

#include "qoStr.h"

class mdefCellList;
class mdefListItemList;
class mdefTableList;

// The texts of one line of a type's item file, by meaning; the two kinds
// of set write them in different orders.
struct mdefListItemFields {
  qoStr number;  // "5", or "5=2" with a sub-number
  qoStr low;
  qoStr high;
  qoStr base;
  qoStr offset1;
  qoStr offset2;
  qoStr keyword;  // "knob", "fade", "sw"; any other word is a knob
  qoStr label;
  qoStr table;  // a value table's name
};

class mdefListItem {
public:
  mdefListItem();
  mdefListItem(qoStr setName, qoStr number, qoStr label, qoStr value);
  mdefListItem(const mdefListItem&) = delete;
  mdefListItem& operator=(const mdefListItem&) = delete;
  virtual ~mdefListItem();
  // The four texts of other; true.
  virtual bool assign(const mdefListItem& other);
  // A new item holding this one's texts; none (logged) when it cannot be
  // made.
  virtual mdefListItem* clone() const;

  // The item of one item-file line (setName as given, number text and
  // value from the fields) appended to items, and an item binding on it,
  // its table found by name in tables (none when absent), in a new 80 x 40
  // cell of layout captioned with the label, on the next place of the
  // grid. None (logged, nothing added) when it cannot be made.
  static mdefListItem* appendFromFields(qoStr setName, const mdefListItemFields& fields,
                                        const mdefTableList& tables, mdefListItemList& items,
                                        mdefCellList& layout);
  // "5" gives "05", "5=2" gives "05.2".
  static qoStr numberText(qoStr field);
  // "ofs.n" 64, "ofs.n2" 8192, "ofs.n4" 32768, otherwise the decimal
  // number written.
  static int offsetValue(qoStr field);

  qoStr setName;
  qoStr number;
  qoStr label;
  qoStr value;  // decimal
};
