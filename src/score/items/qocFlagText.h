#pragma once
// The instrument selection that a note, accent or symbol carries: when its
// flag is on, playback switches the part from this item on to its main
// instrument (type 1) or to the variation named by the text (type 2).
// Items embed it by value and edit it through their instrument selection
// parameter.
//
// Stored form: version byte 0, the flag (signed byte), the type code
// (1, 2, anything else 0), a length byte and at most 255 bytes of the name.
// Item blocks of older versions carry a two-byte form instead (flag and a
// variation number); readOld turns it into the current fields.

#include "qoStr.h"

class qoByteBuffer;
class qoMemReader;

class qocFlagText {
public:
  // Flag 0, type 1, empty name.
  qocFlagText();

  // Type to its stored code and back: 1 and 2 stay, anything else is 0.
  virtual int encodeType(int value) const;
  virtual int decodeType(int value) const;
  virtual ~qocFlagText();
  // Flag 0, type 1, name emptied. True.
  virtual bool reset();
  // All three fields. True.
  virtual bool copyFrom(const qocFlagText& other);
  // Flags, types and names (byte for byte) all equal.
  virtual bool equals(const qocFlagText& other) const;
  // The current form; false when the buffer has failed.
  virtual bool write(qoByteBuffer& out) const;
  // The current form; the version byte is read and ignored. False when the
  // reader has run past its block (the missing bytes read as 0).
  virtual bool read(qoMemReader& in);
  // The two-byte form: reset, then the flag and the variation number; with
  // both nonzero the type becomes 2 and the name "var<number>". False as
  // for read.
  virtual bool readOld(qoMemReader& in);

  signed char flag;  // nonzero: the selection is active
  signed char type;  // 1 main instrument, 2 variation
  qoStr name;        // the variation's name (Shift-JIS)
};
