#pragma once
// An arpeggio mark beside a chord: the vertical range it must cover and
// the wavy line drawn over it, lengthened to whole glyph periods.

class qocDrawFontVect;
class qocItem;
class qocLayoutColumn;
class qocPagePartRef;

class qocLayoutMark {
public:
  // A mark needs a column: the item bank's maker makes none without.
  qocLayoutMark(int barIndex, qocLayoutColumn* column, qocItem* item);
  qocLayoutMark(const qocLayoutMark&) = delete;
  qocLayoutMark& operator=(const qocLayoutMark&) = delete;

  // Head shapes 4 and 5 are the wide heads.
  virtual bool isWideHead(int shape) const;
  virtual ~qocLayoutMark();
  // left and right from the item's drawing. False without item.
  virtual bool measure(qocPagePartRef& context);
  // The span from a step above the top note to a step below the bottom
  // one (a wide head reaches further), then the line over it: at least
  // 2.5 periods of the wave glyph, else lengthened to whole periods and
  // centred. False, the span kept, when the font cannot size the wave
  // (no glyph, or a period of 0).
  virtual bool place(int topStep, int bottomStep, int topShape, int bottomShape,
                     qocDrawFontVect& font);

  int barIndex;
  qocLayoutColumn* column;  // not owned
  int spanTop;
  int spanBottom;
  int lineTop;
  int lineBottom;
  int left;
  int right;
  qocItem* item;  // not owned
};
