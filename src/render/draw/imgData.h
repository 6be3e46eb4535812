#pragma once
// A recorded drawing: an ordered list of drawing items with a bounding box
// that always contains the origin. Symbols are built into one (usually an
// imgMusicGlyph on the stack), measured through the box and then replayed
// onto any drawing context at an aligned point. Interface thread only.
//
// Alignment codes: 1 left edge at x, 2 right edge at x, 4 centred, 5 top
// edge at y, 6 bottom edge at y, 12 the drawing's own origin at the point;
// other codes make no adjustment.

#include "qoPoint.h"
#include "qoPtrList.h"

class imgItem;
class imgItemDrawing;
class imgItemFont;
class imgItemGlyph;
class imgItemLine;
class imgItemPolygon;
class imgItemRect;
class imgItemText;
class qoBitmap;
class qoDraw;
class qoFontSpec;
class qoGlyphMetrics;
class qoStr;
class qocDrawFontBase;
class qocDrawFontBmp;

class imgData {
public:
  imgData();
  imgData(const imgData&) = delete;
  imgData& operator=(const imgData&) = delete;

  // Grows the bounding box to hold the point; true.
  virtual bool extendBox(int x, int y);
  // Deletes every item.
  virtual ~imgData();
  // Deletes every item, zeroes the box and forgets the current font; true.
  virtual bool clear();
  // A font item with the description's point size times scale (rounded),
  // made the current font; the box does not grow.
  virtual imgItemFont* addFont(const qoFontSpec& font, double scale);
  // The text measured in the current font (0 x 0 without one), its centre
  // at (x, y) moved by the alignment codes 1, 2, 5 and 6; other codes keep
  // it centred.
  virtual imgItemText* addText(int x, int y, qoStr text, int horizontal, int vertical);
  // The add operations append one item, owned by the drawing, grow the box
  // by its corners and answer it; none when it cannot be made (logged).
  // A line from (x1, y1) to (x2, y2); dashed when gap is not 0.
  virtual imgItemLine* addLine(int x1, int y1, int x2, int y2, int dash, int gap);
  virtual imgItemRect* addFilledRect(int x, int y, int width, int height);
  // Glyph code of the font's table at (x, y) with the alignment codes (1
  // left edge, 2 right edge, 5 top edge, 6 bottom edge at the point; other
  // codes centre it); none when the font has no such glyph.
  virtual imgItemGlyph* addGlyph(int x, int y, qocDrawFontBase* font, int code, int horizontal,
                                 int vertical, int scalePercent);
  virtual imgItemGlyph* addGlyph(int x, int y, qoGlyphMetrics* glyph, int horizontal, int vertical,
                                 int scalePercent);
  // The size of the text in the current font; 0 x 0 without one.
  virtual qoSize measureText(qoStr text);
  // The size of a number drawn with the digit glyphs firstDigit + d: the
  // sum of their box widths and the largest box height; characters other
  // than digits count nothing.
  virtual qoSize measureDigits(qoStr text, qocDrawFontBase* font, int firstDigit);
  // One glyph per digit, left edge first: horizontal 2 puts the number's
  // right edge at x, 4 its centre, anything else its left edge. 0.
  virtual int addDigits(int x, int y, qoStr text, qocDrawFontBase* font, int firstDigit,
                        int horizontal, int vertical);
  // Draws every item in order, the drawing placed at (x, y) by the two
  // alignment codes against a box of 0 x 0; true. Each text is drawn in the
  // font of the nearest font item before it; the current font is forgotten
  // before and after.
  virtual bool drawAligned(qocDrawFontBmp* layout, qoDraw* target, int x, int y, int horizontal,
                           int vertical);
  // The offset that places the drawing in a box of width x height at (x, y).
  virtual qoPoint alignOffset(int x, int y, int width, int height, int horizontal, int vertical);
  // The hittable flag given to items added from now on (true for a new
  // drawing; clear keeps it); answers the previous value.
  virtual bool setHittable(bool flag);
  // The dynamics letters f, p, m, r, i, n, s, z as music glyphs 86..93,
  // each left edge after the one before; spaces and other characters are
  // skipped. Horizontal 2 ends the text at x, 4 centres it, anything else
  // starts it there. Answers the x after the last glyph.
  virtual int addDynamics(int x, int y, qoStr text, qocDrawFontBase* font, int horizontal,
                          int vertical);
  // Moves the items of source into one image item placed at (x, y) by the
  // codes of addGlyph (1 left, 2 right edge; 5 top, 6 bottom edge; other
  // codes put source's origin there); source is left empty. None when
  // source holds nothing or the item cannot be made (logged).
  virtual imgItemDrawing* addDrawing(int x, int y, imgData& source, int horizontal, int vertical);
  // A filled polygon (mode 1) of pointCount points given as x, y pairs
  // relative to (x, y); the drawing keeps its own copy.
  virtual imgItemPolygon* addPolygon(int x, int y, const int* coords, int pointCount, int mode);
  // A selection handle: a 7 x 7 square centred on (x, y), filled or framed.
  virtual imgItemRect* addHandle(int x, int y, bool filled);
  // A slur curve from (x1, y1) to (x2, y2). The control points are (dx, dy)
  // offsets in font units from the start and from the end; the font turns
  // them into the curve's inner points (qocDrawFontBase::curveControls).
  // With highlight set, framed handles mark the start and its control
  // point (atStart) and the end and its control point (atEnd). The curve is
  // ten one-pixel lines; false when none could be added.
  virtual bool addSlurCurve(int x1, int y1, int x2, int y2, const double controlA[2],
                            const double controlB[2], unsigned char highlight,
                            unsigned char atStart, unsigned char atEnd, qocDrawFontBase* font);
  // Whether (x, y) falls on the handle square centred on (handleX, handleY).
  virtual bool hitsHandle(int handleX, int handleY, int x, int y) const;
  // Records that handle number which was picked at (x, y); true.
  virtual bool pickHandle(int which, int x, int y);

  int minX, minY, maxX, maxY;  // the bounding box
  int width, height;
  int leftExtent, rightExtent, topExtent, bottomExtent;  // from the origin
  qoPtrList<imgItem*> items;                             // owned, drawn in order
  bool hittable;                                         // for items added from now on
  imgItemFont* currentFont;                              // one of the items, or none
  int pickedHandle, pickedX, pickedY;                    // the last pickHandle; 0 none

 private:
  // Texts are measured on it without a screen or printer; made on first need.
  qoBitmap* m_scratch;  // owned
  // Moves (x, y) by the anchor codes for an item whose extents are set,
  // gives it its corners there and adds it to the drawing and its box.
  void placeBoxed(imgItem* item, int& x, int& y, int horizontal, int vertical);
};
