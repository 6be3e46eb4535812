#include <gtest/gtest.h>

#include <memory>

#include "qocPerfBeatClock.h"
#include "qocPerfEvent.h"

namespace {

// Events cannot be copied: the signature is filled in place.
const qocPerfEventSig& sigAt(qocPerfEventSig& sig, int tick, int numerator, int denominator, int compound) {
  sig.tick = tick;
  sig.numerator = numerator;
  sig.denominator = denominator;
  sig.hukugou = (unsigned char)compound;
  return sig;
}

TEST(qocPerfBeatClockTest, StartsAsResetFourFour) {
  qocPerfBeatClock clock;
  EXPECT_EQ(clock.numerator, 4);
  EXPECT_EQ(clock.denominator, 4);
  EXPECT_EQ(clock.beats, 0);
  EXPECT_EQ(clock.beatLength, 0.0);
  EXPECT_EQ(clock.active, 0);
}

// Beats per bar and ticks per beat at 96 per quarter note.
TEST(qocPerfBeatClockTest, SignaturesSetBeatsAndLength) {
  struct {
    int numerator, denominator, compound;
    int beats;
    double length;
  } cases[] = {
      {4, 4, 0, 4, 96.0},  {6, 8, 1, 2, 144.0}, {6, 8, 0, 6, 48.0},  {9, 8, 1, 3, 144.0},
      {5, 8, 0, 5, 48.0},  {4, 4, 1, 4, 96.0},  {12, 8, 1, 4, 144.0}, {3, 2, 0, 3, 192.0},
      {5, 8, 1, 5, 48.0},  {7, 16, 0, 7, 24.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.numerator << "/" << c.denominator << " compound " << c.compound);
    qocPerfBeatClock clock;
    qocPerfEventSig scratch;
    const qocPerfEventSig& sig = sigAt(scratch, 768, c.numerator, c.denominator, c.compound);
    EXPECT_TRUE(clock.onSig(sig, 96.0));
    EXPECT_EQ(clock.beats, c.beats);
    EXPECT_DOUBLE_EQ(clock.beatLength, c.length);
    EXPECT_EQ(clock.current, 768.0);
    EXPECT_DOUBLE_EQ(clock.next, 768.0 + c.length);
    EXPECT_EQ(clock.beatIndex, 0);
    EXPECT_EQ(clock.active, 1);
  }
}

// 6/8 compound from tick 100: a beat at 100 with index 0, then 244 with 1,
// then the bar's first beat again; a bar event restarts the count.
TEST(qocPerfBeatClockTest, MakesBeatsAndWrapsAtTheBar) {
  qocPerfBeatClock clock;
  qocPerfEventSig scratch;
  clock.onSig(sigAt(scratch, 100, 6, 8, 1), 96.0);
  std::unique_ptr<qocPerfEventBeat> beat(clock.makeBeat());
  ASSERT_TRUE(beat);
  EXPECT_EQ(beat->kind, kindBeat);
  EXPECT_EQ(beat->tick, 100);
  EXPECT_EQ(beat->beat, 0);
  EXPECT_EQ(beat->beatCount, 2);
  EXPECT_TRUE(clock.advance());
  beat.reset(clock.makeBeat());
  EXPECT_EQ(beat->tick, 244);
  EXPECT_EQ(beat->beat, 1);
  clock.advance();
  beat.reset(clock.makeBeat());
  EXPECT_EQ(beat->tick, 388);
  EXPECT_EQ(beat->beat, 0);

  qocPerfEventUnit bar;
  bar.tick = 500;
  clock.advance();
  EXPECT_EQ(clock.beatIndex, 1);
  EXPECT_TRUE(clock.onUnit(bar));
  beat.reset(clock.makeBeat());
  EXPECT_EQ(beat->tick, 500);
  EXPECT_EQ(beat->beat, 0);
  EXPECT_DOUBLE_EQ(clock.next, 644.0);
}

// Fractional beat lengths accumulate; the beat's tick is truncated.
TEST(qocPerfBeatClockTest, TruncatesFractionalTicks) {
  qocPerfBeatClock clock;
  qocPerfEventSig scratch;
  clock.onSig(sigAt(scratch, 0, 4, 4, 0), 10.0);  // beats of 10 ticks
  clock.onSig(sigAt(scratch, 0, 3, 7, 0), 96.0);  // 384 / 7 = 54.857...
  clock.advance();
  std::unique_ptr<qocPerfEventBeat> beat(clock.makeBeat());
  EXPECT_EQ(beat->tick, 54);
  clock.advance();
  beat.reset(clock.makeBeat());
  EXPECT_EQ(beat->tick, 109);
}

// A stored zero in the signature would give beats of no length (or an
// infinite one), and the beats would never reach the bar's end.
TEST(qocPerfBeatClockTest, ZeroSignatureBeatsInQuarters) {
  qocPerfBeatClock clock;
  qocPerfEventSig scratch;
  clock.onSig(sigAt(scratch, 0, 4, 0, 0), 96.0);
  EXPECT_EQ(clock.beats, 4);
  EXPECT_DOUBLE_EQ(clock.beatLength, 96.0);
  clock.onSig(sigAt(scratch, 0, 0, 4, 0), 96.0);
  EXPECT_EQ(clock.beats, 1);
  EXPECT_DOUBLE_EQ(clock.beatLength, 96.0);
}

TEST(qocPerfBeatClockTest, CopyAndReset) {
  qocPerfBeatClock clock;
  qocPerfEventSig scratch;
  clock.onSig(sigAt(scratch, 96, 9, 8, 1), 96.0);
  clock.advance();
  qocPerfBeatClock copy;
  EXPECT_TRUE(copy.copyFrom(clock));
  EXPECT_EQ(copy.beats, 3);
  EXPECT_EQ(copy.beatIndex, 1);
  EXPECT_DOUBLE_EQ(copy.current, 240.0);
  EXPECT_DOUBLE_EQ(copy.next, 384.0);
  EXPECT_EQ(copy.numerator, 9);
  EXPECT_TRUE(copy.resetClock());
  EXPECT_EQ(copy.numerator, 4);
  EXPECT_EQ(copy.beats, 0);
  EXPECT_EQ(copy.current, 0.0);
  EXPECT_EQ(copy.active, 0);
}

}  // namespace
