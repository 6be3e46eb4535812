#pragma once
// Binary blocks kept in text files as printable characters (20h..7Eh), so
// they survive line-based storage: a byte of 0..78 is one character
// (b + 30h), a larger one an escaped pair of characters 20h..2Fh (its high
// and its low four bits, each OR 20h). The object owns the last result,
// ended by a zero byte.

class qoByteText {
public:
  qoByteText();
  qoByteText(const qoByteText&) = delete;
  qoByteText& operator=(const qoByteText&) = delete;

  // Characters of the printable form of count bytes.
  virtual int encodedLength(const unsigned char* bytes, int count);
  // Bytes a zero-terminated printable text stands for; 0 when it holds a
  // character outside 20h..7Eh.
  virtual int decodedLength(const char* text);
  // Holds the printable form of the block; size is its character count.
  // No bytes leave it empty (true); false when the memory cannot be had.
  virtual bool setFromBytes(const unsigned char* bytes, int count);
  // The printable form, without terminator, into the caller's buffer of
  // encodedLength characters. True.
  virtual bool encodeInto(char* destination, const unsigned char* bytes, int count);
  // Holds the bytes of at most length characters of text (fewer when a zero
  // byte comes first); size is their count. False, the object left empty,
  // for a character outside 20h..7Eh or when the memory cannot be had.
  virtual bool setFromText(const char* text, int length);
  // Decodes a zero-terminated printable text into the caller's buffer of
  // decodedLength bytes; false at the first character outside 20h..7Eh
  // (the bytes before it stay written).
  virtual bool decodeInto(unsigned char* destination, const char* text);
  // Frees what is held.
  virtual ~qoByteText();
  // Nothing held: data none, size and capacity 0. True.
  virtual bool release();

  unsigned char* data;  // owned; none when empty
  int size;             // bytes or characters held, without the zero byte
  int capacity;         // bytes allocated
};
