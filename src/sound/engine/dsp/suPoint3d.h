#pragma once
// A point in space in metres: x to the right, y forward negative, z up.
// The positions of the room model and of its output points.

class suPoint3d {
public:
  suPoint3d() : x(0.0), y(0.0), z(0.0) {}
  suPoint3d(double px, double py, double pz) : x(px), y(py), z(pz) {}
  suPoint3d(const suPoint3d& other) = default;
  suPoint3d& operator=(const suPoint3d& other) = default;
  virtual ~suPoint3d() {}

  virtual void set(double px, double py, double pz) {
    x = px;
    y = py;
    z = pz;
  }

  double x;
  double y;
  double z;
};
