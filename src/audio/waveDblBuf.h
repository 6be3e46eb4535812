#pragma once

#include <cstdint>

// A block of doubles, one channel of audio as the engine computes it: bus
// blocks, effect scratch and the conversions' chunks. Values are normalised
// samples (nominal -1.0 .. +1.0) but nothing limits them. Allocated once and
// reused; allocate keeps no old values and zeroes nothing.
// Not copyable: clone or assign make the copy.
class waveDblBuf {
public:
  waveDblBuf();
  // n doubles, not initialised (empty for n < 1).
  explicit waveDblBuf(int32_t n);
  virtual ~waveDblBuf();
  waveDblBuf(const waveDblBuf&) = delete;
  waveDblBuf& operator=(const waveDblBuf&) = delete;

  // n < 1 or no source: release. Else n values copied, reallocating when n
  // differs from count; the source may lie inside this block.
  virtual bool assignFrom(const double* source, int32_t n);
  virtual bool assign(const waveDblBuf& other);
  // A new block holding a copy (the caller owns it); null when out of memory.
  virtual waveDblBuf* clone() const;
  // Drops the array, then n new doubles with undefined values.
  virtual bool allocate(int32_t n);
  virtual bool release();
  virtual bool zero();

  // The range operations below clip their range to the block, so a range
  // reaching outside it touches only the elements inside.
  // Largest absolute value of index .. index + n - 1; 0.0 for n <= 0.
  virtual double peakRange(int32_t index, int32_t n) const;
  virtual double peak() const;
  // n < 1: false. Scales the range so its peak becomes target; a silent
  // range stays silent (0.0).
  virtual bool normalizeRange(int32_t index, int32_t n, double target);
  virtual bool normalize(double target);
  // n < 1: false.
  virtual bool scaleRange(int32_t index, int32_t n, double gain);
  virtual bool scale(double gain);
  // n < 1: false; else removeFromTo(index, index + n - 1).
  virtual bool removeRange(int32_t index, int32_t n);
  // Removes first .. last (either order, both kept to the block); removing
  // everything releases the block. False only when out of memory.
  virtual bool removeFromTo(int32_t first, int32_t last);
  // n < 1: false; else keepFromTo(index, index + n - 1).
  virtual bool keepRange(int32_t index, int32_t n);
  // Keeps only first .. last (either order, both kept to the block).
  virtual bool keepFromTo(int32_t first, int32_t last);
  // Writes n values of index .. index + n - 1 to destination; positions
  // outside the block give 0.0. True also for n <= 0 (nothing written).
  virtual bool copyOut(double* destination, int32_t index, int32_t n) const;
  virtual bool copyOutScaled(double* destination, int32_t index, int32_t n,
                             double gain) const;
  // n > 0 and index inside: offset = index and the array; else 0 and null.
  virtual double* rangeBase(int32_t* offset, int32_t index, int32_t n) const;
  // What lies behind index .. index + n - 1: its length and first element's
  // address; 0 and null when the range ends outside 0 .. count or starts
  // at or behind the end.
  virtual double* rangeTail(int32_t* tailCount, int32_t index, int32_t n) const;
  // The range clipped to the block: the address of its first element
  // inside and the number inside; 0 and null when nothing overlaps.
  virtual double* rangeClip(int32_t* clipCount, int32_t index, int32_t n) const;
  virtual double peakClipped(int32_t index, int32_t n) const;
  virtual bool scaleClipped(int32_t index, int32_t n, double gain);
  virtual bool normalizeClipped(int32_t index, int32_t n, double target);

  double* data;   // null when empty
  int32_t count;  // number of doubles in data
};
