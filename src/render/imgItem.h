#pragma once
// One item of a recorded drawing (imgData); its coordinates are relative to
// the drawing's origin.

class imgData;
class qoDraw;
class qocDrawFontBmp;

class imgItem {
public:
  imgItem();
  imgItem(const imgItem&) = delete;
  imgItem& operator=(const imgItem&) = delete;
  virtual ~imgItem();
  // Draws the item with the drawing's origin at (x, y); the base draws
  // nothing. True.
  virtual bool draw(qoDraw* target, int x, int y, qocDrawFontBmp* glyphs, imgData& owner);
};
