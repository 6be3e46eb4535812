#pragma once
// What names an effect unit: its type and catalogue group, the type's names
// and provider, and the user's name of the unit or preset. Every unit holds
// its own copy; the catalogue holds one per type.

#include "qoStr.h"

class suFxDesc {
public:
  // As reset.
  suFxDesc();
  suFxDesc(const suFxDesc& other);
  suFxDesc& operator=(const suFxDesc& other);
  virtual ~suFxDesc();

  // Codes, the six texts and the flag. True.
  virtual bool assign(const suFxDesc& other);
  // Codes 0, texts empty but versionText "1.0", flag cleared. True.
  virtual bool reset();
  // Same provider and same type code; names are not compared.
  virtual bool sameKind(const suFxDesc& other) const;
  // The user's name, or "default" when it is empty.
  virtual qoStr displayName() const;

  int typeCode;
  int catalogCode;
  qoStr versionText;
  qoStr longName;
  qoStr shortName;
  qoStr extraText;
  qoStr source;
  qoStr name;
  unsigned char modified;
};
