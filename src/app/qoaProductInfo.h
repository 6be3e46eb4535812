#pragma once
// Product names and the program's version constants.

#include "qoStr.h"

// The version of the program: "9", "77", "230922".
extern const char* const kQoaVersionMajor;
extern const char* const kQoaVersionMinor;
extern const char* const kQoaVersionRelease;

class qoaProductInfo {
public:
  qoaProductInfo();
  qoaProductInfo(const qoaProductInfo&) = delete;
  qoaProductInfo& operator=(const qoaProductInfo&) = delete;

  virtual ~qoaProductInfo();
  // The name shown to the user: "Tarnwick Melvora Pro".
  virtual qoStr productName() const;
  // The name used for folders and registry keys: "Tarnwick Melvora".
  virtual qoStr plainProductName() const;
};
