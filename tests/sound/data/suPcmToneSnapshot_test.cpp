// The PCM tone snapshot: a copy that owns everything it holds, private
// copies of its generators' reference waves included, and that restores a
// tone without handing it those private copies.

#include <gtest/gtest.h>

#include <memory>

#include "suCountedTestUtil.h"
#include "suFormantListTestUtil.h"
#include "suPcmGen.h"
#include "suPcmTone.h"
#include "suPcmToneSnapshot.h"
#include "suWaveItem.h"
#include "suWaveList.h"
#include "waveOpContext.h"
#include "waveSample.h"

namespace {

// A wave that counts its live instances; its clones are of its class.
class toneSnapWave : public suWaveItem, public suLiveCount<toneSnapWave> {
public:
  suWaveItem* clone() const override {
    return waveCloneWith<toneSnapWave>(
        "toneSnapWave", [this](toneSnapWave& copy, waveOpContext& ctx) { return copy.copyFrom(ctx, *this); });
  }
};

class suPcmToneSnapshotTest : public ::testing::Test {
protected:
  void SetUp() override {
    toneSnapWave::live() = 0;
    suCountedTremolo::live() = 0;
    suCountedVibrato::live() = 0;
    suFormantTestSet::live() = 0;
    wave = waves.append(new toneSnapWave());
    wave->name = "w1";
    wave->data.marks.createRange(0, 50);
    region = wave->data.marks.createRange(100, 200);
    region->looped = 1;
    for (const char* n : {"Tr01", "Tr02"}) tone.tremolos.append(new suCountedTremolo(n));
    for (const char* n : {"Vb01", "Vb02"}) tone.vibratos.append(new suCountedVibrato(n));
    suToneLayerSet* f = tone.formants.append(new suFormantTestSet(0.2));
    f->setAmpModRef(tone.tremolos.at(0));
    f->setPitchModRef(tone.vibratos.at(1));
    suWaveGen* pcm = tone.generators.append(new suPcmGen());
    pcm->setReferenceWave(wave);
    pcm->setRegion(region);
    pcm->ampModRef = tone.tremolos.at(1);
    pcm->pitchModRef = tone.vibratos.at(0);
    pcm->timeMs = 250;
    tone.name = "元の音";
    tone.enabled = 0;
    tone.setPitch(330.0);
    tone.setBaseFrequency(220.0);
    tone.fixedPitch = 1;
    tone.setTranspose(-7);
    tone.setFineTune(0.5);
    tone.setGain(-0.25);
    tone.envelope.append(new suEnvPoint(2.0, 0.3, 0.0));
  }
  void TearDown() override {
    tone.clear();
    waves.deleteAll();
    EXPECT_EQ(0, toneSnapWave::live());
    EXPECT_EQ(0, suCountedTremolo::live());
    EXPECT_EQ(0, suCountedVibrato::live());
    EXPECT_EQ(0, suFormantTestSet::live());
  }

  // The settings, lists and links of a tone (or snapshot) that a snapshot
  // carries, checked against the tone SetUp made.
  template <class T>
  static void expectCarried(const T& t) {
    EXPECT_EQ(qoStr("元の音"), t.name);
    EXPECT_EQ(0, t.enabled);
    EXPECT_DOUBLE_EQ(330.0, t.referenceFrequency);
    EXPECT_DOUBLE_EQ(220.0, t.baseFrequency);
    EXPECT_EQ(1, t.fixedPitch);
    EXPECT_EQ(-7, t.transpose);
    EXPECT_DOUBLE_EQ(0.5, t.fineTune);
    EXPECT_DOUBLE_EQ(-0.25, t.gain);
    EXPECT_EQ(4, t.envelope.count());
    ASSERT_EQ(2, t.tremolos.count());
    ASSERT_EQ(2, t.vibratos.count());
    ASSERT_EQ(1, t.formants.count());
    EXPECT_EQ(t.tremolos.at(0), t.formants.at(0)->ampModRef());
    EXPECT_EQ(t.vibratos.at(1), t.formants.at(0)->pitchModRef());
    ASSERT_EQ(1, t.generators.count());
    const suWaveGen* gen = t.generators.at(0);
    EXPECT_EQ(250, gen->timeMs);
    EXPECT_EQ(t.tremolos.at(1), gen->ampModRef);
    EXPECT_EQ(t.vibratos.at(0), gen->pitchModRef);
    ASSERT_NE(nullptr, gen->referenceWave());
    EXPECT_EQ(qoStr("w1"), gen->referenceWave()->name);
    // The region is the same mark of the generator's own wave.
    ASSERT_NE(nullptr, gen->region());
    EXPECT_EQ(2, gen->regionKey());
    EXPECT_EQ(1, gen->region()->looped);
  }

