#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

#include "pcmKernels.h"
#include "sampleType.h"
#include "waveBuffer.h"
#include "waveFft.h"

static const double kSpectrumPi = 3.14159265358979323846;

// Counts the analyses of the real spectrum.
class spectrumCounting : public waveSpectrum {
public:
  bool analyse() override {
    ++analyses;
    return waveSpectrum::analyse();
  }
  int analyses = 0;
};

// n frames of the code holding value(i) in every channel.
template <class F>
static std::vector<uint8_t> spectrumPcm(int code, int n, F value) {
  std::vector<double> mono(n);
  for (int i = 0; i < n; ++i) mono[i] = value(i);
  std::vector<uint8_t> pcm(static_cast<size_t>(n) * sampleTypeFrameBytes(code));
  pcmFromMonoBlock(pcm.data(), mono.data(), n, code);
  return pcm;
}

static std::vector<uint8_t> spectrumSine(int code, int n, double hz, double amplitude) {
  return spectrumPcm(code, n, [hz, amplitude](int i) {
    return amplitude * std::sin(2.0 * kSpectrumPi * hz * i / 44100.0);
  });
}

static const waveSpectrumView& spectrumCurrent(const waveSpectrum& s) {
  return *s.current.load();
}

// The levels of a view no analysis has written yet.
static bool spectrumSilent(const std::vector<double>& levels) {
  for (double v : levels)
    if (v != 0.0) return false;
  return true;
}

static int spectrumPeakBin(const waveSpectrumView& v) {
  int best = 0;
  for (int k = 1; k < v.count; ++k)
    if (v.levels[k] > v.levels[best]) best = k;
  return best;
}

TEST(waveSpectrum, StartsUsableAtOrder12) {
  waveSpectrum s;
  EXPECT_TRUE(s.enabled);
  EXPECT_EQ(s.order, 12);
  EXPECT_EQ(s.blockSize(), 4096);
  EXPECT_EQ(s.viewA.count, 2048);
  EXPECT_EQ(s.viewB.count, 2048);
  EXPECT_EQ(s.current.load(), &s.viewA);
  EXPECT_EQ(s.otherView(), &s.viewB);
  EXPECT_EQ(s.inputGain, 1.0);
  EXPECT_EQ(s.levelScale, -1.0);
  EXPECT_EQ(s.levelBase, 100.0);
  EXPECT_EQ(s.filled, 0);
  EXPECT_EQ(s.writePos, s.fft.re.get());
}

// A constant block peaks in bin 0, a 1000 Hz full-scale 16-bit sine in bins
// 92 and 93 (1000 x 4096 / 44100 = 92.9).
TEST(waveSpectrum, DcAndSinePeaks) {
  waveSpectrum dc;
  const std::vector<uint8_t> flat = spectrumPcm(2, 4096, [](int) { return 0.1; });
  ASSERT_TRUE(dc.addTyped(flat.data(), 2, 4096));
  EXPECT_EQ(spectrumPeakBin(spectrumCurrent(dc)), 0);
  EXPECT_GT(spectrumCurrent(dc).levels[0], 0.99);
  // The window spreads a constant into bin 1 only.
  EXPECT_LT(spectrumCurrent(dc).levels[2], 1e-6);

  waveSpectrum sine;
  const std::vector<uint8_t> tone = spectrumSine(2, 4096, 1000.0, 1.0);
  ASSERT_TRUE(sine.addTyped(tone.data(), 2, 4096));
  const waveSpectrumView& v = spectrumCurrent(sine);
  const int peak = spectrumPeakBin(v);
  EXPECT_TRUE(peak == 92 || peak == 93) << peak;
  EXPECT_GT(v.levels[92], 0.9);
  EXPECT_GT(v.levels[93], 0.9);
  // Far from the tone the window leaves next to nothing.
  EXPECT_LT(v.levels[200], 0.01);
  EXPECT_LT(v.levels[10], 0.01);
  EXPECT_GT(v.levelAt(1000.0), 0.9);
  EXPECT_LT(v.levelAt(5000.0), 0.01);
}

