#pragma once
// The unison line (type code 61, keyword "unison"): a passage played in
// unison ("unison") or doubled at the octave ("coll'" with an octave
// label), as a start piece, an end piece or a line to its end point. It is
// the octave line's sibling: it places, measures and draws its line as
// qocItemOct does (its shared line forms, through qocSymbolLineDraw) and
// differs in its fields, keys, label and record. Not a qocItemOct: the
// staff context takes those for octave shifts.
//
// Keys: "oct" (octaves), "oct.disp" ("off", "normal", "classic",
// "simple"), "disp" ("unison", "coll"), "range" ("s", "e", "se"), "start",
// "end". Parameters 1 lineKind, 2 octaveStyle (rows 1 and 2, group 1).
// Stored record: version 0, octaves (s8), lineKind (0 or 1), octaveStyle
// (0, 2, 3, else 1), range (1..3, else 0); reading sets the span flag for
// range 3.

#include "qocItem.h"

class qocItemUnison : public qocItem {
public:
  // Unison, octave style normal, one octave, a start piece; left aligned,
  // not spanning.
  qocItemUnison();
  ~qocItemUnison() override;
  // The base fields and the four fields.
  bool copyFrom(const qocItem& source) override;
  // None (logged) when it cannot be allocated.
  qocItem* clone() const override;
  // 4 a start piece, 10 an end piece, 9 otherwise.
  int placementGroup() const override;
  // -1 (above the staff) when startRow is 0 or less, else 1.
  int side() const override;
  bool isSpan() const override;
  bool isFreeIncompatible() const override;
  // The label alone on side(), at the drawing's origin (x, y unused). 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  // The label on side() and the whole line, length position units long. 0.
  int drawSpan(imgData& drawing, int x, int y, int length, int rows, qocDrawFontBase* font) override;
  // The piece of range as long as the label's span: above the staff here,
  // on side() in the layout form. A range read as 0 draws the label alone.
  bool drawWithFont(imgData& drawing, qocDrawFontBase* font) override;
  bool drawForLayout(imgData& drawing, qocPagePartRef& context, int a, int b) override;
  // As drawForLayout for a start or end piece; a whole line draws nothing
  // here (the laid-out forms draw it).
  bool drawInContext(imgData& drawing, qocPagePartRef& context) override;
  // The piece of a laid-out line chosen by the context's fractions, with
  // its end handles when the context shows them.
  bool drawInContextAlt(imgData& drawing, qocDrawParams& context) override;
  // The same choice made by qocSymbolLineDraw::drawLineStyled.
  bool drawInContextAlt2(imgData& drawing, qocDrawParams& context) override;
  // The first and last piece on a laid-out page: the line, the label of a
  // start piece, and the end hook of a piece that carries the end (start:
  // lines below the staff; end: lines above). True.
  bool drawLineStart(imgData& drawing, qocDrawArgs* params, int flag) override;
  bool drawLineEnd(imgData& drawing, qocDrawArgs* params, int flag) override;
  // 1 the choice "表示方法", 2 the choice "ｵｸﾀｰﾌﾞ表示方法".
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  // 1 for 1 and 2.
  int propertyGroup(int number) const override;
  // Both 1, 2.
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool listProperties(qoPtrList<int>& numbers) const override;
  bool setParam(int number, int value) override;
  // Other numbers 0.
  int param(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record that ends early is refused (logged, false); the item keeps
  // what it had.
  bool readBinary(qoMemReader& in) override;
  bool setProperty(qoStr key, qoStr value) override;
  // "oct" as a number, "oct.disp" and "disp" as their names; other keys
  // (and values without a name) the base's answer.
  qoStr getProperty(qoStr key) const override;
  // 2 position units.
  int minimumSpan(qocDrawFontBase* unit) const override;
  // The label's width on side() in position units, rounded up, plus 5.
  int defaultSpan(qocDrawFontBase* unit) const override;
  // Moves the start (1) or end (2) point; the other row follows, so the
  // line stays level, and the minimum span is kept.
  bool setEndPoint(int which, int bar, int position, int row, qocDrawFontBase* unit) override;

  // Empties image and draws the label for direction (-1 above, 1 below),
  // each glyph standing on the origin line one unit after the one before:
  // "unison" or "coll'"; for coll' at one octave the octave glyph of the
  // style; for the classic style "alta" or "bassa". True.
  virtual bool drawLabel(imgData& image, int direction, qocDrawFontBase* font) const;

  unsigned char lineKind;     // 0 unison, 1 coll'
  unsigned char octaveStyle;  // 0 off, 1 normal, 2 classic, 3 simple
  signed char octaves;        // octave distance of the doubling
  int range;                  // 1 start piece, 2 end piece, 3 line to the end point
};
