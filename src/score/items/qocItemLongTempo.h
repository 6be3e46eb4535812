#pragma once
// The gradual tempo change, a span item (type code 10, keyword
// "long.tempo"): a label, a curve of start value, end value (-100..100)
// and curve rate with its switch, whether the change lasts through the last
// note and whether its reset is enabled. It belongs to the whole score and
// is drawn as its label in music-font letters followed by a dashed line.
//
// Numbered parameters (also the property rows): 1 the label text, 2 the
// curve (switch curveOn, points 3 start, 4 end, 5 rate), 3 addLen, 4
// reset. Stored record (after the item frame): version 1, the label as a
// short text, curveOn, start (16), end (16), rate, reset, addLen (from
// version 1).

#include "qocItemGradual.h"

class qocItemLongTempo : public qocItemGradual {
public:
  qocItemLongTempo();
  ~qocItemLongTempo() override;
  // The base's copy and the fields below.
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  // 9.
  int placementGroup() const override;
  bool onConductorPart() const override;
  // A length of 0 draws the default span. 0.
  int drawSpan(imgData& drawing, int x, int y, int length, int rows, qocDrawFontBase* font) override;
  // The piece of one laid-out line (placeInLine filled context); true.
  bool drawInContextAlt(imgData& drawing, qocDrawParams& context) override;
  // The piece without handles: the label when the context's text flag is
  // set, the line above it with the font's short dashes; true.
  bool drawInContextAlt2(imgData& drawing, qocDrawParams& context) override;
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  // 1 in group 1, 2 and 3 in group 14, 4 in group 15.
  int propertyGroup(int number) const override;
  // 1..4.
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  // 1.
  bool listProperties(qoPtrList<int>& numbers) const override;
  bool setParamSwitch(int number, unsigned char on) override;
  unsigned char paramSwitch(int number) const override;
  bool setParam(int number, int value) override;
  int param(int number) const override;
  bool setParamPoint(int number, int index, int value) override;
  int paramPoint(int number, int index) const override;
  // An empty label becomes "tempo".
  bool setParamText(int number, qoStr text) override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record that runs past its block is refused (logged, false) and the
  // item keeps what it had.
  bool readBinary(qoMemReader& in) override;
  // "tempo.s", "tempo.e", "tempo.c", "text" (kept as given, empty too),
  // "add.len"; other keys go to the base. True.
  bool setProperty(qoStr key, qoStr value) override;
  // 32 position units.
  int defaultSpan(qocDrawFontBase* unit) const override;

  unsigned char reset;    // the reset of the change is enabled
};
