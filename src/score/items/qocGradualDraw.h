#pragma once
// Drawing pieces the gradual changes share: the label (in music-font
// letters or in the small text font), the dashed line after it and the
// selection handles of a laid-out piece. Construct one on the stack.

#include "qoStr.h"

class imgData;
class qocDrawFontBase;

class qocGradualDraw {
public:
  qocGradualDraw();
  virtual ~qocGradualDraw();
  // The text in music-font letters, left edge at x: A..Z and a..z glyphs
  // 94..119, digits 150..159, a blank two units; "." and any other
  // character glyph 121. Answers the x after the last glyph.
  virtual int drawLetters(imgData& drawing, int x, int y, qoStr text, qocDrawFontBase* font,
                          int vertical);
  // The same text's width without drawing it.
  virtual int lettersWidth(qoStr text, qocDrawFontBase* font);
  // Makes "ＭＳ Ｐゴシック" 8 points (times the font's text scale) the
  // drawing's text font; true.
  virtual bool setSmallFont(imgData& drawing, qocDrawFontBase* font);
  // The text left-aligned, centred on y + 1, in the drawing's text font.
  // Answers the text's width.
  virtual int drawSmallText(imgData& drawing, int x, int y, qoStr text);
  // A dashed line from x1 to x2 at y when x1 lies before x2; true.
  virtual bool drawDashes(imgData& drawing, int x1, int x2, int y, int dash);
  // A 7 x 7 square centred on (x, y), filled or as its outline; true.
  virtual bool drawHandle(imgData& drawing, int x, int y, bool filled);
};
