#pragma once

#include "qoCtrl.h"

class qoBitmap;

// Image-cell display of the sound windows (kind 8): the face of an image
// choice. It shows the selected cell of a strip cut into equal cells, with
// a drop-down arrow at its right; the window opens the list itself. No press
// handling of its own. Interface thread only.
class suGuiwImageCell : public qoCtrl {
public:
  suGuiwImageCell();

  // Inset, strip, cell size, columns, rows, count and selection; false for
  // another kind.
  bool copyFrom(const qoCtrl* other) override;
  // A cell size of 0 takes the strip's whole width or height. Columns and
  // rows are the whole cells that fit; without a strip there are none.
  // The selection is kept within the new count.
  virtual bool setImage(qoBitmap* strip, int cellWidth, int cellHeight);
  // Limited to 0..count - 1 (0 without cells).
  bool setValue(int index) override;
  int value() override;
  bool drawAt(qoDraw* draw, int x, int y, int w, int h) override;
  // One cell centred vertically in the box (narrowed by the inset while
  // opaque); false without a strip or for an index outside 0..count - 1.
  virtual bool drawCell(qoDraw* draw, int x, int y, int w, int h, int index);

  int32_t inset;  // 6
  qoBitmap* strip;  // not owned
  int32_t cellWidth;
  int32_t cellHeight;
  int32_t columns;
  int32_t rows;
  int32_t count;
  int32_t selected;
};
