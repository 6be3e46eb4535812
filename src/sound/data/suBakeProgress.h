#pragma once
// What a bake reports its work to: the total of work units (0 until the
// first bake sets it) and the steps done. The workstation counts the steps
// (suWsServices::progressStep); the windows read both, and the text that
// says what is being baked.

#include <cstdint>

#include "qoStr.h"

class suBakeProgress {
public:
  suBakeProgress();
  virtual ~suBakeProgress();

  int32_t total;  // work units; 0: not set yet
  int32_t done;   // steps reported
  qoStr text;     // what is baked: where the instrument is stored and its name
};
