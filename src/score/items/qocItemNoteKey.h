#pragma once
// The accidental of a note (type code 59, keyword "note.key"): the
// alteration in semitones, optionally drawn in parentheses.
//
// Property keys "trans" and "bra"; parameters 1 trans and 2 bra, both in
// group 1. The toggle states (noteClass, altVariant, setAltVariant) cycle
// natural, sharp and flat. Stored block: version byte 0, trans and bra as
// signed bytes.

#include "qocItem.h"

class qocItemNoteKey : public qocItem {
 public:
  qocItemNoteKey();
  ~qocItemNoteKey() override;
  // The base fields, trans and bra.
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  // Attached to a note: false.
  bool isStandalone() const override;
  // The free text formats hold only a plain sharp, flat or natural: true
  // for a double alteration or parentheses.
  bool isFreeIncompatible() const override;
  // The alteration's glyph centred at (x, y): natural 44, sharp 45, flat 46,
  // double sharp 47, double flat 48; with bra the parentheses 340 and 341 a
  // spacing unit outside the glyph's left and right edges. An alteration
  // outside -2..2 draws nothing. 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  // 1: a choice "臨時記号"; 2: a check "括弧を表示".
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  // 1 for both parameters, else 0.
  int propertyGroup(int number) const override;
  // Both append 1 and 2.
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool listProperties(qoPtrList<int>& numbers) const override;
  // 1 trans, 2 bra; other numbers nothing and 0.
  bool setParam(int number, int value) override;
  int param(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // False when the block ended early.
  bool readBinary(qoMemReader& in) override;
  // "trans" and "bra" from the value's integer; other keys to the base.
  bool setProperty(qoStr key, qoStr value) override;
  // "trans" and "bra" as decimal integers; other keys from the base.
  qoStr getProperty(qoStr key) const override;
  // Three toggle states.
  int noteClass() const override;
  // 1 sharp, 2 flat, 0 anything else (a double alteration too).
  int altVariant() const override;
  // 0 natural, 1 sharp, 2 flat; other values change nothing. True.
  bool setAltVariant(int variant) override;

  int trans;        // -2 double flat, -1 flat, 0 natural, 1 sharp, 2 double sharp
  signed char bra;  // nonzero: drawn in parentheses
};
