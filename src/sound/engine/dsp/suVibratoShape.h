#pragma once

class suToneVibrato;

// Vibrato shape generators: one pitch or phase deviation per sample from a
// vibrato setting. The base stores the setting and the rate and answers no
// deviation (tick 1.0, pitchRatio 1.0); suVibratoSine and suVibratoRandom
// are the waveforms. The setting is read in setup only.
// Prepare: setup (setting, sample rate in Hz, scale, pitch in Hz, speed, ratio), which ends in start.
// Reset: start goes back to the start phase (new random values with the flag); parameters kept.
// Process: tick answers one value per sample and advances; no allocation, no lock.
// Parameters: rate (Hz) in 0.5 steps, 0.5 .. half the sample rate; depth 0 .. 100 cents; range 0 .. 64.
class suVibratoShape {
public:
  // 44100 Hz, no setting, working values 0.
  suVibratoShape();
  virtual ~suVibratoShape();
  suVibratoShape& operator=(const suVibratoShape&) = delete;

  // Parameters and running state of the other; the waveform's own values
  // too when the other is of the same class. True.
  virtual bool copyFrom(const suVibratoShape& other);
  // A copy of the same class with its state; null in the base.
  virtual suVibratoShape* clone() const;
  // Stores the setting and the sample rate, then start. ratio (a
  // generator's frequency over its base frequency) is accepted and used by
  // no waveform. A null setting, a sample rate not above 0 or not finite,
  // or a scale, pitch or speed not finite is refused (logged) and nothing
  // changes.
  virtual bool setup(const suToneVibrato* setting, double sampleRate, double scale,
                     double pitchHz, double speed, double ratio);
  // Nothing in the base. True.
  virtual bool start();
  // Nothing in the base. True.
  virtual bool quarterTurn();
  // Nothing to bring up to date in these shapes. True.
  virtual bool refresh();
  // The deviation of this sample, then advances; 1.0 in the base.
  virtual double tick();
  // The pitch factor of the last tick for x times the depth; 1.0 in the base.
  virtual double pitchRatio(double x);

  double sampleRate;             // Hz
  const suToneVibrato* setting;  // not owned
  double phase;                  // radians
  double phaseStep;              // radians per sample
  double pitchExponent;          // octaves at the last tick
  double centreOffset;           // the third output of the last tick

protected:
  suVibratoShape(const suVibratoShape&) = default;
  // Stores the setting and the sample rate when the values can be used;
  // logs and answers false otherwise.
  bool storeSetup(const suToneVibrato* setting, double sampleRate, double scale, double pitchHz,
                  double speed);
};
