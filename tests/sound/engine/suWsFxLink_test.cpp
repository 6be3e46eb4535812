#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <string>
#include <vector>

#include "../fx/suTestFx.h"
#include "muiMain.h"
#include "../fx/muiTestSoundSide.h"
#include "suFxCatalog.h"
#include "suFxSet.h"
#include "suFxWsLink.h"
#include "suSoundUiUtil.h"
#include "suWs.h"
#include "suWsTestKit.h"
#include "waveBuffer.h"

// A workstation installs the units' way up: attach gives a unit its output
// format and the workstation; retire deletes it in the drain after the
// next block, not before.
TEST(suWsFxLink, UnitsAttachAndRetireThroughTheRealWorkstation) {
  suWsBlocks r(48000.0);
  suWs& ws = r.ws;
  r.block();
  ASSERT_NE(nullptr, suFxWsLink::installed());

  bool dead = false;
  suTestFx* unit = new suTestFx(2);
  unit->destroyedFlag = &dead;
  EXPECT_TRUE(attachEffect(&ws, unit));
  EXPECT_EQ(&ws, unit->workstation);
  EXPECT_EQ(48000.0, unit->sampleRate);
  EXPECT_EQ(32, unit->blockFrames);
  EXPECT_NE(nullptr, unit->inputs);
  EXPECT_FALSE(attachEffect(nullptr, unit));
  EXPECT_FALSE(attachEffect(&ws, nullptr));

  EXPECT_FALSE(retireEffect(nullptr, unit));
  EXPECT_FALSE(retireEffect(&ws, nullptr));
  EXPECT_TRUE(retireEffect(&ws, unit));
  EXPECT_FALSE(dead);
  r.block();
  EXPECT_TRUE(dead);
}

namespace {

// A started workstation of 32-frame blocks at 48000 Hz.
struct wsLinkRoad : suWsBlocks {
  wsLinkRoad() : suWsBlocks(48000.0) {}
};

// A host installed for its lifetime with the side above.
struct wsLinkHost : muiMain {
  explicit wsLinkHost(suWs* ws) : side(ws) {
    before = muiMain::install(this);
    setSoundSide(&side);
  }
  ~wsLinkHost() override { muiMain::install(before); }
  muiTestSoundSide side;
  muiMain* before;
};

}  // namespace

// The link answers the output format the workstation renders in.
TEST(suWsFxLink, BlockLengthAndRateFollowTheOutputFormat) {
  wsLinkRoad r;
  EXPECT_EQ(32, blockFrames(&r.ws));
  EXPECT_EQ(48000.0, sampleRate(&r.ws));
  r.ws.setOutputFormat(22050.0, 16, 512);
  EXPECT_EQ(512, blockFrames(&r.ws));
  EXPECT_EQ(22050.0, sampleRate(&r.ws));
  EXPECT_EQ(0, blockFrames(nullptr));
  EXPECT_EQ(0.0, sampleRate(nullptr));
  // The rack's workstation limits a frame count.
  wsLinkHost host(&r.ws);
  EXPECT_EQ(&r.ws, rackWorkstation());
  EXPECT_EQ(512, clampToLimit(1e6, 1, false));
  EXPECT_EQ(300, clampToLimit(300.5, 1, false));
}

// A preview adds one voice that plays the whole wave once at gain 1 (its
// rate against the output rate sets the step) and removes it again: after
// stop returns no block reads the wave, and the next block deletes it.
TEST(suWsFxLink, APreviewAddsAndRemovesOneVoice) {
  wsLinkRoad r;
  waveBuffer wave(40, 24000.0, 5);
  ASSERT_NE(nullptr, wave.data);
  double* samples = reinterpret_cast<double*>(wave.data);
  for (int i = 0; i < 40; ++i) samples[i] = 0.01 * (i + 1);

  suSource* voice = startPreview(&r.ws, wave, 48000.0);
  ASSERT_NE(nullptr, voice);
  EXPECT_EQ(1, r.ws.voices.count());
  r.block();
  for (int k = 0; k < 32; ++k) {
    EXPECT_NEAR(samples[k], r.ws.outBusL.data[k], 1e-12) << k;
    EXPECT_NEAR(samples[k], r.ws.outBusR.data[k], 1e-12) << k;
  }
  r.block();
  // A one-shot: it ends with the wave (the voice reads two frames for its
  // interpolation, so it finishes where the last frame would be read).
  for (int k = 0; k < 7; ++k) EXPECT_NEAR(samples[32 + k], r.ws.outBusL.data[k], 1e-12) << k;
  for (int k = 7; k < 32; ++k) EXPECT_EQ(0.0, r.ws.outBusL.data[k]) << k;
  EXPECT_EQ(1, r.ws.voices.count());  // held until stopped

  EXPECT_TRUE(stopPreview(&r.ws, voice));
  r.block();
  EXPECT_EQ(0, r.ws.voices.count());
  // Stopping again touches nothing the set no longer holds.
  EXPECT_TRUE(stopPreview(&r.ws, voice));

  // Half the output rate: every sample is heard twice as long; stopped
  // midway, the wave's samples are left alone from then on.
  voice = startPreview(&r.ws, wave, 24000.0);
  ASSERT_NE(nullptr, voice);
  r.block();
  EXPECT_NEAR(samples[0], r.ws.outBusL.data[0], 1e-12);
  EXPECT_NEAR(samples[8], r.ws.outBusL.data[16], 1e-12);
  EXPECT_TRUE(stopPreview(&r.ws, voice));
  for (int i = 0; i < 40; ++i) samples[i] = 1.0;
  r.block();
  EXPECT_EQ(0.0, r.ws.outBusL.data[0]);
  EXPECT_EQ(0, r.ws.voices.count());
}

