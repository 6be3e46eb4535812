#pragma once
// The measured extents of a lyric entry's text around its anchor point and
// the x edges of its character columns; a short-lived local that an entry
// fills (qocScorePosition::fillLayout). Pixel values.

#include "qoStr.h"

class qocPositionLayout {
public:
  // At most 63 character columns are kept.
  static constexpr int kEdgeCapacity = 64;

  qocPositionLayout();
  virtual ~qocPositionLayout();
  // Empty texts, every number 0, no edges; true.
  virtual bool reset();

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
