// The tone base and the PCM tone: settings and their limits, the pitch
// ratio, the lazy render of the generators, the runs the layered renderer
// reads, and copies that must end up referring to their own tremolo and
// vibrato settings.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "suBasicWaveGen.h"
#include "suCodec.h"
#include "suEnvelope.h"
#include "suFormantListTestUtil.h"
#include "suFxSet.h"
#include "suPcmGen.h"
#include "suPcmTone.h"
#include "suSynthTone.h"
#include "suTone.h"
#include "suWaveGen.h"
#include "suWaveItem.h"
#include "suWsServices.h"
#include "waveSample.h"

namespace {

// A workstation of the test's own that counts the progress steps.
class toneTestServices : public suWsServices {
public:
  int steps = 0;
  // The receiver argument is ignored, so a test may pass an address with no object behind it. Only
  // the number of calls is recorded.
  bool progressStep(suBakeProgress*) override {
    ++steps;
    return true;
  }
};

// Installs services for one test and puts back what was there before.
class toneTestInstall {
public:
  // install hands back the services that were active before, and the destructor installs them
  // again. Declare the services ahead of this object: locals are destroyed in reverse order, so
  // the services are uninstalled before they go away.
  explicit toneTestInstall(suWsServices* s) : m_before(suWsServices::install(s)) {}
  ~toneTestInstall() { suWsServices::install(m_before); }

private:
  suWsServices* m_before;
};

// A basic-waveform generator (it renders a 2 s looped source), enabled or
// not, starting at ms, marked to render as an editor leaves a new one.
suWaveGen* toneTestGen(int32_t ms = 0, bool enabled = true, suFxSet* link = nullptr) {
  // The caller gets a bare pointer and is expected to append it to a tone's generator list, which
  // then owns it. None of the tests deletes a generator itself.
  suWaveGen* gen = new suBasicWaveGen();
  gen->timeMs = ms;
  gen->enabled = enabled ? 1 : 0;
  gen->setLink(link);
  gen->setDirty(1);
  return gen;
}

// The envelope's last point held above 0: the tone sustains.
void toneTestSustain(suTone& tone) {
  // The default envelope has three points and ends at 0, so it has to be emptied first. The new
  // last point holds 0.7, which is what makes isSustained true.
  tone.envelope.clear();
  tone.envelope.append(new suEnvPoint(0.0, 1.0, 0.0));
  tone.envelope.append(new suEnvPoint(0.5, 0.7, 0.0));
}

// Non-null but pointing at nothing. It only switches progress reporting on and must never be
// dereferenced, so use it together with toneTestServices.
const suBakeProgress* const kToneTestProgress = reinterpret_cast<suBakeProgress*>(0x40);

}  // namespace

TEST(suTone, newTonesHoldTheirDefaults) {
  suCodec codec;
  for (int kind : {1, 2}) {
    std::unique_ptr<suTone> tone(codec.createTone(kind));
    ASSERT_NE(nullptr, tone) << kind;
    EXPECT_EQ(kind, tone->kind);
    EXPECT_DOUBLE_EQ(440.0, tone->referenceFrequency);
    EXPECT_DOUBLE_EQ(440.0, tone->baseFrequency);
    EXPECT_EQ(1, tone->enabled);
    EXPECT_EQ(1, tone->complement);
    EXPECT_EQ(0, tone->collect);
    EXPECT_DOUBLE_EQ(1.0, tone->pitchRatio);
    EXPECT_EQ(3, tone->envelope.count());
    EXPECT_FALSE(tone->isSustained());  // the default envelope ends at 0
    EXPECT_EQ(1, tone->pitchCurve.count());
  }
  // The temporary unique_ptr lives until the end of the full expression, so the cast still sees a
  // live tone, which is deleted straight afterwards.
  EXPECT_NE(nullptr, dynamic_cast<suPcmTone*>(std::unique_ptr<suTone>(codec.createTone(1)).get()));
  EXPECT_NE(nullptr, dynamic_cast<suSynthTone*>(std::unique_ptr<suTone>(codec.createTone(2)).get()));
  // Kinds other than 1 and 2 give null instead of a default tone, so callers of createTone have to
  // check the result.
  for (int kind : {0, 3, -1, 100}) EXPECT_EQ(nullptr, codec.createTone(kind)) << kind;
}

