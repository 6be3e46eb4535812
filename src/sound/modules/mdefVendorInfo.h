#pragma once
// The vendor part of a definition's information: the vendor's name, five
// further texts that are kept and stored but filled by nothing here, and a
// flag (0 or 1).

#include "qoStr.h"

class mdefVendorInfo {
public:
  mdefVendorInfo();
  mdefVendorInfo(const mdefVendorInfo&) = delete;
  mdefVendorInfo& operator=(const mdefVendorInfo&) = delete;

  virtual ~mdefVendorInfo();
  // Six empty texts, flag 1; true.
  virtual bool reset();
  // Every field of other; true.
  virtual bool assign(const mdefVendorInfo& other);

  enum { kTextCount = 6 };
  qoStr texts[kTextCount];  // [0] the vendor name
  int flag;
};
