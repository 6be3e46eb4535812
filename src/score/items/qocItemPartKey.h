#pragma once
// The key signature of one part at one place in the score (type code 58,
// keyword "part.key"). Keys count sharps (1..7) or minus the flats (-1..-7).

#include "qocItem.h"

class qocItemPartKey : public qocItem {
public:
  qocItemPartKey();

  ~qocItemPartKey() override;
  // The base fields, then all five key bytes.
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  // Version 1, key, orgKey (signed bytes); the kind, the previous key and
  // the clef offset are not stored.
  bool writeBinary(qoByteBuffer& out) const override;
  bool readBinary(qoMemReader& in) override;
  // Only the position moves; the row stays.
  bool moveStart(int positionDelta, int rowDelta) override;

  signed char keyKind;     // 0 not specified, 1 major, 2 minor
  signed char key;         // the key in force for drawing
  signed char orgKey;      // the key as entered, before any transposition
  signed char prevKey;     // key in force just before the item in its part
  signed char clefOffset;  // staff-position offset of the clef in force
};
