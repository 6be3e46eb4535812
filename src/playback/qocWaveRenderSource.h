#pragma once
// The performance of the WAVE export: the score's timeline built at the
// export's sample rate and walked block by block by a private audio
// target, which hands each block's events to the parts' built-in sounds
// before the workstation renders the block (as the audio device callback
// drives the controller's target). The lists it walks are the timeline
// builder's: valid until the builder builds again. Interface thread.

#include "qoStr.h"
#include "qocPlayOutAudio.h"

class suWs;

class qocWaveRenderSource {
public:
  qocWaveRenderSource();
  qocWaveRenderSource(const qocWaveRenderSource&) = delete;
  qocWaveRenderSource& operator=(const qocWaveRenderSource&) = delete;
  // finish.
  virtual ~qocWaveRenderSource();
  // finish; the builder builds the score's performance and times it at
  // rate; the player takes the workstation and the lists, is located at
  // event index startIndex (0 from the writer) with the controls there
  // sent, and runs. False (logged) without a builder or a score.
  virtual bool start(double rate, int startIndex);
  // The performance built again, the master fader back to full, finish.
  // True.
  virtual bool stop();
  // The player held and its lists emptied, the name cleared, and the
  // parts told the performance stopped (qocPlaybackHost). True.
  virtual bool finish();
  // Moves the time on by frames, the player dispatching every event before
  // the new time; answers whether the end of the performance was reached.
  virtual bool advance(int frames);

  qoStr name;
  double sampleRate;
  qocPlayOutAudio player;
  suWs* workstation;  // not owned; the one the writer renders with
  double time;        // frames
  double previousTime;
  bool ended;
};
