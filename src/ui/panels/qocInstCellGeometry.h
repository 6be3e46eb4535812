#pragma once
// One cell of the instrument-settings grid as its drag trackers see it:
// the value range and the slider's first and last pixel column, in the
// grid window's coordinates.

struct qocInstCellGeometry {
  int minimum = 0;
  int maximum = 0;
  int sliderStart = 0;
  int sliderEnd = -1;  // before sliderStart: no slider
};
