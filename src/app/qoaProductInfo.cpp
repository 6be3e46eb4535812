#include "qoaProductInfo.h"

const char* const kQoaVersionMajor = "9";
const char* const kQoaVersionMinor = "77";
const char* const kQoaVersionRelease = "230922";

qoaProductInfo::qoaProductInfo() {}

qoaProductInfo::~qoaProductInfo() {}

qoStr qoaProductInfo::productName() const {
  return qoStr("Tarnwick Melvora Pro");
}

qoStr qoaProductInfo::plainProductName() const {
  return qoStr("Tarnwick Melvora");
}
