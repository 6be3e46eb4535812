#pragma once
// The print controls of the conductor part: items that carry a print
// setting from the bar where they stand (qocItemPrShow, qocItemPrRest,
// qocItemPrUnits). This header holds what the three share and the on/off
// switch of the two that show or hide something.
//
// Drawn as a marker glyph, left edge at x and centred on y, and a short
// label in "ＭＳ ゴシック" 10 half a unit after it. The free-compatible text
// formats cannot hold them. Property row 1 (group 1) is the control's one
// value, parameter 1.

#include "qocItem.h"

class qocItemPrintControl : public qocItem {
public:
  qocItemPrintControl();
  ~qocItemPrintControl() override;
  bool isPrintControl() const override;
  bool isFreeIncompatible() const override;
  bool onConductorPart() const override;
  // The marker glyph, then markerLabel when it is not empty. 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  // 1 for number 1, else 0.
  int propertyGroup(int number) const override;
  // Both list 1.
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool listProperties(qoPtrList<int>& numbers) const override;

  // Music-font glyph number of the marker.
  virtual int markerGlyph() const = 0;
  // The text beside the marker; empty draws none.
  virtual qoStr markerLabel() const = 0;
};

// Shows (1) or hides (0) what the control is about. Keys: bare "off" and
// "on", "show" with a decimal value, tried in that order; other keys go to
// the base. Parameter 1 is the switch, shown as the choice "表示" with
// 0 "非表示" and 1 "表示". Record: version 0 (not checked when read), the
// switch as a signed byte.
class qocItemPrSwitch : public qocItemPrintControl {
public:
  // Hidden.
  qocItemPrSwitch();
  ~qocItemPrSwitch() override;
  // The base's copy, then the switch.
  bool copyFrom(const qocItem& source) override;
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  // Number 1 only; other numbers set nothing. True.
  bool setParam(int number, int value) override;
  // Other numbers 0.
  int param(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record that runs past its block is refused (logged, false) and the
  // item keeps what it had.
  bool readBinary(qoMemReader& in) override;
  bool setProperty(qoStr key, qoStr value) override;
  // "show": the switch in decimal; other keys the base's answer.
  qoStr getProperty(qoStr key) const override;
  // "表示" when the switch is not 0, else "非表示".
  qoStr markerLabel() const override;

  unsigned char show;  // 1 shown, 0 hidden; a key may store any byte
};
