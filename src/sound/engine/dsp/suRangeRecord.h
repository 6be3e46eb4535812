#pragma once

#include <cstdint>

// Four values a wave view fills for the audio track view, which reads the
// third and fourth. Handed over reset.
class suRangeRecord {
public:
  // All four values 0.
  suRangeRecord();
  virtual ~suRangeRecord();

  // All four values back to 0. True.
  virtual bool reset();

  int32_t values[4];
};
