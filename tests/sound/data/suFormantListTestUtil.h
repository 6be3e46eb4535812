#pragma once
// What the formant tests share: tremolo, vibrato and formant classes that
// count their live instances (their clones too, since clone is overridden),
// so a test sees which objects an owner deleted; and builders of a formant
// group with a band set that generates partials.

#include "suBandItem.h"
#include "suCountedTestUtil.h"
#include "suPartial.h"
#include "suPartialGroup.h"
#include "suPartialGroupList.h"
#include "suToneLayerSet.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"

class suFormantTestTremolo : public suToneTremolo, public suLiveCount<suFormantTestTremolo> {
public:
  explicit suFormantTestTremolo(const char* n = "") { name = n; }
  suToneTremolo* clone() const override {
    suFormantTestTremolo* copy = new suFormantTestTremolo();
    copy->copyFrom(*this);
    return copy;
  }
};

class suFormantTestVibrato : public suToneVibrato, public suLiveCount<suFormantTestVibrato> {
public:
  explicit suFormantTestVibrato(const char* n = "") { name = n; }
  suToneVibrato* clone() const override {
    suFormantTestVibrato* copy = new suFormantTestVibrato();
    copy->copyFrom(*this);
    return copy;
  }
};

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
  suPartial* p = new suPartial();
  p->setFrequency(hz);
  g->partials.append(p);
  suBandItem* low = new suBandItem();
  low->frequency = lowHz;
  g->bands.append(low);
  suBandItem* high = new suBandItem();
  high->frequency = highHz;
  g->bands.append(high);
  return g;
}
