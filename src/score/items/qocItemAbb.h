#pragma once
// The bar-repeat mark (type code 24, keyword "abb"): an abbreviation sign
// repeating the previous bar or bars, one music-font glyph chosen by its
// count (0..4; other counts draw nothing). The two-bar signs (counts 2 and
// 4) stand on the bar line between the bars: they are placed there and do
// not move sideways.
//
// Key "cnt" (parameter 1, no switch, no property row). Stored record:
// version 0, count (s8).

#include "qocItem.h"

class qocItemAbb : public qocItem {
public:
  // Count 1.
  qocItemAbb();
  ~qocItemAbb() override;
  // The base fields and the count.
  bool copyFrom(const qocItem& source) override;
  // None (logged) when it cannot be allocated.
  qocItem* clone() const override;
  bool isFreeIncompatible() const override;
  // Glyph 173 + count centred on (x, y). 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  // Counts 2 and 4: half the bar's laid-out width (0 without a layout);
  // others 0.
  int leadOffset(int value, qocPagePartRef* layout) override;
  // Counts 2 and 4: 0; others x.
  int adjustX(int x, int y, int c, int d) override;
  // 0.
  int adjustY(int x, int y, int c, int d) override;
  // No rows: none.
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  // 1 for 1.
  int propertyGroup(int number) const override;
  // Add nothing.
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool listProperties(qoPtrList<int>& numbers) const override;
  // 0 for 1, else 1.
  unsigned char paramSwitchKind(int number) const override;
  // 1 the count, kept within what its stored byte holds (-128..127).
  bool setParam(int number, int value) override;
  int param(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record that ends early is refused (logged, false); the item keeps
  // what it had.
  bool readBinary(qoMemReader& in) override;
  // "cnt" through setParam 1; other keys go to the base. True.
  bool setProperty(qoStr key, qoStr value) override;
  // "cnt" as a decimal text; other keys the base's answer.
  qoStr getProperty(qoStr key) const override;
  // Counts 2 and 4 stay; every other count moves its position by the
  // delta. The row never moves. True.
  bool moveStart(int positionDelta, int rowDelta) override;

  int count;  // 0..4 select the sign
};
