#pragma once
// The key grid of the key transposition panel: fifteen cells, one per key
// signature -7..7 (flats negative), in three rows of five: -7..-3 at the
// bottom, -2..2 in the middle, 3..7 on top. It marks the current key and
// the selected key; a click on a cell selects its key and reports to the
// panel (control event 0).

#include "qoRect.h"
#include "qoToolControl.h"

class qocDrawFontBase;

class qocKeyCell {
public:
  qocKeyCell();
  virtual ~qocKeyCell();

  qoRect rect;  // relative to the grid's corner
  int key;      // -7..7
};

class qocKeyGrid : public qoToolControl {
public:
  qocKeyGrid();
  ~qocKeyGrid() override;

  // White ground in a sunken frame; the current key's cell 0xDCDCDC, the
  // selected key's 0xFFC896; natural (glyph 44) centred for key 0, sharp 45
  // or flat 46 8 pixels from the left with the count right-aligned in
  // "ＭＳ ゴシック" 12. Glyphs need the music font.
  bool drawControl(qoDraw& draw, int x, int y) override;
  // A cell selects its key and reports; elsewhere nothing is taken.
  bool clickAt(int x, int y) override;

  // Places the cells for a grid of width x height: 30 x 26 cells, 38 apart
  // across and 34 apart down, the bottom row at ((width - 182) / 2,
  // (height - 94) / 2 + 68). True.
  virtual bool placeCells(int width, int height);
  // The cell holding the point (relative to the grid); null off the cells.
  virtual qocKeyCell* cellAt(int x, int y);
  virtual qocKeyCell* cellOfKey(int key);

  qocKeyCell cells[15];  // in key order, -7 first
  int currentKey;
  int selectedKey;
  qocDrawFontBase* musicFont;  // not owned; none draws no glyphs
};
