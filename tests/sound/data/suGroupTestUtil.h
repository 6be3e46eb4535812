#pragma once
// What the partial group tests share: a group that counts its live
// instances (its clones too, since clone is overridden), so a test sees
// which groups an owner copied and deleted; and builders of a group's
// explicit partials and band items.

#include "suBandItem.h"
#include "suCountedTestUtil.h"
#include "suPartial.h"
#include "suPartialGroup.h"

class suCountedGroup : public suPartialGroup, public suLiveCount<suCountedGroup> {
public:
  explicit suCountedGroup(const char* groupName = nullptr) {
    if (groupName) name = groupName;
  }
  suPartialGroup* clone() const override {
    suCountedGroup* copy = new suCountedGroup();
    copy->copyFrom(*this);
    return copy;
  }
};

// A partial at hz appended to g's explicit partials.
inline suPartial* suTestAddPartial(suPartialGroup& g, double hz) {
  suPartial* p = new suPartial();
  p->setFrequency(hz);
  return g.partials.append(p);
}

// A band item at hz of the given level appended to g's band set.
inline suBandItem* suTestAddBandItem(suPartialGroup& g, double hz, double level = 1.0) {
  suBandItem* item = new suBandItem();
  item->frequency = hz;
  item->level = level;
  return g.bands.append(item);
}
