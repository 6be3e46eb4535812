#pragma once
// The octave line (type code 60, keyword "oct"): a start piece, an end
// piece or a complete line from its start point to its end point, above or
// below the staff. Its label is a music-font glyph ("8va", "15mb" ...) and
// its line is drawn by qocSymbolLineDraw. The staff context reads its
// octave count, its range and its side.
//
// Keys: "oct" (octaves), "disp" ("off", "normal", "classic", "simple"),
// "range" ("s", "e", "se"), "start", "end". Parameters (group 1): 1
// octaves, 2 display. Record: version 0, octaves (s8), display (s8, the
// codec's 0/2/3 table), range (s8, 1..3 kept, else 0); reading sets the
// span flag for range 3.

#include "qocItem.h"

class qocItemOct : public qocItem {
public:
  // Octaves 0, display 1, range 1, left aligned, not spanning.
  qocItemOct();
  ~qocItemOct() override;
  // The base fields, octaves, display and range.
  bool copyFrom(const qocItem& source) override;
  // None (logged) when it cannot be allocated.
  qocItem* clone() const override;
  // 4 a start piece, 10 an end piece, 9 otherwise.
  int placementGroup() const override;
  // -1 (above the staff) when startRow is 0 or less, else 1.
  int side() const override;
  bool isSpan() const override;
  // Every display but "normal".
  bool isFreeIncompatible() const override;
  // The label alone on side(), at the drawing's origin (x, y unused). 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  // The label on side() and the complete line, length position units long.
  // 0.
  int drawSpan(imgData& drawing, int x, int y, int length, int rows, qocDrawFontBase* font) override;
  // The piece of range (1 first, 2 an end piece ending at the origin, 3 the
  // whole line) as long as the label's span: above the staff here, on
  // side() in the context forms.
  bool drawWithFont(imgData& drawing, qocDrawFontBase* font) override;
  bool drawForLayout(imgData& drawing, qocPagePartRef& context, int a, int b) override;
  bool drawInContext(imgData& drawing, qocPagePartRef& context) override;
  // The piece of a laid-out line, results[1] wide, chosen by the context's
  // fractions; the end handles when the context shows them.
  bool drawInContextAlt(imgData& drawing, qocDrawParams& context) override;
  // The same choice made by qocSymbolLineDraw::drawLineStyled.
  bool drawInContextAlt2(imgData& drawing, qocDrawParams& context) override;
  // The first and last piece of a line on a laid-out page: the line, the
  // label of a start piece, and the end hook of a piece that carries the
  // end (start: lines below the staff; end: lines above). True.
  bool drawLineStart(imgData& drawing, qocDrawArgs* params, int flag) override;
  bool drawLineEnd(imgData& drawing, qocDrawArgs* params, int flag) override;
  // 1 the choice "オクターブ数", 2 the choice "表示方法".
  qocPropField* makePropertyField(qocItemParamList& panel, int& nextId, int number) override;
  int propertyGroup(int number) const override;
  // 1, 2 in both.
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool listProperties(qoPtrList<int>& numbers) const override;
  bool setParam(int number, int value) override;
  int param(int number) const override;
  bool writeBinary(qoByteBuffer& out) const override;
  // A record that ends early is refused (logged, false); the item keeps
  // what it had.
  bool readBinary(qoMemReader& in) override;
  bool setProperty(qoStr key, qoStr value) override;
  // "oct" as a number, "disp" as its name; other keys from the base.
  qoStr getProperty(qoStr key) const override;
  // 2 position units.
  int minimumSpan(qocDrawFontBase* unit) const override;
  // The label's width on side() in position units, rounded up, plus 5.
  int defaultSpan(qocDrawFontBase* unit) const override;
  // Moves the start (1) or end (2) point; the other row follows, so the
  // line stays level, and the minimum span is kept.
  bool setEndPoint(int which, int bar, int position, int row, qocDrawFontBase* unit) override;

  // Empties image and draws the label for direction (-1 above, 1 below):
  // its glyph standing on the origin, and for "classic" "alta" or "bassa"
  // one unit after it. No glyph for display "off" or other octave counts.
  virtual bool drawLabel(imgData& image, int direction, qocDrawFontBase* font) const;
  // The label's glyph for direction; 0 for none.
  virtual int labelGlyph(int direction) const;

  // The line forms the unison line shares with the octave line; label is
  // the item's label drawn for direction.
  // The label's width in position units, rounded up, plus the room of the
  // line after it (5).
  static int labelSpan(const imgData& label, qocDrawFontBase* font);
  // The piece of range as long as labelSpan: 1 a start piece, 2 an end
  // piece ending at the origin, 3 the whole line. False, nothing drawn,
  // for another range.
  static bool drawRangeLine(imgData& drawing, int range, imgData& label, int direction,
                            qocDrawFontBase* font);
  // The piece of a laid-out line, results[1] wide, chosen by the context's
  // fractions; the end handles when the context shows them. True.
  static bool drawLaidOutLine(imgData& drawing, imgData& label, int direction,
                              qocDrawParams& context);
  // The print forms: the line from the record's start to its (shortened)
  // end, the label of a start piece (range 1) and, with hooks, the end hook
  // of a piece that carries the end (ranges 2 and 3). True.
  static bool drawPrintLine(imgData& drawing, qocDrawArgs& params, int range, imgData& label,
                            int direction, bool hooks);

  signed char octaves;  // octaves the notes are shifted by; 1 or 2 drawn
  signed char display;  // 0 off, 1 normal, 2 classic, 3 simple
  int range;            // 1 start piece, 2 end piece, 3 complete line

private:
  // The piece of range, as long as the label's span, on direction.
  bool drawRangePiece(imgData& drawing, int direction, qocDrawFontBase* font);
  // The print forms' line; hooks adds the end hook.
  bool drawPrintPiece(imgData& drawing, qocDrawArgs* params, bool hooks);
};
