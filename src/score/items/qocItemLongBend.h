#pragma once
// The gradual pitch bend, a span item (type code 64, keyword "long.bend"):
// a label, a bend range (0..64) with its switch, a curve of start value,
// end value and curve rate with its switch, whether the change lasts
// through the last note and whether its reset is enabled. Drawn as the
// label in the small text font followed by a dashed line.
//
// Numbered parameters (also the property rows): 1 the label text, 2 the
// range (switch rangeOn), 3 the curve (switch curveOn, points 3 start, 4
// end, 5 rate), 4 addLen, 5 reset. Stored record (after the item frame):
// version 1, the label as a short text, reset, curveOn, start (16), end
// (16), rate, rangeOn, range, addLen (from version 1).

#include "qocItemGradual.h"

class qocItemLongBend : public qocItemGradual {
public:
  qocItemLongBend();
  ~qocItemLongBend() override;
  // The base's copy and the fields below.
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  // 1 in group 1, 2..4 in group 14, 5 in group 15.
  int propertyGroup(int number) const override;
  // 1..5.
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  // 1.
  bool listProperties(qoPtrList<int>& numbers) const override;
  bool setParamSwitch(int number, unsigned char on) override;
  unsigned char paramSwitch(int number) const override;
  bool setParam(int number, int value) override;
  int param(int number) const override;
  bool setParamPoint(int number, int index, int value) override;
  int paramPoint(int number, int index) const override;
  // An empty label becomes "BEND".
  bool setParamText(int number, qoStr text) override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record that runs past its block is refused (logged, false) and the
  // item keeps what it had.
  bool readBinary(qoMemReader& in) override;
  // "num.s", "num.e", "num.c", "text" (empty gives "text"), "add.len";
  // other keys go to the base. True.
  bool setProperty(qoStr key, qoStr value) override;

  unsigned char reset;    // the reset of the bend is enabled
  unsigned char rangeOn;  // the range's switch
  unsigned char range;    // bend range in semitones, 0..64
};
