#pragma once
// The transposition mark (type code 22, keyword "trans"): from its bar on
// the part sounds transposed by a number of semitones (the staff context
// keeps the mark in force). Drawn as a small label "TRANS = ..." showing
// the semitones within the octave and the octaves, or the plain value.
//
// Keys: "trans" (semitones), "disp" ("normal", "value"). Parameters 1
// semitones (no switch), 2 display (rows 1 and 2, group 1). Stored record:
// version 0, semitones (s8), display (0 or 1).

#include "qocItem.h"

class qocItemTrans : public qocItem {
public:
  // No transposition, normal display, left aligned.
  qocItemTrans();
  ~qocItemTrans() override;
  // The base fields, semitones and display.
  bool copyFrom(const qocItem& source) override;
  // None (logged) when it cannot be allocated.
  qocItem* clone() const override;
  bool isFreeIncompatible() const override;
  bool onConductorPart() const override;
  // The label in "ＭＳ Ｐゴシック" 8 pt, its left end at x, centred on y. 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  // 1 the semitones' slider (-96..96), 2 the display choice.
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  // 1 for 1 and 2.
  int propertyGroup(int number) const override;
  // Both 1, 2.
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool listProperties(qoPtrList<int>& numbers) const override;
  // 0 for 1 (the semitones have no switch), else 1.
  unsigned char paramSwitchKind(int number) const override;
  // 1 semitones, kept within -96..96; 2 display.
  bool setParam(int number, int value) override;
  // Other numbers 0.
  int param(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record that ends early is refused (logged, false); the item keeps
  // what it had. A stored value outside -96..96 is kept as it is.
  bool readBinary(qoMemReader& in) override;
  // "trans" through setParam 1; "disp" "normal" or "value", other values
  // leave it; other keys go to the base. True.
  bool setProperty(qoStr key, qoStr value) override;
  // "trans" as a decimal text, "disp" as "normal" or "value"; other keys
  // (and other displays) the base's answer.
  qoStr getProperty(qoStr key) const override;

  // The label after "TRANS", as the display shows it.
  virtual qoStr labelTail() const;

  signed char semitones;   // -96..96 through the setters
  unsigned char display;   // 0 normal (semitones and octaves), 1 value
};
