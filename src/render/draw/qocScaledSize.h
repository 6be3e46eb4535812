#pragma once
// How large one staff step is on the target device, in pixels, with two
// scale factors that only the print font uses (a quarter step and the
// resolution against 96 dpi). Passed and copied by value.

class qocScaledSize {
 public:
  qocScaledSize();
  qocScaledSize(int x, int y, double sx = 1.0, double sy = 1.0);
  virtual ~qocScaledSize();

  int x;
  int y;
  double sx;
  double sy;
};
