#pragma once
// The measured extents of a lyric entry's text around its anchor point and
// the x edges of its character columns; a short-lived local that an entry
// fills (qocScorePosition::fillLayout), then asked for boxes and columns.
// Pixel values.

#include "qoStr.h"

class qoRect;
class qocBar;
class qocDrawFontBmp;
class qocPart;

class qocPositionLayout {
public:
  // At most 63 character columns are kept.
  static constexpr int kEdgeCapacity = 64;
  // Height of one lyric line, and the anchor's depth in its line.
  static constexpr int kRowHeight = 27;
  static constexpr int kAnchorDepth = 24;

  qocPositionLayout();
  virtual ~qocPositionLayout();
  // Empty texts, every number 0, no edges; true.
  virtual bool reset();
  // Becomes equal to other: texts, letterKind, the extents from left to
  // subTextWidth, both codes and the edges. firstLetter and lastLetter
  // stay. True.
  virtual bool assign(const qocPositionLayout& other);
  // The anchor of an entry at tick on lyric line row of a bar whose box
  // starts at (baseX, baseY), and the box of the text around it. True.
  virtual bool cellBox(qoRect& box, int& x, int& y, int baseX, int baseY, int tick, int row,
                       const qocDrawFontBmp& font) const;
  // The box of a bar of a part on the page drawn from (x0, y0); false
  // without the bar record or the part.
  virtual bool itemBox(qoRect& box, int x0, int y0, const qocBar* barRecord,
                       const qocPart* part) const;
  // Left and right x of character column index with the anchor at anchorX;
  // false (x0 and x1 untouched) when the text has no such column.
  virtual bool columnRange(int& x0, int& x1, int anchorX, int index) const;
  // Centre x of character column index with the anchor at x; x itself when
  // there is no such column.
  virtual int columnCentre(int x, int index) const;

  qoStr text;        // the whole text laid out
  qoStr letterText;  // its first to last letter, or the connector text
  qoStr subText;     // the entry's second text
  int left;          // extent of the whole text left of the anchor
  int right;         // and right of it
  int textTop;       // copy of top
  int textBottom;    // copy of bottom
  int letterLeft;    // extent of the letter part left of the anchor
  int letterRight;   // and right of it
  int top;           // the text font's ascent
  int bottom;        // always 0
  int lineExtent;    // text line height plus the font's line gap
  int subTextWidth;
  unsigned char letterKind;  // 0 empty text, 1 without kana, 2 with kana
  int startAlignCode;        // the entry's stored codes, not interpreted here
  int endAlignCode;
  int firstLetter;  // character indexes in text
  int lastLetter;
  // x of each character boundary from the left end of text.
  int edges[kEdgeCapacity];
  int edgeCount;
};
