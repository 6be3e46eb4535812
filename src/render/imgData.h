#pragma once
// A recorded drawing: an ordered list of drawing items with a bounding box
// that always contains the origin. Symbols are built into one (usually an
// imgMusicGlyph on the stack), measured through the box and then replayed
// onto any drawing context at an aligned point. Interface thread only.
//
// Alignment codes: 1 left edge at x, 2 right edge at x, 4 centred, 5 top
// edge at y, 6 bottom edge at y, 12 the drawing's own origin at the point;
// other codes make no adjustment.

#include "qoPoint.h"
#include "qoPtrList.h"

class imgItem;
class qoDraw;
class qocDrawFontBmp;

class imgData {
public:
  imgData();
  imgData(const imgData&) = delete;
  imgData& operator=(const imgData&) = delete;

  // Grows the bounding box to hold the point; true.
  virtual bool extendBox(int x, int y);
  // Deletes every item.
  virtual ~imgData();
  // Deletes every item and zeroes the box; true.
  virtual bool clear();
  // Draws every item in order, the drawing placed at (x, y) by the two
  // alignment codes against a box of 0 x 0; true.
  virtual bool drawAligned(qocDrawFontBmp* layout, qoDraw* target, int x, int y, int horizontal,
                           int vertical);
  // The offset that places the drawing in a box of width x height at (x, y).
  virtual qoPoint alignOffset(int x, int y, int width, int height, int horizontal, int vertical);

  int minX, minY, maxX, maxY;  // the bounding box
  int width, height;
  int leftExtent, rightExtent, topExtent, bottomExtent;  // from the origin
  qoPtrList<imgItem*> items;                             // owned, drawn in order
};
