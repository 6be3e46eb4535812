#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "suFormantList.h"
#include "suToneLayerSet.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suTremoloBank.h"
#include "suTremoloShape.h"
#include "suVibratoBank.h"
#include "suVibratoShape.h"
#include "suWaveGen.h"

namespace {

// Settings with a fixed start, so two shapes of one setting run alike.
struct modBankTestSettings {
  suToneTremolo tremA, tremB, tremC;
  suToneVibrato vibA, vibB;
  modBankTestSettings() {
    for (suToneTremolo* t : {&tremA, &tremB, &tremC}) t->randomPhase = 0;
    tremB.type = 2;
    for (suToneVibrato* v : {&vibA, &vibB}) v->randomPhase = 0;
    vibB.setRate(3.0);
  }
};

}  // namespace

// One shape per setting the enabled frames name, whatever the number of
// frames naming it; a disabled frame's setting gets none.
TEST(suModBanks, LoadMakesOneShapePerSettingOfTheEnabledFrames) {
  modBankTestSettings s;
  suWaveGen g1, g2, g3, g4;
  g1.ampModRef = &s.tremA;
  g1.pitchModRef = &s.vibA;
  g2.ampModRef = &s.tremB;
  g3.ampModRef = &s.tremA;
  g3.pitchModRef = &s.vibB;
  g4.ampModRef = &s.tremC;
  g4.enabled = 0;
  qoPtrList<suWaveGen*> frames;
  frames.append(&g1).append(&g2).append(&g3).append(&g4);

  suTremoloBank trem;
  ASSERT_TRUE(trem.loadFromFrames(frames, 44100.0, 1.0));
  ASSERT_EQ(2, trem.count());
  EXPECT_EQ(2, trem.plain.count());
  EXPECT_EQ(0, trem.tracking.count());
  EXPECT_EQ(&s.tremA, trem.findPlain(&s.tremA)->setting);
  EXPECT_EQ(&s.tremB, trem.find(&s.tremB)->setting);
  EXPECT_EQ(nullptr, trem.find(&s.tremC));
  EXPECT_EQ(nullptr, trem.findTracking(&s.tremA));
  EXPECT_EQ(nullptr, trem.find(nullptr));

  suVibratoBank vib;
  ASSERT_TRUE(vib.loadFromFrames(frames, 44100.0, 44100.0, 1.0, 1.0, 1.0));
  ASSERT_EQ(2, vib.count());
  EXPECT_NE(nullptr, vib.findPlain(&s.vibB));

  // Loading again starts over.
  ASSERT_TRUE(trem.loadFromFrame(&g2, 44100.0, 1.0));
  EXPECT_EQ(1, trem.count());
  EXPECT_EQ(nullptr, trem.find(&s.tremA));
  ASSERT_TRUE(trem.loadFromFrame(nullptr, 44100.0, 1.0));
  EXPECT_EQ(0, trem.count());
}

// The shapes run as the dsp shapes do with the values the voice passes.
TEST(suModBanks, StepAdvancesEveryShapeOncePerSample) {
  modBankTestSettings s;
  suWaveGen g;
  g.ampModRef = &s.tremA;
  g.pitchModRef = &s.vibA;
  qoPtrList<suWaveGen*> frames;
  frames.append(&g);
  suTremoloBank trem;
  suVibratoBank vib;
  ASSERT_TRUE(trem.loadFromFrames(frames, 44100.0, 1.0));
  ASSERT_TRUE(vib.loadFromFrames(frames, 44100.0, 44100.0, 1.0, 1.0, 1.0));
  std::unique_ptr<suTremoloShape> t = s.tremA.makeGenerator(44100.0, 1.0);
  std::unique_ptr<suVibratoShape> v = s.vibA.makeGenerator(44100.0, 44100.0, 1.0, 1.0, 1.0);
  double lowest = 1e9;
  for (int k = 0; k < 5000; ++k) {
    trem.step(1.0);
    vib.step();
    ASSERT_DOUBLE_EQ(t->tick(), trem.at(0)->output) << k;
    v->tick();
    ASSERT_DOUBLE_EQ(v->centreOffset, vib.at(0)->centreOffset) << k;
    lowest = std::fmin(lowest, vib.at(0)->centreOffset);
  }
  // The offset is a delay: it swings but never goes negative.
  EXPECT_GE(lowest, 0.0);
}

