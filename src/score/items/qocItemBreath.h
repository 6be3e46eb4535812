#pragma once
// The breath mark (type code 48, keyword "breath"): its mark above the staff
// (start row 0 or above) or its turned mark below, optionally in brackets. It
// takes no keys, not even the base ones, and the free-compatible formats
// never hold it.
//
// Parameter 1 (no switch): the bracket flag, row 1 "括弧を表示" (group 1).
// Record: version 1, the bracket flag (one byte; version 0 has none).

#include "qocItem.h"

class qocItemBreath : public qocItem {
public:
  qocItemBreath();
  ~qocItemBreath() override;
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  // 13.
  int placementGroup() const override;
  // -1 above the staff (startRow <= 0), else 1.
  int side() const override;
  // Always true.
  bool isFreeIncompatible() const override;
  // Above: glyph 329 centred with its bottom at y; below: glyph 331 with its
  // top at y. With the flag set the brackets 338 and 339 a third of a unit
  // outside the mark, level with it. 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  // adjustY.
  int adjustY2(int x, int y, int c, int d) override;
  // 1 the check box.
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  // 1 for 1.
  int propertyGroup(int number) const override;
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool listProperties(qoPtrList<int>& numbers) const override;
  // 0 for every number.
  unsigned char paramSwitch(int number) const override;
  // Number 1: the bracket flag (its low byte).
  bool setParam(int number, int value) override;
  int param(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record cut short is refused (error 3) and leaves the mark unchanged.
  bool readBinary(qoMemReader& in) override;
  // Takes every key and changes nothing; true.
  bool setProperty(qoStr key, qoStr value) override;

  unsigned char bracket;  // nonzero: the mark in brackets
};
