#pragma once
// The gradual change of a performance value, a span item (type code 63,
// keyword "long.out"): a label, the performance kind it changes (volume,
// pan, expression ...), a curve of start value, end value and curve rate
// with its switch, and whether the change lasts through the last note.
// Drawn as the label in the small text font followed by a dashed line.
//
// Numbered parameters (also the property rows): 1 the label text, 2 the
// performance kind (setting it puts both values at the kind's initial
// value), 3 the curve (switch curveOn, points 3 start, 4 end, 5 rate), 4
// addLen. Stored record (after the item frame): version 1, the label as a
// short text, the kind as its 16-bit file code, curveOn, start (16), end
// (16), rate, addLen (from version 1).

#include "qocItemGradual.h"

class qocItemLongOut : public qocItemGradual {
public:
  // Volume, both values at its initial value.
  qocItemLongOut();
  ~qocItemLongOut() override;
  // The base's copy and the fields below; a kind still 0 becomes volume
  // with both values at its initial value.
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  // 1 and 2 in group 1, 3 and 4 in group 14.
  int propertyGroup(int number) const override;
  // 1..4.
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  // 1 and 2.
  bool listProperties(qoPtrList<int>& numbers) const override;
  bool setParamSwitch(int number, unsigned char on) override;
  unsigned char paramSwitch(int number) const override;
  bool setParam(int number, int value) override;
  int param(int number) const override;
  bool setParamPoint(int number, int index, int value) override;
  int paramPoint(int number, int index) const override;
  // An empty label becomes "text".
  bool setParamText(int number, qoStr text) override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record that runs past its block is refused (logged, false) and the
  // item keeps what it had.
  bool readBinary(qoMemReader& in) override;
  // "prm" (kind by name), "num.s", "num.e", "num.c", "text", "add.len";
  // other keys go to the base. True.
  bool setProperty(qoStr key, qoStr value) override;

  // Performance kind; both values to its initial value. True.
  virtual bool setParameterKind(int kind);

  int parameter;        // performance kind (9 fade, 16 pan, 17 volume, 24 modulation ...); new: 17
};
