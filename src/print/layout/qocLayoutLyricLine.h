#pragma once
// One verse of lyrics under one staff on one printed line: its syllables
// (placements of the part layouts' item references, not owned), the lyric
// slurs between syllables and the extender lines after them. The staff's
// item bank keeps one per lane (its key) in its line-mark list; the staff
// stacks them under its lower contour (top, baseline, bottom) and draws
// them. Placements count as fixed when their extra value is not 0: their
// x offsets are then left as they are. Lengths are device units.

#include <windows.h>

#include "qoPtrList.h"
#include "qocItemPlacement.h"

class qoDraw;
class qocBarLayout;
class qocDrawFontVect;
class qocLayoutSyllable;

// The syllable of a placement, or none.
const qocLayoutSyllable* qocSyllableOf(const qocItemPlacement& placement);

// A curve joining two syllable positions: kind 0 one placement for both
// ends, 1 a start and an end placement.
class qocLayoutLyricSlur {
public:
  qocLayoutLyricSlur();
  qocLayoutLyricSlur(const qocLayoutLyricSlur&) = delete;
  qocLayoutLyricSlur& operator=(const qocLayoutLyricSlur&) = delete;
  virtual ~qocLayoutLyricSlur();

  virtual bool copyFrom(const qocLayoutLyricSlur& other);
  // None without memory.
  virtual qocLayoutLyricSlur* clone() const;
  // The items fill the placements' layouts (the start item both without an
  // end item); each unfixed end's point x becomes the layout's edge at the
  // syllable's start (end) letter. False without a start item.
  virtual bool resolve(qocDrawFontVect& font);
  // The start item's lane, 0 without.
  virtual int lane() const;

  unsigned char kind;
  qocItemPlacement startPlacement;
  qocItemPlacement endPlacement;
};

// A line that carries a syllable on over the notes that follow it.
class qocLayoutLyricExtender {
public:
  qocLayoutLyricExtender();
  qocLayoutLyricExtender(const qocLayoutLyricExtender&) = delete;
  qocLayoutLyricExtender& operator=(const qocLayoutLyricExtender&) = delete;
  virtual ~qocLayoutLyricExtender();

  virtual bool copyFrom(const qocLayoutLyricExtender& other);
  virtual qocLayoutLyricExtender* clone() const;
  // The items fill the placements' layouts, then resolveEnd. False without
  // a start item.
  virtual bool resolve(qocDrawFontVect& font);
  // The end placement's point x by the start item's end mode (unless the
  // end is fixed): 1 minus the end's right extent (and the font's unit
  // more at a bar line of kind 15), 2 the end's left extent, 3 that plus
  // the font's end gap. False without a start item.
  virtual bool resolveEnd(qocDrawFontVect& font);
  // From the start anchor: the text's right edge + the extender gap + the
  // text gap (+ the width of ")" after a closing parenthesis).
  virtual int startGap(qocDrawFontVect& font) const;
  virtual int lane() const;
  // 1 solid, 2 dashed; 1 without a start item.
  virtual int lineStyle() const;
  // 1 to 3, 3 without a start item.
  virtual int endMode() const;
  // The x (relative to the start anchor) the line may not start before,
  // and the x (relative to the end anchor) it may not run past.
  virtual int startLimit(qocDrawFontVect& font) const;
  virtual int endLimit(qocDrawFontVect& font) const;

  qocItemPlacement startPlacement;
  qocItemPlacement endPlacement;
  int value1;
  int value2;
};

class qocLayoutLyricLine {
public:
  enum { kLaneCount = 8 };
  // The style bits of drawSyllables.
  enum { kBoldStyle = 1, kItalicStyle = 2 };

  explicit qocLayoutLyricLine(int key);
  qocLayoutLyricLine(const qocLayoutLyricLine&) = delete;
  qocLayoutLyricLine& operator=(const qocLayoutLyricLine&) = delete;
  // Deletes the slurs and extenders.
  virtual ~qocLayoutLyricLine();

  virtual bool forgetSyllables();
  virtual bool addSyllable(qocItemPlacement* placement);
  // By bar index, then the anchor column's x; equal ones keep their order.
  virtual bool sortSyllables();
  virtual bool clearSlurs();
  virtual qocLayoutLyricSlur* addSlur(const qocItemPlacement& placement);
  virtual qocLayoutLyricSlur* addSlurBetween(const qocItemPlacement& start,
                                             const qocItemPlacement& end);
  virtual bool clearExtenders();
  virtual qocLayoutLyricExtender* addExtender(const qocItemPlacement& start,
                                              const qocItemPlacement& end);
  // The syllables with their parentheses and the hyphens between them
  // (one owed per lane 0..7; a syllable of another lane is not drawn); a
  // hyphen still owed at the end runs to x + width. bars are the print
  // service's bar layouts by index. The font is the print font's lyrics
  // font, made bold by style bit kBoldStyle and italic by kItalicStyle
  // (style 0: as the font is set); without one the target's own.
  virtual bool drawSyllables(qoDraw* target, const qoPtrList<qocBarLayout*>& bars, int x, int y,
                             int width, int style, qocDrawFontVect& font, COLORREF colour);
  virtual bool drawSlurs(qoDraw* target, const qoPtrList<qocBarLayout*>& bars, int x, int y,
                         qocDrawFontVect& font, COLORREF colour);
  // Dashed lines (style 2) are drawn from the end back, so their dashes
  // are anchored at the end.
  virtual bool drawExtenders(qoDraw* target, const qoPtrList<qocBarLayout*>& bars, int x, int y,
                             qocDrawFontVect& font, COLORREF colour);
  virtual bool raiseExtents(int newAscent, int newDescent);
  // -(ascent) / 2, truncated toward zero.
  int hyphenOffset() const;

  int key;  // the lane
  int ascent;
  int descent;
  qoPtrList<qocItemPlacement*> syllables;       // not owned
  qoPtrList<qocLayoutLyricSlur*> slurs;          // owned
  qoPtrList<qocLayoutLyricExtender*> extenders;  // owned
  int baseline;  // page-relative, set by the staff
  int top;
  int bottom;
};
