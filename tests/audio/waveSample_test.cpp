/*
 * Checks the region of a sample (start, optional end, loop start) through its setters, through
 * edits of the wave around it, and on its way to playback. Most tests are tables: makeSample
 * builds a region, one method runs, and holds compares all five region fields. The later tests let
 * prepareLoop build the loop block from a counting wave, compare it byte for byte, and follow it
 * into loopData and the render request. A block is valid only for the wave and region it was built
 * from, so copies go without one and a refused preparation drops the old one.
 */
#include "waveSample.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "pcmKernels.h"
#include "sampleType.h"
#include "waveBuffer.h"
#include "waveOpContext.h"
#include "waveRenderReq.h"
#include "waveTest16.h"

namespace sampleTest {

// The positions a sample carries; -1 in a field of an expectation is not
// checked.
struct Region {
  // Both frames belong to the region: 10 to 29 is 20 frames. Without hasEnd the region runs to the
  // wave's last frame, and end is only a stored number.
  int32_t start, end;
  bool hasEnd;
  int32_t loop;
  bool looped;
};

// Writes the fields directly, because the setters would pull values into order and many cases need
// a region that is out of order or outside the wave.
waveSample makeSample(const Region& r) {
  waveSample s;
  s.startFrame = r.start;
  s.endFrame = r.end;
  s.hasEnd = r.hasEnd;
  s.loopStart = r.loop;
  s.looped = r.looped;
  return s;
}

::testing::AssertionResult holds(const waveSample& s, const Region& r) {
  // Compares the end and loop frames even when their flags are off, so the tables must give the
  // leftover values too. The flags are compared only as set or not set.
  if (s.startFrame == r.start && s.endFrame == r.end && (s.hasEnd != 0) == r.hasEnd &&
      s.loopStart == r.loop && (s.looped != 0) == r.looped)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "holds " << s.startFrame << ".." << s.endFrame << (s.hasEnd ? " end" : " no end")
         << " loop " << s.loopStart << (s.looped ? " looped" : "") << ", expected " << r.start
         << ".." << r.end << (r.hasEnd ? " end" : " no end") << " loop " << r.loop
         << (r.looped ? " looped" : "");
}

// A wave whose every frame holds its own index (16-bit mono unless asked).
void countingWave(waveBuffer& wave, int32_t frames, int32_t code = 2) {
  waveShape(wave, frames, 44100.0, code);
  // The remainder keeps values below full scale, at most 29999 / 32768, and gives neighbouring
  // frames different values, so a copy that is off by one frame does not match.
  for (int32_t i = 0; i < frames; ++i) wave.writeSample(i, (i % 30000) / 32768.0);
}

// Every field away from its reset value.
waveSample changedSample() {
  // Start 5, loop 40 and end 90 are in order and fit a wave of 100 frames, which the copy test
  // needs to prepare a loop from this sample.
  waveSample s = makeSample({5, 90, true, 40, true});
  s.name = "M03";
  s.active = 0;
  s.locked = 1;
  s.crossfadeLoop = 1;
  s.editorFlag = 1;
  s.setTimeSeconds(1.5);
  s.keyInfo.hasRootKey = 1;
  s.keyInfo.rootKey = 60;
  s.keyInfo.followPitch = 1;
  s.curve.controller = 3;
  s.curve.peakValue = 0.7;
  return s;
}

TEST(waveSample, ResetGivesTheDefaults) {
  waveSample s = changedSample();
  EXPECT_TRUE(s.reset());
  EXPECT_STREQ(s.name.text(), "");
  EXPECT_TRUE(holds(s, {0, 0, false, 0, false}));
  EXPECT_EQ(s.crossfadeLoop, 0);
  EXPECT_EQ(s.active, 1);
  EXPECT_EQ(s.locked, 0);
  EXPECT_EQ(s.editorFlag, 0);
  // The time does not reset to 0 like the positions but to 0.05 seconds.
  EXPECT_EQ(s.timeSeconds(), 0.05);
  EXPECT_EQ(s.keyInfo.hasRootKey, 0);
  EXPECT_EQ(s.curve.controller, 0);
  EXPECT_EQ(s.curve.shape, 3);

  // resetSettings leaves the region alone.
  waveSample kept = makeSample({5, 9, true, 7, true});
  // The out-of-default settings must go back while the region stays, looped flag included; reset
  // above clears both.
  kept.active = 0;
  kept.keyInfo.rootFrequency = 100.0;
  kept.curve.breakPoint = 0.4;
  EXPECT_TRUE(kept.resetSettings());
  EXPECT_TRUE(holds(kept, {5, 9, true, 7, true}));
  EXPECT_EQ(kept.active, 1);
  EXPECT_EQ(kept.keyInfo.rootFrequency, 440.0);
  EXPECT_EQ(kept.curve.breakPoint, 0.0);
}

// Every field but the loop block, which belongs to the frames of the
// sample's own wave.
TEST(waveSample, AssignCopiesAllButTheLoopBlock) {
  waveSample source = changedSample();
  waveBuffer wave;
  countingWave(wave, 100);
  // Gives the source a block of its own; without it the copies could not show that the block is
  // left behind.
  ASSERT_TRUE(source.prepareLoop(wave));

  waveSample assigned;
  waveSample copied;
  EXPECT_TRUE(assigned.assign(source));
  EXPECT_TRUE(copied.copyFrom(source));
  std::unique_ptr<waveSample> cloned(source.clone());
  ASSERT_TRUE(cloned);
  // assign, copyFrom and clone are three ways to the same copy and are held to one list of values.
  for (const waveSample* s : {&assigned, &copied, cloned.get()}) {
    EXPECT_STREQ(s->name.text(), "M03");
    EXPECT_TRUE(holds(*s, {5, 90, true, 40, true}));
    EXPECT_EQ(s->active, 0);
    EXPECT_EQ(s->locked, 1);
    EXPECT_EQ(s->crossfadeLoop, 1);
    EXPECT_EQ(s->editorFlag, 1);
    EXPECT_EQ(s->timeSeconds(), 1.5);
    EXPECT_EQ(s->keyInfo.hasRootKey, 1);
    EXPECT_EQ(s->keyInfo.rootKey, 60);
    EXPECT_EQ(s->keyInfo.followPitch, 1);
    EXPECT_EQ(s->curve.controller, 3);
    EXPECT_EQ(s->curve.peakValue, 0.7);
    EXPECT_FALSE(s->hasPreparedLoop());
  }
  // The copy's name is its own.
  assigned.name = "M09";
  // A name sharing its storage with the copy would have changed here as well.
  EXPECT_STREQ(source.name.text(), "M03");
}

TEST(waveSample, TextShowsCurveThenRootKeyThenName) {
  struct Case {
    int32_t controller;
    bool hasRootKey;
    const char* text;
  };
  // The third row has both a curve and a root key and shows the curve's text, which fixes the
  // order of precedence. The name appears only when there is neither.
  const Case cases[] = {
      {0, false, "M04"}, {0, true, "060:C4"}, {1, true, "ﾀﾞｲﾅﾐｸｽ(強)"}, {4, false, "ﾄｰﾝ(強)"},
  };
  for (const Case& c : cases) {
    waveSample s;
    s.name = "M04";
    s.curve.controller = c.controller;
    s.keyInfo.hasRootKey = c.hasRootKey;
    // Set in each case, so that the hasRootKey flag alone decides whether the key is shown.
    s.keyInfo.rootKey = 60;
    qoStr text;
    EXPECT_TRUE(s.text(text));
    EXPECT_STREQ(text.text(), c.text);
  }
}

TEST(waveSample, PositionSettersKeepTheRegionInOrder) {
  enum Setter { Start, End, Loop };
  struct Case {
    Region before;
    Setter setter;
    int32_t frame;
    int32_t stored;
  };
  // The loop start is held to start and end, or to the start alone when there is no end. The start
  // may go up to the loop start if looped, else to the end: 25 becomes 20 when looped and stays 25
  // when not. Without an end it has no upper limit, even when looped. The end is held from below
  // by the loop start if looped, else by the start.
  const Case cases[] = {
      {{10, 30, true, 20, false}, Loop, 5, 10},     {{10, 30, true, 20, false}, Loop, 40, 30},
      {{10, 30, true, 20, false}, Loop, 25, 25},    {{100, 0, false, 0, true}, Loop, 150, 150},
      {{100, 0, false, 0, true}, Loop, 50, 100},    {{10, 30, true, 20, true}, Start, 25, 20},
      {{10, 30, true, 20, false}, Start, 25, 25},   {{10, 30, true, 20, false}, Start, 35, 30},
      {{10, 30, true, 20, false}, Start, -5, -5},   {{10, 30, false, 20, true}, Start, 50, 50},
      {{10, 30, true, 20, true}, End, 15, 20},      {{10, 30, true, 20, false}, End, 15, 15},
      {{10, 30, true, 20, false}, End, 5, 10},      {{10, 30, false, 20, false}, End, 500, 500},
  };
  for (const Case& c : cases) {
    waveSample s = makeSample(c.before);
    // Points at the one field the chosen setter writes, so a single comparison serves all three
    // setters.
    int32_t* field = &s.loopStart;
    if (c.setter == Start) {
      EXPECT_TRUE(s.setStart(c.frame));
      field = &s.startFrame;
    } else if (c.setter == End) {
      EXPECT_TRUE(s.setEnd(c.frame));
      field = &s.endFrame;
    } else {
      EXPECT_TRUE(s.setLoopStart(c.frame));
    }
    EXPECT_EQ(*field, c.stored) << "setter " << c.setter << " " << c.frame;
    // Setting an end frame does not switch the end on; the flag stays as it was.
    EXPECT_EQ(s.hasEnd, c.before.hasEnd);
  }
}

TEST(waveSample, TimeIsKeptWithinTwentySeconds) {
  struct Case {
    double seconds, stored;
  };
  // NaN has no order, so it needs a rule of its own: it counts as 0, the lower limit.
  const Case cases[] = {{-1.0, 0.0}, {0.0, 0.0}, {1.25, 1.25}, {20.0, 20.0}, {25.0, 20.0},
                        {std::numeric_limits<double>::quiet_NaN(), 0.0}};
  for (const Case& c : cases) {
    waveSample s;
    EXPECT_TRUE(s.setTimeSeconds(c.seconds));
    EXPECT_EQ(s.timeSeconds(), c.stored) << c.seconds;
    EXPECT_EQ(s.timeMs(), c.stored * 1000.0);
  }
  waveSample s;
  EXPECT_TRUE(s.setTimeMs(250.0));
  EXPECT_EQ(s.timeMs(), 250.0);
  EXPECT_EQ(s.timeSeconds(), 0.25);
  // The limit holds through the millisecond setter too: 30000 ms is 30 seconds and is stored as
  // 20.
  EXPECT_TRUE(s.setTimeMs(30000.0));
  EXPECT_EQ(s.timeSeconds(), 20.0);
}

TEST(waveSample, ScalePositionsTruncates) {
  struct Case {
    Region before;
    double factor;
    Region after;
  };
  // For the first factor 199 * 48000 / 44100 is 216.6 and gives 216. The third row scales an end
  // and a loop start that are not in use: 5 * 0.3 = 1.5 gives 1. The last product, 2e12, is beyond
  // 32 bits and stops at INT_MAX.
  const Case cases[] = {
      {{100, 199, true, 150, true}, 48000.0 / 44100.0, {108, 216, true, 163, true}},
      {{100, 199, true, 150, true}, 0.5, {50, 99, true, 75, true}},
      {{3, 5, false, 4, false}, 0.3, {0, 1, false, 1, false}},
      // A factor no frame position can take stays within the range.
      {{2000000, 0, false, 0, false}, 1e6, {INT_MAX, 0, false, 0, false}},
  };
  for (const Case& c : cases) {
    waveSample s = makeSample(c.before);
    EXPECT_TRUE(s.scalePositions(c.factor));
    EXPECT_TRUE(holds(s, c.after)) << c.factor;
  }
}

// The wave keeps frames 100 .. 149.
TEST(waveSample, CropTo) {
  struct Case {
    // Positions before the crop count from the old wave, those after it from the first kept frame,
    // so 100 comes off whatever is not clipped.
    Region before;
    bool removed;
    Region after;
  };
  // Frames 120 to 160 overlap the kept 100 to 149 and become 20 to 49. Start and end are clipped,
  // but the loop start is only shifted: 95 becomes -5 and stays so, with the looped flag cleared.
  // An unused end frame is shifted blindly too, which is where the -100 comes from.
  const Case cases[] = {
      {{0, 20, true, 0, false}, true, {}},
      {{90, 99, true, 95, true}, true, {}},
      {{150, 160, true, 0, false}, true, {}},
      {{120, 160, true, 0, false}, false, {20, 49, true, -100, false}},
      {{110, 130, true, 120, true}, false, {10, 30, true, 20, true}},
      {{100, 149, true, 100, true}, false, {0, 49, true, 0, true}},
      // The loop start falls outside the kept frames: no longer looped.
      {{90, 200, true, 95, true}, false, {0, 49, true, -5, false}},
      {{110, 200, true, 160, true}, false, {10, 49, true, 60, false}},
      // Clipped to a single frame: the end goes.
      {{90, 100, true, 95, false}, false, {0, 0, false, -5, false}},
      {{149, 180, true, 149, false}, false, {49, 49, false, 49, false}},
      // Without an end the region runs to the wave's last frame, whatever
      // the end frame holds.
      {{120, 0, false, 130, true}, false, {20, -100, false, 30, true}},
      {{50, 0, false, 0, false}, false, {0, -100, false, -100, false}},
      {{150, 0, false, 0, false}, true, {}},
  };
  for (const Case& c : cases) {
    waveSample s = makeSample(c.before);
    // True means that no frame of the region was kept and the caller has to drop the sample; its
    // positions are then not compared.
    EXPECT_EQ(s.cropTo(100, 50), c.removed) << c.before.start << ".." << c.before.end;
    if (!c.removed) {
      EXPECT_TRUE(holds(s, c.after)) << c.before.start << ".." << c.before.end;
    }
  }
  waveSample s = makeSample({0, 10, true, 0, false});
  // An empty kept range removes the sample, even though its region starts on frame 0.
  EXPECT_TRUE(s.cropTo(0, 0));  // nothing kept
}

TEST(waveSample, ShiftForInsert) {
  struct Case {
    // position is the frame the new ones are put in front of, count how many there are.
    Region before;
    int32_t position, count;
    Region after;
  };
  // The three positions have different borders. The end moves for an insert up to one frame behind
  // it, so 50 stretches an end of 49 while 51 does not. The loop start moves only for an insert
  // before it, and so does the start: one at 10 leaves a start of 10 and the new frames join the
  // region. In the first row a sample without an end, starting exactly at the insert, gets the end
  // 50 + 10 = 60.
  const Case cases[] = {
      {{50, 0, false, 0, false}, 50, 10, {50, 60, true, 0, false}},
      {{10, 49, true, 20, true}, 50, 10, {10, 59, true, 20, true}},
      {{10, 49, true, 20, true}, 51, 10, {10, 49, true, 20, true}},
      {{10, 49, true, 20, true}, 30, 10, {10, 59, true, 20, true}},
      {{10, 49, true, 20, true}, 15, 10, {10, 59, true, 30, true}},
      {{10, 49, true, 20, true}, 10, 10, {10, 59, true, 30, true}},
      {{10, 49, true, 20, true}, 0, 10, {20, 59, true, 30, true}},
      {{10, 0, false, 20, false}, 5, 10, {20, 0, false, 30, false}},
      {{10, 0, false, 20, false}, 40, 10, {10, 0, false, 20, false}},
  };
  for (const Case& c : cases) {
    waveSample s = makeSample(c.before);
    EXPECT_TRUE(s.shiftForInsert(c.position, c.count));
    EXPECT_TRUE(holds(s, c.after)) << c.position << " +" << c.count;
  }
}

// Frames first .. first + count - 1 go. Each row gives what rule A and
// rule B leave: removed, or the positions.
TEST(waveSample, RemovalRules) {
  struct Outcome {
    // When this is true the positions are not compared, so such rows leave them empty.
    bool removed;
    Region after;
  };
  struct Case {
    // Names the row in a failure message, with the letter of the rule in front.
    const char* what;
    Region before;
    int32_t first, count;
    Outcome a, b;
  };
  // Not looped, so its loop start stays at 20 whatever is removed; the looped rows use regions of
  // their own.
  const Region r = {10, 30, true, 20, false};
  // The end frame of 0 is unused but still moves with the start, which gives the -5 when five
  // frames before it go.
  const Region n = {10, 0, false, 20, false};
  const Outcome gone = {true, {}};
  // The rules differ at the borders. Removing 5 to 30 or 10 to 34 covers the region and touches
  // one of its ends: rule A removes the sample, rule B leaves it unchanged. Going past both ends
  // removes it under both. Removing exactly 10 to 30 keeps one frame under either, with the end on
  // under A and off under B. A partial cut shortens it alike under both: taking 5 to 14 leaves 5
  // to 20.
  const Case cases[] = {
      {"exactly the region", r, 10, 21, {false, {10, 10, true, 20, false}},
       {false, {10, 10, false, 20, false}}},
      {"around it", r, 5, 30, gone, gone},
      {"from before to its end", r, 5, 26, gone, {false, r}},
      {"from its start past it", r, 10, 25, gone, {false, r}},
      {"inside", r, 15, 5, {false, {10, 25, true, 20, false}}, {false, {10, 25, true, 20, false}}},
      {"its head from before", r, 5, 10, {false, {5, 20, true, 20, false}},
       {false, {5, 20, true, 20, false}}},
      {"its head from its start", r, 10, 5, {false, {10, 25, true, 20, false}},
       {false, {10, 25, true, 20, false}}},
      {"its tail and beyond", r, 25, 10, {false, {10, 24, true, 20, false}},
       {false, {10, 24, true, 20, false}}},
      {"its tail to its end", r, 25, 6, {false, {10, 24, true, 20, false}},
       {false, {10, 24, true, 20, false}}},
      {"its last frame", r, 30, 1, {false, {10, 29, true, 20, false}},
       {false, {10, 29, true, 20, false}}},
      {"before it", r, 0, 5, {false, {5, 25, true, 20, false}}, {false, {5, 25, true, 20, false}}},
      {"just behind it", r, 31, 3, {false, r}, {false, r}},
      {"no end, its start inside", n, 5, 10, gone, gone},
      {"no end, its start last", n, 5, 6, gone, {false, n}},
      {"no end, its start first", n, 10, 5, gone, {false, n}},
      {"no end, its start alone", n, 10, 1, {false, n}, {false, n}},
      {"no end, before it", n, 0, 5, {false, {5, -5, false, 20, false}},
       {false, {5, -5, false, 20, false}}},
      {"no end, behind it", n, 20, 5, {false, n}, {false, n}},
      // The loop start of a looped sample moves with frames before it.
      {"looped, before it", {10, 30, true, 20, true}, 0, 5, {false, {5, 25, true, 15, true}},
       {false, {5, 25, true, 15, true}}},
      {"looped, before the loop", {10, 30, true, 20, true}, 15, 3,
       {false, {10, 27, true, 17, true}}, {false, {10, 27, true, 17, true}}},
      {"looped, over the loop start", {10, 30, true, 20, true}, 18, 5,
       {false, {10, 25, true, 20, true}}, {false, {10, 25, true, 20, true}}},
      {"looped, no end", {10, 0, false, 20, true}, 0, 5, {false, {5, -5, false, 15, true}},
       {false, {5, -5, false, 15, true}}},
      {"nothing removed", r, 15, 0, {false, r}, {false, r}},
  };
  for (const Case& c : cases) {
    // Each rule gets a sample of its own, as the call changes the positions in place.
    waveSample a = makeSample(c.before);
    EXPECT_EQ(a.removeRangeA(c.first, c.count), c.a.removed) << "A " << c.what;
    if (!c.a.removed) {
      EXPECT_TRUE(holds(a, c.a.after)) << "A " << c.what;
    }
    waveSample b = makeSample(c.before);
    EXPECT_EQ(b.removeRangeB(c.first, c.count), c.b.removed) << "B " << c.what;
    if (!c.b.removed) {
      EXPECT_TRUE(holds(b, c.b.after)) << "B " << c.what;
    }
  }
}

// centreLoopStart rounds the middle up whatever looped says; fixLoopStart
// acts on looped samples and rounds down.
TEST(waveSample, LoopStartBackInsideTheRegion) {
  struct Case {
    Region before;
    // What centreLoopStart answers: whether it had to move the loop start.
    bool centreMoved;
    int32_t centred, fixed;
  };
  // The middle of 10 and 29 is 19.5, which gives 20 for one method and 19 for the other. A loop
  // start already inside the region stays. Without an end only a loop start before the region
  // counts as outside: 150 stays and 50 goes to the start at 100. The fourth row is not looped, so
  // fixLoopStart leaves its 40.
  const Case cases[] = {
      {{10, 29, true, 5, true}, true, 20, 19},    {{10, 29, true, 40, true}, true, 20, 19},
      {{10, 29, true, 15, true}, false, 15, 15},  {{10, 29, true, 40, false}, true, 20, 40},
      {{10, 10, true, 11, true}, true, 10, 10},   {{100, 0, false, 150, true}, false, 150, 150},
      {{100, 0, false, 50, true}, true, 100, 100},
  };
  for (const Case& c : cases) {
    waveSample centre = makeSample(c.before);
    EXPECT_EQ(centre.centreLoopStart(), c.centreMoved) << c.before.loop;
    EXPECT_EQ(centre.loopStart, c.centred) << c.before.loop;
    waveSample fix = makeSample(c.before);
    // Unlike centreLoopStart, this answers true whether or not it moved anything.
    EXPECT_TRUE(fix.fixLoopStart());
    EXPECT_EQ(fix.loopStart, c.fixed) << c.before.loop;
  }
}

TEST(waveSample, RangeAndLength) {
  int32_t first = -1, count = -1;
  waveSample s = makeSample({10, 29, true, 0, false});
  EXPECT_TRUE(s.endRange(first, count));
  EXPECT_EQ(first, 10);
  EXPECT_EQ(count, 20);
  // With an end, the wave length passed in plays no part: 29 - 10 + 1 = 20. Without one it is the
  // wave's length less the start, 1000 - 10 = 990.
  EXPECT_EQ(s.lengthFrom(1000), 20);
  EXPECT_EQ(s.start(), 10);
  s.hasEnd = 0;
  // Set back to a value no range gives, to show that a refused endRange does not write the first
  // frame.
  first = count = -1;
  EXPECT_FALSE(s.endRange(first, count));
  EXPECT_EQ(first, -1);
  EXPECT_EQ(s.lengthFrom(1000), 990);
}

// The region's frames as the voices read them, held to the wave.
TEST(waveSample, RegionAndLoopData) {
  waveBuffer wave;
  countingWave(wave, 200);
  struct Case {
    Region region;
    bool data;
    int32_t count;
  };
  // An end past the wave is cut to its last frame: 150 to 500 gives 50 frames of 200. An end
  // before the start still gives an address, with no frames to read. A start outside the wave, on
  // either side, gives null and 0.
  const Case cases[] = {
      {{10, 19, true, 0, false}, true, 10}, {{10, 0, false, 0, false}, true, 190},
      {{150, 500, true, 0, false}, true, 50}, {{199, 0, false, 0, false}, true, 1},
      {{50, 40, true, 0, false}, true, 0},  {{200, 0, false, 0, false}, false, 0},
      {{-1, 10, true, 0, false}, false, 0},
  };
  for (const Case& c : cases) {
    waveSample s = makeSample(c.region);
    // The count starts on -1, so that a call which fails to write it is seen even where 0 is
    // expected.
    int32_t count = -1;
    uint8_t* data = s.regionData(wave, count);
    EXPECT_EQ(data, c.data ? wave.framePtr(c.region.start) : nullptr) << c.region.start;
    EXPECT_EQ(count, c.count) << c.region.start;
    // This sample has no prepared block, so loopData falls back to the region in the wave and
    // reports the whole of it as the loop, from frame 0 over the full count.
    int32_t loopFirst = -1, loopLength = -1;
    count = -1;
    EXPECT_EQ(s.loopData(wave, count, loopFirst, loopLength), data);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(loopFirst, 0);
    EXPECT_EQ(loopLength, c.count);
  }
}

// Without a crossfade the block is the region as it stands, the loop in
// frames of the block.
TEST(waveSample, PrepareLoopCopiesTheRegion) {
  struct Case {
    int32_t code;
    Region region;
    // For the first row the region 100 to 199 has 100 frames, the loop starts 150 - 100 = 50
    // frames into the block and runs 199 - 150 + 1 = 50.
    int32_t frames, loopFirst, loopLength;
  };
  // The type codes vary to show that the copy goes by bytes per frame. The third row has no end
  // and runs to frame 299; the last is the smallest loop, a single frame.
  const Case cases[] = {
      {2, {100, 199, true, 150, true}, 100, 50, 50},
      {7, {100, 199, true, 150, true}, 100, 50, 50},
      {4, {0, 0, false, 250, true}, 300, 250, 50},
      {2, {10, 10, true, 10, true}, 1, 0, 1},
  };
  for (const Case& c : cases) {
    waveBuffer wave;
    countingWave(wave, 300, c.code);
    waveSample s = makeSample(c.region);
    ASSERT_TRUE(s.prepareLoop(wave)) << c.code;
    EXPECT_TRUE(s.hasPreparedLoop());
    EXPECT_EQ(s.loopBlock.frameCount, c.frames);
    EXPECT_EQ(s.loopBlock.typeCode, c.code);
    EXPECT_EQ(s.loopBlock.sampleRate, wave.sampleRate);
    EXPECT_EQ(s.loopBlock.blockLoopStart, c.loopFirst);
    EXPECT_EQ(s.loopBlock.blockLoopLength, c.loopLength);
    // Checked against the wave's own bytes from the region's start, so a wrong offset or a
    // converted sample format would show.
    EXPECT_EQ(0, std::memcmp(s.loopBlock.data, wave.framePtr(c.region.start),
                             static_cast<size_t>(c.frames) * wave.bytesPerFrame));
    int32_t count = 0, loopFirst = 0, loopLength = 0;
    // Once a block exists, loopData must hand out the block and its loop instead of the region in
    // the wave.
    EXPECT_EQ(s.loopData(wave, count, loopFirst, loopLength), s.loopBlock.data);
    EXPECT_EQ(count, c.frames);
    EXPECT_EQ(loopFirst, c.loopFirst);
    EXPECT_EQ(loopLength, c.loopLength);
  }
}

// With a crossfade the block is what the crossfade kernel makes of the same
// range, its loop starting half a loop later.
TEST(waveSample, PrepareLoopCrossfades) {
  struct Case {
    int32_t code;
    Region region;
  };
  // The third row has an odd loop of 299 - 101 + 1 = 199 frames, which splits into unequal halves
  // of 99 and 100. The last loops over the whole wave, so nothing comes before the loop.
  const Case cases[] = {
      {2, {100, 199, true, 150, true}}, {7, {100, 199, true, 150, true}},
      {5, {20, 0, false, 101, true}},   {2, {0, 299, true, 0, true}},
  };
  for (const Case& c : cases) {
    waveBuffer wave;
    countingWave(wave, 300, c.code);
    waveSample s = makeSample(c.region);
    s.crossfadeLoop = 1;
    ASSERT_TRUE(s.prepareLoop(wave)) << c.code;

    // A sample without an end loops to the wave's last frame, so the expected sizes have to start
    // from there.
    const int32_t last = c.region.hasEnd ? c.region.end : wave.frameCount - 1;
    const int32_t loopLength = last - c.region.loop + 1;
    const int32_t half1 = loopLength / 2;
    // Taken as the rest and not as another half, so that the two always add up to the loop length
    // when it is odd.
    const int32_t half2 = loopLength - half1;
    // The part before the loop, the first half, then one full loop. For 100 to 199 with the loop
    // at 150 that is 50 + 25 + 50 = 125 frames, and the block's loop starts at 50 + 25 = 75.
    const int32_t frames = c.region.loop - c.region.start + half1 + loopLength;
    std::vector<uint8_t> expected(static_cast<size_t>(frames) * wave.bytesPerFrame);
    // The kernel is chosen by sample type and reads from the wave's first frame, so start and loop
    // are passed as frames of the wave and not of the region.
    pcmLoopCrossfadeFor(c.code)(expected.data(), wave.data, c.region.start, c.region.loop, half1,
                                half2);
    // Stops the test on a wrong size, before the loop fields and bytes are compared.
    ASSERT_EQ(s.loopBlock.frameCount, frames) << c.code;
    EXPECT_EQ(s.loopBlock.typeCode, c.code);
    EXPECT_EQ(s.loopBlock.blockLoopStart, c.region.loop - c.region.start + half1);
    EXPECT_EQ(s.loopBlock.blockLoopLength, loopLength);
    EXPECT_EQ(waveBlockBytes(s.loopBlock), expected) << c.code;
  }
}

// A sample that is not looped, or whose loop does not fit its wave, is left
// with no block, even one it had before.
TEST(waveSample, PrepareLoopRefusals) {
  struct Case {
    const char* what;
    Region region;
    bool crossfade;
    int32_t waveFrames;
  };
  // Each reason for refusal is tried on a wave it belongs to, and the limits of the wave are tried
  // with and without a crossfade, because both ways of building the block have to respect them.
  const Case cases[] = {
      {"not looped", {100, 199, true, 150, false}, false, 300},
      {"loop before the start", {100, 199, true, 90, true}, false, 300},
      {"loop behind the end", {100, 199, true, 250, true}, false, 300},
      {"end past the wave", {100, 399, true, 150, true}, false, 300},
      {"end past the wave, crossfaded", {100, 399, true, 150, true}, true, 300},
      {"start before the wave", {-10, 199, true, -5, true}, false, 300},
      {"start before the wave, crossfaded", {-10, 199, true, -5, true}, true, 300},
      {"empty wave", {0, 0, false, 0, true}, false, 0},
      {"empty wave, crossfaded", {0, 0, false, 0, true}, true, 0},
  };
  for (const Case& c : cases) {
    waveBuffer wave;
    // With 0 frames the wave stays as constructed, which is the empty wave the last two rows need.
    if (c.waveFrames > 0) countingWave(wave, c.waveFrames);
    // First a valid loop on another wave, so that there is a block to lose. Starting without one,
    // the checks below would pass even if a refusal left an old block in place.
    waveSample s = makeSample({10, 19, true, 15, true});
    waveBuffer big;
    countingWave(big, 50);
    ASSERT_TRUE(s.prepareLoop(big));
    ASSERT_TRUE(s.hasPreparedLoop());
    const Region r = c.region;
    // Changing the fields directly does not touch the prepared block; it is the next prepareLoop
    // call that must drop it.
    s.startFrame = r.start;
    s.endFrame = r.end;
    s.hasEnd = r.hasEnd;
    s.loopStart = r.loop;
    s.looped = r.looped;
    s.crossfadeLoop = c.crossfade;
    EXPECT_FALSE(s.prepareLoop(wave)) << c.what;
    EXPECT_FALSE(s.hasPreparedLoop()) << c.what;
    EXPECT_EQ(s.loopBlock.data, nullptr) << c.what;
    // The loop fields have to go with the data, or a later reader would take them for a loop in a
    // block that is gone.
    EXPECT_EQ(s.loopBlock.blockLoopStart, 0) << c.what;
    EXPECT_EQ(s.loopBlock.blockLoopLength, 0) << c.what;
  }
}

// The wave hands a prepared sample to the preview voices: the request reads
// the block the sample built, with its loop and crossfade flag.
TEST(waveSample, PreparedLoopReachesTheRenderRequest) {
  // Runs once plain and once crossfaded, as the loop starts at different frames in the two blocks.
  for (unsigned char crossfade : {0, 1}) {
    waveBuffer wave;
    countingWave(wave, 300);
    waveSample s = makeSample({100, 199, true, 150, true});
    s.crossfadeLoop = crossfade;
    ASSERT_TRUE(s.prepareLoop(wave));
    waveRenderReq request;
    // The request holds only the sample's address, and its data then points into the sample's
    // block, so the sample must outlive the request.
    request.sample = &s;
    ASSERT_TRUE(wave.fillRenderRequest(request));
    EXPECT_EQ(request.data, s.loopBlock.data);
    EXPECT_EQ(request.frameCount, s.loopBlock.frameCount);
    EXPECT_TRUE(request.loop);
    EXPECT_EQ(request.crossfade, crossfade != 0);
    // The plain block loops from 150 - 100 = 50; the crossfaded one half a loop later, at 50 + 25
    // = 75. The loop length is 50 in both.
    EXPECT_EQ(request.loopStart, crossfade ? 75 : 50);
    EXPECT_EQ(request.loopLength, 50);
    // Still counted in frames of the wave, although the data now comes from the block.
    EXPECT_EQ(request.sampleStart, 100);

    // No longer looped: the next preparation frees the block and the
    // request reads the region from the wave.
    s.looped = 0;
    // False means here that there is no block, not that the sample cannot play: the request below
    // is still filled, with the 100 frames of the region.
    EXPECT_FALSE(s.prepareLoop(wave));
    waveRenderReq plain;
    plain.sample = &s;
    ASSERT_TRUE(wave.fillRenderRequest(plain));
    EXPECT_EQ(plain.data, wave.framePtr(100));
    EXPECT_EQ(plain.frameCount, 100);
    EXPECT_FALSE(plain.loop);
  }
}

}  // namespace sampleTest
