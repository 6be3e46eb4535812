#pragma once
// Base of the two music fonts: the bitmap font of the screen
// (qocDrawFontBmp) and the vector font of printing. Items draw and measure
// through this base, so one drawing serves both. On top of the glyph table
// it keeps the engraving values that layout, the page renderer and printing
// read directly, and answers the note-geometry questions asked before a
// symbol is drawn (which glyph, where a stem meets its head, beams, curves).
//
// The unit of font geometry is the staff step (half a staff space); x and y
// below are the step size. The constructor sets every value for the screen's
// 4 x 4 step.

#include "qoFontDesc.h"
#include "qoFontMetrics.h"
#include "qoPoint.h"
#include "qocGlyphTable.h"

class imgData;
class qocHeadColumn;
class qocStraightLine;
class qocNoteColumn;

class qocDrawFontBase : public qocGlyphTable {
 public:
  qocDrawFontBase();
  ~qocDrawFontBase() override;

  // Placement and selection (all from the step size and the glyph records).
  // Steps from the clef's row to its glyph centre: 2 for clef types 1, 5, 6;
  // -2 for 2, 7, 8; 0 otherwise. The clef draws glyph 19 + type there.
  virtual int clefStepOffset(int clefType);
  // Width of a head column and where its stem stands from the column's
  // left: gap + w + gap and gap + w/2 one-sided; gap + 2w + gap two-sided,
  // the stem after the first head when pointing up. False, outputs kept,
  // for a head kind without a glyph.
  virtual bool headColumnWidths(int& total, int& stemOffset, const qocHeadColumn& column,
                                int value, int direction);
  // Beam thickness 8y/6 (at least 2), gap 4y/6 (at least 1), and how much
  // further a stem reaches for a 32nd (one thickness and gap) or a 64th
  // (two). True.
  virtual bool beamMetrics(int& width, int& gap, int& extra, int value);
  // Height of the beams of a value: n beams and n - 1 gaps, n 1..4 for
  // 8..64 (the value itself for other values of 8 or more); 0 below 8.
  virtual int beamStackHeight(int value);
  // Where the stem of a note column drawn at (x, y) meets its head:
  // direction -1 the second head's first anchor, less stemWidth (+1 for a
  // stem of 1 or less); otherwise the first head's second anchor. False,
  // outputs kept, without a head glyph.
  virtual bool stemAttachPoint(int& outX, int& outY, int x, int y, const qocNoteColumn& column,
                               int direction);
  // The stem's other end at the far head's cell edge: direction -1 the top
  // of the first head, otherwise the bottom of the second. False, outputs
  // kept, without a head glyph.
  virtual bool stemEndPoint(int& outX, int& outY, int x, int y, const qocNoteColumn& column,
                            int direction);
  // Slurs and ties. Control records are (dx, dy) offsets in steps from the
  // start (A) and from the end (B); doubles are truncated toward zero.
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
  // low = -2 x lowSteps, high = 2 x highSteps, each moved one inwards when
  // inset is set. 1.
  virtual int doubledStepSpan(int& low, int& high, int lowSteps, int highSteps,
                              unsigned char inset);
  // Horizontal room of a kind: 1, 2 x/2 + 2x; 3, 4 x/2 + 4x; 5, 6 x/2 + 3x;
  // others x.
  virtual int kindOffset(int kind);
  // The multi-bar rest and key-signature values from a step size; true.
  virtual bool updateMultiRest(qocScaledSize size);
  virtual bool updateKeySig(qocScaledSize size);
  // rehearsalBoxHeight from the tallest letter or digit of the rehearsal
  // font at the given sizes, measured on target, plus one step. True.
  virtual bool measureRehearsalLine(qoDraw* target, int points1, int points2);
  // Pixel widths of glyphs 58 and 60.
  virtual int wholeHeadWidth();
  virtual int blackHeadWidth();
  // First italic letter code: 122 for size kind 1 (small), else 94.
  virtual int letterBase(int sizeKind);
  virtual bool isRestCode(int code);   // 50..56
  virtual bool isShapeCode(int code);  // 63..67
  // The head glyph of a head kind and note value (1 whole ... 64): kind 1
  // rest 50..56 (other values the quarter rest 52); 2 normal 58 whole, 59
  // half, 60 filled; 3 61 open, 62 filled; 4 63, 64, 65; 5 66 open, 67
  // filled. None for other kinds.
  virtual qoGlyphMetrics* noteGlyph(int headKind, int value);
  // The flag of a note value 8..64: with grace set and direction -1 or 1
  // 76..79; else direction -1 68..71 and 1 72..75. None otherwise.
  virtual qoGlyphMetrics* flagGlyph(int value, int direction, int grace);
  // 1..64 -> 50..56; none for other values.
  virtual qoGlyphMetrics* restGlyph(int value);
  // Metronome notes 1..16 -> 15..19; none for other values.
  virtual qoGlyphMetrics* tempoNoteGlyph(int value);
  // A letter text centred over the slanted line (x1, y1)-(x2, y2), two
  // steps above it: its left x, its y and its width. False, outputs kept,
  // when the line is shorter than the text.
  virtual bool placeTextOnLine(int& outX, int& outY, int& width, int x1, int y1, int x2, int y2,
                               qoStr text, int letterBase);
  // drawTextOnLine without the outputs.
  virtual bool drawTextOnLineAt(imgData* image, int x1, int y1, int x2, int y2, qoStr text,
                                int letterBase);
  // placeTextOnLine, then the letters added to image there. False, nothing
  // added, when the text does not fit.
  virtual bool drawTextOnLine(int& outX, int& outY, int& width, imgData* image, int x1, int y1,
                              int x2, int y2, qoStr text, int letterBase);
  // A chevron's tip offset L, arm reach W and stroke H, the arms at 45
  // degrees. True.
  virtual bool chevronMetrics(int& l, int& w, int& h, int arm, int stroke);
  // A right-pointing filled chevron with its centre at (x, y). True.
  virtual bool drawChevron(imgData* image, int x, int y, int arm, int stroke);
  // lines[index] becomes the horizontal line above (below) the chevron at
  // (x, y), from its back to its tip. True.
  virtual bool chevronUpperEdge(qocStraightLine* lines, int index, int x, int y, int arm,
                                int stroke);
  virtual bool chevronLowerEdge(qocStraightLine* lines, int index, int x, int y, int arm,
                                int stroke);

