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

  qoStr setName;
  qoStr number;
  qoStr label;
  qoStr value;  // decimal
};
