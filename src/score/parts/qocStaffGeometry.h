#pragma once
// The staff geometry of a staff kind, kept in one place so that a score
// line and its detached settings record lay out a staff kind alike.

// Lines and extent count on each side of the middle line.
struct qocStaffGeometry {
  int flag;
  int lines;
  int extent;
};

// 1 no staff, 2 five lines, 3 one line, 4 the fourth kind; false (result
// untouched) for any other kind.
inline bool staffGeometryOf(int staffKind, qocStaffGeometry& result) {
  static const qocStaffGeometry kGeometries[4] = {{0, 0, 0}, {0, 2, 2}, {0, 0, 1}, {1, 3, 3}};
  if (staffKind < 1 || staffKind > 4) return false;
  result = kGeometries[staffKind - 1];
  return true;
}
