#pragma once
// The metric equation (type code 11, keyword "listesso"): one note value
// equals another, drawn as two tempo notes (each optionally dotted) joined
// by "=", optionally in brackets. A tempo mark of the conductor part; the
// tempo computation of playback carries the tempo over by tempoRatio.
//
// Keys: "base", "base.from", "dot", "dot.from", "bra" (the bare word sets
// it); every other key, the base's too, is ignored. Parameters 1 base, 2
// dot, 3 baseFrom, 4 dotFrom, 5 bra (rows 1..5, group 1). Stored record:
// version 0, base, dot, baseFrom, dotFrom, bra (one byte each).

#include "qocItem.h"

class qocItemListesso : public qocItem {
public:
  // Every field 0: no note value yet.
  qocItemListesso();
  ~qocItemListesso() override;
  // The base fields and the five bytes.
  bool copyFrom(const qocItem& source) override;
  // None (logged) when it cannot be allocated.
  qocItem* clone() const override;
  // 12.
  int placementGroup() const override;
  bool isFreeIncompatible() const override;
  bool onConductorPart() const override;
  // (x, y) is the bottom of the left note, centred on it. A note value
  // without a tempo note (anything but 1, 2, 4, 8, 16) draws nothing. 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  // 1 and 3 the note value choices, 2 and 4 their dot check boxes, 5 the
  // brackets' check box.
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  // 1 for 1..5.
  int propertyGroup(int number) const override;
  // Both 1..5.
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool listProperties(qoPtrList<int>& numbers) const override;
  bool setParam(int number, int value) override;
  // Other numbers 0.
  int param(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record that ends early is refused (logged, false); the item keeps
  // what it had.
  bool readBinary(qoMemReader& in) override;
  bool setProperty(qoStr key, qoStr value) override;
  // The five keys as decimal texts; any other key the empty text.
  qoStr getProperty(qoStr key) const override;
  bool isTempoMark() const override;

  // The left note's length over the right note's, each 4n / d quarters
  // with n = 1, d = the value, and n = 2n + 1, d = 2d per dot. A note
  // value of 0 has no length to divide by: the ratio is then 1.
  virtual long double tempoRatio() const;

  unsigned char base;      // left note value: 1 whole, 2 half, 4 quarter ... 16
  unsigned char baseFrom;  // right note value
  unsigned char dot;       // the left note's dots (drawn as one dot)
  unsigned char dotFrom;   // the right note's dots
  unsigned char bra;       // nonzero: in brackets
};
