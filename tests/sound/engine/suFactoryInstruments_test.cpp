// The factory instruments as the build staged them, played through the
// real workstation: each is loaded by its instrument code when first asked
// for, its held notes are in tune across the range and keep their
// loudness, its notes start and stop without a click, a mezzo-forte chord
// lands between -12 and -1 dBFS and grows with the velocity, and every
// drum key of the kit sounds.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "../../base/core/qoTestClock.h"
#include "muiMain.h"
#include "suFactorySet.h"
#include "suFileRecord.h"
#include "suInstFile.h"
#include "suInstInfoList.h"
#include "suPresetStore.h"
#include "suSpcList.h"
#include "suVqsInst.h"
#include "suWs.h"

namespace factoryinst {

const double kRate = 44100.0;
const double kPi = 3.14159265358979323846;

std::string str(const qoStr& text) { return text.text() ? text.text() : ""; }

double noteHz(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

// The host of a program without a user sound folder, whose factory root
// is the staged install tree's.
class StagedHost : public muiMain {
public:
  qoStr factoryRootFolder() override { return root; }
  qoStr root;
};

// A note to play: key, velocity, and the frames it is held (0: never let
// go within the render).
struct Note {
  int key;
  int velocity;
};

// A started workstation on the test clock that renders 16-bit stereo
// blocks as the wave device would ask for them, and one player.
class FactoryRig {
public:
  static const int kFrames = 512;
  FactoryRig() : clock(700000) {
    ws.startUp(0);
    ws.setOutputFormat(kRate, 16, kFrames);
    out.assign(kFrames * 2, 0);
  }
  ~FactoryRig() {
    if (joined) {
      qoTestClock::advance(3000);
      ws.unregisterPlayer(&player);
    }
  }
  bool use(int code) {
    suInstFile* instrument = ws.factoryInstrument(code);
    if (!instrument) return false;
    player.attachInstrument(instrument);
    if (!joined) joined = ws.registerPlayer(&player);
    block(nullptr);  // the player joins in the drain of a block
    return joined;
  }
  void block(std::vector<double>* left) {
    qoTestClock::advance(1);
    ws.render(out.data(), kFrames, 7, position);
    position += kFrames;
    if (left)
      for (int i = 0; i < kFrames; ++i) left->push_back(out[2 * i] / 32768.0);
  }
  // Notes on at the next block's first frame, off after hold seconds,
  // then rendered for tail seconds more; answers the left channel from
  // the notes' start, and where they were let go.
  std::vector<double> play(const std::vector<Note>& notes, double hold, double tail, int* offFrame = nullptr) {
    std::vector<double> left;
    const int start = position;
    const int off = start + static_cast<int>(hold * kRate);
    for (const Note& n : notes) {
      player.postNoteOn(start, 0, n.key, n.velocity, 0);
      player.postNoteOff(off, 0, n.key, 0);
    }
    if (offFrame) *offFrame = off - start;
    const int total = static_cast<int>((hold + tail) * kRate);
    while (static_cast<int>(left.size()) < total) block(&left);
    return left;
  }
  qoTestClock clock;
  suWs ws;
  suVqsInst player;
  std::vector<short> out;
  int position = 0;
  bool joined = false;
};

// The staged set, for tests that need it; skipped where nothing is staged.
class FactoryInstruments : public ::testing::Test {
protected:
  void SetUp() override {
    const char* stage = getenv("QO_STAGE_DIR");
    if (!stage) GTEST_SKIP() << "QO_STAGE_DIR is not set";
    host.root = (std::string(stage) + "\\system\\vqs").c_str();
    before = muiMain::install(&host);
  }
  void TearDown() override {
    if (installed()) muiMain::install(before);
  }
  bool installed() const { return muiMain::instance() == &host; }
  StagedHost host;
  muiMain* before = nullptr;
};

// The magnitude of the Hann-windowed signal at hz.
double magnitudeAt(const std::vector<double>& windowed, double hz) {
  // Goertzel's recurrence: the same magnitude as the sum of products with
  // a cosine and a sine, without a trigonometric call a sample.
  const double c = 2.0 * std::cos(2.0 * kPi * hz / kRate);
  double s1 = 0.0, s2 = 0.0;
  for (double v : windowed) {
    const double s = v + c * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  return std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - c * s1 * s2));
}

// The frequency of the strongest peak within 25 cents of expected: a scan
// of the spectrum at a fifth of the window's resolution, then a
// golden-section search about the best point.
double measuredHz(const std::vector<double>& signal, int from, int count, double expected) {
  const double lo = expected * std::pow(2.0, -25.0 / 1200.0);
  const double hi = expected * std::pow(2.0, 25.0 / 1200.0);
  std::vector<double> x(count);
  for (int i = 0; i < count; ++i) x[i] = (0.5 - 0.5 * std::cos(2.0 * kPi * i / (count - 1))) * signal[from + i];
  const double step = kRate / count / 5.0;
  double best = expected, bestLevel = -1.0;
  for (double f = lo; f <= hi; f += step) {
    const double level = magnitudeAt(x, f);
    if (level > bestLevel) bestLevel = level, best = f;
  }
  double a = best - step, b = best + step;
  const double g = (std::sqrt(5.0) - 1.0) / 2.0;
  for (int i = 0; i < 30; ++i) {
    const double c = b - g * (b - a), d = a + g * (b - a);
    if (magnitudeAt(x, c) > magnitudeAt(x, d)) b = d;
    else a = c;
  }
  return (a + b) / 2.0;
}

double peakOf(const std::vector<double>& x, int from = 0, int to = -1) {
  if (to < 0 || to > static_cast<int>(x.size())) to = static_cast<int>(x.size());
  double peak = 0.0;
  for (int i = std::max(0, from); i < to; ++i) peak = std::max(peak, std::fabs(x[i]));
  return peak;
}

double dbfs(double peak) { return 20.0 * std::log10(std::max(peak, 1e-9)); }

// The largest second difference (a step shows as one) in [from, to).
double roughness(const std::vector<double>& x, int from, int to) {
  double most = 0.0;
  for (int i = std::max(2, from); i < to && i < static_cast<int>(x.size()); ++i)
    most = std::max(most, std::fabs(x[i] - 2.0 * x[i - 1] + x[i - 2]));
  return most;
}

// The tuning measure itself: a sine 17 cents above the expected pitch is
// found to a tenth of a cent.
TEST(suFactoryTuningMeasure, FindsAKnownPitchToATenthOfACent) {
  const double hz = 440.0 * std::pow(2.0, 17.0 / 1200.0);
  std::vector<double> x(static_cast<size_t>(1.4 * kRate));
  for (size_t i = 0; i < x.size(); ++i) x[i] = 0.3 * std::sin(2.0 * kPi * hz * static_cast<double>(i) / kRate);
  const double found = measuredHz(x, static_cast<int>(0.3 * kRate), static_cast<int>(kRate), 440.0);
  EXPECT_NEAR(1200.0 * std::log2(found / hz), 0.0, 0.1) << found;
}

// ---- The look-up

TEST(suFactorySet, EveryProgramPlaysItsFamilyAndTheKitHasItsOwnMember) {
  struct Case {
    int code;
    int index;
  } cases[] = {{1, 0}, {8, 0}, {9, 1}, {25, 3}, {33, 4}, {41, 5}, {57, 7}, {81, 10}, {120, 14},
               {128, 15}, {129, 16}, {0, -1}, {130, -1}, {-3, -1}, {200, -1}};
  for (const Case& c : cases) EXPECT_EQ(c.index, suFactorySet::indexOf(c.code)) << c.code;
  EXPECT_EQ(1, suFactorySet::headerCode(0));
  EXPECT_EQ(121, suFactorySet::headerCode(15));
  EXPECT_EQ(129, suFactorySet::headerCode(16));
  EXPECT_EQ(nullptr, suFactorySet::title(17));
  EXPECT_EQ("C:\\sp\\Factory\\Piano-0001-0001.vqsinst", str(suFactorySet::pathFor("C:\\sp", 5)));
  EXPECT_EQ("C:\\sp\\Factory\\DrumKit-0001-0001.vqsinst", str(suFactorySet::pathFor("C:\\sp", 129)));
  EXPECT_EQ("", str(suFactorySet::pathFor("", 5)));
  EXPECT_EQ("", str(suFactorySet::pathFor("C:\\sp", 130)));
}

// ---- The staged set

// Each member's instrument and sound-data file lie where the host finds
// them, with the index beside the data; the whole set stays under 64 MB.
TEST_F(FactoryInstruments, TheSetIsStagedWithItsDataAndIndexUnder64MB) {
  const std::string root = str(host.root);
  long long total = 0;
  auto sizeOf = [&total](const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return false;
    total += (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return true;
  };
  for (int i = 0; i < suFactorySet::instrumentCount; ++i) {
    const qoStr path = suFactorySet::pathFor(host.factoryPresetFolder(), suFactorySet::headerCode(i));
    EXPECT_TRUE(sizeOf(str(path))) << str(path);
    EXPECT_TRUE(sizeOf(str(host.soundDataPath(path)))) << str(host.soundDataPath(path));
    EXPECT_EQ(0u, str(host.soundDataPath(path)).find(root + "\\data\\System Preset\\Factory\\"));
  }
  EXPECT_TRUE(sizeOf(root + "\\data\\0006.vqsindex"));
  EXPECT_LT(total, 64LL * 1024 * 1024);
}

// Nothing is read before a part asks; a code of the same family then
// answers the open instrument, the kit its own, an unknown code none.
TEST_F(FactoryInstruments, AMemberIsReadWhenFirstAskedForAndSharedAfter) {
  qoTestClock clock(800000);
  suWs ws;
  ws.startUp(0);
  EXPECT_EQ(0, ws.openInstruments.count());
  suInstFile* piano = ws.factoryInstrument(1);
  ASSERT_NE(nullptr, piano);
  EXPECT_EQ(1, ws.openInstruments.count());
  EXPECT_EQ(suPresetStore::kindInstalled, piano->header.kind);
  EXPECT_EQ(1, piano->header.program);
  EXPECT_EQ("Factory", str(piano->header.space));
  EXPECT_EQ(piano, ws.factoryInstrument(8));
  suInstFile* kit = ws.factoryInstrument(suFactorySet::drumCode);
  ASSERT_NE(nullptr, kit);
  EXPECT_NE(piano, kit);
  EXPECT_EQ(2, ws.openInstruments.count());
  EXPECT_EQ(nullptr, ws.factoryInstrument(0));
  EXPECT_EQ(nullptr, ws.factoryInstrument(130));
}

// The lists of the instrument windows show the set in its space.
TEST_F(FactoryInstruments, TheInstrumentListFindsTheSetInItsSpace) {
  class WithUserFolder : public StagedHost {
  public:
    qoStr soundRootFolder() override { return user; }
    qoStr user;
  } both;
  char temp[MAX_PATH];
  ASSERT_GT(GetTempPathA(MAX_PATH, temp), 0u);
  const std::string user = std::string(temp) + "qoFactoryList_" + std::to_string(GetCurrentProcessId());
  both.root = host.root;
  both.user = user.c_str();
  muiMain::install(&both);
  suSpcList places;
  ASSERT_TRUE(places.rebuild());
  ASSERT_NE(nullptr, places.findSpace("Factory"));
  suInstInfoList list;
  qoPtrList<suFileRecord*> records;
  ASSERT_TRUE(list.listFiles(records, places));
  EXPECT_EQ(suFactorySet::instrumentCount, records.count());
  list.clearList(records);
  muiMain::install(&host);
}

// A held note of every family, at keys across the range between the
// sampled ones, is within 3 cents of equal temperament.
TEST_F(FactoryInstruments, EveryFamilyIsInTuneAcrossItsRange) {
  const int keys[] = {33, 62, 93};
  for (int family = 0; family < suFactorySet::familyCount; ++family) {
    FactoryRig rig;
    ASSERT_TRUE(rig.use(suFactorySet::headerCode(family))) << family;
    for (int key : keys) {
      std::vector<double> left = rig.play({{key, 100}}, 1.4, 0.1);
      const int from = static_cast<int>(0.3 * kRate), count = static_cast<int>(1.0 * kRate);
      const double hz = measuredHz(left, from, count, noteHz(key));
      const double cents = 1200.0 * std::log2(hz / noteHz(key));
      EXPECT_LE(std::fabs(cents), 3.0) << suFactorySet::title(family) << " key " << key << ": " << hz << " Hz";
      EXPECT_GT(peakOf(left, from, from + count), 0.003) << suFactorySet::title(family) << " key " << key;
    }
  }
}

// A held note of every family that sustains keeps its loudness: the
// level of 50 ms windows over 2 s after the attack swings by no more than
// 3 dB peak to trough. A chorus whose copies all beat at once pulses like
// a tremolo (a violin's A4 swung by 12 dB). Sound effects are left out:
// their ringing tremolo is the sound.
TEST_F(FactoryInstruments, AHeldNoteOfASustainedFamilyDoesNotPulse) {
  const int families[] = {2, 5, 6, 7, 8, 9, 10, 11, 12};
  const int window = static_cast<int>(0.05 * kRate);
  for (int family : families) {
    FactoryRig rig;
    ASSERT_TRUE(rig.use(suFactorySet::headerCode(family))) << family;
    for (int key : {57, 69, 81}) {
      std::vector<double> left = rig.play({{key, 100}}, 2.6, 0.9);
      double loudest = 0.0, softest = 1e9;
      for (int from = static_cast<int>(0.5 * kRate); from + window <= static_cast<int>(2.5 * kRate); from += window) {
        double sum = 0.0;
        for (int i = from; i < from + window; ++i) sum += left[i] * left[i];
        const double rms = std::sqrt(sum / window);
        loudest = std::max(loudest, rms);
        softest = std::min(softest, rms);
      }
      EXPECT_LE(dbfs(loudest) - dbfs(softest), 3.0) << suFactorySet::title(family) << " key " << key << ": "
                                                     << dbfs(softest) << " .. " << dbfs(loudest) << " dBFS";
    }
  }
}

// No step as a note starts or is let go: the sharpest change in the
// first millisecond stays within one and a half times the attack's own
// after it, the sharpest within 10 ms of the release within three times
// the held sound's own, and the sound is gone after its release.
TEST_F(FactoryInstruments, NotesStartAndStopWithoutAClick) {
  for (int family = 0; family < suFactorySet::familyCount; ++family) {
    FactoryRig rig;
    ASSERT_TRUE(rig.use(suFactorySet::headerCode(family))) << family;
    for (int key : {45, 81}) {
      int off = 0;
      std::vector<double> left = rig.play({{key, 110}}, 0.6, 1.2, &off);
      const int ten = static_cast<int>(0.01 * kRate);
      const double held = roughness(left, static_cast<int>(0.2 * kRate), off - ten);
      const double bound = std::max(0.004, 3.0 * held);
      EXPECT_LE(std::fabs(left[0]), 0.01) << suFactorySet::title(family) << " key " << key;
      // A struck or plucked start is rough by nature: the first
      // millisecond is held against the attack that follows it.
      const int ms = static_cast<int>(0.001 * kRate);
      EXPECT_LE(roughness(left, 0, ms), std::max(0.004, 1.5 * roughness(left, ms, 3 * ten)))
          << suFactorySet::title(family) << " key " << key << " on";
      EXPECT_LE(roughness(left, off - 2, off + ten), bound) << suFactorySet::title(family) << " key " << key << " off";
      const int end = static_cast<int>(left.size());
      EXPECT_LT(peakOf(left, end - FactoryRig::kFrames, end), 0.001) << suFactorySet::title(family) << " key " << key;
    }
  }
}

// A mezzo-forte C major chord peaks between -12 and -1 dBFS, a forte
// one louder, a piano one softer; the kit's bass drum, snare and hat
// together too.
TEST_F(FactoryInstruments, AMezzoForteChordLandsBetweenMinus12AndMinus1DbfsAndFollowsTheVelocity) {
  for (int index = 0; index < suFactorySet::instrumentCount; ++index) {
    FactoryRig rig;
    ASSERT_TRUE(rig.use(suFactorySet::headerCode(index))) << index;
    const bool kit = index == suFactorySet::drumIndex;
    auto chord = [&](int velocity) {
      std::vector<Note> notes;
      for (int key : kit ? std::vector<int>{36, 38, 42} : std::vector<int>{60, 64, 67})
        notes.push_back({key, velocity});
      const double peak = peakOf(rig.play(notes, 0.8, 0.2));
      rig.player.postReleaseAll();
      rig.play({}, 1.0, 0.0);
      return peak;
    };
    // Softest first: what rings on from one chord can only add to a louder one.
    const double p = chord(40), mf = chord(80), f = chord(112);
    EXPECT_GE(dbfs(mf), -12.0) << suFactorySet::title(index) << " " << dbfs(p) << " " << dbfs(f);
    EXPECT_LE(dbfs(mf), -1.0) << suFactorySet::title(index) << " " << dbfs(p) << " " << dbfs(f);
    EXPECT_GT(f, mf * 1.1) << suFactorySet::title(index);
    EXPECT_LT(p, mf / 1.1) << suFactorySet::title(index);
    EXPECT_LT(f, 32767.0 / 32768.0) << suFactorySet::title(index);
  }
}

// Every key of the kit from 35 to 81 sounds, unclipped; keys outside it
// are silent.
TEST_F(FactoryInstruments, EveryDrumKeyFrom35To81Sounds) {
  FactoryRig rig;
  ASSERT_TRUE(rig.use(suFactorySet::drumCode));
  // Outside first, while nothing rings on.
  for (int key : {34, 82, 0, 127}) EXPECT_EQ(0.0, peakOf(rig.play({{key, 100}}, 0.1, 0.1))) << key;
  for (int key = 35; key <= 81; ++key) {
    const double peak = peakOf(rig.play({{key, 100}}, 0.1, 0.4));
    EXPECT_GT(dbfs(peak), -30.0) << key;
    EXPECT_LT(peak, 32767.0 / 32768.0) << key;
  }
}

}  // namespace factoryinst
