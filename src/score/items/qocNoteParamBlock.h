#pragma once
// One of the six blocks of further performance values that a note keeps in
// memory (its parameters 18 to 65): two halves A and B, each an enable
// flag, a value byte and two 16-bit values. The text forms are plain
// decimal integers; setting from a text clamps to 0..30000.

#include "qoStr.h"

class qocNoteParamBlock {
public:
  // Flags and value bytes 0; A 500 and 500, B 200 and 500.
  qocNoteParamBlock();

  virtual ~qocNoteParamBlock();
  // All eight fields. True.
  virtual bool copyFrom(const qocNoteParamBlock& other);
  // The text read as a decimal number, clamped to 0..30000, its integer
  // part stored; an empty text stores 0. True.
  virtual bool setAFirstText(qoStr text);
  virtual bool setBFirstText(qoStr text);
  virtual bool setASecondText(qoStr text);
  virtual bool setBSecondText(qoStr text);
  // "%d" of the value.
  virtual qoStr aFirstText() const;
  virtual qoStr bFirstText() const;
  virtual qoStr aSecondText() const;
  virtual qoStr bSecondText() const;

  unsigned char aFlag;
  signed char aValue;
  short aFirst;
  short aSecond;
  unsigned char bFlag;
  signed char bValue;
  short bFirst;
  short bSecond;
};
