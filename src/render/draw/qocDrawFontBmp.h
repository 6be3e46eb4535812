#pragma once
// The bitmap music font of the score screen. Its units are the grid of the
// screen: a position unit is one column, a staff step one row.

#include "qocDrawFontBase.h"

class qocDrawFontBmp : public qocDrawFontBase {
public:
  qocDrawFontBmp();
  qocDrawFontBmp(const qocDrawFontBmp&) = delete;
  qocDrawFontBmp& operator=(const qocDrawFontBmp&) = delete;
  ~qocDrawFontBmp() override;

  // Pixels per position unit: the width of a column.
  int unitWidth() override;
  // Pixels per staff step: the height of a row.
  int unitHeight() override;

  int sizeX;  // 4 on screen
  int sizeY;  // 4 on screen
};
