#pragma once
// Where one item (a syllable or a line mark) stands on the printed page:
// its bar, column and chord, its point relative to the column and its
// measured text. Its reaches are the horizontal distances from the anchor
// that the bar's spacing links compare with note widths, in device units
// at the font's scale. From the text layout: P0 = left (left of the
// anchor), P1 = right (right of it), P2 = subTextWidth (what the text
// extends beyond itself, 0 without); from the font: L = lyricSpacing and
// O1 .. O5 = lyricOffsets; the item's flagA, flagB and flagC tests.

#include "qoPoint.h"
#include "qocPositionLayout.h"

class qocDrawFontVect;
class qocItem;
class qocLayoutChordShape;
class qocLayoutColumn;

class qocItemPlacement {
public:
  // No item, column or chord; every number 0.
  qocItemPlacement();
  qocItemPlacement(const qocItemPlacement&) = delete;
  qocItemPlacement& operator=(const qocItemPlacement&) = delete;
  virtual ~qocItemPlacement();

  // Item, bar index, column, chord, point, extra and the text layout of
  // other. True.
  virtual bool copyFrom(const qocItemPlacement& other);
  // 0 without item; else continuedReach, + L + P2 when P2 is not 0, then
  // + O3 when flagA, else + O2 when P2 is not 0.
  virtual int extendedRightReach(const qocDrawFontVect& font) const;
  // P1 + L + O1: a text that runs on into the next bar.
  virtual int continuedReach(const qocDrawFontVect& font) const;
  // 0 without item; else O1 + L + P2, + O3 when flagA, else + O2.
  virtual int followerReach(const qocDrawFontVect& font) const;
  // P0, + O4 when flagB.
  virtual int leftReach(const qocDrawFontVect& font) const;
  // P1, + O3 when flagA, + O5 when flagC.
  virtual int rightReach(const qocDrawFontVect& font) const;
  // The font's unit / 4 + the chord's left width; 0 without chord.
  virtual int leftLimit(qocDrawFontVect& font) const;
  // The chord's right width; 0 without chord.
  virtual int rightLimit() const;

  qocItem* item;  // not owned
  qocPositionLayout layout;
  int barIndex;
  qocLayoutColumn* column;            // not owned
  const qocLayoutChordShape* chord;   // not owned
  qoPoint point;
  int extra;

private:
  bool flagA() const;
  bool flagB() const;
  bool flagC() const;
};
