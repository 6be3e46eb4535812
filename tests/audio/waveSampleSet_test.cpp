/*
 * Checks how a sample set is reset, copied and placed in a wave, how its tempo turns a beat number
 * into a frame, and how it owns its beat points. Most tests build a fresh set, drive one group of
 * methods and compare plain fields, often from a table of cases. Ownership is followed through a
 * deaths counter that the test's own point type raises on destruction, so a leak or a double
 * delete shows as a wrong number. The last test joins the parts: position, tempo, beat index and
 * wave rate together choose an address in the wave's data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "sampleType.h"
#include "waveBeatPoint.h"
#include "waveBuffer.h"
#include "waveOpContext.h"
#include "waveSampleSet.h"

// Counts its destructions, to show the set deletes each point once.
struct waveSampleSetTestPoint : waveBeatPoint {
  // The point keeps only the address of the counter, so the counter must outlive whatever set or
  // context holds the point.
  waveSampleSetTestPoint(int beat, int frame, int* deaths) : waveBeatPoint(beat, frame), deaths(deaths) {}
  // The set deletes through waveBeatPoint pointers; override compiles only while the base
  // destructor is virtual, which is what lets this count run.
  ~waveSampleSetTestPoint() override { ++*deaths; }
  int* deaths;
};

// Frame lengths of beats 0 .. count - 1.
static std::vector<int> waveSampleSetTestLengths(const waveSampleSet& set, double rate, int count) {
  std::vector<int> lengths;
  // Takes differences of absolute beat frames, so count lengths need beats 0 to count. Each
  // difference includes the truncation of both its ends and can be off by a frame from the exact
  // length.
  for (int k = 0; k < count; ++k) lengths.push_back(set.beatFrame(rate, k + 1) - set.beatFrame(rate, k));
  return lengths;
}

// Every value resetSettings gives, points included.
static void waveSampleSetTestExpectSettingsReset(const waveSampleSet& set) {
  // Name and position are left out on purpose: resetSettings keeps them and reset clears them, so
  // the callers check those two themselves.
  EXPECT_EQ(set.enabled, 1);
  EXPECT_EQ(set.editorFlag, 0);
  EXPECT_EQ(set.beatUnit, 4);
  EXPECT_EQ(set.tempo, 120.0);
  EXPECT_EQ(set.endTempo, 120.0);
  EXPECT_EQ(set.tempoChange, 0);
  EXPECT_EQ(set.keptValue, 0.0);
  EXPECT_EQ(set.keptByte, 4);
  EXPECT_EQ(set.beatIndex, 0);
  EXPECT_EQ(set.nextPosition, 0);
  EXPECT_EQ(set.hasNext, 0);
  EXPECT_EQ(set.beatPoints.count(), 0);
}

// A value other than the reset one in every field.
static void waveSampleSetTestFill(waveSampleSet& set) {
  // The fields are written directly, without the setters. A field added to the set needs a line
  // here as well, or the reset and copy tests cannot notice that it was missed.
  set.name = "G07";
  set.enabled = 0;
  set.editorFlag = 1;
  set.position = 1234;
  set.beatUnit = 6;
  set.tempo = 96.0;
  set.endTempo = 144.0;
  set.tempoChange = 1;
  set.keptValue = 0.75;
  set.keptByte = 3;
  set.beatIndex = 5;
  set.nextPosition = 50000;
  set.hasNext = 1;
}

TEST(waveSampleSet, StartsResetAndResetsToTheSameValues) {
  waveSampleSet set;
  EXPECT_STREQ(set.name.text(), "");
  EXPECT_EQ(set.position, 0);
  waveSampleSetTestExpectSettingsReset(set);

  int deaths = 0;
  waveSampleSetTestFill(set);
  set.addPoint(new waveSampleSetTestPoint(1, 600, &deaths));
  // resetSettings keeps what marks the set (name and place) and drops the rest.
  EXPECT_TRUE(set.resetSettings());
  // Dropping the points also deletes them: the count goes from 0 to 1 here and to 2 after the full
  // reset below.
  EXPECT_EQ(deaths, 1);
  EXPECT_STREQ(set.name.text(), "G07");
  EXPECT_EQ(set.position, 1234);
  waveSampleSetTestExpectSettingsReset(set);

  // The set is empty after resetSettings, so reset needs a new point to show that it deletes too.
  set.addPoint(new waveSampleSetTestPoint(1, 600, &deaths));
  EXPECT_TRUE(set.reset());
  EXPECT_EQ(deaths, 2);
  EXPECT_EQ(set.beatPoints.count(), 0);
  EXPECT_STREQ(set.name.text(), "");
  EXPECT_EQ(set.position, 0);
}

TEST(waveSampleSet, AssignAndCloneCopyTheValuesButNeitherPointsNorLink) {
  // Declared before the sets and so destroyed after them: source still owns a point when the test
  // ends, and that point's destructor writes here.
  int deaths = 0;
  waveSampleSet source;
  waveSampleSetTestFill(source);
  source.addPoint(new waveSampleSetTestPoint(5, 2000, &deaths));

  waveSampleSet target;
  // The target gets link values that differ from both the source's (50000 and 1) and a new set's
  // (0 and 0), so the checks below can tell kept from copied and from reset.
  target.nextPosition = 777;
  target.hasNext = 0;
  target.addPoint(new waveSampleSetTestPoint(0, 10, &deaths));
  EXPECT_TRUE(target.assign(source));
  EXPECT_EQ(deaths, 1);  // the target's own point

  waveSampleSet* copy = source.clone();
  ASSERT_NE(copy, nullptr);
  // An assigned set and a clone must agree on the copied values. They part only at the link:
  // assign leaves the target's own, while a clone starts with that of a new set.
  for (const waveSampleSet* s : {static_cast<const waveSampleSet*>(&target), static_cast<const waveSampleSet*>(copy)}) {
    EXPECT_STREQ(s->name.text(), "G07");
    EXPECT_EQ(s->enabled, 0);
    EXPECT_EQ(s->editorFlag, 1);
    EXPECT_EQ(s->position, 1234);
    EXPECT_EQ(s->beatUnit, 6);
    EXPECT_EQ(s->tempo, 96.0);
    EXPECT_EQ(s->endTempo, 144.0);
    EXPECT_EQ(s->tempoChange, 1);
    EXPECT_EQ(s->keptValue, 0.75);
    EXPECT_EQ(s->keptByte, 3);
    EXPECT_EQ(s->beatIndex, 5);
    EXPECT_EQ(s->beatPoints.count(), 0);
  }
  EXPECT_EQ(target.nextPosition, 777);
  EXPECT_EQ(target.hasNext, 0);
  EXPECT_EQ(copy->nextPosition, 0);
  EXPECT_EQ(copy->hasNext, 0);
  delete copy;
  EXPECT_EQ(source.beatPoints.count(), 1);
  // Still 1: copying neither deleted the source's point nor shared it with the clone, whose
  // deletion would otherwise have counted it.
  EXPECT_EQ(deaths, 1);
}

TEST(waveSampleSet, TempoSettersKeepOneToEightHundred) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // NaN fails every comparison, so a plain pair of limit checks could let it through; the table
  // demands the lower limit for it.
  struct Case {
    double given, stored;
  } cases[] = {
      {0.5, 1.0}, {1000.0, 800.0}, {1.0, 1.0}, {800.0, 800.0}, {123.5, 123.5},
      {0.0, 1.0}, {-50.0, 1.0},    {nan, 1.0}, {-inf, 1.0},    {inf, 800.0},
  };
  for (const Case& c : cases) {
    // A new set holds tempo 120, which is no row's expected value, so a setter that stored nothing
    // would fail in each case.
    waveSampleSet set;
    EXPECT_TRUE(set.setTempo(c.given));
    EXPECT_TRUE(set.setEndTempo(c.given));
    EXPECT_EQ(set.tempo, c.stored) << c.given;
    EXPECT_EQ(set.endTempo, c.stored) << c.given;
  }
}

TEST(waveSampleSet, BeatFrameWithoutChangeStepsByTheUnitsLength) {
  waveSampleSet set;
  // At tempo 120 a beat lasts 44100 * 60 / 120 = 22050 frames, so beat 4 lies 88200 frames behind
  // the position.
  set.setPosition(1000);
  EXPECT_EQ(set.beatFrame(44100.0, 4), 1000 + 88200);
  EXPECT_EQ(set.beatFrame(44100.0, 0), 1000);
  // A negative beat answers -1 instead of a frame before the start, down to the smallest index.
  EXPECT_EQ(set.beatFrame(44100.0, -1), -1);
  EXPECT_EQ(set.beatFrame(44100.0, std::numeric_limits<int32_t>::min()), -1);

  // One beat at tempo 120 and 48000 Hz for every unit: 24000 frames per
  // quarter; unknown units count as a quarter.
  struct Case {
    // Units 0, 2, 4, 6 and 8 double from one to the next, and each odd unit from 1 to 7 is two
    // thirds of the even one above it: unit 3 gives 24000 * 2 / 3 = 16000.
    int unit, frames;
  } cases[] = {{0, 6000},  {1, 8000},  {2, 12000}, {3, 16000}, {4, 24000}, {5, 32000},
               {6, 48000}, {7, 64000}, {8, 96000}, {9, 24000}, {-1, 24000}};
  for (const Case& c : cases) {
    waveSampleSet grid;
    grid.beatUnit = c.unit;
    EXPECT_EQ(grid.beatFrame(48000.0, 1), c.frames) << c.unit;
    EXPECT_EQ(grid.beatFrame(48000.0, 3), 3 * c.frames) << c.unit;
  }

  // The end tempo counts only while the change is switched on.
  set.setEndTempo(240.0);
  // tempoChange is still 0 here, so the frame is the same as before the end tempo was set.
  EXPECT_EQ(set.beatFrame(44100.0, 4), 1000 + 88200);
}

TEST(waveSampleSet, GradualChangeShortensBeatsTowardsTheEndTempo) {
  waveSampleSet set;
  set.setTempo(120.0);
  set.setEndTempo(240.0);
  set.tempoChange = 1;
  // Both link fields are needed: nextPosition says where the change ends, hasNext that there is a
  // next set at all.
  set.nextPosition = 100000;
  set.hasNext = 1;
  EXPECT_TRUE(set.isGradual());

  // The change spans 100000 - 11025 frames; beats end on 22050, 40619,
  // 56688, 70866, 83561 and 95061, after which every beat lasts 11025.
  std::vector<int> lengths = waveSampleSetTestLengths(set, 44100.0, 10);
  // The figures fit a beat length of 22050 * 0.5^(start / 88975), where start is the beat's offset
  // from the set. Beat 0 has exponent 0 and keeps 22050; beat 1 gets about 18569.77 and ends on
  // 40619.77, given as 40619. The fraction is carried on and cut only in the answer.
  EXPECT_EQ(lengths[0], 22050);
  // Beats 1 to 5 start before frame 88975 and so lie strictly between the two tempos; beat 5
  // starts on 83561. Beat 6 starts on 95061, past the span, hence the flat lengths from there.
  for (int k = 1; k < 6; ++k) {
    EXPECT_LT(lengths[k], lengths[k - 1]) << k;
    EXPECT_GT(lengths[k], 11025) << k;
  }
  EXPECT_EQ(set.beatFrame(44100.0, 1), 22050);
  EXPECT_EQ(set.beatFrame(44100.0, 2), 40619);
  EXPECT_EQ(set.beatFrame(44100.0, 6), 95061);
  for (int k = 6; k < 10; ++k) EXPECT_EQ(lengths[k], 11025) << k;

  // Slowing down mirrors it: from 11025 lengthening to 22050.
  set.setTempo(240.0);
  set.setEndTempo(120.0);
  lengths = waveSampleSetTestLengths(set, 44100.0, 12);
  EXPECT_EQ(lengths[0], 11025);
  // Stops at the first beat of full length, because from there the lengths stay equal and a strict
  // comparison would fail.
  for (int k = 1; k < 12 && lengths[k] < 22050; ++k) EXPECT_GT(lengths[k], lengths[k - 1]) << k;
  EXPECT_EQ(lengths[11], 22050);

  // Without a next set the change has no span: every beat is at the end tempo.
  set.setTempo(120.0);
  // tempoChange stays 1, unlike in the test before: switched on but without a next set, the beats
  // take the end tempo of 240 and not the start tempo of 120.
  set.setEndTempo(240.0);
  set.hasNext = 0;
  set.nextPosition = -1;
  EXPECT_FALSE(set.isGradual());
  for (int length : waveSampleSetTestLengths(set, 44100.0, 4)) EXPECT_EQ(length, 11025);
}

TEST(waveSampleSet, BeatFrameNeverDividesByZeroNorRunsPastTheFrameRange) {
  // A span of exactly one fast beat is empty: beats at the end tempo at once.
  waveSampleSet set;
  set.setTempo(120.0);
  set.setEndTempo(240.0);
  set.tempoChange = 1;
  // The span is 11025 - 11025 = 0, which must not become the divisor of the exponent. Beat 3 is
  // then 3 * 11025 = 33075.
  set.nextPosition = 11025;
  set.hasNext = 1;
  EXPECT_EQ(set.beatFrame(44100.0, 1), 11025);
  EXPECT_EQ(set.beatFrame(44100.0, 3), 33075);

  // Tempos stored around the setters (a file, a zeroed record) count as
  // limited: tempo 0 as 1 bpm, one beat a minute.
  waveSampleSet zeroed;
  // Direct writes pass by the setters' limits, so beatFrame has to apply them itself. At 1 bpm a
  // beat is 44100 * 60 = 2646000 frames, far longer than the 100000 up to the next set.
  zeroed.tempo = 0.0;
  zeroed.endTempo = 0.0;
  zeroed.tempoChange = 1;
  zeroed.nextPosition = 100000;
  zeroed.hasNext = 1;
  EXPECT_EQ(zeroed.beatFrame(44100.0, 1), 2646000);
  zeroed.tempo = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(zeroed.beatFrame(44100.0, 2), 2 * 2646000);
  zeroed.tempo = 120.0;
  // The end tempo still counts as 1 bpm. The shorter beat is what comes off the span: 100000 -
  // 22050 leaves room for a change, so the first beat starts at tempo 120.
  EXPECT_EQ(zeroed.beatFrame(44100.0, 1), 22050);

  // A rate without length puts every beat on the start.
  waveSampleSet plain;
  plain.setPosition(300);
  EXPECT_EQ(plain.beatFrame(0.0, 5), 300);
  EXPECT_EQ(plain.beatFrame(std::numeric_limits<double>::quiet_NaN(), 5), 300);

  // Beats beyond the 32-bit range stop at its end, and at once.
  EXPECT_EQ(plain.beatFrame(44100.0, std::numeric_limits<int32_t>::max()),
            std::numeric_limits<int32_t>::max());
  // An infinite rate makes the beat length infinite, which has to be limited before it is turned
  // into an integer.
  EXPECT_EQ(plain.beatFrame(std::numeric_limits<double>::infinity(), 1),
            std::numeric_limits<int32_t>::max());
}

TEST(waveSampleSet, PositionEditsFollowTheWavesFrames) {
  enum Op { CropTo, RemoveA, RemoveB, Insert };
  const int32_t big = std::numeric_limits<int32_t>::max();
  struct Case {
    Op op;
    int32_t position, first, count;
    // removed is the answer that the set no longer belongs to the wave; the after value of such a
    // row is a filler and is not compared.
    bool removed;
    int32_t after;
  } cases[] = {
      // The set's own frame removed alone stays: it is the range's first and last.
      {RemoveA, 100, 100, 1, false, 100},
      {RemoveA, 100, 99, 3, true, 0},
      {RemoveA, 100, 100, 3, true, 0},
      {RemoveA, 100, 98, 3, true, 0},
      {RemoveA, 100, 10, 20, false, 80},
      {RemoveA, 100, 200, 5, false, 100},
      {RemoveA, 100, 101, 5, false, 100},
      {RemoveB, 100, 99, 3, true, 0},
      {RemoveB, 100, 100, 3, false, 100},
      {RemoveB, 100, 98, 3, false, 100},
      {RemoveB, 100, 100, 1, false, 100},
      {RemoveB, 100, 10, 20, false, 80},
      {RemoveB, 100, 200, 5, false, 100},
      {CropTo, 100, 50, 100, false, 50},
      {CropTo, 100, 100, 1, false, 0},
      {CropTo, 100, 50, 50, true, 0},
      {CropTo, 100, 101, 10, true, 0},
      {CropTo, 100, 0, 0, true, 0},
      {CropTo, 100, 1, big, false, 99},
      {Insert, 100, 99, 10, false, 110},
      {Insert, 100, 100, 10, false, 100},
      {Insert, 100, 150, 10, false, 100},
      {Insert, 100, 0, big, false, big},
  };
  // Rule A removes a set anywhere in a range longer than one frame, rule B only strictly inside:
  // for position 100, frames 98 to 100 remove it under A and not under B. A range wholly before it
  // moves it, 100 - 20 = 80. An insert moves it only from an earlier frame, so one at 100 leaves
  // it, and sums past the 32-bit range stop at the end.
  for (const Case& c : cases) {
    waveSampleSet set;
    set.setPosition(c.position);
    bool removed = false;
    switch (c.op) {
    case CropTo: removed = set.cropTo(c.first, c.count); break;
    case RemoveA: removed = set.removeRangeA(c.first, c.count); break;
    case RemoveB: removed = set.removeRangeB(c.first, c.count); break;
    case Insert: EXPECT_TRUE(set.shiftForInsert(c.first, c.count)); break;
    }
    SCOPED_TRACE(::testing::Message() << "op " << c.op << " at " << c.position << " range " << c.first
                                      << "+" << c.count);
    EXPECT_EQ(removed, c.removed);
    if (!c.removed) {
      EXPECT_EQ(set.positionOf(), c.after);
    }
  }

  // Scaling cuts towards zero on both sides: 50.5 becomes 50 and -4.5 becomes -4. A product beyond
  // the range stops at the largest frame.
  struct Scale {
    int32_t position;
    double factor;
    int32_t after;
  } scales[] = {{101, 0.5, 50}, {100, 2.0, 200}, {3, 1.5, 4}, {-3, 1.5, -4}, {100, 1e12, big}};
  for (const Scale& s : scales) {
    waveSampleSet set;
    set.setPosition(s.position);
    EXPECT_TRUE(set.scalePositions(s.factor));
    EXPECT_EQ(set.positionOf(), s.after) << s.position << " x " << s.factor;
  }

  waveSampleSet set;
  set.setPosition(1000);
  EXPECT_EQ(set.offsetOf(1500), 500);
  EXPECT_EQ(set.offsetOf(900), -100);
  set.setPosition(-10);
  // The true offset is the largest frame plus 10, which does not fit in 32 bits and is held at the
  // limit.
  EXPECT_EQ(set.offsetOf(big), big);
}

TEST(waveSampleSet, PointLookUpsAnswerTheFirstMatchOrNone) {
  int deaths = 0;
  {
    waveSampleSet set;
    // A null point is refused and not stored; the count of 4 below would otherwise be 5.
    EXPECT_EQ(set.addPoint(nullptr), nullptr);
    waveBeatPoint* p0 = set.addPoint(new waveSampleSetTestPoint(0, 1000, &deaths));
    waveBeatPoint* p1 = set.addPoint(new waveSampleSetTestPoint(1, 23050, &deaths));
    waveBeatPoint* p2 = set.addPoint(new waveSampleSetTestPoint(2, 45100, &deaths));
    // Shares its beat with p1 and its frame with p2, so both kinds of look-up meet a duplicate and
    // must answer the earlier point.
    waveBeatPoint* p1b = set.addPoint(new waveSampleSetTestPoint(1, 45100, &deaths));
    ASSERT_NE(p1b, nullptr);
    EXPECT_EQ(set.beatPoints.count(), 4);

    // The tolerance is inclusive: 995 is 5 frames from p0 and found, 994 is not. Frame 12025 lies
    // 11025 from both p0 and p1, and the tie goes to the first.
    struct Near {
      int32_t frame, tolerance;
      waveBeatPoint* found;
    } nears[] = {{1000, 0, p0}, {995, 5, p0}, {1005, 5, p0}, {994, 5, nullptr},
                 {1006, 5, nullptr}, {45100, 0, p2}, {30000, 10000, p1}, {12025, 11025, p0}};
    for (const Near& n : nears) EXPECT_EQ(set.findPointNear(n.frame, n.tolerance), n.found) << n.frame;

    EXPECT_EQ(set.indexOfPointAt(45100), 2);
    EXPECT_EQ(set.indexOfPointAt(1000), 0);
    EXPECT_EQ(set.indexOfPointAt(1001), -1);
    EXPECT_EQ(set.pointAt(1), p1);
    EXPECT_EQ(set.pointAt(-1), nullptr);
    EXPECT_EQ(set.pointAt(4), nullptr);
    EXPECT_EQ(set.pointForBeat(1), p1);
    EXPECT_EQ(set.pointForBeat(3), nullptr);

    EXPECT_EQ(set.currentPointPosition(), 1000);
    // A beat without a point is refused and leaves the current beat as it was.
    EXPECT_FALSE(set.selectBeat(3));
    EXPECT_EQ(set.beatIndex, 0);
    EXPECT_TRUE(set.selectBeat(2));
    EXPECT_EQ(set.beatIndex, 2);
    EXPECT_EQ(set.currentPointPosition(), 45100);
    // Written directly, because selectBeat would refuse it; the position look-up must cope with an
    // index that no point answers.
    set.beatIndex = 9;
    EXPECT_EQ(set.currentPointPosition(), -1);

    EXPECT_TRUE(set.clearPoints());
    EXPECT_EQ(deaths, 4);
    EXPECT_EQ(set.pointAt(0), nullptr);
    EXPECT_EQ(set.findPointNear(1000, 100), nullptr);
    set.addPoint(new waveSampleSetTestPoint(0, 0, &deaths));
  }
  // The destructor deletes what is left.
  EXPECT_EQ(deaths, 5);

  // An edit's context holds a removed set, points and all, until it ends.
  deaths = 0;
  {
    // The context takes ownership, so the test must not delete the set itself. The edit can go on
    // reading it until the context is destroyed at the end of the block.
    waveOpContext ctx;
    waveSampleSet* removed = new waveSampleSet();
    removed->addPoint(new waveSampleSetTestPoint(0, 0, &deaths));
    ctx.keepSampleSet(removed);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(removed->pointAt(0)->frame, 0);
  }
  EXPECT_EQ(deaths, 1);
}

TEST(waveSampleSet, DataAtCurrentBeatPointsIntoTheWave) {
  // A frame of this type takes 4 bytes, the factor in the pointer checks below.
  const int code = sampleTypeCode(2, 16);
  waveBuffer wave(100000, 44100.0, code);
  ASSERT_EQ(wave.frameCount, 100000);
  waveSampleSet set;
  set.setPosition(1000);

  // A negative index counts from the set's start here, although beatFrame answers -1 for it. Beat
  // 3 is 1000 + 3 * 22050 = 67150; beat 5 would be 111250, past the wave's 100000 frames.
  struct Case {
    int32_t beatIndex;
    int32_t frame;  // -1: outside the wave
  } cases[] = {{0, 1000}, {2, 45100}, {-1, 1000}, {3, 67150}, {5, -1}};
  for (const Case& c : cases) {
    set.beatIndex = c.beatIndex;
    // Starts on a value no case expects, so a count left unwritten shows, above all where the
    // answer is null and the count must be 0.
    int32_t count = -7;
    uint8_t* data = set.dataAtCurrentBeat(wave, count);
    if (c.frame < 0) {
      EXPECT_EQ(data, nullptr) << c.beatIndex;
      EXPECT_EQ(count, 0) << c.beatIndex;
    } else {
      EXPECT_EQ(data, wave.data + c.frame * 4) << c.beatIndex;
      EXPECT_EQ(count, 100000 - c.frame) << c.beatIndex;
    }
  }

  // The beat's length follows the wave's own rate.
  waveBuffer slow(100000, 22050.0, code);
  set.beatIndex = 2;
  int32_t count = 0;
  // At 22050 Hz a beat is 11025 frames, so the same beat 2 lies on 1000 + 22050 = 23050 and not on
  // 45100.
  EXPECT_EQ(set.dataAtCurrentBeat(slow, count), slow.data + (1000 + 22050) * 4);
  EXPECT_EQ(count, 100000 - 23050);

  waveBuffer empty;
  set.beatIndex = 0;
  EXPECT_EQ(set.dataAtCurrentBeat(empty, count), nullptr);
  EXPECT_EQ(count, 0);
}
