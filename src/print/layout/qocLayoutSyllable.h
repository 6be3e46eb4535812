#pragma once
// A lyric syllable as the print layout places it: an item (so that part
// layouts, item references and placements hold it like any other text)
// carrying a copy of the score's syllable. Its lane is the syllable's
// lyric line. The score's entry keeps no bracket flags yet, so the
// parentheses the print draws around a syllable are kept here.

#include "qocItem.h"
#include "qocScorePosition.h"

class qocLayoutSyllable : public qocItem {
public:
  // An empty syllable of kind 1, no parentheses.
  qocLayoutSyllable();
  ~qocLayoutSyllable() override;

  // The entry and the parentheses too, when source is a syllable.
  bool copyFrom(const qocItem& source) override;
  qocItem* clone() const override;
  // The lyric line (lane).
  int placementGroup() const override;
  // The text, letters and second text into layout, measured with the
  // font's text widths (the text from the anchor, on the baseline, as high
  // as the font); without measured widths the measures already there stay.
  // True.
  bool fillPrintLayout(qocPositionLayout& layout, int side, qocDrawFontBase* font) override;

  // 1 solid, 2 dashed; any other stored style counts as 1.
  int lineStyle() const;
  // How an extender ends: 1 at the note's length, 2 right, 3 right plus
  // the font's end gap; others count as 3.
  int endMode() const;

  qocScorePosition entry;
  unsigned char opensParen;
  unsigned char closesParen;
  // The closing ")" is drawn by the extender, at its end.
  unsigned char defersClose;
};
