#pragma once
// Running (state 11): every step moves the MIDI target on by one step of
// sample time and counts the elapsed time, until the target that plays the
// notes in the score's sound mode has reached the end. The audio target
// moves on by itself with each audio block. Multimedia timer thread, under
// the controller's lock.

#include "qocPlayTask.h"

class qocPlayback;

class qocPlayTaskRun : public qocPlayTask {
public:
  explicit qocPlayTaskRun(qocPlayback* playback);

  // The status text empty, no longer busy, the audio target released; true.
  bool begin() override;
  // False once the playing target (mode 1 MIDI, mode 2 audio) has ended;
  // in any other mode the performance runs until it is stopped.
  bool step() override;

  qocPlayback* playback;
};
