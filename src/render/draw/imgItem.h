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

  // Distances from the item's anchor to the edges of its ink box, and of a
  // glyph's cell (0 for other items).
  int leftExtent, rightExtent, topExtent, bottomExtent;
  int cellLeft, cellRight, cellTop, cellBottom;
  bool hittable;  // set from the drawing's flag when the item is added
  // Two opposite corners of the item's box in drawing coordinates (for
  // lines the end points in their given order).
  int cornerX1, cornerY1, cornerX2, cornerY2;
};