// Every sample type code reads the same tone; stereo is the mean of its
// channels, so opposite channels cancel.
TEST(waveSpectrum, EveryTypeCodeFindsTheTone) {
  for (int code = 1; code <= 10; ++code) {
    SCOPED_TRACE(testing::Message() << "code " << code);
    waveSpectrum s;
    const std::vector<uint8_t> tone = spectrumSine(code, 4096, 1000.0, 0.9);
    ASSERT_TRUE(s.addTyped(tone.data(), code, 4096));
    const int peak = spectrumPeakBin(spectrumCurrent(s));
    EXPECT_TRUE(peak == 92 || peak == 93) << peak;
    if (code >= 6) {
      std::vector<double> left(4096), right(4096);
      for (int i = 0; i < 4096; ++i) {
        left[i] = 0.9 * std::sin(2.0 * kSpectrumPi * 1000.0 * i / 44100.0);
        right[i] = -left[i];
      }
      std::vector<uint8_t> pcm(4096 * sampleTypeFrameBytes(code));
      pcmFromDoubleBlocks(pcm.data(), left.data(), right.data(), 4096, code);
      waveSpectrum cancelled;
      ASSERT_TRUE(cancelled.addTyped(pcm.data(), code, 4096));
      // The writers truncate toward zero, so even 8-bit channels cancel;
      // 24-bit drops the low byte of a negative value downwards, one step.
      const double quiet = code == 8 ? 1e-5 : 1e-12;
      for (int k = 0; k < 2048; ++k)
        ASSERT_LT(spectrumCurrent(cancelled).levels[k], quiet) << k;
    }
  }
}

// Each level is 1 - 10^(-m x 100^sensitivity) of the bin's magnitude m in
// the Hann-windowed, normalised forward transform of the block.
TEST(waveSpectrum, LevelsFollowTheMagnitude) {
  const std::vector<uint8_t> tone = spectrumSine(5, 4096, 3000.0, 0.02);
  std::vector<double> block(4096);
  pcmToMonoBlock(tone.data(), block.data(), 4096, 5);
  waveFft fft;
  ASSERT_TRUE(fft.setOrder(12));
  for (int i = 0; i < 4096; ++i) {
    fft.re[i] = block[i];
    fft.im[i] = 0.0;
  }
  fft.applyHannWindow();
  fft.transform(false, true);
  for (double sensitivity : {0.0, 0.5, 1.0}) {
    SCOPED_TRACE(testing::Message() << "sensitivity " << sensitivity);
    waveSpectrum s;
    ASSERT_TRUE(s.setSensitivity(sensitivity));
    ASSERT_TRUE(s.addTyped(tone.data(), 5, 4096));
    const waveSpectrumView& v = spectrumCurrent(s);
    for (int k : {0, 100, 278, 279, 500, 2047}) {
      const double m = std::hypot(fft.re[k], fft.im[k]);
      EXPECT_NEAR(v.levels[k], 1.0 - std::pow(10.0, -m * std::pow(100.0, sensitivity)), 1e-12)
          << k;
    }
  }
  // A higher sensitivity shows the same small magnitude higher.
  waveSpectrum low, high;
  ASSERT_TRUE(high.setSensitivity(1.0));
  ASSERT_TRUE(low.addTyped(tone.data(), 5, 4096));
  ASSERT_TRUE(high.addTyped(tone.data(), 5, 4096));
  EXPECT_GT(spectrumCurrent(high).levels[279], spectrumCurrent(low).levels[279]);
}