TEST(suTone, settingsAreClampedToTheirRanges) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // One input goes through four setters with different ranges: base 0.5 to 20000, fine tune -0.99
  // to 0.99, gain -1 to 1, delay 0 to 10. So 12.0 stays 12.0 as a base frequency but becomes 0.99,
  // 1.0 and 10.0 in the others. NaN compares false with everything and would slip through a plain
  // min/max test; the last row demands 0.5 for the base and 0 for the rest.
  struct Case {
    double in;
    double base, fine, gain, delay;
  } cases[] = {
      {0.1, 0.5, 0.1, 0.1, 0.1},
      {25000.0, 20000.0, 0.99, 1.0, 10.0},
      {-2.0, 0.5, -0.99, -1.0, 0.0},
      {2.0, 2.0, 0.99, 1.0, 2.0},
      {12.0, 12.0, 0.99, 1.0, 10.0},
      {nan, 0.5, 0.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    // A new tone for each row keeps a value left by the previous row from passing as this row's
    // result.
    suPcmTone tone;
    ASSERT_TRUE(tone.setBaseFrequency(c.in));
    ASSERT_TRUE(tone.setFineTune(c.in));
    ASSERT_TRUE(tone.setGain(c.in));
    ASSERT_TRUE(tone.setStartDelay(c.in));
    EXPECT_DOUBLE_EQ(c.base, tone.baseFrequencyOf()) << c.in;
    EXPECT_DOUBLE_EQ(c.fine, tone.fineTune) << c.in;
    EXPECT_DOUBLE_EQ(c.gain, tone.gain) << c.in;
    EXPECT_DOUBLE_EQ(c.delay, tone.startDelayOf()) << c.in;
  }
  suPcmTone tone;
  for (int n : {-100, -48, 0, 48, 49}) {
    tone.setTranspose(n);
    EXPECT_EQ(n < -48 ? -48 : (n > 48 ? 48 : n), tone.transpose) << n;
  }
  // The gain is clamped to 1.0 before the factor is taken, so 2.0 gives 20 and not more. The lower
  // end, -1.0, gives the reciprocal.
  tone.setGain(2.0);
  EXPECT_DOUBLE_EQ(20.0, tone.gainFactor());
  tone.setGain(-1.0);
  EXPECT_DOUBLE_EQ(1.0 / 20.0, tone.gainFactor());
}

TEST(suTone, pitchRatioFollowsTransposeFineTuneAndLoopSnap) {
  // Without snapping the ratio is 2 to the power (transpose + fine) / 12. Snapping rounds the
  // transposed loop to whole frames: 2 s at 44100 Hz is 88200 frames, a semitone up makes that
  // about 83249.7, rounded to 83250, and the ratio becomes 88200 / 83250. It applies only when
  // snap, sustain and a loop are all present; the last three rows each take one of them away.
  struct Case {
    const char* what;
    int transpose;
    double fine;
    bool snap, sustain, withLoop;
    double expected;
  } cases[] = {
      {"an octave", 12, 0.0, false, false, true, 2.0},
      {"a quarter tone", 0, 0.5, false, false, true, std::pow(2.0, 0.5 / 12.0)},
      {"snapped loop of 2 s", 1, 0.0, true, true, true, 88200.0 / 83250.0},
      {"snap but not sustained", 1, 0.0, true, false, true, std::pow(2.0, 1.0 / 12.0)},
      {"snap without a loop", 1, 0.0, true, true, false, std::pow(2.0, 1.0 / 12.0)},
      {"sustained, snap off", 1, 0.0, false, true, true, std::pow(2.0, 1.0 / 12.0)},
  };
  for (const Case& c : cases) {
    suPcmTone tone;
    tone.setTranspose(c.transpose);
    tone.setFineTune(c.fine);
    tone.loopSnap = c.snap ? 1 : 0;
    if (c.sustain) toneTestSustain(tone);
    if (c.withLoop) {
      suWaveGen* gen = tone.generators.append(toneTestGen());
      gen->source.loopMode = 1;  // a whole-source loop lasts 2.0 s
    }
    // computePitchRatio returns the value, while updatePitchRatio stores the same value in the
    // tone. Both are checked so that they cannot drift apart.
    EXPECT_DOUBLE_EQ(c.expected, tone.computePitchRatio(44100.0)) << c.what;
    ASSERT_TRUE(tone.updatePitchRatio(44100.0));
    EXPECT_DOUBLE_EQ(c.expected, tone.pitchRatio) << c.what;
  }
}

