/*
 * Gives a record its defaults and copies it field by field.
 */
#include "mdefVendorInfo.h"

mdefVendorInfo::mdefVendorInfo() {
  // Runs this class's reset even when a derived class overrides it.
  reset();
}

mdefVendorInfo::~mdefVendorInfo() {}

bool mdefVendorInfo::reset() {
  for (qoStr& text : texts) text = "";
  flag = 1;
  return true;
}

bool mdefVendorInfo::assign(const mdefVendorInfo& other) {
  for (int i = 0; i < kTextCount; ++i) texts[i] = other.texts[i];
  flag = other.flag;
  return true;
}
