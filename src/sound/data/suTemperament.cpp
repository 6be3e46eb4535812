/*
 * Turns note numbers into frequencies and back by way of twelve stored frequencies, one per pitch
 * class. Setters change just the reference or an offset; noteFrequency goes on giving the old
 * values until recompute rebuilds the table.
 */
#include "suTemperament.h"

#include <cmath>

suTemperament::suTemperament() : m_reference(440.0) {
  for (int i = 0; i < 12; ++i) {
    m_frequencies[i] = 0.0;
    m_offsets[i] = 0.0;
  }
  // Virtual calls made during construction run this class's versions, not a derived one's.
  setDefaults();
}

bool suTemperament::setDefaults() {
  setReference(440.0);
  resetOffsets();
  return recompute();
}

bool suTemperament::setReference(double hz) {
  m_reference = hz;
  return true;
}

bool suTemperament::resetOffsets() {
  for (int i = 0; i < 12; ++i) setOffset(i, 0.0);
  return true;
}

bool suTemperament::setOffset(int pitchClass, double semitones) {
  if (pitchClass < 0 || pitchClass > 11) return false;
  m_offsets[pitchClass] = semitones;
  return true;
}

double suTemperament::offset(int pitchClass) const {
  if (pitchClass < 0 || pitchClass > 11) return 0.0;
  return m_offsets[pitchClass];
}

bool suTemperament::recompute() {
  // Pitch class 9 (A) of the reference octave sits nine semitones above C.
  double c = m_reference / std::pow(2.0, 0.75);
  // At 440 Hz with zero offsets c is about 261.63, and entry 9 comes back to 440.
  for (int i = 0; i < 12; ++i) m_frequencies[i] = c * std::pow(2.0, (i + m_offsets[i]) / 12.0);
  return true;
}

double suTemperament::noteFrequency(int note) const {
  static const double octaveFactor[11] = {0.03125, 0.0625, 0.125, 0.25, 0.5, 1.0,
                                          2.0,     4.0,    8.0,   16.0, 32.0};
  if (note < 0 || note > 127) return 0.0;
  // Note 69 gives pitch class 9 and factor index 5, which is 1.0, so 440 Hz.
  return m_frequencies[note % 12] * octaveFactor[note / 12];
}

double suTemperament::shiftSemitones(double hz, double semitones) const {
  return hz * std::pow(2.0, semitones / 12.0);
}

double suTemperament::shiftCents(double hz, int cents) const {
  return hz * std::pow(2.0, cents / 1200.0);
}

double suTemperament::shiftSteps(double hz, int steps) const {
  return hz * std::pow(2.0, steps / 756.0);
}

// The bands join without gaps while frequencies rise with the note. In the default table 445 Hz
// lies between the midpoints 427.65 and 453.08 around note 69.
int suTemperament::nearestNote(double hz) const {
  double prev = 0.0;
  double cur = noteFrequency(0);
  for (int i = 1; i <= 127; ++i) {
    double lo = prev + (cur - prev) / 2.0;
    if (i == 1 && hz < lo) return 0;
    prev = cur;
    cur = noteFrequency(i);
    double hi = prev + (cur - prev) / 2.0;
    if (lo <= hz && hz < hi) return i - 1;
  }
  return 127;
}
