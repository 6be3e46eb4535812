#pragma once
// A separator cell of a user palette menu group: 8 pixels wide whatever
// the group's cell width, with a narrow sunken frame.

#include "qocUserMenuFace.h"

class qocUserMenuFramedFace : public qocUserMenuFace {
public:
  qocUserMenuFramedFace();
  ~qocUserMenuFramedFace() override;

  qocUserMenuFace* clone() const override;
  // rect (x, y, 8, height), whatever width is given. True.
  bool setRect(int x, int y, int width, int height, qocDrawFontBmp* font) override;
  // A sunken frame in the colour set's panel colour +-50. True.
  bool draw(qoDraw* d, int ox, int oy, int aw, int ah, qocDrawFontBmp* font,
            qoColorSet* colours) override;
};
