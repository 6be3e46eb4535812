#pragma once
// The a tempo mark (type code 9, keyword "tempo.a"), a tempo mark of the
// conductor part: a text drawn in music-font letters and a relative tempo
// change with its switch. The palette makes it from "tempo.a\ttext=a
// tempo\ttempo=0".
//
// Keys: "tempo" (the change, decimal), "text" (an empty value gives
// "tempo"); other keys go to the base, and only "text" reads back. Rows
// and parameters: 1 the text (text parameter 1, row "ﾃｷｽﾄ", group 1), 2
// the change with its switch (row "ﾃﾝﾎﾟ変化", -100..100, group 14). The
// change is stored in 16 bits, so every setter keeps it within the row's
// range; a record is read as it stands. Record: version 0 (not checked),
// the text as a short text (at most 255 bytes), the switch (signed byte),
// the change (signed 16 bits).

#include "qoStr.h"
#include "qocItem.h"

class qocItemTempoA : public qocItem {
public:
  // No text, switch on, no change.
  qocItemTempoA();
  ~qocItemTempoA() override;
  // The base's copy, then the text, the switch and the change.
  bool copyFrom(const qocItem& source) override;
  // None (logged) when it cannot be allocated.
  qocItem* clone() const override;
  // 9.
  int placementGroup() const override;
  bool isFreeIncompatible() const override;
  bool onConductorPart() const override;
  bool isTempoMark() const override;
  // The text in music-font letters (94 on, digits 150 on), left edge at x,
  // cell bottom at y. 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  // 1 for row 1, 14 for row 2, else 0.
  int propertyGroup(int number) const override;
  // 1 and 2.
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  // 1.
  bool listProperties(qoPtrList<int>& numbers) const override;
  // Number 2 only; other numbers set nothing and read 0. True.
  bool setParamSwitch(int number, unsigned char on) override;
  unsigned char paramSwitch(int number) const override;
  // Number 2: the change within -100..100. True.
  bool setParam(int number, int value) override;
  int param(int number) const override;
  // Number 1 only; other numbers set nothing and read the empty text.
  bool setParamText(int number, qoStr text) override;
  qoStr paramText(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record that runs past its block is refused (logged, false) and the
  // mark keeps what it had.
  bool readBinary(qoMemReader& in) override;
  bool setProperty(qoStr key, qoStr value) override;
  qoStr getProperty(qoStr key) const override;

  qoStr text;              // shown in music-font letters
  unsigned char enabled;   // switch of the change
  int tempoChange;         // relative tempo change, -100..100 when set here
};
