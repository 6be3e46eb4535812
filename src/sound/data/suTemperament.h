#pragma once
// A tuning table of the built-in sound source: note numbers 0..127 to
// frequencies from a reference pitch (note 69) and twelve per-pitch-class
// offsets in semitones. New tables are equal temperament at 440 Hz.

class suTemperament {
public:
  suTemperament();
  virtual ~suTemperament() {}

  // Reference 440.0 Hz, offsets 0, recomputed. True.
  virtual bool setDefaults();
  // Stores the reference; recompute applies it. True.
  virtual bool setReference(double hz);
  virtual double reference() const { return m_reference; }
  // Every offset 0; recompute applies it. True.
  virtual bool resetOffsets();
  // False, nothing changed, outside pitch classes 0..11.
  virtual bool setOffset(int pitchClass, double semitones);
  // 0.0 outside 0..11.
  virtual double offset(int pitchClass) const;
  // The twelve frequencies of the reference octave (notes 60..71) from the
  // reference and the offsets. True.
  virtual bool recompute();
  // Hz of the note; 0.0 outside 0..127.
  virtual double noteFrequency(int note) const;

private:
  double m_frequencies[12];
  double m_offsets[12];
  double m_reference;
};
