#pragma once
// A tuning table of the built-in sound source: note numbers 0..127 to
// frequencies from a reference pitch (note 69) and twelve per-pitch-class
// offsets in semitones. New tables are equal temperament at 440 Hz.

class suTemperament {
public:
  suTemperament();
  virtual ~suTemperament() {}

  // Stores the reference; recompute applies it. True.
  virtual bool setReference(double hz);
  // Every offset 0; recompute applies it. True.
  virtual bool resetOffsets();
  // False, nothing changed, outside pitch classes 0..11.
  virtual bool setOffset(int pitchClass, double semitones);
  // 0.0 outside 0..11.
  virtual double offset(int pitchClass) const;
  // The twelve frequencies of the reference octave (notes 60..71) from the
  // reference and the offsets. True.
  virtual bool recompute();
  // hz x 2^(semitones / 12).
  virtual double shiftSemitones(double hz, double semitones) const;
  // hz x 2^(cents / 1200).
  virtual double shiftCents(double hz, int cents) const;
  // hz x 2^(steps / 756): a step is 1/63 of a semitone, not a cent.
  virtual double shiftSteps(double hz, int steps) const;
  // Hz of the note; 0.0 outside 0..127.
  virtual double noteFrequency(int note) const;
  // The note 0..127 whose band holds hz: note k owns from the midpoint with
  // note k-1 (half of note 0 below it) up to, not including, the midpoint
  // with note k+1. Below that 0, above it 127 (NaN too). Reads the notes
  // through noteFrequency, so a derived table's mapping holds.
  virtual int nearestNote(double hz) const;

  // Reference 440.0 Hz, offsets 0, recomputed. True.
  bool setDefaults();
  double reference() const { return m_reference; }

private:
  double m_frequencies[12];
  double m_offsets[12];
  double m_reference;
};
