#pragma once
// One item of a recorded drawing (imgData); its coordinates are relative to
// the drawing's origin. Items carry geometry only: the colour and the glyph
// table come with each draw.

#include "qoPoint.h"

class imgData;
class qoDraw;
class qoStr;
class qocDrawFontBase;

class imgItem {
public:
  // Every field 0, not hittable.
  imgItem();
  imgItem(const imgItem&) = delete;
  imgItem& operator=(const imgItem&) = delete;
  virtual ~imgItem();
  // Copies the eight extents, the hittable flag and both corners; true.
  virtual bool copyBase(const imgItem& other);
  // A new item of the same class and content; none when it cannot be made.
  virtual imgItem* clone();
  // Shift and scale of the item's own coordinates; the base has none. True.
  virtual bool move(int dx, int dy);
  virtual bool scale(double sx, double sy);
  // Moves the anchor by the alignment codes; the base has nothing to move.
  virtual bool align(int horizontal, int vertical);
  // Whether the point lies on the corner box, widened by tolerance on every
  // side, with the drawing's origin at (ox, oy).
  virtual bool hitTest(int ox, int oy, int px, int py, int tolerance);
  // Draws the item with the drawing's origin at (x, y) in the colour (a
  // COLORREF); the base draws nothing. True.
  virtual bool draw(qoDraw* target, int x, int y, qocDrawFontBase* glyphs, int colour,
                    imgData& owner);
  // Font items only; the base draws nothing (true) and measures 0 x 0.
  virtual bool drawText(qoDraw* target, int x, int y, qoStr text, int colour);
  virtual qoSize measureText(qoDraw* target, qoStr text);

  // Distances from the item's anchor to the edges of its ink box, and of a
  // glyph's cell (0 for other items).
  int leftExtent, rightExtent, topExtent, bottomExtent;
  int cellLeft, cellRight, cellTop, cellBottom;
  bool hittable;  // set from the drawing's flag when the item is added
  // Two opposite corners of the item's box in drawing coordinates, not
  // ordered (for lines the end points in their given order).
  int cornerX1, cornerY1, cornerX2, cornerY2;

protected:
  // Moves and scales both corners, for the classes that move or scale.
  void moveCorners(int dx, int dy);
  void scaleCorners(double sx, double sy);
};
