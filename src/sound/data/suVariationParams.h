#pragma once
// The variation record of the built-in synth instrument: a name, a label,
// an effect set of 13 positions and 37 numbered performance parameters
// (ids 2..38). Editors read and write each parameter by number, either in
// its declared integer form or in its stored normalised form; the tone
// voice takes its LFO, gain and pitch settings from it through loadFrom.
//
// Ids 2, 3, 23, 24, 27, 31 (0..1) and 36, 38 (1..5) are stored as
// integers; every other id in 4..37 is a double. An id outside these has
// no field: it reads 0 and its setters change nothing.

#include <memory>

#include "qoStr.h"

class suFxSet;

class suVariationParams {
public:
  static constexpr int kMinId = 2;
  static constexpr int kMaxId = 38;
  static constexpr int kFxPositions = 13;

  // The values reset stores, label "normal".
  suVariationParams();
  suVariationParams(const suVariationParams&) = delete;
  suVariationParams& operator=(const suVariationParams&) = delete;
  virtual ~suVariationParams();

  // Every parameter to its reset value, label "normal", trailing integer 0.
  // The name and the effect set are kept. True.
  virtual bool reset();
  // Every field: both texts, the parameters and a copy of each effect
  // unit of the other's set. True.
  virtual bool copyFrom(const suVariationParams& other);
  virtual bool setName(const qoStr& text);
  virtual qoStr name() const { return m_name; }
  virtual bool setLabel(const qoStr& text);
  virtual qoStr label() const { return m_label; }

  // The integer form's centre: 64 for ids 5, 21, 22, 25, 26, 28, 30, 32,
  // 34; 8192 for id 11; 0 otherwise.
  virtual int centreValue(int id) const;
  virtual int defaultInt(int id) const;
  virtual int minInt(int id) const;
  virtual int maxInt(int id) const;
  // Double ids store v / divisor through setDouble; integer ids go to
  // setIntParam.
  virtual bool setInt(int id, int v);
  // Double ids: normalised x divisor rounded half away from zero, so every
  // declared integer reads back as it was set. Integer ids: getIntParam.
  virtual int getInt(int id) const;

  virtual double defaultDouble(int id) const;
  virtual double minDouble(int id) const;
  virtual double maxDouble(int id) const;
  // Clamped to minDouble..maxDouble and stored. False, nothing changed,
  // for an id without a double field or a NaN.
  virtual bool setDouble(int id, double v);
  // 0.0 for an id without a double field.
  virtual double getDouble(int id) const;

  // True for the choice ids 23, 27, 31, 36, 38.
  virtual bool isSelector(int id) const;
  virtual int minIntParam(int id) const;
  virtual int maxIntParam(int id) const;
  // Clamped to minIntParam..maxIntParam and stored. False, nothing
  // changed, for an id without an integer field.
  virtual bool setIntParam(int id, int v);
  // 0 for an id without an integer field.
  virtual int getIntParam(int id) const;

  // 1 -> parameter 8, 2 -> parameter 9, 3 -> parameter 7, else 0.0.
  virtual double controlValue(int index) const;
  // Pitch offset in semitones: parameter 12 (bend range) x parameter 11
  // (bend).
  virtual double pitchOffset() const;
  // Fade times in editor units: ids 28 and 32 store (x - 0.5) / 4, ids 29
  // and 33 store x / 4. Other ids change nothing (false).
  virtual bool setScaled(int id, double x);
  // Ids 28 and 32: stored x 4 + 0.5; ids 29 and 33: stored x 4; never
  // below 0. Other ids 0.0.
  virtual double getScaled(int id) const;

  virtual int trailingValue() const { return m_trailing; }
  virtual bool setTrailingValue(int v);

  suFxSet& effects() { return *m_effects; }
  const suFxSet& effects() const { return *m_effects; }

private:
  qoStr m_name;
  double m_doubles[kMaxId + 1];
  int m_ints[kMaxId + 1];
  qoStr m_label;
  int m_trailing = 0;
  std::unique_ptr<suFxSet> m_effects;
};
