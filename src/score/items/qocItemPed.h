#pragma once
// The pedal mark (type code 33; "ped", "ped.sos" with the text
// "sostenuto ped.", "ped.freeze" with "freeze ped."): presses a pedal from
// its position. The text names the kind of pedal and is not drawn.
//
// Key "text". Parameters, each a switch and a value held to its row's
// range: 1 hold (0..127), 2 start offset and 3 end offset (-256..256), 4
// timing jitter (0..100).
//
// Record (version 0): the text (short text), hold switch, hold, jitter
// switch, jitter (s8 each), start switch (s8), start offset (s16), end
// switch (s8), end offset (s16).

#include "qocItem.h"

class qocItemPed : public qocItem {
public:
  // No text; hold on at 127; the offsets and the jitter off and 0.
  qocItemPed();
  ~qocItemPed() override;
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  // 9.
  int placementGroup() const override;
  // -1 at or above the middle line (startRow <= 0), else 1.
  int side() const override;
  bool isFreeIncompatible() const override;
  // Glyph 216 with its left edge at x, centred on y. 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  // 1 -> 13, 2 and 3 -> 3, 4 -> 14, others 0.
  int propertyGroup(int number) const override;
  // 1..4; listProperties adds none.
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool setParamSwitch(int number, unsigned char on) override;
  unsigned char paramSwitch(int number) const override;
  bool setParam(int number, int value) override;
  int param(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record that ends early is refused (logged, false); the item keeps
  // what it had.
  bool readBinary(qoMemReader& in) override;
  bool setProperty(qoStr key, qoStr value) override;
  qoStr getProperty(qoStr key) const override;

  qoStr text;  // "sostenuto ped.", "freeze ped." or any text
  signed char holdSwitch;
  int hold;  // pedal value 0..127
  signed char timingJitterSwitch;
  signed char timingJitter;  // 0..100
  signed char startSwitch;
  short startOffset;  // shift of the pressing point, -256..256
  signed char endSwitch;
  short endOffset;  // shift of the release point, -256..256
};
