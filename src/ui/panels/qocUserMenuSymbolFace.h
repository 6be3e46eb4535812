#pragma once
// A cell of a user palette menu group that holds one score item, rendered
// as a glyph drawing. The cell owns its item.

#include "imgMusicGlyph.h"
#include "qocUserMenuFace.h"

class qocItem;

class qocUserMenuSymbolFace : public qocUserMenuFace {
public:
  qocUserMenuSymbolFace();
  ~qocUserMenuSymbolFace() override;

  // None empties the cell; else a clone of the other's item (none when it
  // has none) and its rect. True.
  bool copyFrom(const qocUserMenuFace* other) override;
  qocUserMenuFace* clone() const override;
  // Renders the glyph, then: rect (x, y, cell width, height) with the cell
  // width the glyph width + 20, or width + 20 when the glyph is narrower
  // than width (the glyph then centred in width); the glyph sits 10 in from
  // the cell's left and centred in height (the cell row starts at y 0, so
  // y is not added). True.
  bool setRect(int x, int y, int width, int height, qocDrawFontBmp* font) override;
  // The glyph centred in glyphRect moved by (ox, oy); nothing, and false,
  // when it does not fit wholly in the area.
  bool draw(qoDraw* d, int ox, int oy, int aw, int ah, qocDrawFontBmp* font,
            qoColorSet* colours) override;
  // Takes the item over (none allowed), deleting the one before. True.
  virtual bool setItem(qocItem* symbol);
  // The item drawn into glyph with the font; glyphRect (0, 0, its size),
  // or empty without an item. True.
  virtual bool render(qocDrawFontBmp* font);

  qocItem* item;  // owned; may be none
  imgMusicGlyph glyph;
  qoRect glyphRect;  // relative to the cell area
};
