/*
 * Holds a slot label as plain values, which reset returns to their defaults and copyFrom
 * overwrites together, including the open-window flag.
 */
#include "muiLabelRecord.h"

muiLabelRecord::muiLabelRecord() : autoLabel(1), flagB(1), flagC(0) { reset(); }

muiLabelRecord::~muiLabelRecord() {}

bool muiLabelRecord::reset() {
  text = "";
  autoLabel = 1;
  flagB = 1;
  flagC = 0;
  return true;
}

bool muiLabelRecord::copyFrom(const muiLabelRecord& other) {
  text = other.text;
  autoLabel = other.autoLabel;
  flagB = other.flagB;
  flagC = other.flagC;
  return true;
}
