/*
 * Starts a glyph record at zero and splits its image and box sizes into the extents on either side
 * of the middle.
 */
#include "qoGlyphMetrics.h"

qoGlyphMetrics::qoGlyphMetrics()
    : glyphIndex(0),
      mapWidth(0),
      mapHeight(0),
      boxLeft(0),
      boxTop(0),
      boxWidth(0),
      boxHeight(0),
      centreX(0),
      centreY(0),
      mapLeftExtent(0),
      mapRightExtent(0),
      mapTopExtent(0),
      mapBottomExtent(0),
      leftExtent(0),
      rightExtent(0),
      topExtent(0),
      bottomExtent(0),
      accidentalRaise(0) {}

qoGlyphMetrics::~qoGlyphMetrics() {}

bool qoGlyphMetrics::computeExtents() {
  leftExtent = boxWidth / 2;
  // Subtracting keeps the sum exact: a width of 7 gives 3 left and 4 right, not 3 and 3.
  rightExtent = boxWidth - leftExtent;
  topExtent = boxHeight / 2;
  bottomExtent = boxHeight - topExtent;
  mapLeftExtent = mapWidth / 2;
  mapRightExtent = mapWidth - mapLeftExtent;
  mapTopExtent = mapHeight / 2;
  mapBottomExtent = mapHeight - mapTopExtent;
  return true;
}
