#pragma once
// Tremolo and vibrato settings that count their live instances, their
// clones included (clone is overridden), so a test sees which settings an
// owner cloned and which it destroyed. A test resets the counts in its
// set-up: the classes are shared by every test of the program.

#include "suCountedTestUtil.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"

class suCountedTremolo : public suToneTremolo, public suLiveCount<suCountedTremolo> {
public:
  explicit suCountedTremolo(const char* n = nullptr) {
    if (n) name = n;
  }
  suToneTremolo* clone() const override {
    suCountedTremolo* copy = new suCountedTremolo();
    copy->copyFrom(*this);
    return copy;
  }
};

class suCountedVibrato : public suToneVibrato, public suLiveCount<suCountedVibrato> {
public:
  explicit suCountedVibrato(const char* n = nullptr) {
    if (n) name = n;
  }
  suToneVibrato* clone() const override {
    suCountedVibrato* copy = new suCountedVibrato();
    copy->copyFrom(*this);
    return copy;
  }
};
