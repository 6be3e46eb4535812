#pragma once
// Tremolo and vibrato settings that count their live instances, their
// clones included (clone is overridden), so a test sees which settings an
// owner cloned and which it destroyed. A test resets the counts in its
// set-up: the classes are shared by every test of the program.
// suCountedModsTest is the fixture of tests whose objects refer into a
// tone's setting lists: each test starts with no counted setting alive and
// must end with none once the lists are emptied (a clone an owner kept, or
// failed to free, shows).

#include <gtest/gtest.h>

#include "suCountedTestUtil.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suTremoloList.h"
#include "suVibratoList.h"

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

class suCountedModsTest : public ::testing::Test {
protected:
  void SetUp() override {
    suCountedTremolo::live() = 0;
    suCountedVibrato::live() = 0;
  }
  void TearDown() override {
    tremolos.clear();
    vibratos.clear();
    EXPECT_EQ(0, suCountedTremolo::live());
    EXPECT_EQ(0, suCountedVibrato::live());
  }
  suTremoloList tremolos;
  suVibratoList vibratos;
};
