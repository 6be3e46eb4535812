#pragma once
// The chip palette of the chord-name window: row labels, text chips and
// music-symbol chips laid out in a grid, one selected chip per selection
// group, drawn in one pass. Which chips exist is the window's choice.
// Interface thread only.

#include <windows.h>

#include "qoPtrList.h"
#include "qoStr.h"

class qoDraw;
class qocChordChip;
class qocDrawFontBase;

class qocChordChipList {
public:
  qocChordChipList();
  qocChordChipList(const qocChordChipList&) = delete;
  qocChordChipList& operator=(const qocChordChipList&) = delete;

  // A symbol chip's content centred in its rectangle; a numbered chip of
  // type 0, 3..7 or 10..18 goes to drawNumberedSymbolChip. True.
  virtual bool drawSymbolChip(qoDraw* draw, qocChordChip* chip, qocDrawFontBase* font,
                              COLORREF colour);
  // The symbol (when it has a glyph), 2 pixels, then the number's tens
  // digit (above 9) and units digit, centred as one line. True.
  virtual bool drawNumberedSymbolChip(qoDraw* draw, qocChordChip* chip, qocDrawFontBase* font,
                                      COLORREF colour);
  // The music-font glyph of a symbol type; type 2 is 254 + number; 353 for
  // none.
  virtual int symbolGlyph(int symbolType, int number);
  // -1 for types 1, 2, 3, 5, 6, 7, 10; +1 for 4 and 12..18; else 0.
  virtual int symbolOffset(int symbolType);
  // clear.
  virtual ~qocChordChipList();
  // Deletes every chip; true.
  virtual bool clear();
  // The add operations answer the new chip; null (logged) when it cannot
  // be made.
  virtual qocChordChip* addLabel(int row, qoStr text);
  virtual qocChordChip* addTextChip(int row, int column, qoStr text, COLORREF colour, int group,
                                    int value);
  virtual qocChordChip* addSymbolChip(int row, int column, int symbolType, int number,
                                      COLORREF colour, int group, int value);
  // Every chip at y0 + rowHeight x row, rowHeight high; labels at x0,
  // labelWidth wide; the others at x0 + labelWidth + chipWidth x column,
  // chipWidth wide. True.
  virtual bool layout(int x0, int y0, int labelWidth, int chipWidth, int rowHeight);
  // Every chip in list order, in light grey when disabled (selected or
  // not), in "ＭＳ Ｐゴシック" 10. True.
  virtual bool draw(qoDraw* draw, bool disabled);
  // The first chip whose rectangle holds the point (right and bottom edges
  // outside), labels included; null when none.
  virtual qocChordChip* chipAt(int x, int y);
  // chipAt; the chip found becomes the only selected one of its group.
  virtual qocChordChip* selectAt(int x, int y);
  virtual qocChordChip* selectedInGroup(int group);
  // Each chip of the group is selected exactly when its value is value;
  // answers the last chip so selected, null when none.
  virtual qocChordChip* selectValue(int group, int value);

  qoPtrList<qocChordChip*> chips;  // owned, in the order added
  qocDrawFontBase* musicFont;      // the screen's music font; not owned

private:
  qocChordChip* addChip(int kind, int row, int column, int check);
};