// The block fills across calls; a full block is analysed at once and the
// frames after it start the next one.
TEST(waveSpectrum, BlockBoundaries) {
  const std::vector<uint8_t> pcm = spectrumSine(2, 3 * 4096 + 5, 1000.0, 0.5);
  {
    spectrumCounting s;
    EXPECT_TRUE(s.addTyped(pcm.data(), 2, 4096));
    EXPECT_EQ(s.analyses, 1);
    EXPECT_EQ(s.current.load(), &s.viewB);
    EXPECT_EQ(s.filled, 0);
  }
  {
    spectrumCounting s;
    EXPECT_FALSE(s.addTyped(pcm.data(), 2, 4095));
    EXPECT_EQ(s.analyses, 0);
    EXPECT_EQ(s.filled, 4095);
    EXPECT_EQ(s.current.load(), &s.viewA);
    EXPECT_TRUE(s.addTyped(pcm.data() + 4095 * 2, 2, 1));
    EXPECT_EQ(s.analyses, 1);
    EXPECT_EQ(s.filled, 0);
    EXPECT_EQ(s.current.load(), &s.viewB);
  }
  {
    // Three blocks and five frames in one call: the views alternate.
    spectrumCounting s;
    EXPECT_TRUE(s.addTyped(pcm.data(), 2, 3 * 4096 + 5));
    EXPECT_EQ(s.analyses, 3);
    EXPECT_EQ(s.filled, 5);
    EXPECT_EQ(s.current.load(), &s.viewB);
    EXPECT_EQ(s.writePos, s.fft.re.get() + 5);
  }
  {
    // The same frames in odd pieces give the same levels as one call.
    waveSpectrum whole, pieces;
    ASSERT_TRUE(whole.addTyped(pcm.data(), 2, 4096));
    int at = 0;
    bool analysed = false;
    for (int piece : {1, 100, 999, 3000}) {
      analysed = pieces.addTyped(pcm.data() + at * 2, 2, piece) || analysed;
      at += piece;
    }
    EXPECT_TRUE(analysed);
    EXPECT_EQ(std::memcmp(spectrumCurrent(whole).levels.get(),
                          spectrumCurrent(pieces).levels.get(), 2048 * sizeof(double)),
              0);
  }
}

TEST(waveSpectrum, RefusedInput) {
  spectrumCounting s;
  const std::vector<uint8_t> pcm = spectrumSine(2, 4096, 1000.0, 0.5);
  for (int code : {0, -1, 11, 99}) EXPECT_FALSE(s.addTyped(pcm.data(), code, 4096)) << code;
  EXPECT_FALSE(s.addTyped(pcm.data(), 2, 0));
  EXPECT_FALSE(s.addTyped(pcm.data(), 2, -5));
  EXPECT_FALSE(s.addTyped(nullptr, 2, 4096));
  EXPECT_EQ(s.analyses, 0);
  EXPECT_EQ(s.filled, 0);
  // An order outside the limits changes nothing.
  EXPECT_FALSE(s.setOrder(0));
  EXPECT_FALSE(s.setOrder(21));
  EXPECT_EQ(s.order, 12);
  EXPECT_EQ(s.blockSize(), 4096);
  EXPECT_FALSE(s.setSampleRate(0.0));
  EXPECT_EQ(s.viewA.sampleRate, 44100.0);
}

TEST(waveSpectrum, InputLevelAndSensitivityLimits) {
  waveSpectrum s;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double x, level, gain;
  };
  const Case inputs[] = {{2.0, 1.0, 100.0}, {1.0, 1.0, 100.0}, {0.5, 0.5, 10.0},
                         {0.0, 0.0, 1.0},   {-1.0, -1.0, 0.01}, {-7.0, -1.0, 0.01}};
  for (const Case& c : inputs) {
    ASSERT_TRUE(s.setInputLevel(c.x)) << c.x;
    EXPECT_EQ(s.inputLevel, c.level) << c.x;
    EXPECT_NEAR(s.inputGain, c.gain, 1e-12) << c.x;
  }
  EXPECT_FALSE(s.setInputLevel(nan));
  EXPECT_EQ(s.inputLevel, -1.0);
  const Case sensitivities[] = {
      {-1.0, 0.0, -1.0}, {0.0, 0.0, -1.0}, {0.5, 0.5, -0.1}, {1.0, 1.0, -0.01}, {3.0, 1.0, -0.01}};
  for (const Case& c : sensitivities) {
    ASSERT_TRUE(s.setSensitivity(c.x)) << c.x;
    EXPECT_EQ(s.sensitivity, c.level) << c.x;
    EXPECT_NEAR(s.levelScale, c.gain, 1e-12) << c.x;
  }
  EXPECT_FALSE(s.setSensitivity(nan));
  EXPECT_EQ(s.sensitivity, 1.0);
}

