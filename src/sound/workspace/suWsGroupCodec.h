#pragma once
// Base of the group-list codecs of the workspace block. Layout, all levels
// opening with a version byte 0:
//   group list   byte 0; int16 count; the groups
//   group        byte 0; short text name; entries; value lists
//   entries      byte 0; byte count; the entries
//   entry        byte 0; byte flag; short text name; slots
//   slots        byte 0; byte count; the slots
//   slot         byte 0; byte first; byte code (1, 2, else 0); byte second;
//                value lists
//   value lists  byte 0; byte count; the value lists
//   value list   byte 0; short text name; short text second text;
//                int16 count m; m int32 values
// The counts are unsigned. Every operation answers 0 or the first error
// of a nested one and stops there.

#include "mdefCodeMap.h"

class suWsGroupCodec {
public:
  // A level holds more items than its count can store (256 for a byte,
  // 65536 for an int16).
  static const int kTooMany = 30006;

  suWsGroupCodec();
  suWsGroupCodec(const suWsGroupCodec&) = delete;
  suWsGroupCodec& operator=(const suWsGroupCodec&) = delete;
  virtual ~suWsGroupCodec();

protected:
  // Translates the slot codes.
  mdefCodeMap codeMap;
};
