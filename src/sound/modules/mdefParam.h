#pragma once
// One value item of a parameter segment: its name (the key by which
// values are saved and found), label, value type ("n", "n*16", "t*8"),
// initial value text (empty: 0) and whether it is variable, in use only
// while a dependency command or a page switches it on.

#include "qoStr.h"

class mdefParam {
public:
  mdefParam();
  mdefParam(qoStr name, qoStr label, qoStr valueType, qoStr initial);
  mdefParam(const mdefParam&) = delete;
  mdefParam& operator=(const mdefParam&) = delete;
  virtual ~mdefParam();

  qoStr name;
  qoStr label;
  qoStr valueType;
  qoStr initial;
  unsigned char variable;
};
