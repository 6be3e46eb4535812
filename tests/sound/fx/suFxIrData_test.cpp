/*
 * Follows an impulse wave through suFxIrData, from a file on disk to the blocks it publishes. The
 * path is loadWave, which fills sourceWave, then prepareForRate, which resamples it into
 * scaledWave and finds the peak, then shape, publish or build, which cut and shape a frame range
 * and write the standby bank before the two banks swap. Settings also travel as a byte blob, and a
 * blob load opens the named file but needs prepareForRate again before anything sounds. Expected
 * samples and blobs are computed here by separate helpers, so the library is compared with a
 * second calculation. The fixture holds the folder for the test files and the loading context
 * under which blobs are read.
 */
#include "suFxIrData.h"
#include "suRefFileLoad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "qoByteBuffer.h"
#include "qoMemReader.h"
#include "suFxIrTestWave.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Serves as bad input for setters and blobs, and in one table as a marker for a row that takes
// another route.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The envelope curve as the shaping describes it, written out here rather
// than taken from the library: from a to b along t^k (rising) or (1 - t)^k
// (falling) with k = tan((c + 1) x pi / 4).
double refCurve(double a, double b, double c, double t) {
  // The end values are returned exactly, so the power is evaluated for t strictly between 0 and 1.
  if (t <= 0.0) return a;
  if (t >= 1.0) return b;
  // c = 0 gives k = 1, a straight line; c = 0.5 gives k of about 2.41; c = -1 gives k = 0, so a
  // rising curve is at b right after t = 0. Near c = 1 k is huge and a rising curve stays at a
  // until t = 1.
  const double k = std::tan((c + 1.0) * kPi / 4.0);
  if (a < b) return a + (b - a) * std::pow(t, k);
  return b + (a - b) * std::pow(1.0 - t, k);
}

// A deterministic decaying impulse of n frames: small noise under an
// exponential decay with one clear spike of `peak` at frame `at`.
std::vector<double> decay(int n, int at, double peak, unsigned seed) {
  std::vector<double> v(n);
  // Unsigned arithmetic wraps, so a seed gives the same noise on every run, and different seeds
  // keep two channels distinguishable.
  unsigned s = seed * 2654435761u + 77u;
  for (int i = 0; i < n; ++i) {
    s = s * 1664525u + 1013904223u;
    // The upper 24 bits divided by 2^24 lie in [0, 1), which becomes [-1, 1).
    const double noise = ((s >> 8) / 16777216.0) * 2.0 - 1.0;
    // The noise never passes 0.3 in size, so a spike larger than that is the loudest sample. The
    // decay reaches about exp(-2.5) = 0.08 at the last frame.
    v[i] = 0.3 * noise * std::exp(-i / (0.4 * n));
  }
  // Replaces the noise at that frame instead of adding to it, so the peak value is exact. at must
  // be below n.
  v[at] = peak;
  return v;
}

// Samples of one channel of a buffer of 64-bit floats (codes 5 and 10).
std::vector<double> channelOf(const waveBuffer& w, int channel) {
  // Frames are interleaved, so the step between two samples of one channel is the channel count of
  // this very wave, not the channelCount of the object.
  const int stride = w.channels();
  std::vector<double> out;
  if (!w.data || stride < 1) return out;
  const double* d = reinterpret_cast<const double*>(w.data);
  for (int i = 0; i < w.frameCount; ++i) out.push_back(d[(size_t)i * stride + channel]);
  return out;
}

// A null or freed block becomes an empty vector, so it compares equal to another empty block and
// unequal to a block of zeros.
std::vector<double> blockOf(const waveDblBuf* b) {
  if (!b || !b->data) return {};
  return std::vector<double>(b->data, b->data + b->count);
}

// Built from the size, since a blob contains zero bytes that would end a C string early.
std::string bytesOf(const qoByteBuffer& b) {
  return std::string(reinterpret_cast<const char*>(b.data), (size_t)b.size);
}

std::string blobOf(const suFxIrData& d) {
  qoByteBuffer b;
  d.save(b);
  return bytesOf(b);
}

// The reader is given the exact byte count, so a shortened blob really ends where the test cuts
// it. The blob has to live until load returns.
bool loadBlob(suFxIrData& d, const std::string& blob) {
  qoMemReader r(blob.data(), (int)blob.size());
  return d.load(r);
}

std::string text(const qoStr& s) { return s.text() ? s.text() : ""; }

// A hand-made blob: the fields in their stored order.
struct BlobFields {
  std::string path;
  double gain;
  double scale;
  // Bytes rather than bool, so that a test can store damaged flags such as 9 and 255.
  unsigned char attackAdjust;
  unsigned char releaseAdjust;
  double attackEnd;
  double releaseEnd;
  double attackCurve;
  double releaseCurve;
};

// Two leading bytes, the path, two doubles, two flag bytes and four doubles: 2 + path length + 50
// bytes. A change to the stored order must be made here as well as in save and load.
std::string makeBlob(const BlobFields& f) {
  std::string b;
  auto putDouble = [&b](double v) {
    char raw[8];
    std::memcpy(raw, &v, 8);  // the hosts are little-endian, as the blob
    b.append(raw, 8);
  };
  b.push_back('\0');
  // The length has a single byte, so a path given to this helper must have at most 255 characters.
  b.push_back((char)f.path.size());
  b += f.path;
  putDouble(f.gain);
  putDouble(f.scale);
  b.push_back((char)f.attackAdjust);
  b.push_back((char)f.releaseAdjust);
  putDouble(f.attackEnd);
  putDouble(f.releaseEnd);
  putDouble(f.attackCurve);
  putDouble(f.releaseCurve);
  return b;
}

// Everything a load may change, for "nothing changed" comparisons.
struct Snapshot {
  std::string path;
  double gain, scale, attackEnd, releaseEnd, attackCurve, releaseCurve, peak;
  int attackAdjust, releaseAdjust, channelCount, rightOffset, sourceFrames, scaledFrames;
  std::vector<double> left, mid;
  bool second;

  // Copies the samples out of the published blocks, so a snapshot stays valid when the object
  // later frees or rewrites them.
  explicit Snapshot(const suFxIrData& d)
      : path(text(d.path)),
        gain(d.gain),
        scale(d.scaleSemitones),
        attackEnd(d.attackEnd),
        releaseEnd(d.releaseEnd),
        attackCurve(d.attackCurve),
        releaseCurve(d.releaseCurve),
        peak(d.peakTime()),
        attackAdjust(d.attackAdjust),
        releaseAdjust(d.releaseAdjust),
        channelCount(d.channelCount),
        rightOffset(d.rightOffset),
        sourceFrames(d.sourceWave.frameCount),
        scaledFrames(d.scaledWave.frameCount),
        left(blockOf(d.publishedLeft())),
        mid(blockOf(d.publishedMid())),
        second(d.secondBankPublished()) {}

  // Called on the new snapshot with the old one as its argument. Doubles are compared exactly,
  // since a refused load must not even recompute a value, and each difference is reported because
  // no check ends the function.
  void expectSame(const Snapshot& o, const std::string& what) const {
    SCOPED_TRACE(what);
    EXPECT_EQ(path, o.path);
    EXPECT_EQ(gain, o.gain);
    EXPECT_EQ(scale, o.scale);
    EXPECT_EQ(attackEnd, o.attackEnd);
    EXPECT_EQ(releaseEnd, o.releaseEnd);
    EXPECT_EQ(attackCurve, o.attackCurve);
    EXPECT_EQ(releaseCurve, o.releaseCurve);
    EXPECT_EQ(peak, o.peak);
    EXPECT_EQ(attackAdjust, o.attackAdjust);
    EXPECT_EQ(releaseAdjust, o.releaseAdjust);
    EXPECT_EQ(channelCount, o.channelCount);
    EXPECT_EQ(rightOffset, o.rightOffset);
    EXPECT_EQ(sourceFrames, o.sourceFrames);
    EXPECT_EQ(scaledFrames, o.scaledFrames);
    EXPECT_EQ(left, o.left);
    EXPECT_EQ(mid, o.mid);
    EXPECT_EQ(second, o.second);
  }
};

