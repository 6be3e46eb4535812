#pragma once
// The bitmap music font of the score screen. Its units are the grid of the
// screen: a position unit is one column, a staff step one row.

class qocDrawFontBmp {
public:
  qocDrawFontBmp();
  qocDrawFontBmp(const qocDrawFontBmp&) = delete;
  qocDrawFontBmp& operator=(const qocDrawFontBmp&) = delete;
  virtual ~qocDrawFontBmp();

  // Pixels per position unit: the width of a column.
  virtual int unitWidth();
  // Pixels per staff step: the height of a row.
  virtual int unitHeight();

  int sizeX;  // 4 on screen
  int sizeY;  // 4 on screen
};
