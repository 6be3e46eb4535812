#pragma once
// The layout of a part's parameters in the part records of old workspaces
// (version 5), shared by their writer and reader. The 35 stored fields are
// the controller types 4 .. 38 in order: a double field holds the type's
// exact double (suChannelState::value, read back through setController3),
// a byte field its integer value (controller / setController), and the two
// code fields, types 37 and 38, their code through toStoredKeep2to5.

class suPartParamLayout {
public:
  enum { fieldDouble = 1, fieldByte = 2, fieldCode = 3 };
  static const int firstType = 4;
  static const int lastType = 38;

  // 18 doubles, two bytes, two doubles, one byte, three doubles, one
  // byte, six doubles, two codes.
  static int fieldOf(int type) {
    if (type >= 37) return fieldCode;
    if (type == 22 || type == 23 || type == 26 || type == 30) return fieldByte;
    return fieldDouble;
  }
  // Types whose single-byte values are stored as signed bytes.
  static bool isSigned(int type) {
    return type == 4 || type == 5 || type == 25 || type == 26 || type == 28 || type == 30;
  }
};
