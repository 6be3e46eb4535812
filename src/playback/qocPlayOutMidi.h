#pragma once
// The MIDI output target: advanced by a fixed amount of sample time on
// every step of the playback controller (the multimedia timer thread,
// every 10 ms, under the controller's lock) and sending at once through
// the channels to the external modules. Notes sound up to one step late
// relative to their sample time, never early.

#include "qocPlayOut.h"

class qocPlayOutMidi : public qocPlayOut {
public:
  qocPlayOutMidi();

  // Also sends the new volume.
  bool onMasterFader(const qocPerfEventControl* event) override;
  // The channel sends the control now.
  bool onPartControl(qocPartChannel* channel, const qocPerfEventControl* event) override;
  bool noteOnToChannel(qocPartChannel* channel, int frame, int voiceNumber, int key, int velocity,
                       int flags) override;
  bool noteOffToChannel(qocPartChannel* channel, int frame, int voiceNumber, int key, int velocity) override;
  bool noteOnToLoop(qocLoopClock* clock, qocPartChannel* channel, int frame, int key, int velocity,
                    int flags) override;
  bool noteOffToLoop(qocLoopClock* clock, qocPartChannel* channel, int frame, int key, int velocity) override;
  // Every MIDI module (kind 1) of modules gets the level as its master
  // level (the slot scales it by the rack's master level) and sends it.
  bool sendVolume(double level) override;
  // Also stepFrames 0.0 and clockRate 100.0.
  bool reset() override;
  bool allControllersReset() override;
  // position += stepFrames, then dispatchDue. True.
  virtual bool advance();

  double stepFrames;  // frames per controller step
  double clockRate;   // controller steps per second
};
