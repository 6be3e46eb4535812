#pragma once
// A text font in a recorded drawing: the text items after it, up to the
// next font item, are measured and drawn in it. It has no ink and is never
// hittable.

#include "imgItem.h"
#include "qoFontDesc.h"
#include "qoPoint.h"

class imgItemFont : public imgItem {
 public:
  imgItemFont();
  ~imgItemFont() override;
  // Becomes the owner's current font; draws nothing. True.
  bool draw(qoDraw* target, int x, int y, qocDrawFontBmp* glyphs, imgData& owner) override;
  // The target uses this font until release.
  virtual bool select(qoDraw* target);
  virtual bool release(qoDraw* target);
  // The text in the colour on a transparent background, its top-left
  // corner at (x, y).
  virtual bool drawText(qoDraw* target, int x, int y, qoStr text, int colour);
  // The one-line extent of the text on the target; 0 x 0 without one.
  virtual qoSize measureText(qoDraw* target, qoStr text);

  qoFontSpec font;
};
