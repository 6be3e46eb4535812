#pragma once
// A named system-exclusive template of a module definition: blank-separated
// words, each a hexadecimal byte or one of the place words "dev", "{", "a",
// "data", "}" and "sum" that the controller messages fill.

#include "qoStr.h"

class mdefExFormat {
public:
  mdefExFormat();
  mdefExFormat(const mdefExFormat&) = delete;
  mdefExFormat& operator=(const mdefExFormat&) = delete;
  virtual ~mdefExFormat();

  qoStr name;      // the name output messages refer to it by
  qoStr templateText;
};