class IrDataTest : public ::testing::Test {
protected:
  // A float file of the given channels at 44100 Hz; its path.
  std::string wave(const std::string& name, const std::vector<std::vector<double>>& channels,
                   irwave::Encoding encoding = irwave::kFloat32, int rate = 44100) {
    // The same name in one test overwrites the earlier file, so tests that need two files at once
    // give them different names.
    const std::string f = dir.file(name);
    EXPECT_TRUE(irwave::write(f, channels, rate, encoding));
    return f;
  }
  std::string monoWave(int frames = 3000, int at = 200) {
    return wave("mono.wav", {decay(frames, at, 0.8, 1)});
  }
  // The spikes differ in place, sign and size, so swapped or merged channels show up. At the
  // lengths used here |left| + |right| is largest at frame 200: there it is at least 0.8, while
  // frame 700 stays below 0.77. frames must be above 700.
  std::string stereoWave(int frames = 3000) {
    return wave("stereo.wav", {decay(frames, 200, 0.8, 1), decay(frames, 700, -0.6, 2)});
  }
  // Loaded and prepared at 44100 Hz.
  void ready(suFxIrData& d, const std::string& file) {
    // A fatal failure here leaves this helper and not the calling test, so the test goes on and
    // reports its own failures too.
    ASSERT_TRUE(d.loadWave(qoStr(file.c_str())));
    ASSERT_TRUE(d.prepareForRate(44100.0));
  }

  // Has to stay declared before refs, whose initialiser reads dir.path; members are constructed in
  // their declared order.
  irwave::Folder dir;
  // Blobs are read as the effect preset beside the test's files reads them:
  // a stored path may be opened beside the document.
  suRefFileLoad refs{qoStr((dir.path + "\\preset.vqsfx").c_str())};
};

