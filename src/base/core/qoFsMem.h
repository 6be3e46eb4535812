#pragma once
// A binary stream over a growable block of memory with a position: the only
// stream that seeks, checksums sections and searches records.

#include "qoFsFmt.h"

class qoFsMem : public qoFsFmt {
public:
  qoFsMem();

  ~qoFsMem() override;
  // Position 0 and the block released.
  int reset() override;
  // Grows the block to position + n + growth when it is too small; a write
  // in the middle makes its end the new end of the content, a write past
  // the end leaves zeros in the gap. 12 when the block cannot grow (nothing
  // written).
  int writeRaw(const void* src, int n) override;
  // 10, with dst zero-filled and the position kept, when fewer than n bytes
  // remain.
  int readRaw(void* dst, int n) override;
  // The block at the position; none without a block or outside the content.
  unsigned char* data() override;
  int size() override;
  int checksum(int first, int last) override;
  // Room for at least n bytes holding the content (the capacity becomes
  // exactly n when it was less); 12 when it cannot be allocated.
  virtual int reserve(int n);
  // Empty, then n bytes of content at position 0, to be filled through
  // data() (new blocks are zero-filled).
  virtual int allocate(int n);
  // Empty, then a copy of other's content at position 0; 12 when it cannot
  // be allocated (left empty).
  virtual int copyFrom(const qoFsMem& other);

  int capacity() const { return m_capacity; }

protected:
  unsigned char* m_data;
  int m_length;    // bytes of content
  int m_capacity;  // bytes of room (the block may be larger)
  int m_growth;    // extra room whenever the block must grow

private:
  // Bytes actually allocated, at least the capacity. It grows by doubling:
  // growing the block by the growth step alone made every step copy the
  // whole content, so large streams filled quadratically. A large block may
  // be one a released stream left (see qoFsMem.cpp), up to twice that.
  int m_allocated;
};
