#pragma once
// Key-follow curves of a sound layer: a value that changes with the note
// number, flat at a centre note and bent towards a depth at each end. The
// gain curve answers a gain factor, the release curve a release time in
// seconds. Slot order of the virtual operations is part of the contract.

#include <cstdint>

class suKeyCurve {
public:
  suKeyCurve();
  virtual ~suKeyCurve();

  // Re-initialises, then copies the centre note and the six doubles as they
  // are (no limits applied).
  virtual bool copyFrom(const suKeyCurve& other);
  // Back to the defaults of the curve's own kind.
  virtual bool init();
  // 0 .. 127.
  virtual bool setCentreNote(int32_t note);
  // The limits of base and spread belong to each kind; the common curve
  // stores them as they are.
  virtual bool setBase(double v);
  virtual bool setSpread(double v);
  // The four shape values are kept to -1 .. 1.
  virtual bool setLowDepth(double v);
  virtual bool setHighDepth(double v);
  virtual bool setLowBend(double v);
  virtual bool setHighBend(double v);
  // -1 .. 1: lowDepth at note 0, 0 at the centre, highDepth at note 127.
  virtual double position(int32_t note) const;

  int32_t centreNote;  // 69
  double base;         // 0
  double spread;       // 1.0
  double lowDepth;     // 0
  double highDepth;    // 0
  double lowBend;      // 0
  double highBend;     // 0

protected:
  suKeyCurve(const suKeyCurve&) = delete;
  suKeyCurve& operator=(const suKeyCurve&) = delete;
  // Centre 69, depths and bends 0; base and spread as given.
  void setDefaults(double baseValue, double spreadValue);
};

// Gain factor 10^(position * spread + base): 1 at the centre with the
// defaults, 0.1 .. 10 when a depth is +-1.
class suKeyGainCurve : public suKeyCurve {
public:
  suKeyGainCurve();
  ~suKeyGainCurve() override;

  // Base 0, spread 1.0.
  bool init() override;
  // Stored unclamped.
  bool setBase(double v) override;
  // 0 .. 100.
  bool setSpread(double v) override;

  virtual double value(int32_t note) const;
};

// Release time spread^position * base seconds: 0.05 s at the centre with
// the defaults, 0.05/8 .. 0.05*8 s when a depth is +-1.
class suKeyReleaseCurve : public suKeyCurve {
public:
  suKeyReleaseCurve();
  ~suKeyReleaseCurve() override;

  // Base 0.05 s, spread 8.0.
  bool init() override;
  // 0 .. 20 seconds.
  bool setBase(double v) override;
  // 1 .. 100.
  bool setSpread(double v) override;

  // init, then setBase.
  virtual bool resetWithBase(double seconds);
  // Seconds.
  virtual double value(int32_t note) const;
};
