#pragma once
// The master fade-out (type code 54, keyword "fade.out"): from level 127
// to 0, drawn as the line with the fade-out glyph 343 at its far end.

#include "qocItemFade.h"

class qocItemFadeOut : public qocItemFade {
public:
  qocItemFadeOut();
  ~qocItemFadeOut() override;
  // None (logged) when it cannot be allocated.
  qocItem* clone() const override;
  // The line from x and the glyph one unit after its end, the whole
  // length units long (0 draws the default length). 0.
  int drawSpan(imgData& drawing, int x, int y, int length, int rows, qocDrawFontBase* font) override;

protected:
  void drawPiece(imgData& drawing, int width, bool startsHere, bool endsHere,
                 qocDrawFontBase* font, int dash) override;
};
