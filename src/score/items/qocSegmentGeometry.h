#pragma once
// The geometry of the line between two points: differences, half length,
// centre and angle in degrees (y grows downwards, so a line pointing down
// has a positive angle).

class qoPoint;

class qocSegmentGeometry {
public:
  qocSegmentGeometry();
  virtual ~qocSegmentGeometry();
  // Fills the six values from the two points; true.
  virtual bool compute(const qoPoint& first, const qoPoint& second);
  virtual bool copyFrom(const qocSegmentGeometry& other);

  double dx, dy;
  double halfLength;
  double centreX, centreY;
  double angle;
};