TEST_F(IrDataTest, LoadsMonoAndStereoFilesNormalisedToPeakOne) {
  struct Case {
    const char* name;
    int channels;
    irwave::Encoding encoding;
    double tolerance;
  };
  // One 16-bit step is about 3.1e-5, and dividing by the peak of 0.5 doubles it to 6.1e-5, hence
  // the wider tolerance for those files.
  const Case cases[] = {
      {"m16.wav", 1, irwave::kPcm16, 1e-4},
      {"mf.wav", 1, irwave::kFloat32, 1e-6},
      {"s16.wav", 2, irwave::kPcm16, 1e-4},
      {"sf.wav", 2, irwave::kFloat32, 1e-6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The left spike of 0.5 is the loudest sample of the file. The right channel is divided by the
    // same 0.5, so its -0.25 becomes -0.5 and not -1.
    std::vector<std::vector<double>> written = {decay(1500, 100, 0.5, 3)};
    if (c.channels == 2) written.push_back(decay(1500, 900, -0.25, 4));
    const std::string f = wave(c.name, written, c.encoding);
    suFxIrData d;
    ASSERT_TRUE(d.loadWave(qoStr(f.c_str())));
    EXPECT_EQ(text(d.path), f);
    EXPECT_EQ(d.channelCount, c.channels);
    // A one-channel wave has offset 0, so that the right side reads the same sample as the left.
    EXPECT_EQ(d.rightOffset, c.channels == 2 ? 1 : 0);
    EXPECT_EQ(d.sourceWave.frameCount, 1500);
    ASSERT_TRUE(d.prepareForRate(44100.0));
    ASSERT_EQ(d.scaledWave.channels(), c.channels);
    ASSERT_EQ(d.scaledWave.frameCount, 1500);
    // The loudest sample of either channel becomes 1; the rest keep their
    // ratio to it.
    for (int ch = 0; ch < c.channels; ++ch) {
      const std::vector<double> got = channelOf(d.scaledWave, ch);
      for (int i = 0; i < 1500; i += 37) {
        EXPECT_NEAR(got[i], written[ch][i] / 0.5, c.tolerance) << "channel " << ch << " frame " << i;
      }
    }
    // Checked apart from the loop, because steps of 37 pass from frame 74 to 111 and miss the
    // spike at 100.
    EXPECT_NEAR(channelOf(d.scaledWave, 0)[100], 1.0, c.tolerance);
  }
}

TEST_F(IrDataTest, PrepareForRateScalesTheImpulseInTime) {
  // A broad bump at frame 1000, so that its place survives resampling to a
  // sixteenth.
  std::vector<double> bump(4000);
  for (int i = 0; i < 4000; ++i) {
    const double x = (i - 1000) / 40.0;
    bump[i] = 0.8 * std::exp(-x * x);
  }
  const std::string f = wave("bump.wav", {bump});
  struct Case {
    const char* what;
    double semitones;  // NaN: setScaleFactor (2) instead
    double rate;
    double lengthRatio;
  };
  // The ratio is 2^(-semitones / 12) times rate / 44100. +12 gives 0.5, +48 gives 2^-4, and 48000
  // Hz gives 1.088, about 4354 frames for the same length in seconds.
  const Case cases[] = {
      {"unscaled", 0.0, 44100.0, 1.0},
      {"+12 halves", 12.0, 44100.0, 0.5},
      {"factor 2 doubles", kNaN, 44100.0, 2.0},
      {"+48 is a sixteenth", 48.0, 44100.0, 1.0 / 16.0},
      {"another rate keeps the seconds", 0.0, 48000.0, 48000.0 / 44100.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    suFxIrData d;
    ASSERT_TRUE(d.loadWave(qoStr(f.c_str())));
    // NaN equals nothing, itself included, so the marker has to be tested with isnan.
    if (std::isnan(c.semitones)) {
      d.setScaleFactor(2.0);
      // A factor f is stored as -12 x log2(f) semitones: 2 gives -12, and scaleFactor turns it
      // back into 2.
      EXPECT_NEAR(d.scaleSemitones, -12.0, 1e-12);
      EXPECT_NEAR(d.scaleFactor(), 2.0, 1e-12);
    } else {
      d.setScaleSemitones(c.semitones);
    }
    ASSERT_TRUE(d.prepareForRate(c.rate));
    EXPECT_EQ(d.scaledWave.sampleRate, c.rate);
    EXPECT_EQ(d.scaledWave.typeCode, 5);
    // Ratios such as 48000 / 44100 give no whole number of frames, so the length and the place of
    // the peak may be off by up to two.
    EXPECT_NEAR(d.scaledWave.frameCount, 4000 * c.lengthRatio, 2.0);
    EXPECT_NEAR(d.duration(), d.scaledWave.frameCount / c.rate, 1e-12);
    EXPECT_NEAR(d.peakTime() * c.rate, 1000 * c.lengthRatio, 2.0);
  }
}

TEST_F(IrDataTest, PrepareForRateFindsTheFirstLoudestFrameOfBothChannels) {
  // Left alone peaks at 10, but |left| + |right| is largest at 30 (first of
  // two equal frames).
  std::vector<double> l(100, 0.0), r(100, 0.0);
  // Sums of the absolute values are 0.9 at frame 10 and 1.0 at frames 30 and 60. All differ by one
  // common factor after normalising, so their order stays.
  l[10] = 0.9;
  l[30] = 0.5;
  r[30] = 0.5;
  l[60] = 0.5;
  // The opposite sign would make a plain sum 0 at this frame; with absolute values it ties with
  // frame 30, and the earlier frame has to win.
  r[60] = -0.5;
  suFxIrData d;
  ready(d, wave("pk.wav", {l, r}));
  EXPECT_NEAR(d.peakTime(), 30 / 44100.0, 1e-15);
  EXPECT_EQ(d.rightOffset, 1);
}

TEST_F(IrDataTest, PrepareForRateWithoutASourceOrRateAnswersFalse) {
  suFxIrData d;
  EXPECT_FALSE(d.prepareForRate(44100.0));
  EXPECT_EQ(d.scaledWave.frameCount, 0);
  EXPECT_EQ(d.peakTime(), 0.0);
  ready(d, monoWave());
  // A refused rate must not leave the previous scaled wave or peak behind, or later steps would
  // work on an impulse prepared for another rate.
  for (double rate : {0.0, -44100.0, kNaN, std::numeric_limits<double>::infinity()}) {
    EXPECT_FALSE(d.prepareForRate(rate)) << rate;
    EXPECT_EQ(d.scaledWave.frameCount, 0) << rate;
    EXPECT_EQ(d.peakTime(), 0.0) << rate;
  }
}

TEST_F(IrDataTest, PrepareForRateKeepsTheEndTimesInsideTheImpulse) {
  suFxIrData d;
  ASSERT_TRUE(d.loadWave(qoStr(monoWave(4410).c_str())));  // 0.1 s
  // Written to the fields directly, so the out-of-range values reach prepareForRate unlimited.
  // Both come down to the 0.1 s of the wave, and attackEnd must not end up behind releaseEnd.
  d.attackEnd = 5.0;
  d.releaseEnd = 2.0;
  ASSERT_TRUE(d.prepareForRate(44100.0));
  EXPECT_NEAR(d.releaseEnd, 0.1, 1e-12);
  EXPECT_NEAR(d.attackEnd, 0.1, 1e-12);
}

TEST_F(IrDataTest, SettersKeepTheirRanges) {
  struct Case {
    const char* what;
    // Pointers to the setter and to the field it writes let one table cover five setters.
    bool (suFxIrData::*set)(double);
    double suFxIrData::*field;
    double in;
    double expected;
  };
  const double big = 1e300;
  // Finite and infinite values go to the nearest limit, while NaN has no nearest limit and takes
  // the field's default. A factor of 1e300 is about -11959 semitones and ends at -48; the
  // logarithm of a negative factor is no number, so it gives 0.
  const Case cases[] = {
      {"scale 60", &suFxIrData::setScaleSemitones, &suFxIrData::scaleSemitones, 60.0, 48.0},
      {"scale -60", &suFxIrData::setScaleSemitones, &suFxIrData::scaleSemitones, -60.0, -48.0},
      {"scale inside", &suFxIrData::setScaleSemitones, &suFxIrData::scaleSemitones, -7.25, -7.25},
      {"scale NaN", &suFxIrData::setScaleSemitones, &suFxIrData::scaleSemitones, kNaN, 0.0},
      {"scale factor 0 is +inf semitones", &suFxIrData::setScaleFactor, &suFxIrData::scaleSemitones, 0.0,
       48.0},
      {"scale factor 1e300", &suFxIrData::setScaleFactor, &suFxIrData::scaleSemitones, big, -48.0},
      {"scale factor negative", &suFxIrData::setScaleFactor, &suFxIrData::scaleSemitones, -2.0, 0.0},
      {"gain 40", &suFxIrData::setGain, &suFxIrData::gain, 40.0, 30.0},
      {"gain -1e300", &suFxIrData::setGain, &suFxIrData::gain, -big, -30.0},
      {"gain inside", &suFxIrData::setGain, &suFxIrData::gain, 3.5, 3.5},
      {"gain NaN", &suFxIrData::setGain, &suFxIrData::gain, kNaN, -12.0},
      {"attack curve 2", &suFxIrData::setAttackCurve, &suFxIrData::attackCurve, 2.0, 1.0},
      {"attack curve -2", &suFxIrData::setAttackCurve, &suFxIrData::attackCurve, -2.0, -1.0},
      {"attack curve NaN", &suFxIrData::setAttackCurve, &suFxIrData::attackCurve, kNaN, 0.5},
      {"release curve 1e300", &suFxIrData::setReleaseCurve, &suFxIrData::releaseCurve, big, 1.0},
      {"release curve NaN", &suFxIrData::setReleaseCurve, &suFxIrData::releaseCurve, kNaN, -0.5},
      {"release curve inside", &suFxIrData::setReleaseCurve, &suFxIrData::releaseCurve, 0.25, 0.25},
  };
  for (const Case& c : cases) {
    suFxIrData d;
    // Start values away from the defaults: a setter that ignored NaN would leave 5 or 1 here
    // instead of 0 or -12.
    d.scaleSemitones = 5.0;
    d.gain = 1.0;
    (d.*c.set)(c.in);
    EXPECT_EQ(d.*c.field, c.expected) << c.what;
  }
}

TEST_F(IrDataTest, EndTimesStayInOrderAndFollowEachOther) {
  suFxIrData d;
  // The peak is a lower bound and the duration an upper bound in the steps below, so both are
  // pinned first. The steps build on each other and their order matters.
  ready(d, monoWave(4410, 441));  // 0.1 s, peak at 0.01 s
  const double dur = d.duration();
  ASSERT_NEAR(dur, 0.1, 1e-12);
  const double peak = d.peakTime();
  ASSERT_NEAR(peak, 0.01, 1e-12);

  // Attack beyond the release time (the duration while the release
  // envelope is off) stores the release time.
  d.setAttackEnd(1.0);
  // 1.0 s is cut to the 0.1 s of the impulse.
  EXPECT_EQ(d.attackEnd, dur);
  // With the release envelope off, releaseEnd follows a later attack end.
  d.releaseEnd = 0.02;
  d.setAttackEnd(0.08);
  EXPECT_EQ(d.attackEnd, 0.08);
  // 0.08 is below the duration and is kept; releaseEnd was 0.02 and is raised to it, so the attack
  // never ends after the release.
  EXPECT_EQ(d.releaseEnd, 0.08);
  // A release end below attackEnd pulls it down while the attack envelope
  // is off (its lower bound is then the peak time).
  d.setReleaseEnd(0.05);
  EXPECT_EQ(d.releaseEnd, 0.05);
  EXPECT_EQ(d.attackEnd, 0.05);
  d.setReleaseEnd(0.001);
  // 0.001 s lies before the peak at 0.01 s, so the peak time is stored.
  EXPECT_EQ(d.releaseEnd, peak);
  d.setReleaseEnd(7.0);
  EXPECT_EQ(d.releaseEnd, dur);
  // For NaN the exact result is left open; it must merely land inside the permitted range.
  d.setReleaseEnd(kNaN);
  EXPECT_GE(d.releaseEnd, peak);
  EXPECT_LE(d.releaseEnd, dur);

  // With both envelopes on, neither follows the other.
  d.attackAdjust = 1;
  // Now each end is limited by the other one, so the setter that is called gives way and the other
  // field keeps its value.
  d.releaseAdjust = 1;
  d.attackEnd = 0.02;
  d.releaseEnd = 0.06;
  d.setAttackEnd(0.09);  // limited by the release end now
  EXPECT_EQ(d.attackEnd, 0.06);
  EXPECT_EQ(d.releaseEnd, 0.06);
  d.attackEnd = 0.03;
  d.setReleaseEnd(0.01);  // limited by the attack end
  EXPECT_EQ(d.releaseEnd, 0.03);
  EXPECT_EQ(d.attackEnd, 0.03);
  // The lower bound of the attack end is 0 and not the peak time, and NaN also ends there.
  d.setAttackEnd(-1.0);
  EXPECT_EQ(d.attackEnd, 0.0);
  d.setAttackEnd(kNaN);
  EXPECT_EQ(d.attackEnd, 0.0);

  // The peak and the duration are the same places that frameRange uses while both envelopes are
  // off.
  EXPECT_TRUE(d.resetTimes());
  EXPECT_EQ(d.attackEnd, peak);
  EXPECT_EQ(d.releaseEnd, dur);
}

TEST_F(IrDataTest, FrameRangeTable) {
  const std::string f = monoWave(4410, 441);
  struct Case {
    const char* what;
    bool load;
    unsigned char attackAdjust, releaseAdjust;
    double attackEnd, releaseEnd;
    bool ok;
    int start, end;
  };
  // Frames are seconds x 44100, rounded: 0.05 gives 2205, and 0.0500114 gives 2205.503 and so
  // 2206. With a flag off its stored end is ignored and the peak (441) or the wave's length (4410)
  // counts. Ends at 0.08 and 0.02 are frames 3528 and 882, and the start comes down to 882. An end
  // of 0 leaves no frames and answers false.
  const Case cases[] = {
      {"no wave", false, 0, 0, 0.0, 0.0, false, 0, 0},
      {"no wave, stored ends are not followed", false, 1, 1, 0.5, 1e300, false, 0, 0},
      {"peak to the end", true, 0, 0, 0.0, 0.0, true, 441, 4410},
      {"attack end", true, 1, 0, 0.05, 0.0, true, 2205, 4410},
      {"release end rounds", true, 0, 1, 0.0, 0.0500114, true, 441, 2206},
      {"start above end is lowered", true, 1, 1, 0.08, 0.02, true, 882, 882},
      {"release end 0", true, 0, 1, 0.0, 0.0, false, 0, 0},
      {"ends beyond the wave", true, 1, 1, 1e300, 1e300, true, 4410, 4410},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    suFxIrData d;
    if (c.load) ready(d, f);
    // Set after ready, because prepareForRate limits the end times and values such as 1e300 would
    // no longer reach frameRange.
    d.attackAdjust = c.attackAdjust;
    d.releaseAdjust = c.releaseAdjust;
    d.attackEnd = c.attackEnd;
    d.releaseEnd = c.releaseEnd;
    // Starting from -1 shows that both results are written, as zeros, even when the answer is
    // false.
    int32_t start = -1, end = -1;
    EXPECT_EQ(d.frameRange(&start, &end), c.ok);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(end, c.end);
  }
}

TEST_F(IrDataTest, FrameRangeStopsAtTheLongestImpulse) {
  suFxIrData d;
  // The wave is longer than kMaxImpulseFrames, so the limit and not the wave decides the end.
  // 16-bit samples halve the size of this long file.
  ready(d, wave("long.wav", {decay(450000, 10, 0.5, 5)}, irwave::kPcm16));
  int32_t start = 0, end = 0;
  EXPECT_TRUE(d.frameRange(&start, &end));
  EXPECT_EQ(end, suFxIrData::kMaxImpulseFrames);
  EXPECT_EQ(start, 10);
  ASSERT_TRUE(d.shape());
  EXPECT_EQ(d.shaped().frameCount, suFxIrData::kMaxImpulseFrames);
}

// One setting of the envelopes and the gain, shared by the shape and the publish tests. End times
// are in seconds, the gain in decibels.
struct ShapeCase {
  const char* what;
  unsigned char attackAdjust, releaseAdjust;
  double attackEnd, releaseEnd, attackCurve, releaseCurve, gain;
};

// Chosen for a wave of 0.05 s, so a release end of 0.05 is its full length. In the last row the
// attack part has no frames and the release runs over 1323 frames; its curve of -1 drops to
// practically nothing right after frame 0.
const ShapeCase kShapeCases[] = {
    {"plain copy from the peak", 0, 0, 0.0, 0.0, 0.5, -0.5, -12.0},
    {"attack on", 1, 0, 0.02, 0.0, 0.5, -0.5, 0.0},
    {"release on", 0, 1, 0.0, 0.05, 0.5, -0.5, 6.0},
    {"both on, other curves", 1, 1, 0.01, 0.04, -0.8, 0.3, -30.0},
    {"attack at 0", 1, 1, 0.0, 0.03, 1.0, -1.0, 30.0},
};

// Goes round the setters, which would make the end times follow each other. It has to run after
// ready, since prepareForRate limits those times.
void applyShape(suFxIrData& d, const ShapeCase& c) {
  d.attackAdjust = c.attackAdjust;
  d.releaseAdjust = c.releaseAdjust;
  d.attackEnd = c.attackEnd;
  d.releaseEnd = c.releaseEnd;
  d.attackCurve = c.attackCurve;
  d.releaseCurve = c.releaseCurve;
  d.gain = c.gain;
}

// One channel of the impulse, per sample: in is that channel of scaledWave;
// cut adds the fade of a too long impulse; g the gain as a power ratio.
std::vector<double> refImpulse(const suFxIrData& d, const std::vector<double>& in, int start, int end,
                               bool cut, double g) {
  // Expects start <= end and at least end samples in the input.
  std::vector<double> out(end, 0.0);
  for (int i = 0; i < end; ++i) {
    double v = in[i] * g;
    // With the attack envelope off, the frames before start keep their place and receive the gain
    // alone. The division below cannot be by zero, because i < start means that start is at least
    // 1.
    if (i < start) {
      if (d.attackAdjust) v *= refCurve(0.0, 1.0, -d.attackCurve, (double)i / start);
    } else {
      // Runs from 0 to just under 1, so the last frame is close to the end value without reaching
      // it. This branch has i < end, so end - start is at least 1.
      const double t = (double)(i - start) / (end - start);
      if (d.releaseAdjust) {
        // The curve settings enter with their sign reversed: a releaseCurve of -0.5 is passed as
        // 0.5 and gives k of about 2.41, a quick fall.
        v *= refCurve(1.0, 0.0, -d.releaseCurve, t);
      } else if (cut) {
        // Keeps a cut impulse from stopping abruptly. With k of about 0.41 the level is still 0.75
        // halfway and falls mostly at the end.
        v *= refCurve(1.0, 0.0, -0.5, t);
      }
    }
    out[i] = v;
  }
  return out;
}

void expectNearAll(const std::vector<double>& got, const std::vector<double>& want, const char* what) {
  // Fatal, so that the loop never indexes past the shorter vector.
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < got.size(); ++i) {
    // Absolute near zero and relative for large values: at +30 dB samples reach 1000, where the
    // permitted error is about 1e-9.
    ASSERT_NEAR(got[i], want[i], 1e-12 * (1.0 + std::fabs(want[i]))) << what << " frame " << i;
  }
}

TEST_F(IrDataTest, ShapeFollowsThePerSampleEnvelope) {
  const std::string f = stereoWave(2205);  // 0.05 s
  for (const ShapeCase& c : kShapeCases) {
    SCOPED_TRACE(c.what);
    suFxIrData d;
    ready(d, f);
    applyShape(d, c);
    int32_t start = 0, end = 0;
    ASSERT_TRUE(d.frameRange(&start, &end));
    ASSERT_TRUE(d.shape());
    EXPECT_EQ(d.shaped().frameCount, end);
    EXPECT_EQ(d.shaped().typeCode, 10);
    for (int ch = 0; ch < 2; ++ch) {
      // shape leaves the gain out, hence a ratio of 1 whatever the row's gain; publish applies it.
      // Nothing is cut here, so the extra fade is off.
      const std::vector<double> want = refImpulse(d, channelOf(d.scaledWave, ch), start, end, false, 1.0);
      expectNearAll(channelOf(d.shaped(), ch), want, ch ? "right" : "left");
    }
  }
}

TEST_F(IrDataTest, ShapeOfAnEmptyRangeFreesTheShapedWave) {
  suFxIrData d;
  ready(d, monoWave());
  ASSERT_TRUE(d.shape());
  ASSERT_GT(d.shaped().frameCount, 0);
  // A release end of 0 empties the frame range. The wave shaped before must then go, or an old
  // impulse would remain readable.
  d.releaseAdjust = 1;
  d.releaseEnd = 0.0;
  d.shape();
  EXPECT_EQ(d.shaped().frameCount, 0);
  EXPECT_EQ(d.shaped().data, nullptr);
}

TEST_F(IrDataTest, PublishFollowsThePerSampleImpulse) {
  const std::string f = stereoWave(2205);
  // 4096 frames hold the whole impulse; 1024 cut it, and without the release
  // envelope the rest of the block then fades out from the attack time. The
  // blocks end where the impulse ends.
  for (int block : {4096, 1024}) {
    for (const ShapeCase& c : kShapeCases) {
      SCOPED_TRACE(std::string(c.what) + ", block " + std::to_string(block));
      suFxIrData d;
      ready(d, f);
      applyShape(d, c);
      // Set so that the check after publish shows that publish clears it.
      d.setDirty(true);
      int32_t start = 0, end = 0;
      ASSERT_TRUE(d.frameRange(&start, &end));
      // The range is limited to the block before the envelopes are laid over it, so a release
      // curve is squeezed to end with the block instead of being chopped off.
      if (end > block) end = block;
      if (start > end) start = end;
      const bool cut = d.exceeds(block);
      // 1024 frames are 0.0232 s, and each row's release time is at least 0.03 s, so each row is
      // cut at 1024 and none at 4096.
      EXPECT_EQ(cut, block == 1024 && d.releaseTime() > 1024 / 44100.0);
      ASSERT_TRUE(d.publish(block));
      EXPECT_EQ(d.dirty, 0);
      EXPECT_EQ(d.publishedRate, 44100.0);
      // Decibels are divided by 10 and not by 20: +6 gives 3.98 and -30 gives 0.001.
      const double g = std::pow(10.0, c.gain / 10.0);
      std::vector<double> want[2];
      for (int ch = 0; ch < 2; ++ch) {
        want[ch] = refImpulse(d, channelOf(d.scaledWave, ch), start, end, cut, g);
      }
      std::vector<double> mid(end);
      // Mid is the mean of the two finished channels, so equal channels give a mid equal to both.
      for (int i = 0; i < end; ++i) mid[i] = (want[0][i] + want[1][i]) * 0.5;
      expectNearAll(blockOf(d.publishedLeft()), want[0], "left");
      expectNearAll(blockOf(d.publishedRight()), want[1], "right");
      expectNearAll(blockOf(d.publishedMid()), mid, "mid");
    }
  }
}

TEST_F(IrDataTest, GainIsAPowerRatioOfDecibels) {
  // A unit impulse at frame 0 read back through the gain: -12 dB -> 10^-1.2.
  std::vector<double> one(64, 0.0);
  // A peak of 1 is unchanged by normalising, so the published sample is the gain itself.
  one[0] = 1.0;
  suFxIrData d;
  ready(d, wave("unit.wav", {one}));
  for (double db : {-30.0, -12.0, 0.0, 6.0, 30.0}) {
    d.setGain(db);
    ASSERT_TRUE(d.publish(128));
    EXPECT_NEAR(d.publishedLeft()->data[0], std::pow(10.0, db / 10.0), 1e-12) << db;
  }
}

TEST_F(IrDataTest, AOneChannelFileGivesEqualLeftRightAndMid) {
  suFxIrData d;
  ready(d, monoWave(3000));
  d.attackAdjust = 1;
  d.attackEnd = 0.002;
  ASSERT_TRUE(d.build(1024));
  const std::vector<double> l = blockOf(d.publishedLeft());
  ASSERT_EQ(l.size(), 1024u);
  // Three silent blocks would also compare equal, so one sample is shown to be non-zero first.
  // Frame 300 lies behind the attack part, which is about 88 frames.
  EXPECT_NE(l[300], 0.0);
  EXPECT_EQ(blockOf(d.publishedRight()), l);
  EXPECT_EQ(blockOf(d.publishedMid()), l);
}

TEST_F(IrDataTest, AFileLoadedSinceThePreparedOneIsPublishedInThePreparedLayout) {
  // A stereo file chosen after a mono one was prepared: until prepareForRate
  // runs again, the mono samples are what there is, for both channels.
  suFxIrData d;
  ready(d, monoWave(3000));
  ASSERT_TRUE(d.loadWave(qoStr(stereoWave(3000).c_str())));
  // channelCount already describes the new file while scaledWave still has one channel. Reading it
  // with a step of two would run past its 3000 samples, so the layout must come from the prepared
  // wave.
  ASSERT_EQ(d.channelCount, 2);
  ASSERT_TRUE(d.build(4096));
  const std::vector<double> l = blockOf(d.publishedLeft());
  EXPECT_EQ(blockOf(d.publishedRight()), l);
  EXPECT_EQ(blockOf(d.publishedMid()), l);
  std::vector<double> one(4096, 0.0);
  // With 1 as its last argument, renderChannel has to answer false while the prepared wave has one
  // channel.
  EXPECT_FALSE(d.renderChannel(one.data(), reinterpret_cast<const double*>(d.scaledWave.data), 0, 10,
                               false, 10, 1));
  ASSERT_TRUE(d.prepareForRate(44100.0));
  ASSERT_TRUE(d.build(4096));
  EXPECT_NE(blockOf(d.publishedRight()), blockOf(d.publishedLeft()));
}

TEST_F(IrDataTest, PublishAlternatesBanksAndLeavesThePublishedOneAlone) {
  suFxIrData d;
  // A new object publishes bank 0 and writes to bank 1; each publish swaps the roles.
  EXPECT_FALSE(d.secondBankPublished());
  EXPECT_EQ(d.standbyLeft(), &d.banks[1][suFxIrData::kLeft]);
  EXPECT_EQ(d.standbyRight(), &d.banks[1][suFxIrData::kRight]);
  EXPECT_EQ(d.standbyMid(), &d.banks[1][suFxIrData::kMid]);
  EXPECT_EQ(d.publishedLeft(), &d.banks[0][suFxIrData::kLeft]);

  ready(d, stereoWave());
  d.setGain(-12.0);
  ASSERT_TRUE(d.build(512));
  EXPECT_TRUE(d.secondBankPublished());
  EXPECT_EQ(d.publishedLeft(), &d.banks[1][suFxIrData::kLeft]);
  EXPECT_EQ(d.publishedRight(), &d.banks[1][suFxIrData::kRight]);
  EXPECT_EQ(d.publishedMid(), &d.banks[1][suFxIrData::kMid]);
  EXPECT_EQ(d.standbyLeft(), &d.banks[0][suFxIrData::kLeft]);
  // A copy of the samples, to be compared once the other bank has been written.
  const std::vector<double> first = blockOf(d.publishedLeft());

  // The next build writes the other bank only: the convolvers built from
  // the first one may still be in use.
  d.setGain(0.0);
  ASSERT_TRUE(d.build(512));
  EXPECT_FALSE(d.secondBankPublished());
  EXPECT_EQ(blockOf(&d.banks[1][suFxIrData::kLeft]), first);
  EXPECT_NE(blockOf(d.publishedLeft()), first);

  // Nothing to publish: the standby bank is freed and still switched to.
  d.releaseAdjust = 1;
  d.releaseEnd = 0.0;
  d.setDirty(true);
  ASSERT_TRUE(d.build(512));
  EXPECT_TRUE(d.secondBankPublished());
  // Switching to an empty bank is what brings silence; staying on the old one would keep the
  // previous impulse sounding.
  EXPECT_EQ(d.publishedLeft()->count, 0);
  EXPECT_EQ(d.publishedMid()->data, nullptr);
  EXPECT_EQ(d.dirty, 0);
  // The bank published before keeps its 512 frames for whoever still reads it.
  EXPECT_EQ(d.banks[0][suFxIrData::kLeft].count, 512);

  // switchBank swaps the banks without writing samples and records the rate passed to it.
  EXPECT_TRUE(d.switchBank(48000.0));
  EXPECT_FALSE(d.secondBankPublished());
  EXPECT_EQ(d.publishedRate, 48000.0);
}

TEST_F(IrDataTest, AssignAndCloneCopyTheImpulseButNotTheWaves) {
  suFxIrData d;
  ready(d, stereoWave());
  d.setGain(4.0);
  d.setScaleSemitones(-3.0);
  d.attackAdjust = 1;
  d.attackEnd = 0.003;
  d.releaseAdjust = 1;
  d.releaseEnd = 0.04;
  d.setAttackCurve(-0.2);
  d.setReleaseCurve(0.7);
  // Builds fill bank 1, then 0, then 1 again. An odd number of them ends on the second bank, which
  // a default object would not have published.
  d.build(256);
  d.build(256);
  d.build(256);  // the second bank published, both banks filled
  d.setDirty(true);
  // Differs from the rate of 44100 used above, so a copied value can be told from a default one.
  d.publishedRate = 32000.0;
  ASSERT_TRUE(d.secondBankPublished());

  std::unique_ptr<suFxIrData> c(d.clone());
  ASSERT_TRUE(c);
  EXPECT_EQ(text(c->path), text(d.path));
  // Equal blobs stand for equal path, gain, scale, flags, ends and curves in one comparison.
  EXPECT_EQ(blobOf(*c), blobOf(d));
  EXPECT_EQ(c->publishedRate, 32000.0);
  EXPECT_EQ(c->peakTime(), d.peakTime());
  EXPECT_EQ(c->dirty, 1);
  EXPECT_TRUE(c->secondBankPublished());
  for (int b = 0; b < 2; ++b) {
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(blockOf(&c->banks[b][k]), blockOf(&d.banks[b][k])) << b << k;
      // Equal samples at different addresses: each object has its own blocks, so rewriting or
      // freeing one leaves the other intact.
      EXPECT_NE(c->banks[b][k].data, d.banks[b][k].data) << "shared block " << b << k;
    }
  }
  // The published pointer must lead into the clone's own banks, not back into the object it was
  // copied from.
  EXPECT_EQ(c->publishedLeft(), &c->banks[1][suFxIrData::kLeft]);
  // Without the waves a clone can play what was built, but it needs its file loaded again before
  // it can be prepared for a rate.
  EXPECT_EQ(c->sourceWave.frameCount, 0);
  EXPECT_EQ(c->scaledWave.frameCount, 0);
  EXPECT_EQ(c->channelCount, 0);

  // Assigning an empty one empties the blocks and goes back to bank 0.
  suFxIrData empty;
  EXPECT_TRUE(c->assign(empty));
  EXPECT_FALSE(c->secondBankPublished());
  EXPECT_EQ(c->publishedLeft()->count, 0);
  EXPECT_EQ(c->banks[1][suFxIrData::kMid].count, 0);
  EXPECT_EQ(text(c->path), "");

  const Snapshot before(d);
  // Freeing the old blocks before copying would lose the samples when source and target are the
  // same object.
  EXPECT_TRUE(d.assign(d));
  Snapshot(d).expectSame(before, "self-assign");
}