TEST(suTone, snappingALoopShorterThanHalfAFrameDividesByNothing) {
  suPcmTone tone;
  toneTestSustain(tone);
  tone.loopSnap = 1;
  suWaveGen* gen = tone.generators.append(toneTestGen());
  gen->source.loopMode = 3;
  gen->source.sampleRate = 44100.0;
  gen->source.loopLength = 1;  // 1/44100 s: at rate 10 Hz it rounds to 0 frames
  // The loop is 0.0000227 s long, which at 10 Hz is 0.000227 frames and rounds to 0. Dividing by
  // that would give infinity or NaN, so the unsnapped ratio has to be kept, which is 1.0 as
  // nothing is transposed.
  const double r = tone.computePitchRatio(10.0);
  EXPECT_TRUE(std::isfinite(r));
  EXPECT_DOUBLE_EQ(1.0, r);
}

TEST(suPcmTone, withoutEnabledGeneratorsTheQueriesAnswerNothing) {
  // An empty list and a list holding only a disabled generator must answer alike.
  for (bool withDisabled : {false, true}) {
    suPcmTone tone;
    toneTestSustain(tone);
    if (withDisabled) {
      suWaveGen* gen = tone.generators.append(toneTestGen(0, false));
      // The disabled generator gets a loop and a start of 1.0 s, so a query that forgets to look
      // at the enabled flag returns something other than 0.
      gen->source.loopMode = 1;
      gen->scaledStart = 1.0;
    }
    EXPECT_DOUBLE_EQ(0.0, tone.loopLength()) << withDisabled;
    EXPECT_DOUBLE_EQ(0.0, tone.loopStartTime()) << withDisabled;
    EXPECT_DOUBLE_EQ(0.0, tone.spanU()) << withDisabled;
    EXPECT_DOUBLE_EQ(0.0, tone.spanV()) << withDisabled;
    EXPECT_FALSE(tone.isOneShot()) << withDisabled;
    EXPECT_EQ(-1, tone.lastEnabledIndex()) << withDisabled;
    EXPECT_EQ(-1, tone.lastAttackIndex()) << withDisabled;
    EXPECT_EQ(0, tone.workUnits()) << withDisabled;
    EXPECT_EQ(nullptr, tone.lastEnabledAtOrBefore(0)) << withDisabled;
    EXPECT_TRUE(tone.touchLoopGenerator());
  }
}

TEST(suPcmTone, spansAndLoopComeFromTheLastEnabledGenerators) {
  suPcmTone tone;
  const double starts[] = {0.0, 0.3, 0.8, 1.5};
  const bool on[] = {true, true, true, false};
  for (int i = 0; i < 4; ++i) {
    suWaveGen* gen = tone.generators.append(toneTestGen(0, on[i]));
    gen->scaledStart = starts[i];
  }
  tone.generators.at(2)->source.loopMode = 1;
  // spanU is the distance between the starts of the last two enabled generators, 0.8 - 0.3 = 0.5,
  // and spanV is the start of the last enabled one. The disabled generator at 1.5 s counts for
  // neither.
  EXPECT_DOUBLE_EQ(0.5, tone.spanU());
  EXPECT_DOUBLE_EQ(0.8, tone.spanV());
  EXPECT_DOUBLE_EQ(2.0, tone.loopLength());
  EXPECT_EQ(3, tone.workUnits());
  EXPECT_EQ(2, tone.lastEnabledIndex());
  EXPECT_EQ(2, tone.lastAttackIndex());  // not sustained
  toneTestSustain(tone);
  // Once the tone sustains, the last enabled generator is the one that is held, so the attack ends
  // one enabled generator earlier, at index 1.
  EXPECT_EQ(1, tone.lastAttackIndex());
  // Unlike the other queries, lastGenerator pays no attention to the enabled flag.
  EXPECT_EQ(tone.generators.at(3), tone.lastGenerator());
}

TEST(suPcmTone, lastEnabledAtOrBeforeScansBackFromCountPlusK) {
  suPcmTone tone;
  const bool on[] = {true, false, true, false, false};
  for (bool e : on) tone.generators.append(toneTestGen(0, e));
  struct Case {
    int k;
    int expected;  // index, -1 for none
  } cases[] = {{0, 2}, {1, 2}, {5, 2}, {-1, 2}, {-2, 2}, {-3, 0}, {-4, 0}, {-5, -1}, {-9, -1}};
  for (const Case& c : cases) {
    suWaveGen* expected = c.expected < 0 ? nullptr : tone.generators.at(c.expected);
    EXPECT_EQ(expected, tone.lastEnabledAtOrBefore(c.k)) << c.k;
  }
}

