#pragma once
// A text font in a recorded drawing: the text items after it, up to the
// next font item, are measured and drawn in it. It has no ink and is never
// hittable.

#include "imgItem.h"
#include "qoFontDesc.h"

class imgItemFont : public imgItem {
 public:
  imgItemFont();
  ~imgItemFont() override;
  imgItem* clone() override;
  // The point size by sy (rounded half up); true.
  bool scale(double sx, double sy) override;
  // Becomes the owner's current font; draws nothing. True.
  bool draw(qoDraw* target, int x, int y, qocDrawFontBase* glyphs, int colour,
            imgData& owner) override;
  // The text in the colour on a transparent background, its top-left
  // corner at (x, y), in this font.
  bool drawText(qoDraw* target, int x, int y, qoStr text, int colour) override;
  // The one-line extent of the text in this font; 0 x 0 without a target.
  qoSize measureText(qoDraw* target, qoStr text) override;
  // The target uses this font until release.
  virtual bool select(qoDraw* target);
  virtual bool release(qoDraw* target);
  virtual bool copyFrom(const imgItemFont& other);

  qoFontSpec font;
};
