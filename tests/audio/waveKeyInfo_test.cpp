/*
 * Pins how a waveKeyInfo keeps its root key and tuning and turns them into a playback ratio. The
 * tests mostly set the public fields directly, so the setters' limits do not interfere, and then
 * check what the calls return. The path under test runs from transpose and fine tune to
 * pitchFactor, from that factor and the root frequency to frequencyFor, and from the note over
 * that frequency to ratioFor. A small equal temperament supplies the frequencies that tuneToKey
 * looks up.
 */
#include "waveKeyInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "waveKeyTuning.h"

namespace keyInfoTest {

// Equal temperament at A4 = 440 Hz over the MIDI keys; 0 for any other key,
// as the workstation's temperament answers.
class waveEqualTuning : public waveKeyTuning {
public:
  double noteFrequency(int note) const override {
    if (note < 0 || note > 127) return 0.0;
    // Dividing by 12.0 keeps the fraction: key 60 lies -9 / 12.0 octaves from A4, so 440 x 2^-0.75
    // = 261.63 Hz. An integer division would give 0 and so 440.
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
  }
};

void expectSame(const waveKeyInfo& a, const waveKeyInfo& b) {
  EXPECT_EQ(a.hasRootKey, b.hasRootKey);
  EXPECT_EQ(a.rootKey, b.rootKey);
  EXPECT_EQ(a.followPitch, b.followPitch);
  EXPECT_EQ(a.rootFrequency, b.rootFrequency);
  EXPECT_EQ(a.transpose, b.transpose);
  EXPECT_EQ(a.fineTune, b.fineTune);
}

// Each value differs from the one reset() restores, so a field that reset or a copy forgets shows
// up.
waveKeyInfo changedInfo() {
  waveKeyInfo k;
  k.hasRootKey = 1;
  k.rootKey = 60;
  k.followPitch = 1;
  k.rootFrequency = 261.5;
  k.transpose = -7;
  k.fineTune = 0.25;
  return k;
}

TEST(waveKeyInfo, ResetCopyAndClone) {
  waveKeyInfo k = changedInfo();
  EXPECT_TRUE(k.reset());
  EXPECT_EQ(k.hasRootKey, 0);
  EXPECT_EQ(k.rootKey, 69);
  EXPECT_EQ(k.followPitch, 0);
  EXPECT_EQ(k.rootFrequency, 440.0);
  EXPECT_EQ(k.transpose, 0);
  EXPECT_EQ(k.fineTune, 0.0);

  const waveKeyInfo source = changedInfo();
  EXPECT_TRUE(k.copyFrom(source));
  expectSame(k, source);
  std::unique_ptr<waveKeyInfo> copy(source.clone());
  ASSERT_TRUE(copy);
  expectSame(*copy, source);
}

TEST(waveKeyInfo, SettersKeepTheirLimits) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct FrequencyCase {
    double in, stored;
  };
  // NaN must land on the lower limit. It compares false with 0.5, so a bare less-than test would
  // let it through, and a stored NaN would fail the EXPECT_EQ below because it equals nothing.
  const FrequencyCase frequencies[] = {
      {0.5, 0.5}, {0.49, 0.5}, {-3.0, 0.5}, {nan, 0.5}, {1000.0, 1000.0},
      {20000.0, 20000.0}, {20000.5, 20000.0}, {std::numeric_limits<double>::infinity(), 20000.0},
  };
  for (const FrequencyCase& c : frequencies) {
    waveKeyInfo k;
    EXPECT_TRUE(k.setRootFrequency(c.in));
    EXPECT_EQ(k.rootFrequency, c.stored) << c.in;
  }
  struct TransposeCase {
    int32_t in, stored;
  };
  const TransposeCase transposes[] = {{-49, -48}, {-48, -48}, {7, 7}, {48, 48}, {49, 48}, {-2000000000, -48}};
  for (const TransposeCase& c : transposes) {
    waveKeyInfo k;
    EXPECT_TRUE(k.setTranspose(c.in));
    EXPECT_EQ(k.transpose, c.stored) << c.in;
  }
  waveKeyInfo k;
  EXPECT_TRUE(k.setFineTune(-100.5));
  EXPECT_EQ(k.fineTune, -100.5);  // not limited
}

