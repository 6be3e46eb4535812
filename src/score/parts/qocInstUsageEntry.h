#pragma once
// One instrument of a usage table (qocInstUsage).

#include "qoStr.h"

class qocInstUsageEntry {
public:
  qocInstUsageEntry();
  qocInstUsageEntry(const qocInstUsageEntry&) = delete;
  qocInstUsageEntry& operator=(const qocInstUsageEntry&) = delete;
  virtual ~qocInstUsageEntry();

  int number;  // in the module's definition
  qoStr name;
  unsigned char drum;  // the instrument is a drum set
  unsigned char used;  // a sound setting of the score plays it
};
