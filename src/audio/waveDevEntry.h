#pragma once
// One usable wave device of a device list: its platform id, its name and
// the format flags of its capabilities.

#include <cstdint>

#include "qoStr.h"

class waveDevEntry {
public:
  waveDevEntry(int deviceIndex, qoStr name, uint32_t formatFlags);
  virtual ~waveDevEntry();

  int deviceIndex;
  qoStr name;
  uint32_t formatFlags;
};
