#pragma once
// A temperament: how far each of the twelve pitch classes (0 C .. 11 B)
// deviates from equal temperament, with the reference pitch of A and the
// tonic the tables are laid out against. The score owns one for playback
// tuning; the temperament panel edits a copy, derives deviations from
// frequency ratios and reads and writes temperament files.
//
// Temperament file: text lines of TAB-separated fields: "name", "cent.range",
// "wave.hz", "hz", "key", then "cents", "muls" and "divs" with twelve values
// each, in pitch-class order laid out against the file's key. Log tag
// "qocTemper": 300 a file that cannot be opened, 363 a file that cannot be
// written.

#include "qoStr.h"

class qocTemper {
public:
  // The values of reset.
  qocTemper();
  qocTemper(const qocTemper&) = delete;
  qocTemper& operator=(const qocTemper&) = delete;

  virtual ~qocTemper();
  // Equal temperament ("平均律", every deviation 0, A at 440 Hz, tonic C),
  // then recompute. True.
  virtual bool reset();
  // The stored values of other (not the derived tables). True.
  virtual bool copyFrom(const qocTemper& other);
  // absoluteCents = 100 x index + cents; frequency = hz x 2^((absolute
  // cents - 900) / 1200). True.
  virtual bool recompute();
  virtual bool setFlag(unsigned char value);
  // In Hz: cents above C of the octave below A's, 900 being A itself.
  virtual double frequencyOfCents(double cents) const;
  // Pitch-class operations answer false (or 0) for an index outside 0..11.
  virtual bool clearRatio(int index);
  // Numerator and denominator both positive: anything else is no ratio,
  // so no logarithm of 0 or less is ever taken.
  virtual bool hasRatio(int index) const;
  // 1200 x log2(numerator / denominator); 0 unless both are positive.
  virtual double centsOfRatio(double numerator, double denominator) const;
  // The ratio's cents less the equal-tempered distance of the index from
  // the tonic; 0 without a ratio.
  virtual double ratioDeviation(int index) const;
  // cents of the index = ratioDeviation within -100..100 (0 without a
  // ratio), then recompute.
  virtual bool applyRatio(int index);
  virtual bool anyRatio() const;
  // The stored key becomes the current tonic. True.
  virtual bool markKeyStored();
  // 0.01..100; anything not at least 0.01 (NaN too) becomes 0.01. True.
  virtual bool setCentRange(double value);
  // Clamped as setCentRange. True.
  virtual bool setWaveHz(double value);
  // Whether the tables are laid out against another tonic than the stored
  // one.
  virtual bool keyChanged() const;
  // Then recompute.
  virtual bool setCents(int index, double value);
  // In Hz; then recompute. True.
  virtual bool setHz(double value);
  // Moves the three tables from the old tonic to pitchClass (taken modulo
  // 12), so each deviation keeps its place relative to the tonic; then
  // recompute. True.
  virtual bool setKey(int pitchClass);
  // Reads a temperament file and lays its tables out against the current
  // tonic; the stored key keeps the file's. Stored key, cent range and
  // wave frequency go back to 0, 100 and 8 first, also when the file cannot
  // be opened (false, logged; the tables stay). A positive "hz" is taken;
  // the name is kept.
  virtual bool load(qoStr path);
  // Writes a temperament file named after path's file name; false (logged)
  // when it cannot be written whole. The file there before is kept then.
  virtual bool save(qoStr path);

  qoStr name;
  qoStr secondName;
  double cents[12];  // deviation of each pitch class, in cents
  int muls[12];      // numerator of a frequency ratio (0 none)
  int divs[12];      // denominator of a frequency ratio (0 no ratio)
  int storedKey;
  double hz;         // reference frequency of A
  unsigned char flag;  // the owner's; not stored in files
  double centRange;  // 0.01 .. 100, for the chart
  double waveHz;     // 0.01 .. 100, for the chart
  int key;           // the tonic, pitch class 0..11
  double absoluteCents[12];  // derived
  double frequency[12];      // derived, in Hz
};