  suWaveList waves;
  suWaveItem* wave = nullptr;
  waveSample* region = nullptr;
  suPcmTone tone;
};

}  // namespace

TEST_F(suPcmToneSnapshotTest, makeSnapshotOwnsCopiesOfEverything) {
  std::unique_ptr<suPcmToneSnapshot> snap(tone.makeSnapshot());
  ASSERT_NE(nullptr, snap);
  expectCarried(*snap);
  EXPECT_NE(wave, snap->generators.at(0)->referenceWave());
  EXPECT_NE(tone.tremolos.at(1), snap->generators.at(0)->ampModRef);
  EXPECT_EQ(2, toneSnapWave::live());
  // The snapshot outlives the tone and its waves.
  tone.clear();
  waves.deleteAll();
  wave = nullptr;
  expectCarried(*snap);
  snap.reset();
  EXPECT_EQ(0, toneSnapWave::live());
}

TEST_F(suPcmToneSnapshotTest, restoreGivesSettingsGeneratorsAndWavesWithoutDelay) {
  std::unique_ptr<suPcmToneSnapshot> snap(tone.makeSnapshot());
  ASSERT_NE(nullptr, snap);
  suPcmTone target;
  target.setStartDelay(1.0);
  target.loopSnap = 1;
  target.complement = 0;
  target.collect = 1;
  target.toneGroup = reinterpret_cast<suToneGroup*>(0x100);
  target.generators.append(new suPcmGen());
  ASSERT_TRUE(snap->restoreInto(&waves, &target));
  expectCarried(target);
  EXPECT_DOUBLE_EQ(0.0, target.startDelay);
  EXPECT_EQ(1, target.loopSnap);  // left as clear left it
  EXPECT_EQ(nullptr, target.toneGroup);
  // The snapshot's private wave is never handed out: a clone joins the list.
  const suWaveItem* restored = target.generators.at(0)->referenceWave();
  EXPECT_NE(snap->generators.at(0)->referenceWave(), restored);
  ASSERT_EQ(2, waves.count());
  EXPECT_EQ(restored, waves.at(1));
  // Deleting the snapshot leaves the restored tone whole.
  snap.reset();
  expectCarried(target);
  target.clear();
}

TEST_F(suPcmToneSnapshotTest, restoreWithoutAWaveListLeavesNoPrivateWave) {
  std::unique_ptr<suPcmToneSnapshot> snap(tone.makeSnapshot());
  suPcmTone target;
  EXPECT_FALSE(snap->restoreInto(nullptr, &target));
  EXPECT_EQ(nullptr, target.generators.at(0)->referenceWave());
  EXPECT_FALSE(snap->restoreInto(&waves, nullptr));
}

TEST_F(suPcmToneSnapshotTest, copyAndCloneMakeTheirOwnWaveCopies) {
  std::unique_ptr<suPcmToneSnapshot> snap(tone.makeSnapshot());
  std::unique_ptr<suPcmToneSnapshot> second(snap->clone());
  ASSERT_NE(nullptr, second);
  expectCarried(*second);
  EXPECT_NE(snap->generators.at(0)->referenceWave(), second->generators.at(0)->referenceWave());
  EXPECT_EQ(3, toneSnapWave::live());
  ASSERT_TRUE(second->copyFrom(*second));  // onto itself: unchanged
  expectCarried(*second);
  snap.reset();
  expectCarried(*second);
  ASSERT_TRUE(second->clear());
  EXPECT_EQ(0, second->generators.count());
  EXPECT_EQ(1, toneSnapWave::live());
}
