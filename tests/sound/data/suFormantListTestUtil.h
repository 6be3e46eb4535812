#pragma once
// What the formant tests share: a formant class that counts its live
// instances (its clones too, since clone is overridden), so a test sees
// which formants an owner deleted (suModTestUtil.h counts the tremolos and
// vibratos); and builders of a formant group with a band set that generates
// partials.

#include "suBandItem.h"
#include "suCountedTestUtil.h"
#include "suGroupTestUtil.h"
#include "suModTestUtil.h"
#include "suPartial.h"
#include "suPartialGroup.h"
#include "suPartialGroupList.h"
#include "suToneLayerSet.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"

class suFormantTestSet : public suToneLayerSet, public suLiveCount<suFormantTestSet> {
public:
  explicit suFormantTestSet(double seconds = 0.0, bool on = true) {
    setTime(seconds);
    enabled = on ? 1 : 0;
  }
  suToneLayerSet* clone() const override {
    suFormantTestSet* copy = new suFormantTestSet();
    copy->copyFrom(*this);
    return copy;
  }
};

// A group with one explicit partial at hz and band items at lowHz and
// highHz, appended to the formant's groups.
inline suPartialGroup* suFormantTestAddGroup(suToneLayerSet& formant, double hz = 500.0,
                                             double lowHz = 300.0, double highHz = 1000.0) {
  suPartialGroup* g = formant.layers().append(new suPartialGroup());
  suTestAddPartial(*g, hz);
  suTestAddBandItem(*g, lowHz);
  suTestAddBandItem(*g, highHz);
  return g;
}
