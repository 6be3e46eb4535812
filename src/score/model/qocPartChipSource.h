#pragma once
// Where the score's layout finds the size of the part chip picture, the
// clickable switch beside each shown part. The picture is entry 2 of the
// application's further interface bitmaps, two states stacked; the
// application object installs itself as the source when it is made and
// answers false until its bitmaps are loaded. Without an answer the layout
// sizes chips as a 16 x 32 picture (16 x 16 chips).

#include "qoInstalled.h"

class qocPartChipSource : public qoInstalled<qocPartChipSource> {
public:
  virtual ~qocPartChipSource() = default;
  // The whole picture's width and height in pixels (both states); false
  // when the picture is not loaded.
  virtual bool partChipBitmapSize(int* width, int* height) = 0;
};