  // The cubic curve of the four points at steps + 1 evenly spaced
  // parameters, first to last point, into out; false for steps below 1.
  static bool flattenCurve(const qoPoint control[4], int steps, qoPoint* out);

  // 0 the base, 1 the screen font, 2 the print font.
  int kind;
  // Width tables of the screen text font; the screen font measures them at
  // load.
  qoFontMetrics textWidths;
  const char* dashText;
  const char* openParenText;
  const char* closeParenText;

  // Engraving values in pixels; the print font recomputes them per step.
  int stemWidth;
  int staffLineWidth;
  int ledgerLineWidth;
  int barlineWidth;
  int heavyBarlineWidth;
  int thickBarlineWidth;
  int barlineGap;
  int frameLineWidth;
  int printLineWidth1;
  int printLineWidth2;
  // Pens as width x height, where 0 x 0 is the thinnest the device draws:
  // the ending bracket symbolLinePen1, the repeat bracket symbolLinePen2,
  // octave and unison lines octaveLinePen, other symbol lines
  // symbolLinePen3.
  qoSize symbolLinePen1;
  qoSize symbolLinePen2;
  qoSize octaveLinePen;
  qoSize symbolLinePen3;
  qoSize rendererLinePen;
  qoSize hairpinPen;
  int repeatDotOffset;
  int printValue1;
  int printValue2;
  int headGap;
  int printValue4;
  int printValue5;
  int printValue6;
  // Layout values; printing overwrites several of them.
  int layoutValue1;
  int layoutValue2;
  int layoutValue3;
  int layoutValue4;
  int layoutValue5;
  int layoutValue6;
  int layoutValue7;
  int chevronStroke;
  int chevronArm;
  // Octave lines are dashed width on, height off.
  qoSize octaveDash;
  int multiRestValue1;
  int multiRestValue2;
  int multiRestValue3;
  int multiRestValue4;
  // Gaps after a natural, a sharp and a flat of a key signature.
  int keySigValue1;
  int keySigValue2;
  int keySigValue3;
  // The rehearsal mark's letters: "Bookman Old Style" 14 pt bold.
  qoFontSpec rehearsalFont1;
  qoFontSpec rehearsalFont2;
  int rehearsalBoxHeight;
  int layoutValue8;
  int textGap1;
  int textGap2;
  int textGap3;
  int textGap4;
  // Point-size factors of the page's text fonts; 1 on the screen.
  double pageNumberScale;
  double titleScale;
  double bracketNameScale;
  double rehearsalScale;
  double printTextScale;
  double memoScale;
};
