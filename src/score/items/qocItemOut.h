#pragma once
// The output-value control (type code 40, keyword "out"): sends one value
// of a performance kind (volume, pan, expression ... any kind of
// qocPerfParamTable) from its position. Shown as a small label in a system
// typeface: its text and " = value", signed for kinds that go below 0.
//
// Keys: "prm" (the kind by name), "num" (the value), "text". Parameters 2
// kind, 3 value (switch 3 valueSwitch); text 1. Rows 1 text, 2 kind (group
// 1), 3 value (group 14). Stored record: version 0, text (short text), the
// kind as its 16-bit file code (the codec's performance-kind table),
// valueSwitch (s8), value (s16).

#include "qoStr.h"
#include "qocItem.h"

class qocItemOut : public qocItem {
public:
  // Text "text", volume at its default, switched on.
  qocItemOut();
  ~qocItemOut() override;
  // The base fields and the four fields.
  bool copyFrom(const qocItem& source) override;
  // None (logged) when it cannot be allocated.
  qocItem* clone() const override;
  bool isFreeIncompatible() const override;
  // The label in "ＭＳ Ｐゴシック" 8 pt, its left end at x, centred on y. 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  // 1 the text, 2 the kind choice of the performance table, 3 the value's
  // switch and slider within the kind's limits, labelled with its name.
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  // 1 and 2 in group 1, 3 in group 14.
  int propertyGroup(int number) const override;
  // 1, 2, 3.
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  // 1, 2.
  bool listProperties(qoPtrList<int>& numbers) const override;
  bool setParamSwitch(int number, unsigned char on) override;
  unsigned char paramSwitch(int number) const override;
  // 2 the kind (the value becomes its default), 3 the value (kept within
  // the kind's limits).
  bool setParam(int number, int value) override;
  // Other numbers 0.
  int param(int number) const override;
  bool setParamText(int number, qoStr text) override;
  // Other numbers the empty text.
  qoStr paramText(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record that ends early is refused (logged, false); the item keeps
  // what it had. A kind the table does not know reads as volume at its
  // default; a stored value is kept as it is.
  bool readBinary(qoMemReader& in) override;
  // "prm": "vol", "pan", "exp", "mod", "cutoff", "reso" name the kind; any
  // other name keeps it (a kind still 0 becomes volume); either way the
  // value becomes the kind's default. "num" through setParam 3. "text": an
  // empty value gives "text". Other keys go to the base. True.
  bool setProperty(qoStr key, qoStr value) override;
  // "text"; other keys the base's answer.
  qoStr getProperty(qoStr key) const override;

  // The label: the text (or "text") and the value.
  virtual qoStr label() const;

  qoStr text;                 // shown in front of the value
  int paramKind;              // performance kind (17 volume, 16 pan ...)
  unsigned char valueSwitch;  // the value applies
  int value;                  // the value sent; stored in 16 bits
};
