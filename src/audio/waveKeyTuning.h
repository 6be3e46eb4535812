#pragma once

// Anything that answers the frequency of a key number (MIDI numbering), so
// a sample's root pitch can follow the workstation's temperament, which
// lives above this library and installs itself through this interface.
class waveKeyTuning {
public:
  virtual ~waveKeyTuning() {}
  // Hz of the key.
  virtual double noteFrequency(int note) const = 0;
};
