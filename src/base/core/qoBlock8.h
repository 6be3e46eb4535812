#pragma once
// An owned block of doubles with its count and no spare capacity, with a
// pseudo-random fill; the per-note random tables of the sound source keep
// their values in such blocks. The destructor frees the block.

class qoBlock8 {
public:
  qoBlock8();
  virtual ~qoBlock8();
  qoBlock8(const qoBlock8&) = delete;
  qoBlock8& operator=(const qoBlock8&) = delete;

  // Forgets the block without freeing it (pointer null, count 0). True.
  virtual bool clear();
  // False outside 0 .. count-1.
  virtual bool set(int index, double value);
  // This block becomes a copy of other's. True; false (logged, left empty)
  // when the block cannot be allocated.
  virtual bool copyFrom(const qoBlock8& other);
  // A new block of n elements with undefined contents; the same count keeps
  // the contents. False (logged) for n below 0 or a failed allocation, which
  // leaves the block empty.
  virtual bool resize(int n);
  // Frees the block; pointer null, count 0. True.
  virtual bool release();
  // Element i = (r mod range) / (range / 2) - 1 for a fresh r of
  // qoRandom::shared() each: within -1 .. 1 (1 excluded) for range above 1.
  // False (logged, nothing changed) for range not above 0.
  virtual bool fillRandom(int range);
  // 0.0 outside 0 .. count-1.
  virtual double get(int index) const;

  int count() const { return m_count; }
  const double* data() const { return m_data; }

private:
  double* m_data;
  int m_count;
};
