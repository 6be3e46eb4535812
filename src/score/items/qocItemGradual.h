#pragma once
// The gradual changes (tempo, pitch bend, a performance parameter): span
// items whose value moves from a start value to an end value along a
// curve, drawn as their text followed by a line. The fields and overrides
// the three share are kept here once; each kind keeps its own parameters,
// record and drawing.

#include "qocItem.h"
#include "qocRampValues.h"

class qocItemGradual : public qocItem {
public:
  ~qocItemGradual() override;
  bool isSpan() const override;
  bool isFreeIncompatible() const override;
  // drawSpan with the cached span.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  // 1: the text; others empty.
  qoStr paramText(int number) const override;
  // addLen.
  bool lineFlag() const override;
  // "text"; other keys the base's.
  qoStr getProperty(qoStr key) const override;
  // 4 position units.
  int minimumSpan(qocDrawFontBase* unit) const override;
  // Moves the start (1) or end (2) point with both rows taking the row (the
  // change is drawn level), then the span is kept at its minimum. True.
  bool setEndPoint(int which, int bar, int position, int row, qocDrawFontBase* unit) override;
  // The label in the small text font and a dashed line to length ux (0:
  // the default span); the tempo change draws its own. 0.
  int drawSpan(imgData& drawing, int x, int y, int length, int rows, qocDrawFontBase* font) override;
  // The piece of one laid-out line: handles, the label where the change
  // starts, the dashed line. True.
  bool drawInContextAlt(imgData& drawing, qocDrawParams& context) override;
  // 14 position units.
  int defaultSpan(qocDrawFontBase* unit) const override;
  // The family's kind number, read by callers outside the items: 12.
  virtual int gradualKind() const;

  qoStr text;
  unsigned char addLen;   // the change lasts to the end of the last note
  unsigned char curveOn;  // the curve's switch
  qocRampValues curve;

protected:
  // The kind's default text; addLen and curveOn 1.
  explicit qocItemGradual(const char* defaultText);
};
