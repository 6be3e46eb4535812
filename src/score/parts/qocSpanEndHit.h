#pragma once
// Which end of which span item of a part lies at a point: the answer of
// qocPart::hitSpanItemEnd.

class qocItem;

class qocSpanEndHit {
public:
  // No hit: end 0, no item, every index 0.
  qocSpanEndHit();
  qocSpanEndHit(const qocSpanEndHit&) = delete;
  qocSpanEndHit& operator=(const qocSpanEndHit&) = delete;
  virtual ~qocSpanEndHit();

  int end;  // 1 start point, 2 end point, 0 none
  int partIndex;
  int bar;
  int position;
  int row;
  qocItem* item;  // not owned
};