TEST(suPcmTone, enabledRunsShareOneEffectSet) {
  suFxSet a, b;
  suPcmTone tone;
  // 0 off, 1 A, 2 off (B), 3 A, 4 B, 5 B, 6 off, 7 A
  struct Gen {
    bool on;
    suFxSet* link;
  } gens[] = {{false, &a}, {true, &a}, {false, &b}, {true, &a},
              {true, &b},  {true, &b}, {false, nullptr}, {true, &a}};
  for (const Gen& g : gens) tone.generators.append(toneTestGen(0, g.on, g.link));
  // A run starts at the first enabled generator in from .. to and goes on until an enabled one
  // with another effect set turns up. The result is the index after the run, so it can be passed
  // as the next from: starting at 0 with to = 7 it gives 4, then 7, then 8, and from 8 it gives
  // -1, the end.
  struct Case {
    int from, to;
    int next, first, last;
  } cases[] = {
      {0, 7, 4, 1, 3},     // a disabled generator with another set does not end a run
      {4, 7, 7, 4, 6},     // the trailing disabled one joins the run
      {7, 7, 8, 7, 7},     // the last generator alone
      {0, 0, -1, -9, -9},  // nothing enabled in 0 .. 0
      {6, 6, -1, -9, -9},
      {8, 9, -1, -9, -9},  // no generator at from
      {-1, 3, -1, -9, -9},
      {4, 5, 6, 4, 5},  // stops at to
  };
  for (const Case& c : cases) {
    // Preset to a value no run can produce, so the -1 rows prove that first and last are left
    // untouched when there is no run.
    int first = -9, last = -9;
    EXPECT_EQ(c.next, tone.enabledRun(c.from, c.to, &first, &last)) << c.from << ".." << c.to;
    EXPECT_EQ(c.first, first) << c.from << ".." << c.to;
    EXPECT_EQ(c.last, last) << c.from << ".." << c.to;
  }
}

TEST(suPcmTone, renderDirtyGeneratorsRendersOnlyDirtyOrEmptyEnabledOnes) {
  toneTestServices services;
  toneTestInstall install(&services);
  // A generator is rendered when it is enabled and is either dirty or without data. The dirty flag
  // alone is not enough for a disabled one, and missing data is enough for an enabled one.
  struct Case {
    const char* what;
    bool enabled, dirty, empty;
    bool rendered;
  } cases[] = {
      {"enabled and dirty", true, true, false, true},
      {"enabled, clean, with data", true, false, false, false},
      {"enabled, clean, without data", true, false, true, true},
      {"disabled and dirty", false, true, false, false},
      {"disabled without data", false, false, true, false},
  };
  suPcmTone tone;
  for (const Case& c : cases) {
    suWaveGen* gen = tone.generators.append(toneTestGen(0, c.enabled));
    // A marked source that a render would replace (a render gives 88200
    // frames looped whole).
    ASSERT_TRUE(gen->source.allocate(10));
    for (int i = 0; i < 10; ++i) gen->source.data[i] = 0.25;
    if (c.empty) gen->source.release();
    // toneTestGen leaves the generator dirty, so the flag is set explicitly for each row. clipped
    // starts at 1 in order to show who resets it.
    gen->dirty = c.dirty ? 1 : 0;
    gen->clipped = 1;
  }
  ASSERT_TRUE(tone.renderDirtyGenerators(const_cast<suBakeProgress*>(kToneTestProgress)));
  int renders = 0;
  for (int i = 0; i < tone.generators.count(); ++i) {
    const Case& c = cases[i];
    const suWaveGen* gen = tone.generators.at(i);
    // The flag ends at 0 for disabled generators as well, although their source is not rendered.
    // Enabling one later must therefore mark it again if its data is out of date.
    EXPECT_EQ(0, gen->dirty) << c.what;
    if (c.rendered) {
      ++renders;
      EXPECT_EQ(88200, gen->source.count) << c.what;
      EXPECT_EQ(0, gen->clipped) << c.what;  // normalised to a peak of 1.0
      continue;
    }
    if (!c.enabled) {
      EXPECT_EQ(0, gen->clipped) << c.what;
    }
    if (c.empty) {
      EXPECT_EQ(nullptr, gen->source.data) << c.what;
    } else {
      ASSERT_EQ(10, gen->source.count) << c.what;
      EXPECT_DOUBLE_EQ(0.25, gen->source.data[9]) << c.what;
    }
  }
  // One step is reported per generator actually rendered, here 2 (rows 0 and 2), not one per
  // generator in the list.
  EXPECT_EQ(renders, services.steps);
  // Without a progress receiver nothing is reported; nothing is dirty now.
  tone.generators.at(1)->setDirty(1);
  // Generator 1 still held its 10 marked frames, so 88200 frames afterwards show that it was
  // rendered although the step count stayed at 2.
  ASSERT_TRUE(tone.renderDirtyGenerators(nullptr));
  EXPECT_EQ(renders, services.steps);
  EXPECT_EQ(88200, tone.generators.at(1)->source.count);
}

