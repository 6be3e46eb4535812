#pragma once
// The legatissimo text (type code 38, keyword "t.legatis": "legatis." with
// an overlap of 128): a performance text that tells playback how far each
// note reaches into the next one. The timeline reads it through levelB /
// flagB. The free-compatible formats never hold it.
//
// Parameters: 2 the style, 3 the overlap (0..256, clamped so that a saved
// record keeps what was set); switch 3. Rows: 1 and 2 (group 1) as the
// text item, 3 "次に重なる長さ" (group 3).
// Record: version 0, text, style (1 and 2 kept, else 0), the overlap
// switch (one byte), the overlap (two bytes).

#include "qocItemText.h"

class qocItemTLegatis : public qocItemText {
public:
  // Overlap 128 switched on.
  qocItemTLegatis();
  ~qocItemTLegatis() override;
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  // Always true.
  bool isFreeIncompatible() const override;
  // 3 the switchable slider; others as the text item.
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  // 1 for 1 and 2, 3 for 3.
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
  int levelB() const override;
  bool flagB() const override;

  signed char overlapSwitch;
  short overlap;  // 0..256
};
