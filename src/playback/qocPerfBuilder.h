#pragma once
// The timeline builder: turns the score into performers and the timeline.
// The output targets call the two operations below while they play; both
// read no builder state, so any thread may call them.

#include "qoPtrList.h"

class qocPerfEventControl;

class qocPerfBuilder {
public:
  // 2 raised to the power value / 100 of a tempo-correction event; 1.0
  // for none.
  static double tempoCorrectionFactor(const qocPerfEventControl* event);
  // Empties the list, then the part controller kinds 10..22 and 24..50 in
  // order; false when the list cannot grow.
  static bool listControllerKinds(qoPtrList<int>& list);
};
