#pragma once
// The multi-bar rest (type code 65, keyword "rest.mes"): a count of bars
// shown as a thick bar with end strokes and the count above it. The score
// keeps the counts of all multi-bar rests standing in one bar equal over
// the parts; the bar layout fills the run-time span fields before drawing.
//
// Property key "cnt"; parameter 1 the count (group 1, no switch), edited
// as a text. Stored block: version byte 0 and the count (4 bytes); the
// other fields are run-time values and neither copied nor stored.
// drawInContext draws it in its bar; drawForLayout draws it at (0, 0) with
// the reference's font, as the base does.

#include "qocItem.h"

class qocItemRestMes : public qocItem {
 public:
  qocItemRestMes();
  ~qocItemRestMes() override;
  // The base fields and the count.
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  // The free text formats have no multi-bar rest: true.
  bool isFreeIncompatible() const override;
  // Glyph 49 centred at (x, y) and the count in digit glyphs (32 + d) above
  // it, a row height higher. 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  // The bar from the span start to the span end, less the insets of the
  // neighbouring symbols, the bar lines and a margin each side; when the
  // count's digits are wider, the bar is as wide as they are, centred in
  // the laid-out bar. The count stands 4 rows above. True.
  bool drawInContext(imgData& drawing, qocPagePartRef& context) override;
  // The row is always 0: the rest sits on the middle line.
  int adjustY(int x, int y, int c, int d) override;
  // 1: the text row "小節数", 40 wide.
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  int propertyGroup(int number) const override;
  // Both append 1.
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool listProperties(qoPtrList<int>& numbers) const override;
  // No parameter has a switch.
  unsigned char paramSwitchKind(int number) const override;
  // 1 the count; other numbers 0.
  int param(int number) const override;
  // 1: empty sets 4, otherwise the text's integer within 1..999. A rest
  // placed in a bar (barIndex above 0) changes the count of that bar in
  // every part, recorded as one undo step. Other numbers do nothing.
  bool setParamText(int number, qoStr text) override;
  // 1: the count as a decimal integer; other numbers the empty text.
  qoStr paramText(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // The count as stored, without a range check; false when the block
  // ended early.
  bool readBinary(qoMemReader& in) override;
  // "cnt" sets the count from the value's integer, unclamped; other keys to
  // the base.
  bool setProperty(qoStr key, qoStr value) override;
  // "cnt" as a decimal integer; other keys from the base.
  qoStr getProperty(qoStr key) const override;
  // Moves the position only.
  bool moveStart(int positionDelta, int rowDelta) override;

  // The count of the bar: the first multi-bar rest in that bar over the
  // parts after the conductor part, 0 when none or without a score.
  static int barCount(int bar);
  // Sets the count of every multi-bar rest standing in that bar in the
  // parts after the conductor part. True.
  static bool setBarCount(int bar, int count);

  int count;       // bars shown ("cnt"), 4
  int barIndex;    // the bar it stands in; 0 until the layout sets it
  int spanStart;   // position units: the last bar-level symbol before it, else 0
  int spanEnd;     // position units: the first one after it, else the bar's length
  int leftInset;   // pixels of the symbol at spanStart; nonzero drops the bar line's
  int rightInset;  // pixels of the symbol at spanEnd; nonzero drops the bar line's
};