TEST(suPcmTone, prepareRenderTimesMarksRendersAndSnapsTheLoop) {
  toneTestServices services;
  toneTestInstall install(&services);
  suPcmTone tone;
  toneTestSustain(tone);
  tone.loopSnap = 1;
  tone.setTranspose(1);
  tone.generators.append(toneTestGen(500));
  tone.generators.append(toneTestGen(0));
  tone.generators.append(toneTestGen(200, false));
  // The generators were appended as 500, 0 and 200 ms and end up as 0, 200 and 500, so an index
  // taken before prepareRender may name another generator afterwards. The last enabled one, at 500
  // ms, supplies the loop.
  ASSERT_TRUE(tone.prepareRender(const_cast<suBakeProgress*>(kToneTestProgress), 440.0, 44100.0));
  // Sorted by start; the disabled one is not rendered.
  EXPECT_EQ(0, tone.generators.at(0)->timeMs);
  EXPECT_EQ(500, tone.generators.at(2)->timeMs);
  EXPECT_EQ(2, services.steps);
  EXPECT_DOUBLE_EQ(88200.0 / 83250.0, tone.pitchRatio);
  // loopFrames is the loop length after transposing: 88200 source frames, a semitone up, rounded
  // to a whole number.
  EXPECT_EQ(83250, tone.loopFrames);
  EXPECT_DOUBLE_EQ(0.5, tone.spanV());
}

TEST(suPcmTone, durationTakesTheLongestCurveAfterTheDelay) {
  // The length is the delay plus the longer of the envelope and the pitch curve, the latter only
  // if it is enabled. Third row: 0.5 + max(1.0, 3.0) = 3.5. The delay shifts both curves, so it is
  // added once, after the comparison.
  struct Case {
    const char* what;
    bool pitchOn;
    int pitchEndMs;
    double delay;
    double expected;
  } cases[] = {
      {"envelope only", false, 3000, 0.0, 1.0},
      {"pitch curve off is ignored", false, 3000, 0.5, 1.5},
      {"pitch curve longer", true, 3000, 0.5, 3.5},
      {"pitch curve shorter", true, 200, 0.0, 1.0},
  };
  for (const Case& c : cases) {
    suPcmTone tone;
    tone.envelope.setScale(1.0);  // the default envelope ends at 1.0 s
    tone.pitchCurve.enabled = c.pitchOn ? 1 : 0;
    // A default pitch curve has a single point, so moving that point moves the end of the curve.
    tone.pitchCurve.pointAt(0)->setMilliseconds(c.pitchEndMs);
    tone.setStartDelay(c.delay);
    EXPECT_DOUBLE_EQ(c.expected, tone.duration()) << c.what;
  }
}

TEST(suPcmTone, renderAddWithoutGeneratorsOrPastTheBlockAddsNothing) {
  double block[100];
  // The block starts at 0.5 and not 0, so that clearing or overwriting it would show up as well as
  // adding to it.
  for (double& x : block) x = 0.5;
  suPcmTone empty;
  // collect is raised before each call because renderAdd has to lower it even when it returns
  // early with nothing to add.
  empty.collect = 1;
  EXPECT_TRUE(empty.renderAdd(nullptr, block, 100, 44100.0, 440.0, 1.0, 1.0));
  EXPECT_EQ(0, empty.collect);

  suPcmTone tone;
  tone.generators.append(toneTestGen());
  tone.setStartDelay(1.0);  // 44100 frames: past a block of 100
  // Prepared first so that the generator has data; the silence then comes from the start delay and
  // not from an empty source.
  ASSERT_TRUE(tone.prepareRender(nullptr, 440.0, 44100.0));
  tone.collect = 1;
  EXPECT_TRUE(tone.renderAdd(nullptr, block, 100, 44100.0, 440.0, 1.0, 1.0));
  EXPECT_EQ(0, tone.collect);
  for (double x : block) ASSERT_DOUBLE_EQ(0.5, x);
}

