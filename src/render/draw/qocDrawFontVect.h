#pragma once
// The music font of printing, print preview and bitmap export. It makes
// every glyph code of qocGlyphCatalogue from seven vector glyph families
// (music, roman, roman.i, sans, sig, tempo, draw) at any step size, keeps
// each code's metrics and flattened outline, and fills the outline on the
// target, optionally scaled. Nothing is built or drawn before a successful
// load. Log tag "qocDrawFontVect".

#include "qoVectData.h"
#include "qocDrawFontBase.h"
#include "qocScaledSize.h"

class qoFontSpec;
class qoOutline;
class qoStr;
class qocNotationFontSet;
class qocTextRun;
class qoDPoint;
class qocCurveTrace;

class qocDrawFontVect : public qocDrawFontBase {
 public:
  enum { kKind = 2 };

  qocDrawFontVect();
  ~qocDrawFontVect() override;

  // Frees the outlines, then the glyph slots. True.
  bool release() override;
  // Drops every glyph record and takes the step size: sx becomes y / 4, sy
  // (y / 4) x 25.4 / 3 / staffHeight (millimetres), then every engraving
  // value the print font owns follows the step. A staff height of 0 or
  // below answers false and keeps the size.
  bool setSize(qocScaledSize newSize, double staffHeight) override;
  // Metrics and outline of the record's code; an empty record (that draws
  // nothing) when a family lacks the glyph or before load.
  bool buildGlyph(qoGlyphMetrics* glyph) override;
  // Fills the code's outline with its centre on (x, y) after the alignment
  // moves; scalePercent 0 is unscaled. False and nothing drawn without a
  // record or before load.
  bool drawGlyph(qoDraw* target, int x, int y, qoGlyphMetrics* glyph, int colour, int hAlign,
                 int vAlign, int scalePercent) override;

  // The makers: each fills the record and the outline at a step size.
  virtual bool makeGlyph(qoGlyphMetrics* glyph, qoOutline* outline, qocScaledSize size,
                         qoVectData* family, int index);
  virtual bool makePlaceholder(qoGlyphMetrics* glyph, qoOutline* outline, qocScaledSize size);
  // The sig frame with sig glyph character - 37 ("n" for 110) centred in it.
  virtual bool makeFramedGlyph(qoGlyphMetrics* glyph, qoOutline* outline, qocScaledSize size,
                               int character);
  // The sig digit ("n" for 110) followed by ".".
  virtual bool makeVoltaNumber(qoGlyphMetrics* glyph, qoOutline* outline, qocScaledSize size,
                               int character);
  // Two italic runs, the second raised to the top of the first.
  virtual bool makeTwoTexts(qoGlyphMetrics* glyph, qoOutline* outline, qocScaledSize size,
                            qoStr text1, qoStr text2);
  // Loads the seven families in the set's order; the first that fails logs
  // 52, 55, 58, 61, 64, 67 or 70 and answers false.
  virtual bool load(const qocNotationFontSet& set);
  // A wavy line from (x1, y1) to (x2, y2) in periods of music glyph 59: its
  // two anchors at the step size, the whole periods that fit, the length,
  // the period and the margin left at each end. False without glyph 59.
  virtual bool waveMetrics(qoDPoint& anchor1, qoDPoint& anchor2, int& count, double& length,
                           double& period, double& margin, double x1, double y1, double x2,
                           double y2);
  // The union of the runs' cells, laid out side by side with a quarter step
  // between characters and a step for a space.
  virtual bool measureRuns(qoGlyphMetrics* glyph, qocScaledSize size, const qocTextRun* runs,
                           int count);
  virtual bool buildRuns(qoGlyphMetrics* glyph, qoOutline* outline, qocScaledSize size,
                         const qocTextRun* runs, int count);
  virtual bool makeText(qoGlyphMetrics* glyph, qoOutline* outline, qocScaledSize size,
                        qoVectData* family, qoStr text);
  // Draw a text directly, without keeping it in the glyph table.
  virtual bool drawText(qoDraw* target, int x, int y, qocScaledSize size, qoVectData* family,
                        qoStr text, int colour, int hAlign, int vAlign);
  virtual bool drawRuns(qoDraw* target, int x, int y, qocScaledSize size, const qocTextRun* runs,
                        int count, int colour, int hAlign, int vAlign);


