#pragma once
// The pitch offset of a performance: whole semitones plus a fraction, with
// a switch and a mode of two pairs (1 and 2, 3 and 4) that the performance
// object reads. The codecs store every field but extra.

#include <cstdint>

class suSweep {
public:
  // The defaults of reset.
  suSweep();
  virtual ~suSweep();

  // Enabled, 0 semitones, fine 0.0, both flags 0, mode 2, extra 0. True.
  virtual bool reset();
  // Every field, extra too. True.
  virtual bool copyFrom(const suSweep& other);
  // 2^((semitones + fine) / 12) while enabled, else 1.0.
  virtual double ratio() const;
  // mode 1 or 2.
  virtual bool isMode12() const;
  // mode 3 or 4.
  virtual bool isMode34() const;

  uint8_t enabled;   // the offset applies
  int32_t semitones;
  double fine;       // fractional semitones
  uint8_t flagA;
  uint8_t flagB;
  int32_t mode;      // 1 .. 4
  uint8_t extra;     // not stored in files

private:
  suSweep(const suSweep&) = delete;
  suSweep& operator=(const suSweep&) = delete;
};
