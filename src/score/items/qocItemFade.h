#pragma once
// What the master fades (qocItemFadeOut, qocItemFadeIn) share: span items
// of the conductor part that carry a master-fader ramp from their start
// point to their end point, drawn level as a dashed line with the fade
// glyph at one end. Both ends always share one row.
//
// Parameter 1 (row "ﾏｽﾀｰﾌｪｰﾀﾞ", group 14, curve 0..127): its switch is
// enabled, its points 3, 4, 5 the ramp's start level, end level and curve
// rate. A level is stored in one byte, so the setters keep levels within
// 0..127 and the rate within -100..100; a record is read as it stands. No
// keys of their own. Record: version 0, then as signed bytes the switch,
// the start level, the end level and the rate.

#include "qocItem.h"
#include "qocRampValues.h"

class qocItemFade : public qocItem {
public:
  // Switch on; the ramp from start to end level, rate 0.
  qocItemFade(int startLevel, int endLevel);
  ~qocItemFade() override;
  // The base's copy, then the switch and the ramp.
  bool copyFrom(const qocItem& source) override;
  bool isSpan() const override;
  bool isFreeIncompatible() const override;
  bool onConductorPart() const override;
  // drawSpan with the cached span.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  // Handles at the piece's ends in this line when the context shows them,
  // then the piece with the long dashes (three units).
  bool drawInContextAlt(imgData& drawing, qocDrawParams& context) override;
  // The piece without handles, with the mark lines' dashes (one unit).
  bool drawInContextAlt2(imgData& drawing, qocDrawParams& context) override;
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  // 14 for number 1, else 0.
  int propertyGroup(int number) const override;
  // 1.
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  // None.
  bool listProperties(qoPtrList<int>& numbers) const override;
  // Number 1 only; other numbers set nothing and read 0. True.
  bool setParamSwitch(int number, unsigned char on) override;
  unsigned char paramSwitch(int number) const override;
  // Number 1, points 3 and 4 within 0..127, point 5 within -100..100;
  // other points and numbers nothing. True.
  bool setParamPoint(int number, int index, int value) override;
  int paramPoint(int number, int index) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record that runs past its block is refused (logged, false) and the
  // fade keeps what it had.
  bool readBinary(qoMemReader& in) override;
  // The end row follows the start row.
  bool moveStart(int positionDelta, int rowDelta) override;
  // Positions of the points that move; both rows take the row change.
  bool movePoints(int positionDelta, int rowDelta, unsigned char moveStartPoint,
                  unsigned char moveEndPoint) override;
  // 4 and 32 position units, whatever the font.
  int minimumSpan(qocDrawFontBase* unit) const override;
  int defaultSpan(qocDrawFontBase* unit) const override;
  // The given row goes to both points; the span keeps its minimum from
  // the point that stays. True.
  bool setEndPoint(int which, int bar, int position, int row, qocDrawFontBase* unit) override;

  unsigned char enabled;  // switch of parameter 1
  qocRampValues ramp;     // start level, end level, curve rate

protected:
  // The piece of width pixels at (0, 0): its glyph where the piece holds
  // the fade's glyph end, and the line with dashes and gaps of dash.
  virtual void drawPiece(imgData& drawing, int width, bool startsHere, bool endsHere,
                         qocDrawFontBase* font, int dash) = 0;
};
