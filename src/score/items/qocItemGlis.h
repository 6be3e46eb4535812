#pragma once
// The glissando (type code 50, keyword "glis"): a span item drawn as a
// straight or wavy line from its start point to its end point, slanting
// with the rows of the two points, with an optional text ("gliss.") set
// along the line in the music font's letters. It also carries a
// pitch-change curve, edited only through parameter 4 and the keys
// "num.s", "num.e", "num.c"; the curve is not stored, so a glissando read
// from a file has it at its defaults.
//
// Keys: "text", "line" ("norm", "wave"), "num.s", "num.e", "num.c".
// Parameters: 1 text, 2 style, 3 lineKind, 4 the curve (switch curveOn,
// points 3 start, 4 end, 5 rate). Record: version 1, the text as a short
// text, style (s8), lineKind (u8; a version-0 record has none), both kept
// when 1 or 2, else 0.

#include "qocItem.h"
#include "qocRampValues.h"

class qocItemGlis : public qocItem {
public:
  // Wavy, no text, standard letters, curve off and all 0.
  qocItemGlis();
  ~qocItemGlis() override;
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  bool isSpan() const override;
  bool isFreeIncompatible() const override;
  // drawSpan with spanUnits and spanRows.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  // The line from (x, y) to length x ux, rows x uy further (length 0 draws
  // 14), the text along it and hollow handles at both ends. 0.
  int drawSpan(imgData& drawing, int x, int y, int length, int rows, qocDrawFontBase* font) override;
  // The stretch on one laid-out line, from the fractions of context that
  // placeInLine filled, handles as its flags ask. True.
  bool drawInContextAlt(imgData& drawing, qocDrawParams& context) override;
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  int propertyGroup(int number) const override;
  // 1, 2, 3 in both: the curve (4) has no row in the edit windows.
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool listProperties(qoPtrList<int>& numbers) const override;
  bool setParamSwitch(int number, unsigned char on) override;
  unsigned char paramSwitch(int number) const override;
  bool setParam(int number, int value) override;
  int param(int number) const override;
  bool setParamPoint(int number, int index, int value) override;
  int paramPoint(int number, int index) const override;
  bool setParamText(int number, qoStr value) override;
  qoStr paramText(int number) const override;
  bool lineFlag() const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record that ends early is refused (logged, false); the item keeps
  // what it had.
  bool readBinary(qoMemReader& in) override;
  bool setProperty(qoStr key, qoStr value) override;
  qoStr getProperty(qoStr key) const override;
  // 4 position units.
  int minimumSpan(qocDrawFontBase* unit) const override;
  // 14 position units.
  int defaultSpan(qocDrawFontBase* unit) const override;
  // which 1 the start point, 2 the end point, each with its own row, then
  // the span kept at its minimum from the other end; other values nothing.
  bool setEndPoint(int which, int bar, int position, int row, qocDrawFontBase* unit) override;

  // Wave segments (glyphs 238..253, one per 11.25 degrees of direction)
  // centred along the line; false when not one whole segment fits.
  virtual bool drawWave(imgData& drawing, int x1, int y1, int x2, int y2, qocDrawFontBase* font);
  // The text centred over the line, 2 uy above it; false when the text is
  // empty or wider than the line's horizontal extent x2 - x1.
  virtual bool drawLineText(imgData& drawing, int x1, int y1, int x2, int y2,
                            qocDrawFontBase* font);
  // 12; its callers lie outside the score.
  virtual int anchorCode() const;

  int lineKind;  // 1 straight, 2 wavy
  qoStr text;    // set along the line
  int style;     // 0 standard letters, 1 small letters
  unsigned char curveOn;
  qocRampValues curve;  // the pitch change: start, end, rate

private:
  bool drawLineAndText(imgData& drawing, int x1, int y1, int x2, int y2, qocDrawFontBase* font);
};
