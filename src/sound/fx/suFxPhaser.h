#pragma once
// The phaser effect (type code 11): per channel a phaser processor, pairs
// of all-pass sections swept around the cutoff by one oscillator; the
// dry/wet balance is the processor's own. The sections and the oscillator
// keep their state across setFormat.

#include "suDspPhaser.h"
#include "suFxModulation.h"

class suFxPhaser : public suFxModulation {
public:
  static constexpr int kIdStages = 5;  // pairs of all-pass sections, 1 .. 6
  static constexpr int kIdCutoff = 6;  // Hz, 10 .. 12000
  static constexpr int kIdQ = 7;       // 0.1 .. 8
  static constexpr int kIdSpeed = 8;   // Hz, 0.1 .. 10
  static constexpr int kIdDepth = 9;   // %, 0 .. 100 of an octave

  suFxPhaser();

  // "%d st" of the sections the stage count stands for (twice it).
  qoStr valueText(int id) const override;
  bool applyParams() override;
  int paramVersion() const override;
  bool upgrade(int fromVersion) override;
  bool processBlock() override;

  double stages = 0.0;  // whole, 1 .. 6
  double cutoff = 0.0;
  double q = 0.0;
  double speed = 0.0;
  double depth = 0.0;
  suDspPhaser dsp[2];

protected:
  bool prepareState() override;
};
