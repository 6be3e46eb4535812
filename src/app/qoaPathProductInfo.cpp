#include "qoaPathProductInfo.h"

#include "qoaProductInfo.h"

qoaPathProductInfo::qoaPathProductInfo(const qoaProductInfo* info) : info(info) {
  install(this);
}

qoaPathProductInfo::~qoaPathProductInfo() { uninstall(this); }

// Asked at each use, so a changed product information is seen at once.
qoStr qoaPathProductInfo::plainProductName() const {
  return info ? info->plainProductName() : qoStr("");
}