TEST_F(IrDataTest, BlobHasItsLayoutAndRoundTrips) {
  suFxIrData d;
  d.path = qoStr("C:\\ir\\hall.wav");
  d.gain = -6.5;
  d.scaleSemitones = 7.0;
  d.attackAdjust = 1;
  d.releaseAdjust = 0;
  d.attackEnd = 0.125;
  d.releaseEnd = 1.75;
  d.attackCurve = -0.25;
  d.releaseCurve = 0.75;
  const std::string blob = blobOf(d);
  EXPECT_EQ(blob, makeBlob({"C:\\ir\\hall.wav", -6.5, 7.0, 1, 0, 0.125, 1.75, -0.25, 0.75}));
  // Two leading bytes, 14 of path, six doubles and two flags: 66 bytes.
  EXPECT_EQ(blob.size(), 2u + 14u + 8u * 6u + 2u);

  suFxIrData back;
  EXPECT_TRUE(loadBlob(back, blob));  // the file is missing: the values stay
  EXPECT_EQ(blobOf(back), blob);
  EXPECT_EQ(back.gain, -6.5);
  EXPECT_EQ(back.attackEnd, 0.125);
  EXPECT_EQ(back.releaseEnd, 1.75);
  // The display name is the part of the path after the last separator.
  EXPECT_EQ(text(back.displayName()), "hall.wav");

  // A path over 255 bytes is stored cut to 255.
  d.path = qoStr(std::string(300, 'a').c_str());
  const std::string longBlob = blobOf(d);
  // Cast because a plain char may be signed, and 255 would then read as -1.
  EXPECT_EQ((unsigned char)longBlob[1], 255);
  EXPECT_EQ(longBlob.size(), 2u + 255u + 8u * 6u + 2u);
  EXPECT_TRUE(loadBlob(back, longBlob));
  EXPECT_EQ(text(back.path), std::string(255, 'a'));
}

