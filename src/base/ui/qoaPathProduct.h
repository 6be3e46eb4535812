#pragma once
// The product name the path service gives the start-up environment record
// and the default home folder. The product information lives in the
// application layer above; it is installed here at start-up (through
// qoaPathProductInfo) and asked at each use. With none installed the name is
// empty, which the record refuses.

#include "qoInstalled.h"
#include "qoStr.h"

class qoaPathProduct : public qoInstalled<qoaPathProduct> {
public:
  virtual ~qoaPathProduct() = default;
  // "Tarnwick Melvora" in the program: never the name with "Pro".
  virtual qoStr plainProductName() const = 0;
};
