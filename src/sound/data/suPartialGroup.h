#pragma once
// A partial group of a spectrum, noise or disc generator: the partials the
// user placed one by one and a band set that generates further partials from
// a spectral envelope and a fundamental. The group owns both.
// Interface thread, or the render thread of one generator at a time.

#include <cstdint>

#include "qoStr.h"
#include "suBandSet.h"
#include "suPartialList.h"

class suPartialGroup {
public:
  // Enabled, empty name, no partials, an empty band set.
  suPartialGroup();
  virtual ~suPartialGroup();
  suPartialGroup(const suPartialGroup&) = delete;
  suPartialGroup& operator=(const suPartialGroup&) = delete;

  // Enabled, name emptied, both bytes 0, partials deleted, band set cleared.
  // True.
  virtual bool reset();
  // Enabled, name, the two bytes, clones of the partials and a copy of the
  // band set. False (logged) when a clone could not be made; what could be
  // copied is.
  virtual bool copyFrom(const suPartialGroup& other);
  // A new group holding a copy; null (logged) on failure.
  virtual suPartialGroup* clone() const;
  // The band set generates its partials for the fundamental.
  virtual bool generate(double fundamental);

  uint8_t enabled;  // 1
  uint8_t aux1;     // 0, kept and copied
  uint8_t aux2;     // 0, kept and copied
  qoStr name;
  suPartialList partials;
  suBandSet bands;
};
