#pragma once
// One performance change kind as playback tracks it while it plays: the
// kind's number and name, its value range (from qocPerfParamTable) and the
// values playback keeps for the kind as it goes. Playback holds 51 of
// these, one per kind 0..50; entry 0 keeps the range 0..0.

#include "qoStr.h"

class qocPerfParamSlot {
public:
  // Every number 0, no name.
  qocPerfParamSlot();
  qocPerfParamSlot(const qocPerfParamSlot&) = delete;
  qocPerfParamSlot& operator=(const qocPerfParamSlot&) = delete;

  virtual ~qocPerfParamSlot();
  // Every field of other, the name as a copy of its text; true.
  virtual bool copyFrom(const qocPerfParamSlot& other);

  int number;    // the kind, 0..50
  qoStr name;
  int minimum;
  int maximum;
  // Playback's own working values for the kind; this record gives them no
  // meaning beyond keeping and copying them.
  int workValue1;
  int workValue2;
  unsigned char workFlag;
};
