#pragma once
// One value item of a parameter segment: its name (the key by which
// values are saved and found), label, value type ("n", "n*16", "t*8"),
// initial value text (empty: 0) and whether it is variable, in use only
// while a variable panel control switches it on.

#include "qoStr.h"

class mdefParam {
public:
  mdefParam();
  // The flag stays false.
  mdefParam(qoStr name, qoStr label, qoStr valueType, qoStr initial);
  mdefParam(const mdefParam&) = delete;
  mdefParam& operator=(const mdefParam&) = delete;
  virtual ~mdefParam();

  // The four texts and the flag of other; true.
  virtual bool assign(const mdefParam& other);
  // None (logged) when it cannot be made.
  virtual mdefParam* clone() const;

  // One row of a segment's block: name, value type, initial, label and an
  // optional fifth field; "-" as initial or label reads as empty, a fifth
  // field "var" marks the parameter variable. None for an empty row or a
  // "//" comment (skipped, not an error); the caller owns the parameter.
  static mdefParam* fromSourceLine(const char* line);

  qoStr name;
  qoStr label;
  qoStr valueType;
  qoStr initial;
  unsigned char variable;
};
