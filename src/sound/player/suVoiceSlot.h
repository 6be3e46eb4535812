#pragma once
// One of a player's 64 voice slots: a number and the parameter values the
// editors and posted events set for the voices started under that number.
// A parameter is a number 0 .. paramCount - 1; others are refused.

#include <cstdint>

class suVoiceSlot {
public:
  static const int paramCount = 64;

  // Number -1 until the player numbers it; every parameter unset.
  suVoiceSlot();
  virtual ~suVoiceSlot();

  // Every parameter unset, 0 and 0.0. True.
  virtual bool reset();
  virtual bool setInt(int p, int32_t value);
  virtual int32_t intValue(int p) const;
  virtual bool setReal(int p, double value);
  virtual double realValue(int p) const;
  // 1 when p was set (either form) since reset, else 0.
  virtual int32_t isSet(int p) const;
  // How many parameters are set.
  virtual int32_t setCount() const;

  int32_t number;

private:
  int32_t m_int[paramCount];
  double m_real[paramCount];
  uint8_t m_set[paramCount];
};