TEST_F(IrDataTest, BlobWithItsFileLoadsTheImpulse) {
  const std::string f = stereoWave();
  suFxIrData d;
  // Scaling by 2 semitones leaves about 2673 of the 3000 frames, or 0.061 s, so the release end of
  // 0.03 s fits and must survive prepareForRate.
  const std::string blob = makeBlob({f, -3.0, 2.0, 0, 1, 0.0, 0.03, 0.5, -0.5});
  ASSERT_TRUE(loadBlob(d, blob));
  EXPECT_EQ(d.channelCount, 2);
  EXPECT_EQ(d.sourceWave.frameCount, 3000);
  ASSERT_TRUE(d.prepareForRate(44100.0));
  EXPECT_EQ(d.releaseEnd, 0.03);
  ASSERT_TRUE(d.build(2048));
  EXPECT_GT(d.publishedLeft()->peak(), 0.0);
  // Loading, preparing and building have not altered a stored setting, so saving again gives the
  // same bytes.
  EXPECT_EQ(blobOf(d), blob);
}

TEST_F(IrDataTest, TruncatedBlobsAreRefusedOrTakeDefaults) {
  const std::string f = monoWave();
  const std::string name = "C:\\missing\\x.wav";
  const BlobFields full = {name, 3.0, -5.0, 1, 1, 0.25, 0.5, 0.125, -0.75};
  const std::string blob = makeBlob(full);
  // The path has 16 bytes, so lengths 0 to 17 are refused and 18 to 67 accepted.
  const size_t pathEnd = 2 + name.size();
  for (size_t len = 0; len < blob.size(); ++len) {
    SCOPED_TRACE("length " + std::to_string(len));
    suFxIrData d;
    // An impulse is loaded and built first, so that a refusal can be seen to keep it and an
    // accepted blob to drop it.
    ready(d, f);
    d.setGain(1.0);
    d.build(256);
    const Snapshot before(d);
    const bool ok = loadBlob(d, blob.substr(0, len));
    if (len < pathEnd) {
      // The path itself is cut: nothing is changed.
      EXPECT_FALSE(ok);
      Snapshot(d).expectSame(before, "refused");
      continue;
    }
    ASSERT_TRUE(ok);
    EXPECT_EQ(text(d.path), name);
    EXPECT_EQ(d.sourceWave.frameCount, 0);  // the previous impulse is gone
    // A field counts when its last byte is there. At length 25 the gain has 7 of its 8 bytes and
    // takes -12; at 26 it is read as 3.
    auto has = [&](size_t offset, size_t size) { return len >= pathEnd + offset + size; };
    EXPECT_EQ(d.gain, has(0, 8) ? 3.0 : -12.0);
    EXPECT_EQ(d.scaleSemitones, has(8, 8) ? -5.0 : 0.0);
    EXPECT_EQ(d.attackAdjust, has(16, 1) ? 1 : 0);
    EXPECT_EQ(d.releaseAdjust, has(17, 1) ? 1 : 0);
    EXPECT_EQ(d.attackEnd, has(18, 8) ? 0.25 : 0.0);
    EXPECT_EQ(d.releaseEnd, has(26, 8) ? 0.5 : 0.0);
    EXPECT_EQ(d.attackCurve, has(34, 8) ? 0.125 : 0.5);
    EXPECT_EQ(d.releaseCurve, -0.5);  // the last field, always cut here
    // Silent, and no read beyond what is there.
    EXPECT_FALSE(d.prepareForRate(44100.0));
    // With no impulse build still succeeds and publishes empty blocks.
    EXPECT_TRUE(d.build(1024));
    EXPECT_EQ(d.publishedLeft()->count, 0);
  }
}

