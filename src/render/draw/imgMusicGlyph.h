#pragma once
// The drawing into which a score symbol draws itself before it is put on a
// surface with imgData::drawAligned. Beyond imgData it lays out dynamics
// texts from the music font's letters, draws slurs and ties as the font
// asks (one-pixel lines on the screen, a filled outline in print) and keeps
// a saved draw offset.

#include "imgData.h"
#include "qoPoint.h"

class qoStr;
class qocDrawFontBase;

class imgMusicGlyph : public imgData {
public:
  imgMusicGlyph();
  ~imgMusicGlyph() override;

  // Saves the current left and right extents as the offset; true.
  virtual bool setOffset();
  // Forgets the saved offset; true.
  virtual bool clearOffset();
  // The dynamics letters f m p s z i n r as glyphs 86..93: the sum of
  // their cell widths and the largest pixel height. Other characters, and
  // letters the font has no glyph for, count nothing.
  virtual qoSize measureDynamics(qoStr text, qocDrawFontBase* font);
  // Those glyphs cell after cell from x (horizontal 2 ends the text at x,
  // 4 centres it), each placed by its cell's left edge and the vertical
  // code; other characters are skipped without advancing. 0.
  virtual int drawDynamics(int x, int y, qoStr text, qocDrawFontBase* font, int horizontal,
                           int vertical);
  // A slur or tie from (x1, y1) to (x2, y2) with the font's curve controls.
  // The screen font draws the curve as one-pixel lines, with framed
  // markers at the start and its control point (atStart) and at the end and
  // its control point (atEnd) when showHandles is set; the print font draws
  // it as one filled outline two units thick in the middle. False when
  // nothing could be drawn; other fonts draw nothing and answer true.
  virtual bool drawCurve(int x1, int y1, int x2, int y2, const double controlA[2],
                         const double controlB[2], unsigned char showHandles,
                         unsigned char atStart, unsigned char atEnd, qocDrawFontBase* font);

  // The glyph code of a dynamics letter; 0 for any other character.
  static int dynamicsCode(char c);

  int offsetSet;  // 1 after setOffset
  int savedLeft;
  int savedRight;
};
