#pragma once
// A collision box of a chord column for horizontal spacing: a vertical
// range at one x that marks where the column's symbols begin (a left edge)
// or end (a right edge). A box with low = high = 0 has no range and covers
// every height.

class qocLayoutBoxAnchor;
class qocLayoutStaffOrigin;

class qocLayoutBox {
public:
  enum { kLeft = 1, kRight = 2 };

  // No anchor or staff, side, value, level and range 0.
  qocLayoutBox();
  qocLayoutBox(const qocLayoutBox&) = delete;
  qocLayoutBox& operator=(const qocLayoutBox&) = delete;
  virtual ~qocLayoutBox();

  // Every field of other. True.
  virtual bool copyFrom(const qocLayoutBox& other);
  // A new box with the same fields; none when it cannot be allocated.
  virtual qocLayoutBox* clone() const;
  // The anchor's values, each 0 without an anchor.
  virtual int anchorId() const;
  virtual int anchorKey() const;
  virtual int anchorX() const;
  // Anchor x + level (the level alone without an anchor).
  virtual int absoluteX() const;
  // The box on the page: with a staff top and bottom are its origin + low
  // and + high and x = baseX + level + the anchor's x, answering whether
  // there is an anchor. Without a staff x = 0, the staff-relative range and
  // false.
  virtual bool pageBox(int& x, int& top, int& bottom, int baseX) const;
  virtual bool isUnbounded() const;
  // Shares a height with [a, b] (a <= b), or has no range.
  bool coversBand(int a, int b) const;
  // Stores the range with low <= high.
  void setRange(int a, int b);

  const qocLayoutBoxAnchor* anchor;  // not owned
  int side;                          // kLeft or kRight
  int value;                         // the chord's boxes are 2; some searches skip 1
  int level;                         // x relative to the anchor's x
  const qocLayoutStaffOrigin* staff;  // not owned; none until the line is formed
  int low;
  int high;
};
