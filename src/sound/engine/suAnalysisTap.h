#pragma once

#include "suTapListener.h"

class suAnalysisSet;

// Feeds an analysis set from the device taps: the mean of the output's
// channels to its first engine, of the input's to its second. Runs on the
// device threads; it only feeds the engines.
class suAnalysisTap : public suTapListener {
public:
  explicit suAnalysisTap(suAnalysisSet* set);
  bool onRawInput(const void*, int, double, int) override;
  bool onRawOutput(const void*, int, double, int) override;
  bool onMonoInput(const double* block, int frames) override;
  bool onMonoOutput(const double* block, int frames) override;

private:
  suAnalysisSet* m_set;
};
