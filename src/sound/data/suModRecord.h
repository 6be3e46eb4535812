#pragma once
// A modulation parameter record: rate, depth, phase and a flag. The
// sound-data reader and the engine's curve objects make it and fill it
// through its setters, which keep every value in its range.

#include <cstdint>

class suModRecord {
public:
  // Flag 0, rate 1.0 Hz, depth 0, phase 0.0.
  suModRecord();
  // As above, with setRate(hz).
  explicit suModRecord(double hz);
  virtual ~suModRecord();
  suModRecord(const suModRecord&) = delete;
  suModRecord& operator=(const suModRecord&) = delete;

  // Back to the values of a new record. True.
  virtual bool reset();
  // Every field. True.
  virtual bool copyFrom(const suModRecord& other);
  // A new record holding this one's values; null (logged) without memory.
  virtual suModRecord* clone() const;
  // The setters answer true. A value that is not finite (a NaN or an
  // infinity read from a file) leaves the field as it was.
  virtual bool setFlag(uint8_t f);
  // hz of 0.5 or less become 0.5.
  virtual bool setRate(double hz);
  // Limited to 0 .. 100.
  virtual bool setDepth(int32_t n);
  // Limited to -180.0 .. 180.0.
  virtual bool setPhase(double degrees);

  uint8_t flag;
  double rate;    // Hz, 0.5 or more
  int32_t depth;  // 0 .. 100
  double phase;   // degrees, -180.0 .. 180.0
};
