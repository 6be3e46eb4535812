#pragma once
// A tone of the definition's tone list: kind (1 instrument, 2 drum, 0
// none), the identifier pages refer to it by, its short name and name.

#include "qoStr.h"

class mdefTone {
public:
  mdefTone();
  mdefTone(int kind, qoStr id, qoStr shortName, qoStr name);
  mdefTone(const mdefTone&) = delete;
  mdefTone& operator=(const mdefTone&) = delete;
  virtual ~mdefTone();

  int kind;
  qoStr id;
  qoStr shortName;
  qoStr name;
};
