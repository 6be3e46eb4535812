#pragma once
// A tone of the definition's tone list: kind (1 instrument, 2 drum, 0
// none), the identifier panels refer to it by, its short name and name.
// A tone has no clone.

#include "qoStr.h"

class mdefTone {
public:
  mdefTone();
  mdefTone(int kind, qoStr id, qoStr shortName, qoStr name);
  mdefTone(const mdefTone&) = delete;
  mdefTone& operator=(const mdefTone&) = delete;
  virtual ~mdefTone();
  // Kind 0, every text empty; true.
  virtual bool reset();
  // Kind and the three texts of other; true.
  virtual bool assign(const mdefTone& other);

  // "inst" 1, "drum" 2; 0 for any other text.
  static int kindOfKeyword(qoStr keyword);
  // One tone row: kind keyword, id, short name, name. None for a row
  // starting "/" or with an empty first field (skipped, not an error) or
  // (logged) when the tone cannot be made; the caller owns it.
  static mdefTone* fromSourceLine(const char* line);
  // A tone as the module window adds it: kind 0, no id, "NEW", "新規".
  // The caller owns it; none (logged) when it cannot be made.
  static mdefTone* makeNew();

  int kind;
  qoStr id;
  qoStr shortName;
  qoStr name;
};
