#pragma once
// The instrument whose sound a sound-creation job makes, as the sound
// windows hold it. The windows live above the engine: they implement this
// and hand it to suWs::startSoundCreation.

class suInstFile;

class suSoundTarget {
public:
  virtual ~suSoundTarget() {}
  // Busy while its sound is being made; the editors keep their hands off.
  virtual bool setBusy(bool busy) = 0;
  // The instrument document the render participants play it through; null
  // when it has none yet (then no participant is reset for it).
  virtual const suInstFile* instrument() const = 0;
};
