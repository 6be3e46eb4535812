#pragma once

#include <cstdint>

class suToneTremolo;

// Tremolo shape generators: one amplitude factor near 1 per sample from a
// tremolo setting. The base holds what every waveform shares; the five
// plain waveforms and the sum of partials follow here, the fluctuation in
// its own header. The setting is read in setup only; ticking never touches it.
// Prepare: start (setting, sample rate in Hz, speed), i.e. setup then resetPhase.
// Reset: resetPhase goes back to the start phase (a new random one with the flag); parameters kept.
// Process: tick answers one value per sample and advances; no allocation, no lock.
// Parameters: rate (Hz) in 0.5 steps, 0.5 .. half the sample rate; depth 0 .. 100 %; speed scales the step.
class suTremoloShape {
public:
  // Rate 1.0, depth 0 (output 1.0), random phase on, 44100 Hz, no setting.
  suTremoloShape();
  virtual ~suTremoloShape();
  suTremoloShape& operator=(const suTremoloShape&) = delete;

  // Parameters and running state of the other; the waveform's own values
  // too when the other is of the same class. True.
  virtual bool copyFrom(const suTremoloShape& other);
  // A copy of the same class with its state; null in the base.
  virtual suTremoloShape* clone() const;
  // Reads the setting: the rate (suShapeRate), depth, start phase and the
  // random-phase flag; the step at the speed. A null setting, a sample rate
  // not above 0 or not finite, or a speed not finite is refused (logged)
  // and nothing changes.
  virtual bool setup(const suToneTremolo* setting, double sampleRate, double speed);
  // setup, then resetPhase.
  virtual bool start(const suToneTremolo* setting, double sampleRate, double speed);
  // phase = (startPhase + phaseOffset) in the waveform's phase unit.
  virtual bool resetPhase();
  // Degrees: rnd % 360 with the random-phase flag, else the stored one.
  virtual double startPhase();
  // Degrees added to the start phase: 90.
  virtual double phaseOffset() const;
  // The output, then the phase advances by the step.
  virtual double tick();
  // phaseStep = x * nominalStep; a speed not finite is refused (logged).
  virtual bool setSpeed(double x);

  const suToneTremolo* setting;  // not owned
  double sampleRate;             // Hz
  double rate;                   // Hz, as suShapeRate gives it
  double depth;                  // depth % / 100
  double halfDepth;              // depth % / 200
  double nominalStep;            // phase per sample at speed 1
  double startPhaseDeg;
  uint8_t randomPhase;
  double phaseStep;
  double phase;
  double output;

protected:
  // cycle: the phase one cycle spans (2 pi radians, 1 cycle, 2 half cycles).
  explicit suTremoloShape(double cycle);
  suTremoloShape(const suTremoloShape&) = default;
  // True when the rate, speed and setting can be used; logs otherwise.
  static bool acceptable(const suToneTremolo* setting, double sampleRate, double speed);

  double cycle;
};

// sin over radians, swinging from 1 down to 1 - depth.
class suTremoloSine : public suTremoloShape {
public:
  suTremoloSine();
  suTremoloShape* clone() const override;
  double tick() override;
};

// 1 for the first half of each cycle, 1 - depth for the second.
class suTremoloSquare : public suTremoloShape {
public:
  suTremoloSquare();
  suTremoloShape* clone() const override;
  double phaseOffset() const override;
  double tick() override;
};

// Falls from 1 to 1 - depth over each cycle.
class suTremoloSaw : public suTremoloShape {
public:
  suTremoloSaw();
  suTremoloShape* clone() const override;
  double phaseOffset() const override;
  double tick() override;
};

// Rises from 1 - depth to 1 over each cycle.
class suTremoloSawInverted : public suTremoloShape {
public:
  suTremoloSawInverted();
  suTremoloShape* clone() const override;
  double phaseOffset() const override;
  double tick() override;
};

// Over half cycles: down from 1 to 1 - depth and back up in each cycle.
class suTremoloTriangle : public suTremoloShape {
public:
  suTremoloTriangle();
  suTremoloShape* clone() const override;
  // 90 + 270: the cycle starts at its top.
  double phaseOffset() const override;
  double tick() override;
};

// 1 for the first width of each cycle, then 1 - depth; width = pulse
// width % / 200.
class suTremoloPulse : public suTremoloShape {
public:
  suTremoloPulse();
  suTremoloShape* clone() const override;
  bool copyFrom(const suTremoloShape& other) override;
  // The base setup, then the width from the setting's pulse width.
  bool setup(const suToneTremolo* setting, double sampleRate, double speed) override;
  double phaseOffset() const override;
  double tick() override;

  double width;  // 0.125
};

// The tremolo of a spectrum: the level-weighted sum of up to six sines,
// one per enabled partial with a level above 0, each at the rate times its
// multiplier (that product in 0.5 Hz steps as the rate is), swinging the
// output from 1 down to 1 - depth. With no such partial the output is 1.0.
// Prepare: start (setting, sample rate in Hz, speed); the partials are copied at setup.
// Reset: resetPhase puts every partial back at its start phase; parameters kept.
// Process: tick answers one value per sample and advances; no allocation, no lock.
// Parameters: as the base; partial multipliers as stored, levels 0 .. 100 (weights).
class suTremoloSpectrum : public suTremoloShape {
public:
  static constexpr int kMaxPartials = 6;

  suTremoloSpectrum();
  suTremoloShape* clone() const override;
  bool copyFrom(const suTremoloShape& other) override;
  // The base setup, then the partials taken from the setting's list.
  bool setup(const suToneTremolo* setting, double sampleRate, double speed) override;
  // phase_i = (startPhaseDeg x m_i + 90 + ownPhase_i) degrees, or only
  // ownPhase_i with the random-phase flag (no random value is drawn).
  bool resetPhase() override;
  double tick() override;
  // Every partial's step = x times its nominal step.
  bool setSpeed(double x) override;

  int partialCount;  // 0 .. kMaxPartials
  double levelSum;
  double multiplier[kMaxPartials];
  double level[kMaxPartials];
  double ownPhase[kMaxPartials];  // degrees
  double partialNominalStep[kMaxPartials];
  double partialStep[kMaxPartials];
  double partialPhase[kMaxPartials];  // radians
};