// Frame values of every code with the input gain, and zeros for the indexes
// outside the buffer.
TEST(waveSpectrum, FillBlockConvertsAndPads) {
  waveSpectrum s;
  ASSERT_TRUE(s.setInputLevel(0.5));  // gain 10
  struct Case {
    int code;
    std::vector<uint8_t> frame;
    double value;
  };
  const Case cases[] = {
      {1, {255}, 10.0},
      {1, {1}, -10.0},
      {2, {0xFF, 0x7F}, 10.0},
      {2, {0x01, 0x80}, -10.0},
      {3, {0x00, 0x00, 0x40}, 10.0 * 1073741824.0 / 2147483647.0},
      {6, {255, 128}, 5.0},
      {7, {0xFF, 0x7F, 0x01, 0x80}, 0.0},
      {7, {0xFF, 0x7F, 0x00, 0x00}, 5.0},
      {8, {0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0x7F}, 10.0 * 2147483392.0 / 2147483647.0},
  };
  for (const Case& c : cases) {
    double out = 99.0;
    ASSERT_TRUE(s.fillBlock(&out, c.frame.data(), c.code, 1, 0, 1)) << c.code;
    EXPECT_NEAR(out, c.value, 1e-9) << c.code;
  }
  const float f[2] = {0.25f, -0.5f};
  const double d[2] = {0.125, 0.375};
  double out[2];
  ASSERT_TRUE(s.fillBlock(out, f, 9, 1, 0, 1));
  EXPECT_NEAR(out[0], -1.25, 1e-12);
  ASSERT_TRUE(s.fillBlock(out, d, 5, 2, 0, 2));
  EXPECT_NEAR(out[0], 1.25, 1e-12);
  EXPECT_NEAR(out[1], 3.75, 1e-12);

  // data is the frame of index first; indexes -2 and -1 and from 3 on lie
  // outside a buffer of three frames.
  ASSERT_TRUE(s.setInputLevel(0.0));
  // The two frames before the buffer hold values that must not be read.
  const int16_t frames[5] = {1111, 2222, 32767, -32767, 16384};
  double block[7];
  for (double& v : block) v = 99.0;
  ASSERT_TRUE(s.fillBlock(block, frames, 2, 7, -2, 3));
  const double expected[7] = {0.0, 0.0, 1.0, -1.0, 16384.0 / 32767.0, 0.0, 0.0};
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(block[i], expected[i], 1e-12) << i;
  // Wholly outside: zeros, the data never read.
  for (double& v : block) v = 99.0;
  ASSERT_TRUE(s.fillBlock(block, nullptr, 2, 7, 10, 3));
  for (int i = 0; i < 7; ++i) EXPECT_EQ(block[i], 0.0) << i;
  EXPECT_FALSE(s.fillBlock(block, frames + 2, 0, 3, 0, 3));
  EXPECT_FALSE(s.fillBlock(block, frames + 2, 11, 3, 0, 3));
}

