#pragma once
// The preparation of a performance, run to its end by the play request on
// the interface thread while the controller waits in state 3. There is no
// timeline builder yet, so the timeline it leaves is empty.

#include "qocPlayTask.h"

class qocPlayback;

class qocPlayTaskPrepare : public qocPlayTask {
public:
  // fromSetupOnly: the request plays nothing but the setup (start bar 0).
  qocPlayTaskPrepare(qocPlayback* playback, bool fromSetupOnly);

  // Marks the controller playing; true.
  bool begin() override;

  qocPlayback* playback;
  bool fromSetupOnly;
};
