#pragma once
// The main window as the transposition panels see it: after the octave and
// interval panels have moved the score it runs its follow-up update. The
// main window installs itself; with none installed the panels do without.

#include "qoInstalled.h"

class qocTransHost : public qoInstalled<qocTransHost> {
public:
  virtual ~qocTransHost() = default;
  // True.
  virtual bool followUpAfterTransposition() = 0;
};
