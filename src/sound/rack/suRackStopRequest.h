#pragma once
// How the rack stops playback before it destroys a module, whose channels
// the timer thread may be sending through: the application installs its
// stop request at start-up. None installed: nothing plays, nothing to
// stop. Interface thread only.

#include "qoInstalled.h"

class suRackStopRequest : public qoInstalled<suRackStopRequest> {
public:
  virtual ~suRackStopRequest() = default;
  // Playback has stopped when it answers; true.
  virtual bool stopPlayback() = 0;
};
