#pragma once
// One named tempo preset of the tempo list ("tempo.txt"): a metronome value
// and its tempo word. The tempo selection hands one to a tempo mark.

#include "qoStr.h"

class qocTempoListEntry {
public:
  // 120, no name.
  qocTempoListEntry();
  virtual ~qocTempoListEntry();
  // Tempo and name. True.
  virtual bool copyFrom(const qocTempoListEntry& other);

  int tempo;  // beats per minute
  qoStr name;
};
