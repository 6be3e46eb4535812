#pragma once
// The cell at the head of the cursor window's parameter list that shows a
// picture of the item being edited (the item is not owned), or the hint to
// pick one. It has id 0 and spans its row; a click reports id 0.

#include "qoCell.h"

class qoDraw;
class qocDrawFontBmp;
class qocItem;

class qocItemPictureCell : public qoCell {
public:
  qocItemPictureCell();
  ~qocItemPictureCell() override;

  // White ground and a frame; the item drawn with the screen music font
  // centred in the cell, or "楽譜上の記号を選択してください" centred in light
  // grey without one. True.
  virtual bool draw(qoDraw& target, qocDrawFontBmp* font);
  // notify(kClicked).
  virtual bool click();

  qocItem* item;  // not owned; none shows the hint
};
