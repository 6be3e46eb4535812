#pragma once
// The built-in sound source's workstation. This program keeps of it what
// the sound workspace stores: the master level factor and attenuation. Its
// three effect sets hold no effect units yet (their positions are 1..3,
// 1..7 and 1..7). Interface thread only.

class suWs {
public:
  // The three effect sets by their stored order.
  static const int fxSetCount = 3;

  // Level factor 1.0, attenuation 0.0.
  suWs();
  suWs(const suWs&) = delete;
  suWs& operator=(const suWs&) = delete;
  virtual ~suWs();

  // Clamped to -1.0 .. 0.0. True.
  virtual bool setAttenuation(double value);
  virtual double attenuation() const;
  // The number of positions of effect set 1..3 (0 for another number).
  virtual int fxPositions(int set) const;

  double levelFactor;  // master level factor

private:
  double m_attenuation;
};
