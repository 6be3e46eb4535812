#pragma once
// One item of a variable parameter type: the set (segment) name, the
// parameter's name within it, a label and the value text the parameter
// takes when the type is selected.

#include "qoStr.h"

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

  qoStr setName;
  qoStr number;
  qoStr label;
  qoStr value;  // decimal
};
