#pragma once

// A level edited in decibels and applied as a factor. The factor is a power
// ratio, 10^(dB / 10): -12 dB gives 0.0631, not the amplitude 0.251. Stored
// presets rely on this, so nothing on the sound side converts another way.
// Setting either value clears the mute.
class waveGain {
public:
  // -12 dB, not muted.
  waveGain();
  virtual ~waveGain();

  // setDecibels(-12.0).
  virtual bool reset();
  // All three fields.
  virtual bool copyFrom(const waveGain& other);
  // A new gain holding a copy (the caller owns it); null when out of memory.
  virtual waveGain* clone() const;
  // linear = 10^(dB / 10); unmutes.
  virtual bool setDecibels(double db);
  // decibels = 10 x log10(value); unmutes.
  virtual bool setLinear(double value);
  virtual bool mute();
  // 0.0 while muted, else the factor.
  virtual double linear() const;

  double decibels;
  double linearFactor;  // the factor itself, kept while muted
  unsigned char muted;
};
