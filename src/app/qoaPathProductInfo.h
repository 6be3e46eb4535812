#pragma once
// Lets the path service, below the application layer, ask the product
// information for its plain name. Installed while it lives; the program
// entry keeps one beside the product information.

#include "qoaPathProduct.h"

class qoaProductInfo;

class qoaPathProductInfo : public qoaPathProduct {
public:
  // info stays the caller's and must outlive this object.
  explicit qoaPathProductInfo(const qoaProductInfo* info);
  qoaPathProductInfo(const qoaPathProductInfo&) = delete;
  qoaPathProductInfo& operator=(const qoaPathProductInfo&) = delete;
  ~qoaPathProductInfo() override;

  qoStr plainProductName() const override;

private:
  const qoaProductInfo* info;
};