TEST_F(IrDataTest, DamagedFieldsAreLimited) {
  const double inf = std::numeric_limits<double>::infinity();
  const double big = 1e300;
  struct Case {
    const char* what;
    BlobFields in;
    BlobFields want;
  };
  // The limits are 30 dB and 48 semitones either way, 0 to 3600 s for the ends and -1 to 1 for the
  // curves; a flag other than 0 becomes 1. The hour serves as the bound because no wave, and so no
  // duration, is known while the fields are read.
  const Case cases[] = {
      {"NaN everywhere", {"", kNaN, kNaN, 0, 0, kNaN, kNaN, kNaN, kNaN}, {"", -12.0, 0.0, 0, 0, 0.0, 0.0, 0.5, -0.5}},
      {"huge", {"", big, big, 9, 255, big, big, big, big}, {"", 30.0, 48.0, 1, 1, 3600.0, 3600.0, 1.0, 1.0}},
      {"minus huge", {"", -big, -big, 0, 1, -big, -big, -big, -big},
       {"", -30.0, -48.0, 0, 1, 0.0, 0.0, -1.0, -1.0}},
      {"infinities", {"", inf, -inf, 1, 0, inf, -inf, inf, -inf}, {"", 30.0, -48.0, 1, 0, 3600.0, 0.0, 1.0, -1.0}},
      {"inside stays exact", {"", -29.5, 47.5, 0, 0, 0.001, 12.0, -0.999, 0.001},
       {"", -29.5, 47.5, 0, 0, 0.001, 12.0, -0.999, 0.001}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    suFxIrData d;
    // An empty path is valid: the settings load and there is simply no impulse.
    ASSERT_TRUE(loadBlob(d, makeBlob(c.in)));
    EXPECT_EQ(d.gain, c.want.gain);
    EXPECT_EQ(d.scaleSemitones, c.want.scale);
    EXPECT_EQ(d.attackAdjust, c.want.attackAdjust);
    EXPECT_EQ(d.releaseAdjust, c.want.releaseAdjust);
    EXPECT_EQ(d.attackEnd, c.want.attackEnd);
    EXPECT_EQ(d.releaseEnd, c.want.releaseEnd);
    EXPECT_EQ(d.attackCurve, c.want.attackCurve);
    EXPECT_EQ(d.releaseCurve, c.want.releaseCurve);
    EXPECT_EQ(text(d.path), "");
    EXPECT_TRUE(d.build(1024));
    EXPECT_EQ(d.publishedLeft()->count, 0);
  }
}

TEST_F(IrDataTest, APathLongerThanTheBlobIsRefused) {
  suFxIrData d;
  ready(d, monoWave());
  d.setGain(2.0);
  d.build(256);
  const Snapshot before(d);
  std::string blob = makeBlob({"abc", 1.0, 1.0, 1, 1, 0.1, 0.1, 0.1, 0.1});
  blob[1] = (char)200;  // 200 bytes claimed, 3 + 50 there
  EXPECT_FALSE(loadBlob(d, blob));
  Snapshot(d).expectSame(before, "length beyond the bytes");
  // The blob has 55 bytes, 53 of them after the two leading ones, so 54 is the smallest length
  // that reaches past the end.
  blob[1] = (char)(blob.size() - 2 + 1);  // one past the end
  EXPECT_FALSE(loadBlob(d, blob));
  Snapshot(d).expectSame(before, "one byte beyond");
}

TEST_F(IrDataTest, DamagedBlobsOfARealFileKeepMemoryBounded) {
  const std::string f = monoWave(3000, 200);
  // The longest scale (16 times the file) with both ends at their largest.
  const double big = 1e300;
  suFxIrData d;
  // The scale is limited to -48, a factor of 16, which turns 3000 frames into 48000. That bounds
  // the memory whatever the blob claims.
  ASSERT_TRUE(loadBlob(d, makeBlob({f, big, -big, 1, 1, big, big, kNaN, kNaN})));
  EXPECT_EQ(d.scaleSemitones, -48.0);
  ASSERT_EQ(d.sourceWave.frameCount, 3000);
  ASSERT_TRUE(d.prepareForRate(44100.0));
  EXPECT_NEAR(d.scaledWave.frameCount, 3000 * 16, 16);
  // The ends were first limited to 3600 s by the load and now come down to the 1.09 s of the
  // scaled wave.
  EXPECT_EQ(d.releaseEnd, d.duration());
  EXPECT_EQ(d.attackEnd, d.duration());
  ASSERT_TRUE(d.build(1024));
  EXPECT_LE(d.shaped().frameCount, d.scaledWave.frameCount);
  // The published blocks are limited by the requested size and not by the length of the impulse.
  EXPECT_EQ(d.publishedLeft()->count, 1024);
  EXPECT_EQ(d.publishedMid()->count, 1024);
  // Attack all the way: with the envelope on, every frame rises.
  EXPECT_TRUE(std::isfinite(d.publishedLeft()->peak()));
}

TEST_F(IrDataTest, FilesThatCannotBeReadKeepThePreviousImpulse) {
  const std::string good = stereoWave();
  struct Case {
    const char* what;
    std::string bytes;  // empty: no file at all
  };
  // The pieces with zero bytes are given explicit lengths, since a string built from a plain
  // literal would stop at the first zero.
  std::string noData = std::string("RIFF") + std::string("\x24\0\0\0", 4) + "WAVEfmt " +
                       std::string("\x10\0\0\0\x01\0\x01\0\x44\xAC\0\0\x88\x58\x01\0\x02\0\x10\0", 20);
  std::string zeroFrames = noData + std::string("data\0\0\0\0", 8);
  const Case cases[] = {
      {"missing", ""},
      {"not a RIFF file", "hello, this is no wave"},
      {"no data chunk", noData},
      {"no frames", zeroFrames},
      {"truncated header", std::string("RIFF\x10\0\0\0WAVE", 12)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The difference of the addresses is the row's index, which gives each case its own file name.
    const std::string bad = dir.file(std::string("bad_") + std::to_string(&c - cases) + ".wav");
    if (!c.bytes.empty()) {
      ASSERT_TRUE(irwave::writeBytes(bad, c.bytes));
    }
    suFxIrData d;
    ready(d, good);
    d.setGain(5.0);
    d.setScaleSemitones(-2.0);
    d.attackAdjust = 1;
    d.setAttackEnd(0.01);
    // Prepared again after the scale change, so the snapshot holds a scaled wave of about 3367
    // frames that the later comparison can check.
    ASSERT_TRUE(d.prepareForRate(44100.0));
    ASSERT_TRUE(d.build(1024));
    const Snapshot before(d);
    // In contrast to a blob load, a failed loadWave changes nothing: path, settings, waves and
    // published blocks stay.
    EXPECT_FALSE(d.loadWave(qoStr(bad.c_str())));
    Snapshot(d).expectSame(before, "after the bad file");
    // The kept source still prepares as before.
    ASSERT_TRUE(d.prepareForRate(44100.0));
    EXPECT_EQ(d.scaledWave.frameCount, before.scaledFrames);
  }
}

TEST_F(IrDataTest, ABlobWhoseFileIsGoneKeepsItsPathAndSettingsUntilTheFileReturns) {
  const std::string old = monoWave();
  const std::string gone = dir.file("gone.wav");
  const std::string blob = makeBlob({gone, 4.0, 12.0, 1, 1, 0.001, 0.02, -0.3, 0.6});
  suFxIrData d;
  ready(d, old);
  ASSERT_TRUE(d.build(1024));
  ASSERT_TRUE(loadBlob(d, blob));
  EXPECT_EQ(text(d.path), gone);
  EXPECT_EQ(d.gain, 4.0);
  EXPECT_EQ(d.releaseEnd, 0.02);
  // The old impulse is dropped although the new file is absent; otherwise the path would name one
  // file while another one sounds.
  EXPECT_EQ(d.sourceWave.frameCount, 0);
  EXPECT_EQ(d.channelCount, 0);
  // What a unit does after loading: prepare and rebuild. Silent.
  EXPECT_FALSE(d.prepareForRate(44100.0));
  ASSERT_TRUE(d.build(1024));
  EXPECT_EQ(d.publishedLeft()->count, 0);
  EXPECT_EQ(d.publishedMid()->count, 0);
  // Saving again loses nothing.
  EXPECT_EQ(blobOf(d), blob);

  // The file returns: the same blob brings the impulse back.
  ASSERT_TRUE(irwave::write(gone, {decay(4410, 100, 0.7, 9)}, 44100, irwave::kPcm16));
  // A later load: what the first one found missing is looked for again.
  suRefFileLoad later{qoStr((dir.path + "\\preset.vqsfx").c_str())};
  suFxIrData again;
  ASSERT_TRUE(loadBlob(again, blob));
  EXPECT_EQ(again.channelCount, 1);
  ASSERT_TRUE(again.prepareForRate(44100.0));
  // +12 semitones halve 4410 frames to 2205, or 0.05 s, so the stored 0.02 s lies inside and is
  // not limited.
  EXPECT_EQ(again.releaseEnd, 0.02);
  ASSERT_TRUE(again.build(1024));
  EXPECT_GT(again.publishedLeft()->peak(), 0.0);
}

// A blob is part of a document that may come from anyone: a path outside
// the sound folders and the document's own folder, or on the network,
// loads no impulse (path and settings kept, as for a missing file). The
// same file chosen by the user in the editor loads.
TEST_F(IrDataTest, ABlobNamingAFileElsewhereLoadsNothingButTheUsersChoiceDoes) {
  // A second folder, so its file is not beside the document that refs names.
  irwave::Folder elsewhere;
  const std::string distant = elsewhere.file("far.wav");
  ASSERT_TRUE(irwave::write(distant, {decay(3000, 200, 0.8, 1)}, 44100, irwave::kFloat32));
  for (const std::string& path : {distant, std::string("\\\\host\\share\\far.wav")}) {
    SCOPED_TRACE(path);
    suFxIrData d;
    // The load itself succeeds; just the impulse is held back, and the path stays so that it can
    // be shown and saved.
    ASSERT_TRUE(loadBlob(d, makeBlob({path, -3.0, 0.0, 0, 0, 0.0, 0.0, 0.5, -0.5})));
    EXPECT_EQ(text(d.path), path);
    EXPECT_EQ(d.channelCount, 0);
    EXPECT_EQ(d.sourceWave.frameCount, 0);
  }
  suFxIrData chosen;
  // loadWave takes the path directly and is not bound to the folders that limit a blob.
  ASSERT_TRUE(chosen.loadWave(qoStr(distant.c_str())));
  EXPECT_EQ(chosen.channelCount, 1);
  EXPECT_EQ(chosen.sourceWave.frameCount, 3000);
}

TEST_F(IrDataTest, ClearAndResetForgetEverything) {
  for (bool viaReset : {false, true}) {
    SCOPED_TRACE(viaReset ? "reset" : "clear");
    suFxIrData d;
    ready(d, stereoWave());
    d.setGain(3.0);
    d.releaseAdjust = 1;
    d.build(512);
    // Two builds fill both banks, so the loop below shows that the standby bank is emptied as
    // well.
    d.build(512);
    d.setDirty(true);
    d.publishedRate = 22050.0;
    EXPECT_TRUE(viaReset ? d.reset() : d.clear());
    EXPECT_EQ(text(d.path), "");
    EXPECT_EQ(d.sourceWave.frameCount, 0);
    EXPECT_EQ(d.scaledWave.frameCount, 0);
    EXPECT_EQ(d.shaped().frameCount, 0);
    EXPECT_EQ(d.channelCount, 0);
    EXPECT_EQ(d.peakTime(), 0.0);
    EXPECT_EQ(d.gain, -12.0);
    EXPECT_EQ(d.releaseAdjust, 0);
    for (int b = 0; b < 2; ++b) {
      for (int k = 0; k < 3; ++k) EXPECT_EQ(d.banks[b][k].count, 0);
    }
    // reset also returns to bank 0, the rate 44100 and a cleared dirty flag, which are checked for
    // it alone.
    if (viaReset) {
      EXPECT_FALSE(d.secondBankPublished());
      EXPECT_EQ(d.publishedRate, 44100.0);
      EXPECT_EQ(d.dirty, 0);
    }
    // An emptied object can still be built, and it publishes silence.
    EXPECT_TRUE(d.build(512));
    EXPECT_EQ(d.publishedLeft()->count, 0);
  }
}

TEST_F(IrDataTest, ExceedsAndDuration) {
  suFxIrData d;
  EXPECT_EQ(d.duration(), 0.0);
  EXPECT_EQ(d.maxImpulseFrames(), 441000);
  ready(d, monoWave(2000));
  EXPECT_NEAR(d.duration(), 2000 / 44100.0, 1e-15);
  // The comparison is strict: 2000 frames exceed a block of 1999 but fit one of 2000.
  EXPECT_TRUE(d.exceeds(1999));
  EXPECT_FALSE(d.exceeds(2000));
  d.releaseAdjust = 1;
  // With the release envelope on, its end at frame 1000 counts instead of the wave's 2000, so a
  // block of 1500 is now enough.
  d.releaseEnd = 1000 / 44100.0;
  EXPECT_FALSE(d.exceeds(1500));
  EXPECT_TRUE(d.exceeds(999));
  EXPECT_EQ(text(d.displayName()), "mono.wav");
}

}  // namespace
