#pragma once
// One end point of an item in score coordinates: a bar index, a position in
// position units from the bar's start and a row.

class qocItemPoint {
public:
  qocItemPoint();
  virtual ~qocItemPoint();
  // Each answers true.
  virtual bool set(int bar, int position);
  virtual bool set(int bar, int position, int row);
  virtual bool copyFrom(const qocItemPoint& other);

  int bar;
  int position;
  int row;
};
