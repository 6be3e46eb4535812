#pragma once
// The octave-family lines (the octave line and the unison line): a start
// piece, an end piece or a line from the start point to the end point,
// above or below the staff, led by a label of music-font glyphs. The range,
// the placement, the line forms and the range keys the two share are kept
// here once; each kind keeps its label, fields, parameters and record.

#include "qocItem.h"

class qocItemOctaveLine : public qocItem {
public:
  ~qocItemOctaveLine() override;
  // 4 a start piece, 10 an end piece, 9 otherwise.
  int placementGroup() const override;
  // -1 (above the staff) when startRow is 0 or less, else 1.
  int side() const override;
  bool isSpan() const override;
  // The label alone on side(), at the drawing's origin (x, y unused). 0.
  int draw(imgData& drawing, int x, int y, qocDrawFontBase* font) override;
  // The label on side() and the complete line, length position units long.
  // 0.
  int drawSpan(imgData& drawing, int x, int y, int length, int rows, qocDrawFontBase* font) override;
  // The piece of range (1 first, 2 an end piece ending at the origin, 3 the
  // whole line) as long as the label's span: above the staff here, on
  // side() in the context forms. A range read as 0 draws the label alone.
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
  // 1 for 1 and 2.
  int propertyGroup(int number) const override;
  // 1, 2 in both.
  bool listGroupedProperties(qoPtrList<int>& numbers) const override;
  bool listProperties(qoPtrList<int>& numbers) const override;
  // 2 position units.
  int minimumSpan(qocDrawFontBase* unit) const override;
  // The label's width on side() in position units, rounded up, plus 5.
  int defaultSpan(qocDrawFontBase* unit) const override;
  // Moves the start (1) or end (2) point; the other row follows, so the
  // line stays level, and the minimum span is kept.
  bool setEndPoint(int which, int bar, int position, int row, qocDrawFontBase* unit) override;

  // Empties image and draws the label for direction (-1 above, 1 below).
  virtual bool drawLabel(imgData& image, int direction, qocDrawFontBase* font) const = 0;

  // The line forms; label is the item's label drawn for direction.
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

  // The octave display's key values: 0 "off", 1 "normal", 2 "classic",
  // 3 "simple"; nullptr for another display.
  static const char* octaveDisplayName(int display);
  // The display named value; -1 for another value.
  static int octaveDisplayFromName(qoStr value);

  int range;  // 1 start piece, 2 end piece, 3 complete line

protected:
  // Range 1, left aligned, not spanning.
  explicit qocItemOctaveLine(int code);
  // The keys "range" ("s", "e", "se"; another value changes nothing),
  // "start" and "end", with the span flag following the range. False for
  // another key, which the caller then handles.
  bool setRangeProperty(qoStr key, qoStr value);
};
