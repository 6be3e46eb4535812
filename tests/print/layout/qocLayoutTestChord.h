/*
 * Each override returns a public field as it stands at the call, so a test can change an answer
 * after handing the chord over.
 */
#pragma once
// A chord column answering set values, for the records that ask one.

#include "qocLayoutChordShape.h"

class qocLayoutTestChord : public qocLayoutChordShape {
public:
  int leftWidth() const override { return left; }
  int rightWidth() const override { return right; }
  int headLeftWidth() const override { return headLeft; }
  int headRightWidth() const override { return headRight; }
  int stemDirection() const override { return direction; }
  int countValue() const override { return count; }
  bool marksOnFirstSide() const override { return first; }
  bool marksOnSecondSide() const override { return second; }

  // Unless set, the chord has no width and a count of 1, with direction -1, stem up.
  int left = 0, right = 0, headLeft = 0, headRight = 0, direction = -1, count = 1;
  bool first = false, second = false;
};