// A new order resizes the block and the views; a new rate clears the display
// and moves the bins; a copy takes settings and sizes but starts afresh.
TEST(waveSpectrum, OrderRateClearAndCopy) {
  waveSpectrum s;
  ASSERT_TRUE(s.setOrder(10));
  EXPECT_EQ(s.order, 10);
  EXPECT_EQ(s.blockSize(), 1024);
  EXPECT_EQ(s.viewA.count, 512);
  EXPECT_EQ(s.viewB.count, 512);
  const std::vector<uint8_t> tone = spectrumSine(2, 1024, 1000.0, 1.0);
  ASSERT_TRUE(s.addTyped(tone.data(), 2, 1024));
  // 1000 x 1024 / 44100 = 23.2.
  const int peak = spectrumPeakBin(spectrumCurrent(s));
  EXPECT_TRUE(peak == 23 || peak == 24) << peak;

  ASSERT_FALSE(s.addTyped(tone.data(), 2, 100));
  EXPECT_EQ(s.filled, 100);
  ASSERT_TRUE(s.setSampleRate(22050.0));
  EXPECT_EQ(s.filled, 0);
  EXPECT_EQ(s.viewA.sampleRate, 22050.0);
  EXPECT_EQ(s.viewB.sampleRate, 22050.0);
  for (int k = 0; k < 512; ++k) ASSERT_EQ(spectrumCurrent(s).levels[k], 0.0) << k;
  ASSERT_TRUE(s.addTyped(tone.data(), 2, 1024));
  // The same samples at half the rate put the tone at 500 Hz.
  EXPECT_GT(spectrumCurrent(s).levelAt(500.0), 0.9);

  ASSERT_TRUE(s.setInputLevel(0.25));
  ASSERT_TRUE(s.setSensitivity(0.75));
  s.enabled = false;
  ASSERT_FALSE(s.addTyped(tone.data(), 2, 10));
  waveSpectrum copy;
  ASSERT_TRUE(copy.copyFrom(s));
  EXPECT_FALSE(copy.enabled);
  EXPECT_EQ(copy.order, 10);
  EXPECT_EQ(copy.blockSize(), 1024);
  EXPECT_EQ(copy.viewA.count, 512);
  EXPECT_EQ(copy.viewB.sampleRate, 22050.0);
  EXPECT_EQ(copy.inputLevel, 0.25);
  EXPECT_EQ(copy.inputGain, s.inputGain);
  EXPECT_EQ(copy.sensitivity, 0.75);
  EXPECT_EQ(copy.levelScale, s.levelScale);
  EXPECT_EQ(copy.current.load(), &copy.viewA);
  EXPECT_EQ(copy.filled, 0);
  EXPECT_EQ(copy.writePos, copy.fft.re.get());
  ASSERT_TRUE(copy.addTyped(tone.data(), 2, 1024));

  ASSERT_TRUE(s.releaseViews());
  EXPECT_EQ(s.viewA.count, 0);
  // Without levels an analysis still runs and draws nothing wrong.
  ASSERT_TRUE(s.addTyped(tone.data(), 2, 1024));
  EXPECT_EQ(spectrumCurrent(s).levelAt(500.0), 0.0);
}

// analyseAt analyses the 4096 frames before the end frame, counting frames
// outside the buffer as silence: the same levels as feeding that window,
// padded with silent frames, as a stream.
TEST(waveSpectrum, AnalyseAtTheFramesBeforeAPosition) {
  struct Case {
    int code, frames, end;
  };
  const Case cases[] = {
      {2, 10000, 6000},  // inside
      {2, 10000, 1000},  // reaching before the first frame
      {2, 10000, 10500}, // reaching past the last frame
      {2, 1000, 1000},   // a buffer shorter than the block: the ring wraps
      {2, 1000, 3000},   // silence on both sides
      {8, 10000, 5000},  // 24-bit stereo
      {1, 5000, 4096},   // 8-bit, from the first frame exactly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " frames " << c.frames << " end "
                                    << c.end);
    waveBuffer buffer(c.frames, 44100.0, c.code);
    ASSERT_EQ(buffer.frameCount, c.frames);
    const std::vector<uint8_t> signal = spectrumPcm(c.code, c.frames, [](int i) {
      return 0.6 * std::sin(2.0 * kSpectrumPi * 1000.0 * i / 44100.0) +
             0.3 * std::sin(2.0 * kSpectrumPi * 7000.0 * i * i / (44100.0 * 44100.0));
    });
    std::memcpy(buffer.data, signal.data(), signal.size());

    const int bytes = sampleTypeFrameBytes(c.code);
    std::vector<uint8_t> window(4096 * bytes);
    pcmFillSilence(window.data(), 4096, c.code);
    for (int j = 0; j < 4096; ++j) {
      const int index = c.end - 4096 + j;
      if (index >= 0 && index < c.frames)
        std::memcpy(&window[j * bytes], &signal[index * bytes], bytes);
    }
    waveSpectrum fed;
    ASSERT_TRUE(fed.addTyped(window.data(), c.code, 4096));

    waveSpectrum at;
    ASSERT_FALSE(at.addTyped(signal.data(), c.code, 100));
    ASSERT_TRUE(at.analyseAt(buffer, c.end));
    EXPECT_EQ(at.filled, 0);
    EXPECT_EQ(at.current.load(), &at.viewB);
    EXPECT_EQ(std::memcmp(spectrumCurrent(at).levels.get(), spectrumCurrent(fed).levels.get(),
                          2048 * sizeof(double)),
              0);
  }
}