TEST(suPcmTone, noticesReachTheGeneratorsThatUseTheSetting) {
  suPcmTone tone;
  suToneTremolo* tr = tone.tremolos.append(new suCountedTremolo("Tr01"));
  suToneVibrato* vb = tone.vibratos.append(new suCountedVibrato("Tr01"));
  suWaveGen* user = tone.generators.append(toneTestGen());
  suWaveGen* offUser = tone.generators.append(toneTestGen(0, false));
  suWaveGen* other = tone.generators.append(toneTestGen());
  user->ampModRef = tr;
  offUser->ampModRef = tr;
  user->pitchModRef = vb;
  // toneTestGen marks new generators dirty; without this reset the checks below could not tell who
  // was notified.
  for (int i = 0; i < 3; ++i) tone.generators.at(i)->dirty = 0;
  tone.tremoloChanged(tr);
  EXPECT_EQ(1, user->dirty);
  // A change notice skips a disabled user of the setting, while dropTremolo below clears its
  // reference too. A reference left there would dangle once the setting is deleted.
  EXPECT_EQ(0, offUser->dirty);
  EXPECT_EQ(0, other->dirty);
  user->dirty = 0;
  tone.vibratoChanged(vb);
  EXPECT_EQ(1, user->dirty);
  tone.dropTremolo(tr);
  tone.dropVibrato(vb);
  EXPECT_EQ(nullptr, user->ampModRef);
  EXPECT_EQ(nullptr, offUser->ampModRef);
  EXPECT_EQ(nullptr, user->pitchModRef);

  tone.activate(false);
  // All three flags must be 0 here, as the group checks below start from this state.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(0, tone.generators.at(i)->dirty);
  // Groups are only compared by address in this test, so made-up addresses will do.
  suToneGroup* group = reinterpret_cast<suToneGroup*>(0x80);
  tone.toneGroup = group;
  tone.groupChanged(reinterpret_cast<suToneGroup*>(0x90));
  EXPECT_EQ(0, user->dirty);
  // Only the tone's own group has an effect, and it marks all generators, the disabled one
  // included, unlike tremoloChanged.
  tone.groupChanged(group);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(1, tone.generators.at(i)->dirty);
  tone.dropGroup(reinterpret_cast<suToneGroup*>(0x90));
  EXPECT_EQ(group, tone.toneGroup);
  tone.dropGroup(group);
  EXPECT_EQ(nullptr, tone.toneGroup);
}

// A copied tone must refer to its own settings: its formants and
// generators re-linked by position, its tone group found by position, and
// nothing of the source left alive once both are deleted.
class suToneCopy : public ::testing::Test {
protected:
  // The live counters are shared between tests, so counting starts afresh here.
  void SetUp() override {
    suCountedTremolo::live() = 0;
    suCountedVibrato::live() = 0;
    suFormantTestSet::live() = 0;
  }
  // Runs after the test body, when its local tones are already destroyed. A count above 0 means a
  // leak, below 0 a double delete.
  void TearDown() override {
    EXPECT_EQ(0, suCountedTremolo::live());
    EXPECT_EQ(0, suCountedVibrato::live());
    EXPECT_EQ(0, suFormantTestSet::live());
  }

  // A source tone: three tremolos and vibratos, a formant on Tr02/Vb03,
  // generators on Tr03/Vb01 and on none.
  static void fill(suPcmTone& tone) {
    // The two lists have to be filled before the formant and the generators, which take their
    // pointers from them. Formant and generator use different positions, so a mix-up in relinking
    // shows. The second generator refers to nothing and has to stay that way.
    for (const char* n : {"Tr01", "Tr02", "Tr03"}) tone.tremolos.append(new suCountedTremolo(n));
    for (const char* n : {"Vb01", "Vb02", "Vb03"}) tone.vibratos.append(new suCountedVibrato(n));
    suToneLayerSet* f = tone.formants.append(new suFormantTestSet(0.1));
    f->setAmpModRef(tone.tremolos.at(1));
    f->setPitchModRef(tone.vibratos.at(2));
    suWaveGen* g = tone.generators.append(toneTestGen(100));
    g->ampModRef = tone.tremolos.at(2);
    g->pitchModRef = tone.vibratos.at(0);
    tone.generators.append(toneTestGen(300));
    tone.name = "元";
    tone.setTranspose(5);
    tone.setFineTune(0.25);
    tone.setGain(0.5);
    tone.setStartDelay(1.5);
    tone.loopSnap = 1;
    tone.complement = 0;
    tone.collect = 1;
    tone.fixedPitch = 1;
    tone.pitchRatio = 1.25;
    tone.loopFrames = 777;
  }

  // Expects the positions chosen in fill, looked up in the copy's own lists. A failed ASSERT
  // leaves only this helper, not the calling test.
  static void expectOwnRefs(const suPcmTone& copy) {
    ASSERT_EQ(1, copy.formants.count());
    EXPECT_EQ(copy.tremolos.at(1), copy.formants.at(0)->ampModRef());
    EXPECT_EQ(copy.vibratos.at(2), copy.formants.at(0)->pitchModRef());
    ASSERT_EQ(2, copy.generators.count());
    EXPECT_EQ(copy.tremolos.at(2), copy.generators.at(0)->ampModRef);
    EXPECT_EQ(copy.vibratos.at(0), copy.generators.at(0)->pitchModRef);
    EXPECT_EQ(nullptr, copy.generators.at(1)->ampModRef);
  }
};

