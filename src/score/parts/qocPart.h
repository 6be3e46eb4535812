#pragma once
// Base of the parts of a score (the conductor part, normal and drum parts).
// The score owns its parts and lays them out; drawing and editing read where
// a part's staff lies on the score strip.

class qocPart {
public:
  qocPart();
  qocPart(const qocPart&) = delete;
  qocPart& operator=(const qocPart&) = delete;
  virtual ~qocPart();

  int partIndex;  // position in the score's part list, set by the layout
  int kind;       // 1 conductor, 2 normal, 3 drum
  int staffTopA;  // pixel y of the staff's top line on the score strip
};
