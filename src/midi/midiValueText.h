#pragma once
// The short texts by which module definitions write controller values,
// display offsets, value scaling and the data layout of system-exclusive
// values. No state, no log lines.

#include "qoStr.h"

// "ml:" followed by blank-separated 7-bit parts in hexadecimal ("ml:40 00"
// is 8192), "h:" followed by a hexadecimal number ("h:7F" is 127), anything
// else a decimal number; the empty text is 0.
int parseValueText(qoStr text);

// The centre of a signed value's format: "ofs.n" 64, "ofs.n2" and "ofs.ml"
// 8192, "ofs.n4" 32768; other texts are read by parseValueText. The keys
// compare case-sensitively.
int valueOffsetOf(qoStr text);

// 1 for "m.fade" (the module's fade factor scales the value), else 0.
int scalingKindOf(qoStr text);

// Data formats of a system-exclusive value: the format word, optionally
// "*" and a byte count.
enum {
  midiDataNone = 0,
  midiDataByte = 1,        // "n": the value in one byte
  midiDataNibbles = 2,     // "n4": four hexadecimal digits, one per byte
  midiDataMsbLsb = 3,      // "ml": value / 128, then value mod 128
  midiDataLsbMsb = 4,      // "lm": value mod 128, then value / 128
  midiDataByteArray = 5,   // "n*k": k single-byte values
  midiDataText = 6,        // "t*k": k bytes of text
};

// The data format code (above) and its byte count in *byteCount. An unknown
// word is 0 with count 0, or with the count when one follows it.
int dataFormatOf(qoStr text, int* byteCount);

// The layout of a text field: with a count, 1 for "n" and 2 for "t" (else
// 0) and *count the count; without one, 1 for "n" (else 0) and *count 1.
int textFormatOf(qoStr text, int* count);