TEST(suWsFxLink, APreviewOfNothingStartsNoVoice) {
  wsLinkRoad r;
  waveBuffer wave(8, 48000.0, 2);
  waveBuffer empty;
  waveBuffer wide(8, 48000.0, 10);
  EXPECT_EQ(nullptr, startPreview(nullptr, wave, 48000.0));
  EXPECT_EQ(nullptr, startPreview(&r.ws, empty, 48000.0));
  EXPECT_EQ(nullptr, startPreview(&r.ws, wave, 0.0));
  EXPECT_EQ(nullptr, startPreview(&r.ws, wave, -1.0));
  EXPECT_EQ(nullptr, startPreview(&r.ws, wave, std::nan("")));
  EXPECT_EQ(0, r.ws.voices.count());
  EXPECT_FALSE(stopPreview(nullptr, nullptr));
  EXPECT_FALSE(stopPreview(&r.ws, nullptr));
  // Every sample type has its voice, the stereo double one too.
  suSource* voice = startPreview(&r.ws, wide, 48000.0);
  EXPECT_NE(nullptr, voice);
  EXPECT_TRUE(stopPreview(&r.ws, voice));
  r.block();
  EXPECT_EQ(0, r.ws.voices.count());
}

// A unit copied out of a set goes through the real workstation's retire:
// it lives until the next block has run, then it is deleted. The rack's
// workstation is used when there is one, else the unit's own.
TEST(suWsFxLink, CopiedOverUnitsAreRetiredByTheWorkstation) {
  wsLinkRoad r;
  r.block();
  suFxSet source;
  source.resize(4);
  suFxSet destination;
  destination.resize(4);
  bool firstDead = false;
  bool secondDead = false;
  suTestFx* first = new suTestFx(2);
  suTestFx* second = new suTestFx(2);
  first->destroyedFlag = &firstDead;
  second->destroyedFlag = &secondDead;
  ASSERT_TRUE(attachEffect(&r.ws, first));
  ASSERT_TRUE(attachEffect(&r.ws, second));
  destination.set(1, first);
  destination.set(3, second);

  {
    // No rack: the unit's own workstation.
    muiMain* before = muiMain::install(nullptr);
    suFxSet shortSource;
    shortSource.resize(2);
    EXPECT_TRUE(copyEffectSet(destination, shortSource));
    muiMain::install(before);
  }
  EXPECT_EQ(nullptr, destination.get(1));
  EXPECT_EQ(second, destination.get(3));
  EXPECT_FALSE(firstDead);
  r.block();
  EXPECT_TRUE(firstDead);

  second->workstation = nullptr;  // only the rack knows the workstation now
  {
    wsLinkHost host(&r.ws);
    EXPECT_TRUE(copyEffectSet(destination, source));
  }
  EXPECT_EQ(nullptr, destination.get(3));
  EXPECT_FALSE(secondDead);
  r.block();
  EXPECT_TRUE(secondDead);
}

// Real units copied into a shorter set of the rack: the clones that have a
// position are attached to the workstation in its format and keep the
// source's name; the unit they replace is retired by the next block.
TEST(suWsFxLink, CopiesOfRealUnitsJoinTheRacksWorkstation) {
  wsLinkRoad r;
  r.block();
  wsLinkHost host(&r.ws);
  const suFxDesc* delay = r.ws.fxCatalog.findByLongName(qoStr("Delay"));
  ASSERT_NE(nullptr, delay);
  suFxSet source;
  source.resize(9);
  for (int k = 1; k < 9; ++k) {
    suFx* unit = createEffect(delay, 2, false, true);
    ASSERT_NE(nullptr, unit);
    unit->descriptor.name = strFormat("D%d", k);
    ASSERT_TRUE(attachEffect(&r.ws, unit));
    source.set(k, unit);
  }
  suFxSet destination;
  destination.resize(4);
  bool oldDead = false;
  suTestFx* old = new suTestFx(2);
  old->destroyedFlag = &oldDead;
  ASSERT_TRUE(attachEffect(&r.ws, old));
  destination.set(2, old);

  EXPECT_TRUE(copyEffectSet(destination, source));
  for (int k = 1; k < 4; ++k) {
    const suFx* copy = destination.get(k);
    ASSERT_NE(nullptr, copy) << k;
    EXPECT_NE(source.get(k), copy) << k;
    EXPECT_EQ(&r.ws, copy->workstation) << k;
    EXPECT_EQ(32, copy->blockFrames) << k;
    EXPECT_EQ(48000.0, copy->sampleRate) << k;
    EXPECT_EQ(std::string(source.get(k)->descriptor.name.text()), copy->descriptor.name.text()) << k;
  }
  EXPECT_FALSE(oldDead);
  r.block();
  EXPECT_TRUE(oldDead);
}
