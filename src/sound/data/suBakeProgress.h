#pragma once
// What a bake reports its work to: the total of work units (0 until the
// first bake sets it) and the steps done. The workstation counts the steps
// (suWsServices::progressStep); the windows read both.

#include <cstdint>

class suBakeProgress {
public:
  suBakeProgress();
  virtual ~suBakeProgress();

  int32_t total;  // work units; 0: not set yet
  int32_t done;   // steps reported
};
