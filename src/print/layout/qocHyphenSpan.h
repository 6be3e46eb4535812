#pragma once
// A lyric hyphen still owed on one verse of a printed line: where the last
// syllable ended and how its connection is drawn. The lyric line keeps
// one per lane while it draws its syllables.

#include <windows.h>

class qoDraw;
class qoStr;
class qocItem;

class qocHyphenSpan {
public:
  // Point (0, 0), state and style 0.
  qocHyphenSpan();
  virtual ~qocHyphenSpan();

  // State = the syllable's connection, style = its line style, from a
  // lyric syllable (qocLayoutSyllable of kind 1) only; false, nothing
  // changed, for other items.
  virtual bool take(const qocItem* item);
  // The text between x and endX at y - half the text's height, in the
  // target's font: nothing when the gap is narrower than the text; style
  // 2 repeats it every two text widths (at least once), the group centred
  // in the gap; otherwise once, centred. True.
  virtual bool draw(qoDraw* target, int endX, const qoStr& text, COLORREF colour);

  int x;
  int y;
  int state;  // 2: a hyphen is owed
  int style;  // 2: repeated
};
