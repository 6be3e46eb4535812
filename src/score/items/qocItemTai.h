#pragma once
// The tie of a note (type code 27, keyword "tai"): one music-font glyph
// curved the normal way (direction 1, "n", shown as "下向き") or reversed
// (-1, "r", "上向き").
//
// Property key "dir"; parameter 1 the direction, in group 1. Stored block:
// version byte 0, the direction through the codec's direction table
// (encode23: -1, 0, 1 stored as 1, 0, 2).

#include "qocItem.h"

class qocItemTai : public qocItem {
 public:
  qocItemTai();
  ~qocItemTai() override;
  // The base fields and the direction.
  bool copyFrom(const qocItem& source) override;
  // None when it cannot be allocated (logged).
  qocItem* clone() const override;
  // Attached to a note: false.
  bool isStandalone() const override;
  // Glyph 3 for direction 1, 4 for -1, centred at (x, y); any other
  // direction draws nothing. 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  // 1: a choice "向き".
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  // 1 for parameter 1, else 0.
  int propertyGroup(int number) const override;
  // Both append 1.
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool listProperties(qoPtrList<int>& numbers) const override;
  // 1 the direction; other numbers nothing and 0.
  bool setParam(int number, int value) override;
  int param(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // Stored 0 reads as 0, 2 as 1, anything else as -1. False when the block
  // ended early.
  bool readBinary(qoMemReader& in) override;
  // "dir": "n" 1, "r" -1, any other value leaves the direction. Other keys
  // to the base.
  bool setProperty(qoStr key, qoStr value) override;
  // "dir": "r" for -1, "n" for 1, else the base's answer.
  qoStr getProperty(qoStr key) const override;

  signed char direction;  // 1 normal, -1 reversed
};
