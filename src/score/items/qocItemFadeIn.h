#pragma once
// The master fade-in (type code 53, keyword "fade.in"): from level 0 to
// 127, drawn as the fade-in glyph 342 at its start and the line after it.

#include "qocItemFade.h"

class qocItemFadeIn : public qocItemFade {
public:
  qocItemFadeIn();
  ~qocItemFadeIn() override;
  // None (logged) when it cannot be allocated.
  qocItem* clone() const override;
  // The glyph at x and the line one unit after it to the end, the whole
  // length units long (0 draws the default length). 0.
  int drawSpan(imgData& drawing, int x, int y, int length, int rows, qocDrawFontBase* font) override;

protected:
  void drawPiece(imgData& drawing, int width, bool startsHere, bool endsHere,
                 qocDrawFontBase* font, int dash) override;
};
