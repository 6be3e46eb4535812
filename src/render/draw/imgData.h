#pragma once
// A recorded drawing: an ordered list of drawing items with a bounding box
// that always contains the origin. Symbols are built into one (usually an
// imgMusicGlyph on the stack), measured through the box and then replayed
// onto any drawing context at an aligned point, in one colour. Interface
// thread only.
//
// Alignment codes: 1 left edge at x, 2 right edge at x, 4 centred, 5 top
// edge at y, 6 bottom edge at y; for glyphs 7 and 8 the cell's left and
// right edge, 10 and 11 its top and bottom; 12 the drawing's own origin at
// the point (placing a whole drawing). Other codes make no adjustment.
//
// The add operations append one item, owned by the drawing, grow the box by
// its corners and answer it; none when it cannot be made. Colours are
// COLORREFs (0x00BBGGRR); the glyph table is needed only for glyph items.

#include "qoPoint.h"
#include "qoPtrList.h"

class imgItem;
class imgItemFont;
class imgItemGlyph;
class imgItemLine;
class imgItemOutline;
class imgItemPoly;
class imgItemRect;
class imgItemText;
class imgItemThickLine;
class qoBitmap;
class qoDraw;
class qoFontSpec;
class qoGlyphMetrics;
class qoOutline;
class qoStr;
class qocDrawFontBase;

class imgData {
public:
  // Empty: boxes zero, hittable, no current font.
  imgData();
  imgData(const imgData&) = delete;
  imgData& operator=(const imgData&) = delete;

  // Grow the bounding box, or the cell box (glyph cells), to hold the
  // point; true.
  virtual bool extendBox(int x, int y);
  virtual bool extendCellBox(int x, int y);
  // Deletes every item.
  virtual ~imgData();
  // This drawing becomes clones of source's items with source's boxes (the
  // hittable flag and current font stay); true.
  virtual bool copyFrom(imgData& source);
  // A new drawing with this one's items and boxes; none without memory.
  virtual imgData* clone();
  // Deletes every item, zeroes both boxes and forgets the current font;
  // the hittable flag stays. True.
  virtual bool clear();
  // A font item made the current font, for the texts added after it; the
  // box does not grow. The scaled forms: the description's point size times
  // scale rounded, or the given point size times scale truncated.
  virtual imgItemFont* addFont(const qoFontSpec& font);
  virtual imgItemFont* addFont(qoStr face, int points, char bold, char italic, char japanese);
  virtual imgItemFont* addFont(const qoFontSpec& font, double scale);
  virtual imgItemFont* addFont(double scale, qoStr face, int points, char bold, char italic,
                               char japanese);
  // The text measured in the current font (0 x 0 without one), its centre
  // at (x, y) moved by the codes 1, 2, 5 and 6.
  virtual imgItemText* addText(int x, int y, qoStr text, int horizontal, int vertical);
  // A line from (x1, y1) to (x2, y2), dashed when gap is not 0; the short
  // form has a 1 x 1 pen. A wider pen draws rectangles; solidWhenShort draws
  // such a dashed line solid when fewer than two periods fit.
  virtual imgItemLine* addLine(int x1, int y1, int x2, int y2, int dash, int gap);
  virtual imgItemLine* addLine(int x1, int y1, int x2, int y2, qoSize pen, int dash, int gap,
                               bool solidWhenShort);
  // Dashed, or solid when fewer than two whole dashes fit (or dash + gap
  // is not positive).
  virtual imgItemLine* addDashedLine(int x1, int y1, int x2, int y2, qoSize pen, int dash,
                                     int gap);
  virtual imgItemThickLine* addThickLine(int x1, int y1, int x2, int y2, int halfWidth);
  // A frame covering x .. x + width - 1 and y .. y + height - 1.
  virtual imgItemRect* addRect(int x, int y, int width, int height, int frameWidth, int dash,
                               int gap);
  virtual imgItemRect* addFilledRect(int x, int y, int width, int height);
  // A copy of the outline at (x, y), stroked with lineWidth or filled,
  // optionally drawn at a scale.
  virtual imgItemOutline* addOutline(int x, int y, qoOutline& outline, int lineWidth);
  virtual imgItemOutline* addOutline(int x, int y, qoOutline& outline, double scale,
                                     int lineWidth);
  virtual imgItemOutline* addFilledOutline(int x, int y, qoOutline& outline);
  virtual imgItemOutline* addFilledOutline(int x, int y, qoOutline& outline, double scale);
  // A filled polygon of a copy of pointCount points (x, y pairs) relative
  // to (x, y); the flag is kept.
  virtual imgItemPoly* addPolygon(int x, int y, const int* coords, int pointCount,
                                  unsigned char flag);
  // A glyph at (x, y) with the alignment codes, its extents scaled by the
  // percent (0 unscaled); none when the table has no such glyph.
  virtual imgItemGlyph* addGlyph(int x, int y, qocDrawFontBase* glyphs, int code,
                                 int horizontal, int vertical, int scalePercent);
  virtual imgItemGlyph* addGlyph(int x, int y, qoGlyphMetrics* glyph, int horizontal,
                                 int vertical, int scalePercent);
  // Moved clones of source's items placed at (x, y) by the codes 1, 2, 5
  // and 6 (others put source's origin there); true.
  virtual bool addDrawing(int x, int y, imgData& source, int horizontal, int vertical);
  // The size of the text in the current font; 0 x 0 without one.
  virtual qoSize measureText(qoStr text);
  // A number drawn with the digit glyphs firstDigit + d: the sum of their
  // cell widths and the largest pixel height; other characters count
  // nothing.
  virtual qoSize measureDigits(qoStr text, qocDrawFontBase* glyphs, int firstDigit);
  // One glyph per digit, each cell after the one before: horizontal 2 puts
  // the number's right edge at x, 4 its centre, anything else its left
  // edge. 0.
  virtual int addDigits(int x, int y, qoStr text, qocDrawFontBase* glyphs, int firstDigit,
                        int horizontal, int vertical);
  // Letters (either case) as firstLetter + n, digits as firstDigit + d,
  // '.' as firstLetter + 27, a space two unit widths; other characters
  // count nothing.
  virtual qoSize measureLetters(qoStr text, qocDrawFontBase* glyphs, int firstLetter,
                                int firstDigit);
  // Those glyphs cell after cell, aligned as addDigits; the x after the last.
  virtual int addLetters(int x, int y, qoStr text, qocDrawFontBase* glyphs, int firstLetter,
                         int firstDigit, int horizontal, int vertical);
  // A selection marker: a 7 x 7 square centred on (x, y), filled or a
  // one-pixel frame. True.
  virtual bool addMarker(int x, int y, bool filled);
  // destination becomes a copy of this drawing with every item scaled (its
  // boxes stay unscaled); a factor <= 0 only clears it.
  virtual bool scaleInto(imgData& destination, double sx, double sy);
  // draw against a 0 x 0 box, centred (codes 4, 4) or by the codes.
  virtual qoPoint drawCentred(qoDraw* target, int x, int y, qocDrawFontBase* glyphs, int colour);
  virtual qoPoint drawAligned(qoDraw* target, int x, int y, qocDrawFontBase* glyphs, int colour,
                              int horizontal, int vertical);
  // Draws every item in order with the drawing placed in the box at (x, y)
  // by the codes; answers the offset applied. Each text is drawn in the
  // font of the nearest font item before it.
  virtual qoPoint draw(qoDraw* target, int x, int y, int boxWidth, int boxHeight,
                       qocDrawFontBase* glyphs, int colour, int horizontal, int vertical);
  // The offset that places the drawing's box top-left in a box of
  // boxWidth x boxHeight by the codes (12: the origin at the point).
  virtual qoPoint alignOffset(int x, int y, int boxWidth, int boxHeight, int horizontal,
                              int vertical);
  // Draws only the columns x .. x + clipWidth - 1, the drawing placed at
  // innerX within them; white is left out. True.
  virtual bool drawClipped(qoDraw* target, int x, int clipWidth, int innerX, int y,
                           qocDrawFontBase* glyphs, int colour, int horizontal, int vertical);
  // Whether a hittable item lies within 2 of (px, py), the drawing placed
  // at (x, y) by the codes.
  virtual bool hitTest(int x, int y, int px, int py, int horizontal, int vertical);
  // The hittable flag given to items added from now on (true for a new
  // drawing; clear keeps it); answers the previous value.
  virtual bool setHittable(bool flag);

