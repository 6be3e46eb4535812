#pragma once
// One segment of a printed line: the bars between two gaps. value1 is the
// gap before it (0 for the segment that opens the line), value2 its first
// bar and value3 its last bar (bar list indexes). (The older print summary
// calls these the system's staff runs and restart points.)

class qocLayoutLineRecord {
public:
  qocLayoutLineRecord() : value1(0), value2(0), value3(0) {}
  virtual ~qocLayoutLineRecord() {}

  int gap() const { return value1; }
  int firstBar() const { return value2; }
  int lastBar() const { return value3; }

  int value1;
  int value2;
  int value3;
};
