#pragma once
// The coda sign (type code 18, keyword "coda"), a jump mark of the
// conductor part that applies on chosen passes 1..4 (or carries the "n"
// flag instead). The pass set may be empty.
//
// Keys: "1" .. "4" (empty or "1" sets, "0" clears), "n". Parameters 2..5
// are the passes 1..4. Stored record: version 0, four pass flags.

#include "qocItem.h"

class qocItemCoda : public qocItem {
public:
  // No pass.
  qocItemCoda();
  ~qocItemCoda() override;
  bool copyFrom(const qocItem& source) override;
  // None (logged) when it cannot be allocated.
  qocItem* clone() const override;
  int placementGroup() const override;
  // Pass 3 or 4 set.
  bool isFreeIncompatible() const override;
  bool onConductorPart() const override;
  // The sign and the word "coda", then the pass numbers in a row.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  int propertyGroup(int number) const override;
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool listProperties(qoPtrList<int>& numbers) const override;
  bool setParam(int number, int value) override;
  int param(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record that ends early is refused (logged, false); the item keeps
  // what it had.
  bool readBinary(qoMemReader& in) override;
  bool setProperty(qoStr key, qoStr value) override;
  qoStr getProperty(qoStr key) const override;

  unsigned int passMask;  // bits 0..3 passes 1..4; bit 24 the "n" flag
};
