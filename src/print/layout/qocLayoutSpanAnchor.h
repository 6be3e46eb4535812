#pragma once
// The start or end anchor of a placed span: its bar, column, x offset, the
// item's end value, a flag and the x taken when the span is placed.

class qocLayoutColumn;

class qocLayoutSpanAnchor {
public:
  qocLayoutSpanAnchor() : bar(0), column(nullptr), xOffset(0), endValue(0), flag(1), x(0) {}
  virtual ~qocLayoutSpanAnchor() {}

  // Every value of other. True.
  virtual bool copyFrom(const qocLayoutSpanAnchor& other) {
    bar = other.bar;
    column = other.column;
    xOffset = other.xOffset;
    endValue = other.endValue;
    flag = other.flag;
    x = other.x;
    return true;
  }

  int bar;
  qocLayoutColumn* column;  // not owned
  int xOffset;
  int endValue;
  int flag;  // 1 from creation
  int x;
};
