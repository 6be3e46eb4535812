/*
 * Construction and copying funnel into two methods, reset and assign, so a field missing from
 * either would survive a reset or be lost in a copy.
 */
#include "suFxDesc.h"

// Called from a constructor, reset runs as suFxDesc's own version, even when a derived class
// overrides it.
suFxDesc::suFxDesc() : typeCode(0), catalogCode(0), modified(0) { reset(); }

suFxDesc::suFxDesc(const suFxDesc& other) : typeCode(0), catalogCode(0), modified(0) { assign(other); }

suFxDesc& suFxDesc::operator=(const suFxDesc& other) {
  assign(other);
  return *this;
}

suFxDesc::~suFxDesc() {}

bool suFxDesc::assign(const suFxDesc& other) {
  if (&other == this) return true;
  typeCode = other.typeCode;
  catalogCode = other.catalogCode;
  versionText = other.versionText;
  longName = other.longName;
  shortName = other.shortName;
  extraText = other.extraText;
  source = other.source;
  name = other.name;
  // The flag is copied as it stands, not raised by the copying.
  modified = other.modified;
  return true;
}

bool suFxDesc::reset() {
  typeCode = 0;
  catalogCode = 0;
  versionText = "1.0";
  longName.clear();
  shortName.clear();
  extraText.clear();
  source.clear();
  name.clear();
  modified = 0;
  return true;
}

bool suFxDesc::sameKind(const suFxDesc& other) const {
  return source == other.source && typeCode == other.typeCode;
}

qoStr suFxDesc::displayName() const { return name.length() > 0 ? name : qoStr("default"); }