TEST(suModBanks, OnlyTrackingTremolosTakeThePitchFactor) {
  modBankTestSettings s;
  suTremoloBank bank;
  suTremoloShape* plain = bank.create(false, &s.tremA, 44100.0, 1.0);
  suTremoloShape* tracking = bank.create(true, &s.tremB, 44100.0, 1.0);
  ASSERT_NE(nullptr, plain);
  ASSERT_NE(nullptr, tracking);
  EXPECT_EQ(tracking, bank.findTracking(&s.tremB));
  EXPECT_EQ(nullptr, bank.findPlain(&s.tremB));
  bank.step(2.0);
  EXPECT_DOUBLE_EQ(plain->nominalStep, plain->phaseStep);
  EXPECT_DOUBLE_EQ(2.0 * tracking->nominalStep, tracking->phaseStep);
  EXPECT_DOUBLE_EQ(1.0, bank.setPitchAll(3.0));
  EXPECT_DOUBLE_EQ(3.0 * plain->nominalStep, plain->phaseStep);
}

TEST(suModBanks, ListOperationsKeepTheFilingListsInStep) {
  modBankTestSettings s;
  suToneTremolo unknownType;
  unknownType.type = 99;
  suTremoloBank bank;
  // A setting that makes no shape adds nothing.
  EXPECT_EQ(nullptr, bank.create(false, &unknownType, 44100.0, 1.0));
  EXPECT_EQ(nullptr, bank.create(false, nullptr, 44100.0, 1.0));
  suTremoloShape* a = bank.create(false, &s.tremA, 44100.0, 1.0);
  suTremoloShape* b = bank.create(true, &s.tremB, 44100.0, 1.0);
  EXPECT_EQ(2, bank.count());
  EXPECT_EQ(1, bank.indexOf(b));
  EXPECT_EQ(nullptr, bank.at(2));
  EXPECT_EQ(nullptr, bank.at(-1));
  EXPECT_FALSE(bank.deleteAt(5));
  ASSERT_TRUE(bank.deleteMod(a));
  EXPECT_EQ(0, bank.plain.count());
  EXPECT_EQ(nullptr, bank.find(&s.tremA));
  // A shape inserted where the list cannot take it is deleted, not kept.
  EXPECT_EQ(nullptr, bank.insertAt(7, new suTremoloSine()));
  EXPECT_EQ(1, bank.count());
  bank.step(1.0);  // nothing left pointing at the deleted shape
  ASSERT_TRUE(bank.clear());
  EXPECT_EQ(0, bank.count());
  EXPECT_EQ(0, bank.tracking.count());

  suVibratoBank vib;
  suVibratoShape* v = vib.create(true, &s.vibA, 44100.0, 44100.0, 1.0, 1.0, 1.0);
  ASSERT_NE(nullptr, v);
  EXPECT_EQ(v, vib.findTracking(&s.vibA));
  ASSERT_TRUE(vib.deleteAt(0));
  EXPECT_EQ(0, vib.tracking.count());
  vib.step();
}

// The morphing chain's filter frames are formants: their references count
// while the formant is enabled.
TEST(suModBanks, FilterFramesLoadThroughTheirReferences) {
  modBankTestSettings s;
  suToneLayerSet f1, f2, f3;
  f1.setAmpModRef(&s.tremA);
  f1.setPitchModRef(&s.vibA);
  f2.setAmpModRef(&s.tremA);
  f3.setAmpModRef(&s.tremB);
  f3.enabled = 0;
  qoPtrList<suToneLayerSet*> frames;
  frames.append(&f1).append(&f2).append(&f3).append(nullptr);
  suTremoloBank trem;
  suVibratoBank vib;
  ASSERT_TRUE(trem.loadFromFramesAlt(frames, 44100.0, 1.0));
  ASSERT_TRUE(vib.loadFromFramesAlt(frames, 44100.0, 44100.0, 1.0, 1.0, 1.0));
  EXPECT_EQ(1, trem.count());
  EXPECT_NE(nullptr, trem.findPlain(&s.tremA));
  EXPECT_EQ(1, vib.count());
}