TEST(waveKeyInfo, PitchFollowsTheNoteOnlyWhenAsked) {
  // factor is 2^((transpose + fine) / 12), so 1 and -1 cancel to 1.0. When following, frequency is
  // root x factor and ratio is note / frequency: 220 x 2 = 440, and 880 / 440 = 2. When not
  // following, frequency is the note itself and the ratio is 1, whatever the transpose.
  struct Case {
    unsigned char follow;
    int32_t transpose;
    double fine, root, note, factor, frequency, ratio;
  };
  const Case cases[] = {
      {0, 0, 0.0, 440.0, 330.0, 1.0, 330.0, 1.0},
      {0, 12, 0.0, 440.0, 330.0, 2.0, 330.0, 1.0},
      {1, 0, 0.0, 440.0, 880.0, 1.0, 440.0, 2.0},
      {1, 12, 0.0, 220.0, 880.0, 2.0, 440.0, 2.0},
      {1, -12, 0.0, 440.0, 110.0, 0.5, 220.0, 0.5},
      {1, 0, 7.0, 100.0, 150.0, std::pow(2.0, 7.0 / 12.0), 100.0 * std::pow(2.0, 7.0 / 12.0),
       150.0 / (100.0 * std::pow(2.0, 7.0 / 12.0))},
      {1, 1, -1.0, 300.0, 600.0, 1.0, 300.0, 2.0},
  };
  for (const Case& c : cases) {
    waveKeyInfo k;
    k.followPitch = c.follow;
    k.transpose = c.transpose;
    k.fineTune = c.fine;
    k.rootFrequency = c.root;
    EXPECT_NEAR(k.pitchFactor(), c.factor, 1e-12) << c.transpose << " " << c.fine;
    EXPECT_NEAR(k.frequencyFor(c.note), c.frequency, 1e-9) << c.note;
    EXPECT_NEAR(k.ratioFor(c.note), c.ratio, 1e-12) << c.note;
  }
}

// A root scaled to nothing must not hand the voices an infinite speed.
TEST(waveKeyInfo, RatioStaysFiniteWithoutARootFrequency) {
  waveKeyInfo k;
  k.followPitch = 1;
  EXPECT_TRUE(k.scaleRootFrequency(0.0));
  EXPECT_EQ(k.rootFrequency, 0.0);
  EXPECT_EQ(k.ratioFor(440.0), 1.0);
  k.followPitch = 0;
  // Without following, the frequency is the note's own, so a note of 0 would divide 0 by 0; the
  // answer must still be 1.0.
  EXPECT_EQ(k.ratioFor(0.0), 1.0);
}

TEST(waveKeyInfo, RootKeyName) {
  waveKeyInfo k;
  EXPECT_STREQ(k.rootKeyName().text(), "");
  k.hasRootKey = 1;
  // The key has held its default 69 since construction; hasRootKey decides whether it is named.
  // The octave is key / 12 - 1, so 69 gives 4, and the sharp sign comes after it.
  EXPECT_STREQ(k.rootKeyName().text(), "069:A4");
  k.rootKey = 61;
  EXPECT_STREQ(k.rootKeyName().text(), "061:C4#");
  k.rootKey = 128;
  EXPECT_STREQ(k.rootKeyName().text(), "");
}

TEST(waveKeyInfo, TuneToKeyTakesTheTuningsFrequency) {
  const waveEqualTuning tuning;
  struct Case {
    int32_t key;
    double frequency;
  };
  // A key the tuning does not know keeps the root a usable frequency.
  const Case cases[] = {{69, 440.0}, {60, 261.6255653005986}, {81, 880.0}, {0, 8.175798915643707},
                        {-1, 0.5}, {200, 0.5}};
  for (const Case& c : cases) {
    waveKeyInfo k;
    k.rootKey = c.key;
    // Non-zero beforehand, to show that tuning clears the fine tune but keeps the transpose.
    k.fineTune = 0.3;
    k.transpose = 5;
    EXPECT_TRUE(k.tuneToKey(tuning));
    EXPECT_NEAR(k.rootFrequency, c.frequency, 1e-9) << c.key;
    EXPECT_EQ(k.fineTune, 0.0);
    EXPECT_EQ(k.transpose, 5);
  }
}

TEST(waveKeyInfo, ScaleRootFrequencyIsNotLimited) {
  waveKeyInfo k;
  // Doubling gives 30000, beyond the 20000 at which setRootFrequency stops, so scaling must not
  // apply that limit.
  k.rootFrequency = 15000.0;
  EXPECT_TRUE(k.scaleRootFrequency(2.0));
  EXPECT_EQ(k.rootFrequency, 30000.0);
  EXPECT_TRUE(k.scaleRootFrequency(48000.0 / 44100.0));
  EXPECT_NEAR(k.rootFrequency, 30000.0 * 48000.0 / 44100.0, 1e-9);
}

}  // namespace keyInfoTest