TEST(waveSpectrum, AnalyseAtNothingGivesSilence) {
  waveBuffer buffer(3000, 44100.0, 2);
  const std::vector<uint8_t> loud = spectrumPcm(2, 3000, [](int i) { return i % 2 ? 0.9 : -0.9; });
  std::memcpy(buffer.data, loud.data(), loud.size());
  waveBuffer empty;
  struct Case {
    const waveBuffer* buffer;
    int end;
  };
  const Case cases[] = {{&buffer, 0},          {&buffer, -5},     {&buffer, -2147483647 - 1},
                        {&buffer, 3000 + 4096}, {&buffer, 2147483647}, {&empty, 100}};
  for (const Case& c : cases) {
    waveSpectrum s;
    // Both views loud first, so silence afterwards is the new set.
    for (int twice = 0; twice < 2; ++twice) {
      ASSERT_TRUE(s.analyseAt(buffer, 3000));
      ASSERT_GT(spectrumCurrent(s).levels[2047], 0.5);
    }
    ASSERT_TRUE(s.analyseAt(*c.buffer, c.end)) << c.end;
    for (int k = 0; k < 2048; ++k) ASSERT_EQ(spectrumCurrent(s).levels[k], 0.0) << c.end;
  }
  waveBuffer unknown(10, 44100.0, 2);
  unknown.typeCode = 11;
  waveSpectrum s;
  EXPECT_FALSE(s.analyseAt(unknown, 10));
  EXPECT_EQ(s.current.load(), &s.viewA);
}

// The device thread feeds blocks while the interface thread reads the
// current view. The reader announces the view it reads (a hazard mark);
// the feeder completes a block only while the view that block's analysis
// writes is not announced, as the device's pace guarantees in the program.
// Every set the reader sees must be one whole analysed set, never a mix.
TEST(waveSpectrum, FeedOnAnotherThreadWhileTheViewIsRead) {
  const int kTones = 6;
  const int kBlocks = 60;
  const int kPiece = 512;
  std::vector<std::vector<uint8_t>> tones;
  std::vector<std::vector<double>> expected;
  for (int t = 0; t < kTones; ++t) {
    tones.push_back(spectrumSine(7, 4096, 500.0 + 1500.0 * t, 0.3 + 0.1 * t));
    waveSpectrum reference;
    EXPECT_TRUE(reference.addTyped(tones[t].data(), 7, 4096));
    const waveSpectrumView& v = spectrumCurrent(reference);
    expected.emplace_back(v.levels.get(), v.levels.get() + v.count);
  }

  waveSpectrum s;
  std::atomic<waveSpectrumView*> reading(nullptr);
  std::atomic<bool> done(false);
  std::thread feeder([&] {
    for (int b = 0; b < kBlocks; ++b) {
      const uint8_t* block = tones[b % kTones].data();
      for (int at = 0; at < 4096; at += kPiece) {
        if (at + kPiece == 4096) {
          // This piece fills the block: its analysis writes the other view.
          while (reading.load() == s.otherView()) std::this_thread::yield();
        }
        s.addTyped(block + at * 4, 7, kPiece);
      }
    }
    done.store(true);
  });

  int reads = 0;
  int torn = 0;
  std::vector<int> seen(kTones, 0);
  std::vector<double> copy;
  for (;;) {
    const bool last = done.load();
    waveSpectrumView* v;
    do {
      v = s.current.load();
      reading.store(v);
    } while (s.current.load() != v);
    copy.assign(v->levels.get(), v->levels.get() + v->count);
    reading.store(nullptr);
    ++reads;
    int match = -1;
    for (int t = 0; t < kTones; ++t)
      if (copy == expected[t]) match = t;
    if (match >= 0) {
      ++seen[match];
    } else if (!spectrumSilent(copy)) {
      ++torn;
    }
    if (last) break;
  }
  feeder.join();
  EXPECT_EQ(torn, 0) << "of " << reads << " reads";
  // The last block's set is current at the end.
  EXPECT_EQ(std::vector<double>(spectrumCurrent(s).levels.get(),
                                spectrumCurrent(s).levels.get() + 2048),
            expected[(kBlocks - 1) % kTones]);
  EXPECT_GT(seen[(kBlocks - 1) % kTones], 0);
}
