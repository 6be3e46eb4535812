#pragma once
// A value with its name: one entry of an effect editor's item list.
// Interface thread.

#include <cstdint>

#include "qoStr.h"

class suNamedValue {
public:
  suNamedValue();
  suNamedValue(int32_t value, qoStr name);
  suNamedValue(const suNamedValue&) = delete;
  suNamedValue& operator=(const suNamedValue&) = delete;
  virtual ~suNamedValue();
  // Value and name. True.
  virtual bool copyFrom(const suNamedValue& other);
  // None (logged) when it cannot be allocated.
  virtual suNamedValue* clone() const;

  int32_t value;  // 0 after construction
  qoStr name;
};