TEST_F(suToneCopy, cloneTakesSettingsAndRelinksToItsOwnLists) {
  suToneGroup* groups[3] = {reinterpret_cast<suToneGroup*>(0x100),
                            reinterpret_cast<suToneGroup*>(0x200),
                            reinterpret_cast<suToneGroup*>(0x300)};
  // The group is carried over by position: groups[1] is at 1 in src, and position 1 of dst holds
  // groups[0]. That one also stands at 0 in src, so copying the pointer or mixing up the lists
  // gives a different result.
  suToneGroupRefs src, dst;
  src.append(groups[0]);
  src.append(groups[1]);
  dst.append(groups[2]);
  dst.append(groups[0]);
  std::unique_ptr<suPcmTone> source(new suPcmTone());
  fill(*source);
  source->toneGroup = groups[1];
  std::unique_ptr<suTone> copy(source->clone(&dst, &src));
  ASSERT_NE(nullptr, copy);
  suPcmTone* pcm = dynamic_cast<suPcmTone*>(copy.get());
  ASSERT_NE(nullptr, pcm);
  EXPECT_EQ(groups[0], pcm->toneGroup);  // position 1 of the destination list
  EXPECT_EQ(qoStr("元"), pcm->name);
  EXPECT_EQ(5, pcm->transpose);
  EXPECT_DOUBLE_EQ(0.25, pcm->fineTune);
  EXPECT_DOUBLE_EQ(0.5, pcm->gain);
  EXPECT_DOUBLE_EQ(1.5, pcm->startDelay);
  EXPECT_EQ(1, pcm->loopSnap);
  EXPECT_EQ(0, pcm->complement);
  EXPECT_EQ(1, pcm->collect);
  EXPECT_EQ(1, pcm->fixedPitch);
  EXPECT_DOUBLE_EQ(1.25, pcm->pitchRatio);
  EXPECT_EQ(777, pcm->loopFrames);
  EXPECT_EQ(3, pcm->envelope.count());
  // The source goes first: the copy's references must not lead into it.
  source.reset();
  expectOwnRefs(*pcm);
  EXPECT_EQ(qoStr("Tr02"), pcm->formants.at(0)->ampModRef()->name);
  EXPECT_EQ(qoStr("Tr03"), pcm->generators.at(0)->ampModRef->name);
}

TEST_F(suToneCopy, aGroupOutsideTheListsAndCopyingOntoItselfAreSafe) {
  suPcmTone source;
  fill(source);
  source.toneGroup = reinterpret_cast<suToneGroup*>(0x100);
  suToneGroupRefs src, dst;
  // dst is not empty, so a failed search in src must not end up picking this entry.
  dst.append(reinterpret_cast<suToneGroup*>(0x500));
  suPcmTone copy;
  ASSERT_TRUE(copy.copyFrom(source, &dst, &src));  // not in the source list
  EXPECT_EQ(nullptr, copy.toneGroup);
  ASSERT_TRUE(copy.copyFrom(source, nullptr, nullptr));
  EXPECT_EQ(nullptr, copy.toneGroup);
  expectOwnRefs(copy);
  // Emptying the target before copying would destroy the source here. Three tremolos afterwards
  // show that they were neither lost nor doubled.
  ASSERT_TRUE(copy.copyFrom(copy, nullptr, nullptr));
  expectOwnRefs(copy);
  EXPECT_EQ(3, copy.tremolos.count());
}

TEST_F(suToneCopy, clearEmptiesTheListsAndTheGroup) {
  suPcmTone tone;
  fill(tone);
  tone.toneGroup = reinterpret_cast<suToneGroup*>(0x100);
  ASSERT_TRUE(tone.clear());
  EXPECT_EQ(0, tone.envelope.count());
  EXPECT_EQ(0, tone.pitchCurve.count());
  EXPECT_EQ(0, tone.formants.count());
  EXPECT_EQ(0, tone.tremolos.count());
  EXPECT_EQ(0, tone.vibratos.count());
  EXPECT_EQ(0, tone.generators.count());
  EXPECT_EQ(nullptr, tone.toneGroup);
  // Checked while the tone still exists, so it is clear that deletes the settings and not the
  // destructor. The group, in contrast, is only forgotten: its address has no object that could be
  // deleted.
  EXPECT_EQ(0, suCountedTremolo::live());
}

