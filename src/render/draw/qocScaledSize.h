#pragma once
// How large one staff step is on the target device. The vector font sets
// sx to the quarter step and sy to the device resolution relative to 96
// dots per inch; the bitmap font leaves both at 1.0. Passed by value.

class qocScaledSize {
 public:
  qocScaledSize() : x(0), y(0), sx(1.0), sy(1.0) {}
  qocScaledSize(int stepX, int stepY, double scaleX = 1.0, double scaleY = 1.0)
      : x(stepX), y(stepY), sx(scaleX), sy(scaleY) {}
  virtual ~qocScaledSize() {}

  int x;  // step width, device pixels
  int y;  // step height, device pixels
  double sx;
  double sy;
};
