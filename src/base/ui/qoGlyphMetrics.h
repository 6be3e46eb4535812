#pragma once
// The placement of one glyph in pixels, one record per glyph in the music
// fonts' glyph tables. The owner sets the glyph index; the font fills the
// sizes, box, centre and anchors and then calls computeExtents.

#include "qoPoint.h"

class qoGlyphMetrics {
public:
  qoGlyphMetrics();
  virtual ~qoGlyphMetrics();

  // The extents from the sizes: for an odd size the larger half is to the
  // right and below. True.
  virtual bool computeExtents();

  int glyphIndex;
  int mapWidth;
  int mapHeight;
  // The visible box within the image.
  int boxLeft;
  int boxTop;
  int boxWidth;
  int boxHeight;
  // Relative to the centre.
  qoPoint anchor1;
  qoPoint anchor2;
  // The image point placed at the drawing position.
  int centreX;
  int centreY;
  // Halves of the image size.
  int mapLeftExtent;
  int mapRightExtent;
  int mapTopExtent;
  int mapBottomExtent;
  // Halves of the box size.
  int leftExtent;
  int rightExtent;
  int topExtent;
  int bottomExtent;
  // How far an accidental after this glyph stands raised above the glyph's
  // bottom (chord names); 0 unless the font sets it.
  int accidentalRaise;
};
