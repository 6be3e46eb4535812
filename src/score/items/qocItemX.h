#pragma once
// The pass mark (type code 23, keyword "x"): names a set of passes 1..8,
// or the "n" form, drawn as the pass numbers with separators and an end
// glyph. A mark always names a pass once edited: a set left empty by a key
// or a parameter becomes pass 2.
//
// Keys "1" .. "8" (empty or "1" sets, "0" clears), "n". Parameters 2..9
// are the passes 1..8. Stored block: version 0, eight pass flags; the "n"
// form lives in memory and item texts only.

#include "qocItem.h"

class qocItemX : public qocItem {
public:
  // No pass.
  qocItemX();
  ~qocItemX() override;
  // The base fields and the mask (the "n" form too).
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  // 11.
  int placementGroup() const override;
  // Sets the bar content's partFlag. True.
  bool markTarget(qocPartBar* target) override;
  // Pass 1, 5, 6, 7 or 8 set.
  bool isFreeIncompatible() const override;
  // The "n" glyph, or the passes with separators between them, then the
  // end glyph; codes (1, 6), half a unit between glyphs. 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  // 1: the eight pass check boxes.
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  int propertyGroup(int number) const override;
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool listProperties(qoPtrList<int>& numbers) const override;
  bool setParam(int number, int value) override;
  int param(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // The stored passes replace the whole mask ("n" too, which a block never
  // holds). A block that ends early is refused (logged, false); the item
  // keeps what it had.
  bool readBinary(qoMemReader& in) override;
  bool setProperty(qoStr key, qoStr value) override;
  qoStr getProperty(qoStr key) const override;

  unsigned int passMask;  // bits 0..7 passes 1..8; bit 24 the "n" form

private:
  void keepAPass();
};
