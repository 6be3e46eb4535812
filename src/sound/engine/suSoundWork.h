#pragma once
// The work of a sound-creation job: renders an instrument's synthesised or
// edited sound data. The sound windows implement it above the engine.
// It runs on the interface thread and may pump window messages.

class qoWinStatus;

class suSoundWork {
public:
  virtual ~suSoundWork() {}
  // Makes the sound, showing its progress in progress (open, owned by the
  // job). False when it failed; the instrument is released either way.
  virtual bool createSound(qoWinStatus* progress) = 0;
};
