#pragma once
// The legato and staccato texts (type code 37; "t.legato" "legato" with
// gate 100, "t.stacc.m" "m.stacc." 75, "t.stacc" "stacc." 50, "t.stacc.s"
// "stacc.s." 25): a performance text that also tells playback how long the
// notes sound, as a gate in percent and a shift of the note ends, each
// with its switch. The timeline reads the gate through levelA / flagA.
//
// Parameters: 2 the style, 3 the gate (0..100), 4 the end offset
// (-256..256); values outside a row's range are clamped to it, so a saved
// record keeps what was set. Switches 3 and 4. Rows: 1 and 2 (group 1) as
// the text item, 3 "ｹﾞｰﾄ" and 4 "終了時刻" (group 3).
// Record: version 0, text, style (1 and 2 kept, else 0), gate switch,
// gate, end switch (one byte each), end offset (two bytes).

#include "qocItemText.h"

class qocItemTLegato : public qocItemText {
public:
  // Gate 100 switched on, end offset 0 switched off.
  qocItemTLegato();
  ~qocItemTLegato() override;
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  // 3 and 4 the switchable sliders; others as the text item.
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  // 1 for 1 and 2, 3 for 3 and 4.
  int propertyGroup(int number) const override;
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool setParamSwitch(int number, unsigned char on) override;
  unsigned char paramSwitch(int number) const override;
  bool setParam(int number, int value) override;
  int param(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // The version is not examined. A record cut short is refused (error 3)
  // and leaves the item unchanged.
  bool readBinary(qoMemReader& in) override;
  int levelA() const override;
  bool flagA() const override;

  signed char gateSwitch;
  signed char gate;       // percent of the note length, 0..100
  signed char endSwitch;
  short endOffset;        // shift of the note ends, -256..256
};
