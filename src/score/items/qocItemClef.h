#pragma once
// The clef (type code 57; "clef", "clef.g" ... "clef.perc"): the starting
// clef of a part, held in each section head, or a clef change.
//
// Kinds: 0 none (a spacer), 1 treble, 2 bass, 3 C clef, 4 percussion,
// 5 treble 8va, 6 treble 8vb, 7 bass 8va, 8 bass 8vb. Only the C clef's
// row (startRow, "iy") moves it on the staff; for the others the row only
// shifts the offsets that notes and key signatures derive from it.
//
// Property key "clef" with the kind names "space", "g", "f", "c", "perc",
// "g.u", "g.d", "f.u", "f.d". Parameters 1 clefKind, 2 startRow, 3 small.
// Stored block: version byte 0 and the clef code (the document's clef
// translation); small is not stored.

#include "qocItem.h"

class qocItemClef : public qocItem {
public:
  qocItemClef();
  ~qocItemClef() override;
  // The base fields, clefKind and small.
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  bool isStaffSignature() const override;
  // The free text formats hold kinds 0..4 only: true for the octave clefs
  // and for kinds outside 0..8.
  bool isFreeIncompatible() const override;
  bool isClef() const override;
  // Glyph 19 + kind centred at (x, y) moved down by the font's clef offset
  // in steps, at 75 % when small. Kinds outside 1..8 draw nothing. 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  // The C clef follows its row (y); the others stand on the middle line (0).
  int adjustY(int x, int y, int c, int d) override;
  // 1: a choice "音部記号"; 2: a switch, number and slider "縦位置" (-4..4).
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  // 1 for 1 and 2, else 0.
  int propertyGroup(int number) const override;
  // Appends 1 and 2.
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  // Appends 1.
  bool listProperties(qoPtrList<int>& numbers) const override;
  // 2 (shown but fixed) for the row, else 1.
  unsigned char paramSwitchKind(int number) const override;
  // 1 clefKind, 2 startRow, 3 small; other numbers nothing and 0.
  bool setParam(int number, int value) override;
  int param(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A code outside 0 and 2..8 reads as a treble clef; small becomes 0.
  // False (the kind kept) when the block ended early.
  bool readBinary(qoMemReader& in) override;
  // "clef" by kind name; an unknown name leaves the kind. Other keys to the
  // base.
  bool setProperty(qoStr key, qoStr value) override;
  // "clef": the kind's name, empty outside 0..8. Other keys from the base.
  qoStr getProperty(qoStr key) const override;
  // Moves the position only.
  bool moveStart(int positionDelta, int rowDelta) override;

  // The row shift that notes take from the clef: startRow, + 2 for the
  // bass clefs (2, 7, 8), + 1 for the C clef.
  virtual int rowShift() const;
  // The clef offset of key signatures: 2 for the bass clefs, startRow + 1
  // for the C clef, 0 for kinds 1, 4, 5, 6 and 1 for any other kind.
  virtual int keyRowOffset() const;

  int clefKind;         // 0..8 as above; 1
  unsigned char small;  // nonzero: drawn at 75 %
};
