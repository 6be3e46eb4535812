#pragma once
// An object drawn along a line from a chord column (a line or span that
// starts there) that the chord tells about the line it lands on.

class qocLayoutLineObject {
public:
  virtual ~qocLayoutLineObject() {}
  // The value the chord passes on (the line's index). True.
  virtual bool takeLineValue(int value) = 0;
};
