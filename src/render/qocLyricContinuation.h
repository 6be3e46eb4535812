#pragma once
// One verse's entry of the page renderer's lyric continuation table: where
// the last syllable drawn in that verse ended on the current staff row and
// whether hyphens are still owed before the next syllable (state 2).

#include <windows.h>

class qoDraw;
class qocDrawFontBase;
class qocScorePositionBase;

class qocLyricContinuation {
public:
  // As after reset.
  qocLyricContinuation();
  virtual ~qocLyricContinuation();
  // Point (0, 0), state 0, value 0. True.
  virtual bool reset();
  // From a syllable (kind 1) only: the state becomes its join kind, the
  // value its connector kind. False, nothing changed, for other entries.
  virtual bool take(const qocScorePositionBase* syllable);
  // The font's hyphen text from the entry's point up to targetX, in the
  // surface's current font: nothing when the gap is narrower than one
  // hyphen; in state 2 as many as fit two hyphen widths apart, centred in
  // the gap; in any other state one centred hyphen. True.
  virtual bool drawHyphens(qoDraw* dc, int targetX, qocDrawFontBase* font, COLORREF colour);

  int x;  // the right end of the last syllable
  int y;  // its middle
  int state;
  int value;
};
