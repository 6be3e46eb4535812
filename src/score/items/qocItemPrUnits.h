#pragma once
// The print control that sets how many bars a line holds from its bar on
// (type code 3, keyword "pr.units"), marker glyph 345 with the count
// beside it; 0 is automatic and draws no number.
//
// Keys: bare "auto" (0), "cnt" with a decimal value (empty 0); other keys
// go to the base. Parameter 1 is the count, its row the text "小節数"; the
// text parameter keeps an entered count within 1..99. The count is stored
// in 16 bits, so every setter keeps it within the row's 0..99; a record
// is read as it stands. Record: version 0 (not checked), the count
// (unsigned 16 bits).

#include "qocItemPrintControl.h"

class qocItemPrUnits : public qocItemPrintControl {
public:
  // Automatic.
  qocItemPrUnits();
  ~qocItemPrUnits() override;
  // The base's copy, then the count.
  bool copyFrom(const qocItem& source) override;
  // None (logged) when it cannot be allocated.
  qocItem* clone() const override;
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  // Number 1: the count within 0..99; other numbers set nothing. True.
  bool setParam(int number, int value) override;
  // Other numbers 0.
  int param(int number) const override;
  // Number 1: the decimal text within 1..99 through setParam; other
  // numbers change nothing. True.
  bool setParamText(int number, qoStr text) override;
  // Number 1 the decimal count; other numbers the empty text.
  qoStr paramText(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record that runs past its block is refused (logged, false) and the
  // item keeps what it had.
  bool readBinary(qoMemReader& in) override;
  bool setProperty(qoStr key, qoStr value) override;
  // "cnt": the decimal count; other keys the base's answer.
  qoStr getProperty(qoStr key) const override;
  int markerGlyph() const override;
  // The decimal count; empty for 0.
  qoStr markerLabel() const override;

  int barCount;  // bars per line; 0 automatic
};
