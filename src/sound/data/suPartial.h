#pragma once
// One spectral component of a tone: a sine of a frequency and level when a
// spectrum renders it, one band of the filter bank when a noise generator
// does. The partial renders itself into a block of doubles, adding to what
// is there.
//
// References: ampModRef and pitchModRef point at tremolo and vibrato
// settings of the tone, which the tone's lists own. copyFrom gives a copy
// fresh clones of the other's settings, so a copied partial never points
// into a tone it does not belong to; those clones are this partial's own
// and are deleted when a remap, another copy, a new reference or the
// destructor replaces them. A setting that the tone owns is never deleted.
// Interface thread, or the render thread of one generator at a time.

#include <cstdint>
#include <memory>

#include "qoStr.h"
#include "suPartialRandomiser.h"

class suPartialDesc;
class suToneTremolo;
class suToneVibrato;
class suTremoloShape;
class suVibratoShape;
class suTremoloList;
class suVibratoList;

class suPartial {
public:
  // Frequency limits of isOutOfRange and setNoiseWidth, Hz. Both ends
  // belong to the range: a partial placed at 20000 Hz, the top of what the
  // editors offer, is rendered. The randomiser's detuned copies stop short
  // of 20000 (suPartialRandomiser::addCopies): a copy lands wherever its
  // random detuning puts it and is not kept on the top itself.
  static constexpr double kMinHz = 0.5;
  static constexpr double kMaxHz = 20000.0;

  // 440 Hz, level 0.5, noise width 100 Hz, kind 2, 44100 Hz / 16 bits /
  // 2 channels, scale 1, no references, no modulators.
  suPartial();
  virtual ~suPartial();
  suPartial(const suPartial&) = delete;
  suPartial& operator=(const suPartial&) = delete;

  // Stores the render format, then updateIncrement and reset. True.
  virtual bool setFormat(double rate, int32_t bits, int32_t channels, double scale);
  // frequency x factor, not limited. True.
  virtual bool scaleFrequency(double factor);
  // Deletes both modulators, copies every field (the randomiser too) and
  // refers to fresh clones of the other's settings (see above). Copying the
  // partial itself changes nothing. True; false (logged) when a setting
  // cannot be cloned, which leaves that reference null.
  virtual bool copyFrom(const suPartial& other);
  // A new partial holding this one's values; null (logged) on failure.
  virtual suPartial* clone() const;
  // Each reference becomes the entry of the destination list at the index
  // the source partial's reference has in the source list; null when it is
  // not found there or a list is missing. True.
  virtual bool remapReferences(const suPartial& source, const suTremoloList* dstTremolos,
                               const suTremoloList* srcTremolos, const suVibratoList* dstVibratos,
                               const suVibratoList* srcVibratos);
  // Tremolo back to its start phase, vibrato restarted (each when present),
  // phase 0. True.
  virtual bool reset();
  // The same as reset.
  virtual bool restart();
  // Adds a whole number of frames of phase: (random mod trunc(rate)) x
  // increment, random from the shared generator. True.
  virtual bool randomizePhase();
  // Adds count frames of sin(phase + vibrato) x level x tremolo to out.
  // False (logged) for a null out with a positive count.
  virtual bool render(double* out, int count);

  virtual bool deleteAmpModulator();
  // deleteAmpModulator, then the generator of ampModRef (none without).
  virtual bool createAmpModulator(double rate, double scale);
  // Null without ampModRef; else its generator (the caller owns it).
  virtual std::unique_ptr<suTremoloShape> makeAmpModulator(double rate, double scale) const;
  virtual bool deletePitchModulator();
  // deletePitchModulator, then makePitchModulator(rate x scale, rate,
  // baseHz, 1.0, 1.0).
  virtual bool createPitchModulator(double rate, double baseHz, double scale);
  // Null without pitchModRef; else its generator with the five values.
  virtual std::unique_ptr<suVibratoShape> makePitchModulator(double sampleRate, double scale,
                                                             double pitchHz, double speed,
                                                             double ratio) const;

  // kind, and level 1.0. True.
  virtual bool setKind(int32_t k);
  virtual suToneTremolo* ampModRef() const;
  virtual suToneVibrato* pitchModRef() const;
  // T = 0: t; else 1 - 10^(t x level / T).
  virtual double decayCurve(double t, double T) const;
  virtual double level() const;
  virtual double frequency() const;
  // frequency / x; 0 for x = 0.
  virtual double relativeFrequency(double x) const;
  virtual double noiseWidth() const;
  // True below 0.5 Hz, above 20000 Hz, and for a frequency that is not a
  // number (which no render can use).
  virtual bool isOutOfRange() const;
  // Store the reference; a clone this partial owns is deleted when it is
  // replaced. True.
  virtual bool setAmpModRef(suToneTremolo* setting);
  virtual bool setPitchModRef(suToneVibrato* setting);
  // Level capture: the level that makes decayCurve(c, T) answer v, that is
  // T x log10(1 - v) / c through setLevel, for a magnitude v, the tone's
  // level-curve value T and a weight c. v >= 1 or c = 0 give 1.0. True.
  virtual bool setLevelForCurve(double v, double T, double c);
  // Limited to 0 .. 1 (NaN gives 0). True.
  virtual bool setLevel(double x);
  // Stored as it is. True.
  virtual bool setFrequency(double hz);
  // setFrequency(a x b).
  virtual bool setFrequencyScaled(double a, double b);
  // Limited to 0.5 .. 20000 (NaN gives 0.5). True.
  virtual bool setNoiseWidth(double hz);
  // Limited to -100 .. 100. True.
  virtual bool setCurve2(int n);
  virtual bool setCurve1(int n);
  // increment := 2 pi f / rate with f = frequency x scale rounded to the
  // nearest 0.5 Hz, so every partial closes a 2-second loop. A rate that is
  // not positive gives increment 0 (logged). True.
  virtual bool updateIncrement();
  // A new description for the generators' partial records: enabled, base
  // as its frequency, relativeFrequency(base) as its factor, level, noise
  // width, label and kind. The caller owns it; null (logged) without memory.
  virtual suPartialDesc* describe(double base) const;

  int32_t id;          // given by the partial list
  uint8_t enabled;     // 1
  qoStr label;
  uint8_t auxFlag;     // 0
  double freq;         // 440.0 Hz
  double amp;          // 0.5, 0 .. 1
  double width;        // 100.0 Hz
  int32_t kind;        // 2
  int32_t auxValue;    // 1
  int8_t curve1;       // 0
  int8_t curve2;       // 0
  uint8_t auxFlag2;    // 0
  suPartialRandomiser randomiser;
  double rate;         // 44100.0
  int32_t bits;        // 16
  int32_t channels;    // 2
  double scale;        // 1.0
  double phase;        // radians, never wrapped
  double increment;    // radians per frame

  // Modulators made for a render; null otherwise.
  suTremoloShape* ampModulator() const { return m_ampModulator.get(); }
  suVibratoShape* pitchModulator() const { return m_pitchModulator.get(); }

private:
  suToneTremolo* m_ampModRef;
  suToneVibrato* m_pitchModRef;
  // Clones made by copyFrom that the references point at; null when the
  // reference is the tone's own or null.
  std::unique_ptr<suToneTremolo> m_ownedAmp;
  std::unique_ptr<suToneVibrato> m_ownedPitch;
  std::unique_ptr<suTremoloShape> m_ampModulator;
  std::unique_ptr<suVibratoShape> m_pitchModulator;
};
