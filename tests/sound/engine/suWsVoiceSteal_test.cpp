// A full voice list through the workstation: the new note sounds, the voice
// that gives its place up fades out over a few milliseconds instead of
// stopping dead, and the releasing list gives up its quietest voice before
// its oldest.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "../player/suPlayerTestKit.h"
#include "suVqsInst.h"
#include "suWs.h"
#include "suWsTestKit.h"

namespace {

const double kRate = 44100.0;
const int kFrames = 32;
const double kTwoPi = 6.283185307179586;

// A sine from phase 0 at its note's start, of the note's level; its
// release goes on at half that level and never ends. A key without a
// frequency sounds nothing but still takes its place in the lists.
class suSineVoice : public suKnownVoice {
public:
  suSineVoice(double amplitude, double hz, suVoiceLog* logTo) : suKnownVoice(amplitude, logTo), hz(hz) {}
  bool render(double* block, int n) override { return add(block, n, amplitude); }
  bool renderRelease(double* block, int n) override { return add(block, n, amplitude / 2); }
  bool add(double* block, int n, double a) {
    for (int i = 0; i < n; ++i, ++t) block[i] += a * std::sin(kTwoPi * hz * t / kRate);
    return true;
  }
  double hz;
  long t = 0;
};

class suSineInstrument : public suKnownInstrument {
public:
  suToneVoice* startVoice(suVoiceEngine* engine, const suTemperament*, int32_t, int32_t key, int,
                          double level) override {
    if (!engine || !(level > 0.0)) return nullptr;
    suSineVoice* voice = new suSineVoice(level, hz.count(key) ? hz[key] : 0.0, &log);
    voice->rootKey = key;
    return voice;
  }
  std::map<int, double> hz;
};

// A registered player of the sine instrument, mixed all to the left at
// gain 1, so the mix bus holds the player's block as rendered.
struct StealRig {
  StealRig() : blocks(kRate, kFrames) {
    player.attachInstrument(&inst);
    player.channel.values[suChannelState::typePan] = -1.0;
    blocks.ws.registerPlayer(&player);
  }
  ~StealRig() {
    qoTestClock::advance(3000);
    blocks.ws.unregisterPlayer(&player);
  }
  // Renders blocks up to at least frame end, keeping what was mixed.
  void renderTo(int end) {
    while (blocks.position < end) {
      blocks.block();
      out.insert(out.end(), blocks.ws.mixBusL.data, blocks.ws.mixBusL.data + kFrames);
    }
  }
  // The largest step between neighbouring samples in [from, to).
  double largestStep(int from, int to) const {
    double most = 0.0;
    for (int i = from + 1; i < to && i < (int)out.size(); ++i) most = std::fmax(most, std::fabs(out[i] - out[i - 1]));
    return most;
  }
  suSineInstrument inst;
  suWsBlocks blocks;
  suVqsInst player;
  std::vector<double> out;
};

// At 110 Hz and level 1 a sample moves at most 2 pi 110 / 44100 (0.016);
// the new 55 Hz note adds half that, the fade 1 / 220. Cut dead at its
// peak, the stolen voice would step by about 1.
const double kStepBound = 0.03;

// Frame 100 of a 110 Hz sine is near its peak: the worst frame for a cut.
const int kStealFrame = 32 * 3 + 4;

TEST(suWsVoiceSteal, ANoteIntoAFullPlayingListSoundsAndTheOldestFades) {
  StealRig r;
  r.inst.hz[0] = 110.0;
  r.inst.hz[500] = 55.0;
  for (int k = 0; k < 128; ++k) ASSERT_TRUE(r.player.postNoteOn(0, 0, k, k == 0 ? 127 : 64, 0));
  ASSERT_TRUE(r.player.postNoteOn(kStealFrame, 0, 500, 127, 0));
  r.renderTo(kStealFrame + 600);

  EXPECT_EQ(128, r.player.playingVoices().count());
  EXPECT_NE(nullptr, r.player.playingVoices().findKey(500));
  EXPECT_EQ(nullptr, r.player.playingVoices().findKey(0));
  EXPECT_EQ(0, r.player.stolenVoices().count());
  EXPECT_EQ(1, r.inst.log.deleted);
  EXPECT_LE(r.largestStep(kStealFrame - 64, kStealFrame + 400), kStepBound);
  // Before the steal the oldest voice alone; after its fade the new note
  // alone, from its own start.
  for (int i = 0; i < kStealFrame; ++i) ASSERT_NEAR(std::sin(kTwoPi * 110.0 * i / kRate), r.out[i], 1e-9) << i;
  const int fade = (int)(suVqsInst::stealFadeMs * kRate / 1000.0);
  for (int i = kStealFrame + fade; i < (int)r.out.size(); ++i)
    ASSERT_NEAR(std::sin(kTwoPi * 55.0 * (i - kStealFrame) / kRate), r.out[i], 1e-9) << i;
  // The fade is a fall, not a cut: halfway through, about half the old
  // voice is left.
  const int mid = kStealFrame + fade / 2;
  double old = r.out[mid] - std::sin(kTwoPi * 55.0 * (mid - kStealFrame) / kRate);
  EXPECT_NEAR(0.5 * std::sin(kTwoPi * 110.0 * mid / kRate), old, 0.02);
}

// 128 notes released at frame 0 fill the releasing list; a further release
// takes the place of the quietest (the oldest of equals), which fades.
TEST(suWsVoiceSteal, AReleaseIntoAFullListTakesTheQuietestPlace) {
  struct Case {
    const char* name;
    int quietKey;  // released at velocity 2; -1 for none
    int oldVelocity;  // key 0's; the others 64
    int stolenKey;
  } cases[] = {
      {"a quiet voice before the oldest loud one", 5, 127, 5},
      {"a quiet voice before the oldest of equals", 9, 64, 9},
      {"the oldest of equals", -1, 64, 0},
      {"the oldest when it is also the quietest", -1, 2, 0},
  };
  for (const Case& c : cases) {
    StealRig r;
    r.inst.hz[0] = 110.0;
    r.inst.hz[200] = 55.0;
    for (int k = 0; k < 128; ++k) {
      int velocity = k == 0 ? c.oldVelocity : k == c.quietKey ? 2 : 64;
      ASSERT_TRUE(r.player.postNoteOn(0, 0, k, velocity, 0));
      ASSERT_TRUE(r.player.postNoteOff(0, 0, k, 0));
    }
    ASSERT_TRUE(r.player.postNoteOn(kStealFrame, 0, 200, 127, 0));
    ASSERT_TRUE(r.player.postNoteOff(kStealFrame, 0, 200, 0));
    r.renderTo(kStealFrame - kStealFrame % kFrames);
    ASSERT_EQ(128, r.player.releasingVoices().count()) << c.name;
    ASSERT_EQ(0, r.player.stolenVoices().count()) << c.name;
    r.renderTo(kStealFrame + 1);

    suVoiceList& releasing = r.player.releasingVoices();
    EXPECT_EQ(128, releasing.count()) << c.name;
    EXPECT_NE(nullptr, releasing.findKey(200)) << c.name;
    EXPECT_EQ(nullptr, releasing.findKey(c.stolenKey)) << c.name;
    ASSERT_EQ(1, r.player.stolenVoices().count()) << c.name;
    EXPECT_EQ(c.stolenKey, r.player.stolenVoices().at(0)->key) << c.name;
    if (c.stolenKey != 0) {
      EXPECT_NE(nullptr, releasing.findKey(0)) << c.name;
      EXPECT_EQ(r.player.releasingVoices().at(0)->key, 0) << c.name;
    }
    r.renderTo(kStealFrame + 600);
    EXPECT_LE(r.largestStep(kStealFrame - 64, kStealFrame + 400), kStepBound) << c.name;
    EXPECT_EQ(0, r.player.stolenVoices().count()) << c.name;
    EXPECT_EQ(1, r.inst.log.deleted) << c.name;
  }
}

}  // namespace