  // Not virtual: the slur item's own helpers, kept here for it.
  // The dynamics letters f, m, p, s, z, i, n, r as glyphs 86..93, each left
  // edge after the one before; other characters are skipped. Horizontal 2 ends
  // the text at x, 4 centres it. Answers the x after the last glyph.
  int addDynamics(int x, int y, qoStr text, qocDrawFontBase* glyphs, int horizontal,
                  int vertical);
  // A slur curve from (x1, y1) to (x2, y2), controls as qocDrawFontBase::
  // curveControls takes them, as ten one-pixel lines; with highlight set,
  // framed markers at the start and its control point (atStart) and at the
  // end and its control point (atEnd). False when no line was added.
  bool addSlurCurve(int x1, int y1, int x2, int y2, const double controlA[2],
                    const double controlB[2], unsigned char highlight, unsigned char atStart,
                    unsigned char atEnd, qocDrawFontBase* glyphs);
  // Whether (x, y) falls on the marker square centred on (markerX, markerY).
  bool hitsHandle(int markerX, int markerY, int x, int y) const;
  // Records that handle number which was picked at (x, y); true.
  bool pickHandle(int which, int x, int y);

  qoPoint boxMin, boxMax;  // the bounding box
  qoSize size;
  int leftExtent, rightExtent, topExtent, bottomExtent;  // from the origin
  bool hittable;                                         // for items added from now on
  qoPoint cellMin, cellMax;                              // the box of the glyph cells
  qoSize cellSize;
  int cellLeft, cellRight, cellTop, cellBottom;
  qoPtrList<imgItem*> items;  // owned, drawn in order
  qoBitmap* scratch;          // owned; texts are measured on it, made 8 x 8 on first need
  imgItemFont* currentFont;   // one of the items, or none
  int pickedHandle, pickedX, pickedY;  // the last pickHandle; 0 none

 private:
  // Appends an item whose fields are filled: aligns it, gives it the
  // hittable flag, its corners (set by the caller, or from its extents
  // around (x, y) when boxed) and grows the box by them.
  void place(imgItem* item, int horizontal, int vertical);
};
