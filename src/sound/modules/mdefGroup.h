#pragma once
// A group or a category of programs: its number as the source writes it,
// a short name and a name. Programs refer to it; it has no clone.

#include "qoStr.h"

class mdefGroup {
public:
  mdefGroup();
  mdefGroup(int number, qoStr shortName, qoStr name);
  mdefGroup(const mdefGroup&) = delete;
  mdefGroup& operator=(const mdefGroup&) = delete;
  virtual ~mdefGroup();
  // Number and both names of other; true.
  virtual bool assign(const mdefGroup& other);

  int number;
  qoStr shortName;
  qoStr name;
};
