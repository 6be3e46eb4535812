#pragma once
// Ending (state 13): the controller resets, stops playing and lets the
// application grey its play commands again; done at once, so the next
// step returns the controller to idle. Multimedia timer thread, under the
// controller's lock.

#include "qocPlayTask.h"

class qocPlayback;

class qocPlayTaskEnd : public qocPlayTask {
public:
  explicit qocPlayTaskEnd(qocPlayback* playback);

  // Reset, not playing, not busy, play commands updated, stop; false.
  bool begin() override;

  qocPlayback* playback;
};
