#pragma once
// The information record of a module definition: what the score needs of
// it (name, number of output ports, and whether every port keeps its
// channel 10 for drums).

#include "qoStr.h"

class mdefInfo {
public:
  mdefInfo();
  mdefInfo(const mdefInfo&) = delete;
  mdefInfo& operator=(const mdefInfo&) = delete;

  virtual ~mdefInfo();
  // The defaults of a new definition; true.
  virtual bool reset();

  qoStr name;
  qoStr shortName;
  int portCount;
  // The "use.drum.ch10" flag: channel index 9 of every port, not only of
  // port 0, plays drum sets.
  unsigned char drumOnEveryPort;
};
