#pragma once
// The bitmap music font of the score screen. Its units are the grid of the
// screen: a position unit is one column, a staff step one row.

#include "qoFontDesc.h"
#include "qocDrawFontBase.h"

class qoBitmap;

class qocDrawFontBmp : public qocDrawFontBase {
public:
  qocDrawFontBmp();
  qocDrawFontBmp(const qocDrawFontBmp&) = delete;
  qocDrawFontBmp& operator=(const qocDrawFontBmp&) = delete;
  ~qocDrawFontBmp() override;

  // Pixels per position unit: the width of a column.
  int unitWidth() override;
  // Pixels per staff step: the height of a row.
  int unitHeight() override;

  // The text font's measurements for the lyric layouts, in pixels, taken
  // with GDI on a scratch bitmap made on first use. 0 when it cannot be made.
  virtual int textWidth(qoStr text);
  virtual int textAscent();
  // The full character height (tmHeight): the height of one lyric text line.
  virtual int textLineHeight();

  int sizeX;  // 4 on screen
  int sizeY;  // 4 on screen
  // Lyric layout values of the screen. No sizes are given for them; they
  // are set for the 4 x 4 grid: cellWidth 4 (one column per tick), and
  // alignIndent 4, textGap 4, lineGap 2, slurHeight 6 pixels.
  int cellWidth;    // pixels per tick
  int alignIndent;  // added to the indent by start alignment 3
  int textGap;      // kept free after a text before the next entry
  int lineGap;      // between lyric lines
  int slurHeight;   // lyric slurs stand this far above the text
  // The lyric text font: "ＭＳ Ｐゴシック" at 9 points, the small face the
  // screen uses for its own labels.
  qoFontSpec textFont;

 private:
  // The scratch surface with textFont selected; none when it cannot be made.
  qoBitmap* measuringSurface();

  qoBitmap* m_scratch;  // owned
};
