#pragma once
// Base of the two music fonts: the bitmap font of the screen
// (qocDrawFontBmp) and the vector font of printing. Items draw and measure
// through this base, so one drawing serves both. It keeps the table of glyph
// records, built on first use, and the engraving values the items read.
//
// The unit of font geometry is the staff step (half a staff space); the
// screen works at 4 x 4 pixels per step, so the values below are set for
// that step.

class qoDraw;
class qoGlyphMetrics;
class qoPoint;
class qocNoteColumn;

class qocDrawFontBase {
 public:
  // No glyph slots yet; the engraving values for a 4 x 4 step.
  qocDrawFontBase();
  qocDrawFontBase(const qocDrawFontBase&) = delete;
  qocDrawFontBase& operator=(const qocDrawFontBase&) = delete;
  // Releases the glyph records.
  virtual ~qocDrawFontBase();

  // Releases the old slots and makes n empty ones (the fonts use 353); 1.
  virtual int resize(int n);
  // Destroys every glyph record and the slots; true.
  virtual bool release();
  // Drawing units per position unit (the spacing unit u); 0 here.
  virtual int unitWidth();
  // Drawing units per staff row (the row height h); 0 here.
  virtual int unitHeight();
  // Destroys every glyph record and keeps the empty slots; true.
  virtual bool clearGlyphs();
  // The record of a glyph code, built by buildGlyph on first use and kept
  // until the glyphs are cleared. None for a code outside the slots, so a
  // font that has not been loaded draws nothing instead of failing.
  virtual qoGlyphMetrics* glyph(int code);
  // Fills a new record whose glyphIndex is set; the base fills nothing (a
  // zero-sized glyph). True.
  virtual bool buildGlyph(qoGlyphMetrics* glyph);
  // drawGlyph with the centring codes 4, 4.
  virtual bool drawGlyphCentred(qoDraw* target, int x, int y, qoGlyphMetrics* glyph, int colour,
                                int scalePercent);
  // Draws the glyph with its centre on (x, y), moved by the alignment codes
  // (1 left edge, 2 right edge, 5 top edge, 6 bottom edge at the point); the
  // base draws nothing. True.
  virtual bool drawGlyph(qoDraw* target, int x, int y, qoGlyphMetrics* glyph, int colour,
                         int hAlign, int vAlign, int scalePercent);
  // The head glyph of a head kind and note value (1 whole ... 64): kind 1
  // rest 50..56 (other values the quarter rest 52); 2 normal 58 whole, 59
  // half, 60 filled; 3 cross 61 open, 62 filled; 4 stroke 63, 64, 65; 5
  // stroke with cross 66 open, 67 filled. Values other than 1 and 2 take
  // the filled glyph; other kinds none.
  virtual qoGlyphMetrics* noteGlyph(int headKind, int value);
  // The flag of a note value: with grace set and direction -1 or 1, 8..64
  // give 76..79; otherwise direction -1 gives 68..71 and 1 gives 72..75.
  // None for other values and directions (no flag).
  virtual qoGlyphMetrics* flagGlyph(int value, int direction, int grace);

  // Stems and beams. Direction -1 takes a head glyph's first anchor, any
  // other its second, whichever way the caller draws the stem.
  //
  // Beam thickness, the gap between stacked beams and how much further a
  // stem reaches for a 32nd (one thickness and gap) or 64th (two), from the
  // row height h: width 8h/6 (at least 2), gap 4h/6 (at least 1). True.
  virtual bool beamMetrics(int& width, int& gap, int& extra, int value);
  // Where the stem of a note column drawn at (x, y) meets its head.
  // Direction -1 at the lowest head: x + offset + anchor x - stemWidth (+1
  // for a stem of width 1 or less), y + step x h + anchor y; otherwise at
  // the highest head's second anchor. False (outputs kept) without a head
  // glyph.
  virtual bool stemAttachPoint(int& outX, int& outY, int x, int y, const qocNoteColumn& column,
                               int direction);
  int stemWidth = 1;  // pixels
  // Where the centre of the glyph of clef kind 1..8 lies, in staff steps
  // (downwards positive), from the row the clef is placed at; 0 for other
  // kinds.
  virtual int clefGlyphOffset(int kind);
  // Slurs and ties. x, y below are the units unitWidth and unitHeight;
  // doubles are truncated toward zero. Control records are (dx, dy) offsets
  // in those units from the start (A) and from the end (B).
  // The inner points of the cubic curve from p0 to p3: p1 = p0 + A, p2 =
  // p3 + B; inner points closer than x are moved 2x inside the ends; with
  // one end flag alone a curve steeper than 1 in 8 gets both inner points
  // at the start's height plus an eighth of the length. True.
  virtual bool curveControls(qoPoint& p1, qoPoint& p2, const qoPoint& p0, const qoPoint& p3,
                             const double controlA[2], const double controlB[2],
                             unsigned char flagA, unsigned char flagB);
  // The filled outline of a slur piece from x1 to x2 whose ends lie at y +
  // k x a and y + k x b: the lower edge forwards, then the upper edge
  // backwards, each flattened with steps steps, as x, y ints (segment
  // pairs). A new array owned by the caller (delete[]) with its int count
  // in count; none when there are no points.
  virtual int* slurPolygon(int& count, int x1, int x2, int y, int k, const double controlA[2],
                           const double controlB[2], double a, double b, unsigned char flagA,
                           unsigned char flagB, int steps);
  // The cubic curve of the four points at steps + 1 evenly spaced
  // parameters, first to last point, into out; false for steps below 1.
  static bool flattenCurve(const qoPoint control[4], int steps, qoPoint* out);

  // Multi-bar rests, for the 4 x 4 step: 4x (16), y/3 (1), 2y (8), x/4 (1).
  int multiRestValue1;
  int multiRestValue2;
  int multiRestValue3;
  int multiRestValue4;
  // Key signatures, for the 4 x 4 step: the gaps after a natural x/2 (2),
  // a sharp x/4 (1) and a flat x/4 (1).
  int keySigValue1;
  int keySigValue2;
  int keySigValue3;
  // Point-size factors of the texts measured for the page: the title block
  // and the part names. 1 on the screen; printing sets its own.
  double titleScale;
  double textScale;

 private:
  qoGlyphMetrics** m_slots;  // owned, with the records in them
  int m_slotCount;
};
