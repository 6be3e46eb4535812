#pragma once
// Three values a printed line fills in order.

class qocLayoutLineRecord {
public:
  qocLayoutLineRecord() : value1(0), value2(0), value3(0) {}
  virtual ~qocLayoutLineRecord() {}

  int value1;
  int value2;
  int value3;
};
