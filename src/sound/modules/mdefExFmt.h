#pragma once
// A named system-exclusive template of a module definition: blank-separated
// words, each a hexadecimal byte or one of the place words "dev", "{", "a",
// "data", "}" and "sum" that the controller messages fill.

#include "qoStr.h"

class mdefExFmt {
public:
  mdefExFmt();
  mdefExFmt(const mdefExFmt&) = delete;
  mdefExFmt& operator=(const mdefExFmt&) = delete;
  virtual ~mdefExFmt();

  qoStr name;      // the name output messages refer to it by
  qoStr templateText;
};