TEST(suTone, theBaseHasNoCloneAndRendersNothing) {
  suTone base;
  EXPECT_EQ(nullptr, base.clone(nullptr, nullptr));
  double x = 0.5;
  EXPECT_TRUE(base.renderAdd(nullptr, &x, 1, 44100.0, 440.0, 1.0, 1.0));
  EXPECT_DOUBLE_EQ(0.5, x);
  EXPECT_DOUBLE_EQ(0.0, base.duration());
  EXPECT_EQ(0, base.workUnits());
}

TEST(suPcmTone, setPitchAndScalePitchReachTheGenerators) {
  suPcmTone tone;
  suWaveGen* gen = tone.generators.append(toneTestGen());
  // setPitch changes the tone's reference and the generators' base frequency. scalePitch below
  // multiplies the tone's own base frequency, 300 * 2 = 600.
  ASSERT_TRUE(tone.setPitch(220.0));
  EXPECT_DOUBLE_EQ(220.0, tone.referenceFrequency);
  EXPECT_DOUBLE_EQ(220.0, gen->baseFrequency);
  tone.setBaseFrequency(300.0);
  ASSERT_TRUE(tone.scalePitch(2.0));
  EXPECT_DOUBLE_EQ(600.0, tone.baseFrequency);
}

TEST(suPcmTone, instrumentNoticesReachEveryGenerator) {
  suWaveItem wave;
  waveSample* mark = wave.data.marks.createRange(0, 10);
  suFxSet set;
  // Lambdas without captures convert to one common function pointer type, so notices with
  // different arguments fit in one table. Losing the wave also takes the region, which is a mark
  // inside that wave, while losing the region leaves the wave in place. A null list means that
  // nothing is found in it, so the references are cleared.
  struct Case {
    const char* what;
    bool (*notice)(suPcmTone&, suWaveItem*, waveSample*, suFxSet*);
    bool waveGone, regionGone, linkGone;
  } cases[] = {
      {"dropWave", [](suPcmTone& t, suWaveItem* w, waveSample*, suFxSet*) { return t.dropWave(w); },
       true, true, false},
      {"dropRegion",
       [](suPcmTone& t, suWaveItem*, waveSample* m, suFxSet*) { return t.dropRegion(m); }, false,
       true, false},
      {"dropLink", [](suPcmTone& t, suWaveItem*, waveSample*, suFxSet* s) { return t.dropLink(s); },
       false, false, true},
      {"validateWaves against no list",
       [](suPcmTone& t, suWaveItem*, waveSample*, suFxSet*) { return t.validateWaves(nullptr); },
       true, true, false},
      {"validateLinks against no list",
       [](suPcmTone& t, suWaveItem*, waveSample*, suFxSet*) { return t.validateLinks(nullptr); },
       false, false, true},
  };
  for (const Case& c : cases) {
    // Each notice clears references, so each case needs a tone with fresh ones. Two generators
    // show that the notice does not stop at the first.
    suPcmTone tone;
    for (int i = 0; i < 2; ++i) {
      suWaveGen* gen = tone.generators.append(new suPcmGen());
      gen->setReferenceWave(&wave);
      gen->setRegion(mark);
      gen->setLink(&set);
    }
    EXPECT_TRUE(c.notice(tone, &wave, mark, &set)) << c.what;
    for (int i = 0; i < 2; ++i) {
      const suWaveGen* gen = tone.generators.at(i);
      EXPECT_EQ(c.waveGone ? nullptr : &wave, gen->referenceWave()) << c.what << i;
      EXPECT_EQ(c.regionGone ? nullptr : mark, gen->region()) << c.what << i;
      EXPECT_EQ(c.linkGone ? nullptr : &set, gen->link()) << c.what << i;
    }
  }
}

TEST(suPcmTone, setDurationScalesGeneratorsEnvelopeAndPitchCurve) {
  suPcmTone tone;
  tone.generators.append(toneTestGen(0));
  tone.generators.append(toneTestGen(400));
  // All times grow by the same factor of 2: the start at 400 ms moves to 0.8 s and the envelope's
  // end from 1 s to 2 s. With starts at 0 and 0.8, spanU and spanV coincide.
  ASSERT_TRUE(tone.setDuration(2.0));
  EXPECT_DOUBLE_EQ(0.8, tone.spanV());
  EXPECT_DOUBLE_EQ(0.8, tone.spanU());
  EXPECT_DOUBLE_EQ(2.0, tone.spanW());  // the default envelope ends at 1 s
  EXPECT_DOUBLE_EQ(0.4, tone.pitchCurve.scaledEnd());
}
