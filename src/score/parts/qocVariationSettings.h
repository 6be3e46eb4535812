#pragma once
// One variation of a normal part as a part settings record keeps it: a
// named alternative sound of the same part.

#include "qoStr.h"

class qocVariationSettings {
public:
  // Empty names, first value 2, second value 0, instrument code 0.
  qocVariationSettings();
  qocVariationSettings(const qocVariationSettings&) = delete;
  qocVariationSettings& operator=(const qocVariationSettings&) = delete;

  virtual ~qocVariationSettings();
  // Every field of other. True.
  virtual bool copyFrom(const qocVariationSettings& other);
  // None when it cannot be allocated.
  virtual qocVariationSettings* clone() const;

  qoStr name;
  int firstValue;      // stored through the note-head code table (2..5)
  int secondValue;     // stored through the 1-or-2 code table
  int instrumentCode;  // of the variation's sound
  qoStr soundVariationName;  // sound variation played; empty means "normal"
};
