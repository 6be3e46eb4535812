#pragma once
// A sound setting that records what a drum asks of it, with a small table
// of instrument variations.

#include <cstring>

#include "qocPartSound.h"

class qocTestSound : public qocPartSound {
public:
  // variations: names in index order, null-terminated; none means the
  // instrument has no variations.
  explicit qocTestSound(int kind = 2, const char* const* variations = nullptr) : variations(variations) {
    this->kind = kind;
  }

  int variationIndexOf(qoStr name) const override {
    for (int i = 0; variations && variations[i]; ++i) {
      if (std::strcmp(variations[i], name.text()) == 0) return i;
    }
    return -1;
  }
  bool noteOnVariation(int note, int velocity, int variation) override {
    record("on", 0, 0, note, velocity, variation);
    return true;
  }
  bool noteOff(int note, int velocity) override {
    record("off", 0, 0, note, velocity, 0);
    return true;
  }
  bool postNoteOn(int time, int a, int note, int velocity, int variation) override {
    record("post-on", time, a, note, velocity, variation);
    return true;
  }
  bool postNoteOff(int time, int a, int note, int velocity) override {
    record("post-off", time, a, note, velocity, 0);
    return true;
  }

  void record(const char* what, int time, int a, int note, int velocity, int variation) {
    last = what;
    lastTime = time;
    lastA = a;
    lastNote = note;
    lastVelocity = velocity;
    lastVariation = variation;
    ++calls;
  }

  const char* const* variations;
  const char* last = "";
  int lastTime = -1;
  int lastA = -1;
  int lastNote = -1;
  int lastVelocity = -1;
  int lastVariation = -1;
  int calls = 0;
};
