#pragma once
// The bitmap music font of the score screen: pre-rendered grey glyphs at a
// fixed step of 4 x 4 pixels, record n of "qomva.qbf" being glyph code n.
// One instance for the program, loaded at start-up. Its units are the grid
// of the screen: a position unit is one column, a staff step one row.

#include "qoBmpData.h"
#include "qoFontDesc.h"
#include "qocDrawFontBase.h"

class qoBitmap;

class qocDrawFontBmp : public qocDrawFontBase {
public:
  qocDrawFontBmp();
  ~qocDrawFontBmp() override;

  // Empties the glyph set and the glyph table; true.
  bool release() override;
  // Copies the metrics of the file's record for the glyph's code; a code
  // beyond the file's records stays an empty glyph. True.
  bool buildGlyph(qoGlyphMetrics* glyph) override;
  // Blends the glyph's record into target in colour; scalePercent is
  // ignored (the screen draws every glyph at its own size). A glyph with no
  // record in the file draws nothing and answers true.
  bool drawGlyph(qoDraw* target, int x, int y, qoGlyphMetrics* glyph, int colour, int hAlign,
                 int vAlign, int scalePercent) override;
  // Reads folder + "\qomva.qbf" and sets the 4 x 4 step. False (error 38)
  // when the file cannot be read; the 353 slots then stay empty.
  virtual bool load(qoStr folder);

  // The text font's measurements for the lyric layouts, in pixels, taken
  // with GDI on a scratch bitmap made on first use. 0 when it cannot be made.
  virtual int textWidth(qoStr text);
  virtual int textAscent();
  // The full character height (tmHeight): the height of one lyric text line.
  virtual int textLineHeight();

  // The records of the loaded glyph file.
  qoBmpData glyphSet;

  // Lyric layout values of the screen, set for the 4 x 4 grid: cellWidth 4
  // (one column per tick), and alignIndent 4, textGap 4, lineGap 2,
  // slurHeight 6 pixels.
  int cellWidth;    // pixels per tick
  int alignIndent;  // added to the indent by start alignment 3
  int textGap;      // kept free after a text before the next entry
  int lineGap;      // between lyric lines
  int slurHeight;   // lyric slurs stand this far above the text
  // The lyric text font: "ＭＳ Ｐゴシック" at 9 points, the small face the
  // screen uses for its own labels.
  qoFontSpec textFont;

 private:
  // The file's record of a glyph; none for a code it does not hold.
  qoBmpFont* record(const qoGlyphMetrics* glyph) const;
  // The scratch surface with textFont selected; none when it cannot be made.
  qoBitmap* measuringSurface();

  qoBitmap* m_scratch;  // owned
};
