#pragma once
// The mode record of a symbol bucket: the bucket's two modes as the
// point's x and y (both 1 from creation, set together by set) and three
// further values set together by setValues.

#include "qoPoint.h"

class qocLayoutSetModes : public qoPoint {
public:
  qocLayoutSetModes();
  ~qocLayoutSetModes() override;

  // All five values of other. True.
  virtual bool copyFrom(const qocLayoutSetModes& other);
  // Stores b, c, a in field order: value1 = b, value2 = c, value3 = a.
  virtual bool setValues(int a, int b, int c);

  int value1;
  int value2;
  int value3;
};
