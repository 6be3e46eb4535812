#pragma once
// Locating (state 9): both targets take the builder's performers and
// timeline, silently apply everything before the start bar, send the state
// found and stand at the start; then the pre-roll wait on the program's
// millisecond clock. Multimedia timer thread, under the controller's lock.

#include <cstdint>

#include "qocPlayTask.h"

class qocPlayback;

class qocPlayTaskLocate : public qocPlayTask {
public:
  qocPlayTaskLocate(qocPlayback* playback, int startUnit);

  // Locates both targets at the start bar; true.
  bool begin() override;
  // True while the pre-roll lasts: until more milliseconds than the
  // settings' pre-roll have passed since begin. Then, in sound mode 1, the
  // MIDI target may advance; false.
  bool step() override;

  qocPlayback* playback;
  int startUnit;       // display number of the start bar
  uint32_t startTime;  // the clock when locating was done
};
