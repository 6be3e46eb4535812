#pragma once
// The fermata (type code 49, keyword "fermata"): a note mark whose
// playback effect is a switchable curve of values 0..100.
//
// No keys of its own. Parameter 1: the switch and the curve (points 3
// start, 4 end, 5 rate), held to its row's range (0..100; the rate to
// -100..100).
//
// Record (version 0): the switch, start, end and rate (s8 each).

#include "qocItem.h"
#include "qocRampValues.h"

class qocItemFermata : public qocItem {
public:
  // Switched on; 100 to 50 at rate 0.
  qocItemFermata();
  ~qocItemFermata() override;
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  bool isNoteMark() const override;
  bool isFreeIncompatible() const override;
  // Glyph 311 above the staff (startRow below 1), else 316, at (x, y)
  // placed by the item's alignment and centred on y. 0, or 1 when the
  // font has no such glyph (nothing drawn).
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  // 14 for 1, else 0.
  int propertyGroup(int number) const override;
  // 1; listProperties adds none.
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool setParamSwitch(int number, unsigned char on) override;
  unsigned char paramSwitch(int number) const override;
  bool setParamPoint(int number, int index, int value) override;
  int paramPoint(int number, int index) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record that ends early is refused (logged, false); the item keeps
  // what it had.
  bool readBinary(qoMemReader& in) override;

  signed char fermataSwitch;
  qocRampValues fermataCurve;  // 0..100
};
