#pragma once
// A named system-exclusive template of a module definition: blank-separated
// words, each a hexadecimal byte or one of the place words "dev", "{", "a",
// "data", "}" and "sum" that the controller messages fill.

#include "qoStr.h"

class mdefExFormat {
public:
  // Both texts empty.
  mdefExFormat();
  mdefExFormat(const mdefExFormat&) = delete;
  mdefExFormat& operator=(const mdefExFormat&) = delete;
  virtual ~mdefExFormat();

  // Both texts of other; true.
  virtual bool assign(const mdefExFormat& other);
  virtual bool set(qoStr name, qoStr format);
  // None (logged) when it cannot be made.
  virtual mdefExFormat* clone() const;

  // One line of the "ex.fmt" block: the name, then the template, separated
  // by tabs; further fields are not read. True.
  bool readSourceLine(const char* line);

  qoStr name;    // the name output forms refer to it by
  qoStr format;  // the template
};
