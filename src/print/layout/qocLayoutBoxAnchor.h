#pragma once
// What a collision box or a staff-relative record is measured from, kept
// apart from the classes that play the part so the boxes need neither:
// the chord column's main note record is a box's anchor, and the staff row
// of a printed line gives the y origin that turns staff values into page
// values.

class qocLayoutBoxAnchor {
public:
  virtual ~qocLayoutBoxAnchor() {}
  virtual int anchorId() const = 0;
  // The column key that box searches match.
  virtual int anchorKey() const = 0;
  virtual int anchorX() const = 0;
};

class qocLayoutStaffOrigin {
public:
  virtual ~qocLayoutStaffOrigin() {}
  // The staff's y on the page; 0 while its contours are still being built.
  virtual int originY() const = 0;
};
