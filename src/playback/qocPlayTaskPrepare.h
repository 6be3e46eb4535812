#pragma once
// The preparation of a performance, run to its end by the play request on
// the interface thread while the controller waits in state 3: the sample
// rate from the rack, every channel silenced, the held controls released
// and the performers and the timeline built.

#include "qocPlayTask.h"

class qocPlayback;

class qocPlayTaskPrepare : public qocPlayTask {
public:
  // fromSetupOnly: the request plays nothing but the setup (start bar 0),
  // so the builder makes the performers only.
  qocPlayTaskPrepare(qocPlayback* playback, bool fromSetupOnly);

  // Prepares; true.
  bool begin() override;

  qocPlayback* playback;
  bool fromSetupOnly;
};