  // Print layout values that the print service sets from its settings (in
  // device units; 0 until set).
  int endChangeIndent;  // indent of stacked bar-end clef, key and time changes
  int gapHalf1;         // the two halves of the least gap between texts
  int gapHalf2;
  int boxMargin;
  int fullBoxMargin;
  int endMargin;        // room before a bar's end for symbols aligned there
  int lyricSpacing;     // L, the spacing added to lyric reaches
  int lyricOffsets[5];  // O1 .. O5 of the lyric reaches
  // Lyric lines under a staff: a line's least height, a lyric slur's
  // height and its gap to the text, an extender's pen width, its gap after
  // the syllable and its gap before the end it runs to.
  int lyricLineHeight;
  int lyricSlurHeight;
  int lyricSlurGap;
  // The lyrics text font the print service hands over with its scale; none
  // until set (not owned).
  const qoFontSpec* lyricTextFont = nullptr;
  double lyricTextScale = 1.0;
  // The two text scales the print service chooses from for each page text
  // kind: one for texts that keep their point size, one for texts whose
  // size follows the staff height. 1.0 until set.
  double fixedTextScale = 1.0;
  double staffTextScale = 1.0;
  // The page the print texts are measured on (not owned; none until set),
  // with the rehearsal mark's text and figure fonts copied in.
  virtual bool setPageImage(qoDraw* image, const qoFontSpec& rehearsalText,
                            const qoFontSpec& rehearsalFigure);
  // Width of text in the font at scale on the page image; 0 without one.
  virtual int textWidth(const qoFontSpec& spec, double scale, qoStr text);
  // The widths of the two texts kept for lyrics, "(" and ")", in the
  // lyrics font at its scale on the page image (0 and 0 without either).
  // The layout pass measures them once the lyrics font is set.
  virtual bool measureSampleTexts();
  int openParenWidth = 0;
  int closeParenWidth = 0;
  // The least distance between two note columns the font itself needs:
  // the width of a black note head, so that heads side by side never
  // overlap; 0 before a load.
  virtual int minNoteDistance();
  qoDraw* pageImage = nullptr;
  // Widths the print service measures in the lyrics font: "-" and half an
  // "A" (device units, 0 until set).
  int dashWidth = 0;
  int halfLetterWidth = 0;
  int minNoteSpacing = 0;  // the layout's minimum note spacing, never below 0
  int extenderWidth;
  int extenderGap;
  int extenderEndGap;
  // G1 + G2.
  int textGap() const { return gapHalf1 + gapHalf2; }
  // What a staff's contours keep clear of beams and stem tips, and how far
  // a ledger line reaches past its head on each side (device units, set by
  // the print service; 0 until set).
  int beamPad = 0;
  int ledgerOverhang = 0;
  // A tie arch of the given width (at least 1) and height into out: curve
  // kind 5 bulges up, any other kind down; steps (at least 1) straight
  // pieces per edge. One closed polyline: the upper edge left to right,
  // then the lower edge right to left, half a step thick in the middle.
  // The box is the arch's (left 0, top 0, bottom its full height) and
  // originY that height. True.
  virtual bool traceCurve(qocCurveTrace& out, int width, int height, int kind, int steps);

  // The family of a catalogue family number (0 music ... 6 draw).
  qoVectData* family(int n);
  bool loaded() const { return m_outlines != nullptr && m_loaded; }

  qoVectData music;
  qoVectData roman;
  qoVectData italic;
  qoVectData sans;
  qoVectData sig;
  qoVectData tempo;
  qoVectData drawing;

 private:
  qoOutline* outlineOf(int code);

  qoOutline** m_outlines;  // 353 slots, owned with their outlines
  bool m_loaded;
};
