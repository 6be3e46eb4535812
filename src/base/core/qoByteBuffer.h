#pragma once

class qoStr;
class qoDecimal;

// A growable byte block with typed little-endian appends. The appends write
// the same bytes as the matching writes of the binary stream layer, so a
// filled buffer reads back with that layer's reads.
//
// A failed append (no block could be had, or the bytes were refused) leaves
// the buffer failed until clearFailure or release: every later append then
// writes nothing and answers false, so a writer may append a whole record
// and test failure() once at its end.
class qoByteBuffer {
public:
  unsigned char* data;  // none until the first growth
  int size;             // bytes in use
  int capacity;         // bytes of the block
  int growthStep;       // extra room taken whenever the block grows

  qoByteBuffer();
  qoByteBuffer(const qoByteBuffer&) = delete;
  qoByteBuffer& operator=(const qoByteBuffer&) = delete;
  virtual ~qoByteBuffer();

  // Also clears the failure.
  virtual bool release();
  // Grows the block to n + growthStep when n exceeds the capacity; shrinking
  // keeps the block. A negative n is taken as 0. When no block can be had:
  // false, nothing changed, and the buffer is failed.
  virtual bool setSize(int n);
  // byteSum16 of the bytes in use.
  virtual int checksum() const;
  // False for a missing source of n > 0 bytes, a size past INT_MAX, a block
  // that cannot grow, and on a failed buffer; each makes the buffer failed.
  virtual bool appendBytes(const void* p, int n);
  // The text and its NUL.
  virtual bool appendCString(const char* text);
  virtual bool appendInt8(int value);
  virtual bool appendInt16(int value);
  virtual bool appendInt32(int value);
  virtual bool appendUInt8(unsigned int value);
  virtual bool appendUInt16(unsigned int value);
  virtual bool appendUInt32(unsigned int value);
  // IEEE single and double, little-endian.
  virtual bool appendFloat(float value);
  virtual bool appendDouble(double value);
  // A length byte and at most 255 bytes of the text (no NUL). A longer
  // text is cut before a Shift-JIS lead byte whose trail byte would fall
  // past byte 255, so no character is split (the cut is then 254 bytes).
  virtual bool appendShortString(qoStr text);
  // A 4-byte length and the bytes of the text (no NUL).
  virtual bool appendString(qoStr text);
  // The low three bytes, least significant first.
  virtual bool appendInt24(int value);
  // One byte with the number of decimals, then the 4-byte mantissa.
  virtual bool appendDecimal(qoDecimal value);

  // Whether an append or a growth failed since clearFailure or release.
  bool failure() const { return m_failure; }
  void clearFailure() { m_failure = false; }

private:
  bool m_failure;
  // Bytes actually allocated, at least the capacity: the block grows by
  // doubling behind the capacity the growth step gives.
  int m_allocated;
};
