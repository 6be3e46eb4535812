/*
 * Passes blocks of output and input audio through suAudioTap and checks what its registered
 * listeners receive. The listener's kind picks the path: kind 2 gets the block converted to mono
 * doubles, the other kinds tried get the caller's own pointer with its frames, rate and type. The
 * mono samples go through outMono or inMono, which setOutputFormat and setInputFormat size, so a
 * format has to be set before a block can reach mono listeners with any frames. The last test
 * drives the hub from the render callback of a fake wave device, on the device's thread.
 */
#include "suAudioTap.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "../../audio/waveFakeDevice.h"
#include "../../base/core/qoTraceCapture.h"
#include "suTapListener.h"
#include "waveFormat.h"
#include "waveOut.h"

namespace {

// Records every call it gets, with a shared sequence of names so the
// order across listeners shows.
struct RecordingListener : suTapListener {
  // The kind must be in the base's tapKind before addListener, which sorts the listener into the
  // raw or the mono list by it. order is borrowed and may stay null; then only the listener's own
  // calls are kept.
  explicit RecordingListener(int kind, std::string name = "", std::vector<std::string>* order = nullptr)
      : name(name), order(order) {
    tapKind = kind;
  }
  std::string name;
  std::vector<std::string>* order;
  std::vector<std::string> calls;
  // Kept to compare addresses only; the block belongs to the caller and may be gone by the time a
  // test looks.
  const void* lastRaw = nullptr;
  // Starts at -1 so that a call with 0 frames can be told from no call at all.
  int lastFrames = -1;
  double lastRate = 0.0;
  int lastType = 0;
  std::vector<double> lastMono;
  // Windows gives no thread the id 0, so 0 here means the listener was not called.
  DWORD thread = 0;

  // Runs on whichever thread passes the block and takes no lock, so a test reads the records only
  // when no block can be under way.
  void note(const char* call) {
    calls.push_back(call);
    if (order) order->push_back(name + ":" + call);
    thread = GetCurrentThreadId();
  }
  bool raw(const char* call, const void* buffer, int frames, double rate, int type) {
    note(call);
    lastRaw = buffer;
    lastFrames = frames;
    lastRate = rate;
    lastType = type;
    return true;
  }
  // Copies the samples, because the hub writes its next converted block into the same buffer.
  // frames must not be negative: it ends the range that is copied.
  bool mono(const char* call, const double* block, int frames) {
    note(call);
    lastFrames = frames;
    lastMono.assign(block, block + frames);
    return true;
  }
  bool onRawInput(const void* b, int f, double r, int t) override { return raw("rawIn", b, f, r, t); }
  bool onRawOutput(const void* b, int f, double r, int t) override { return raw("rawOut", b, f, r, t); }
  bool onMonoInput(const double* b, int f) override { return mono("monoIn", b, f); }
  bool onMonoOutput(const double* b, int f) override { return mono("monoOut", b, f); }
};

int errorLines(const qoTraceCapture& log) {
  std::vector<std::string> lines = log.messages();
  // Searching backward from position 0 can match only at the start of the line, which makes this a
  // prefix test.
  return (int)std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("E:suAudioTap:", 0) == 0; });
}

}  // namespace

TEST(suAudioTap, RegistersEachListenerOnceByItsKind) {
  suAudioTap tap;
  RecordingListener a(0), b(2), c(1);
  EXPECT_EQ(-1, tap.indexOf(&a));
  EXPECT_TRUE(tap.addListener(&a));
  EXPECT_TRUE(tap.addListener(&b));
  EXPECT_TRUE(tap.addListener(&c));
  EXPECT_FALSE(tap.addListener(&b));  // already there: still one registration
  EXPECT_EQ(3, tap.allListeners.count());
  EXPECT_EQ(0, tap.indexOf(&a));
  EXPECT_EQ(1, tap.indexOf(&b));
  // The index counts all listeners together: c is 2 here but stands at 1 in the raw list, since b
  // went to the mono list.
  EXPECT_EQ(2, tap.indexOf(&c));
  ASSERT_EQ(2, tap.rawListeners.count());
  EXPECT_EQ(&a, tap.rawListeners.get(0));
  EXPECT_EQ(&c, tap.rawListeners.get(1));
  ASSERT_EQ(1, tap.monoListeners.count());
  EXPECT_EQ(&b, tap.monoListeners.get(0));

  // Created only now, so the count below covers the null registration alone.
  qoTraceCapture log;
  EXPECT_FALSE(tap.addListener(nullptr));
  EXPECT_EQ(1, errorLines(log));
  EXPECT_EQ(3, tap.allListeners.count());
}

TEST(suAudioTap, RemovingTakesEveryOccurrenceAndAnAbsentOneChangesNothing) {
  suAudioTap tap;
  RecordingListener a(0), b(2), stranger(0);
  tap.addListener(&a);
  tap.addListener(&b);
  // Removing a listener that was not registered still answers true.
  EXPECT_TRUE(tap.removeListener(&stranger));
  EXPECT_EQ(2, tap.allListeners.count());
  EXPECT_EQ(1, tap.rawListeners.count());
  EXPECT_EQ(1, tap.monoListeners.count());

  // Occurrences side by side are all found by the backward walk.
  tap.rawListeners.append(&a);
  tap.rawListeners.append(&a);
  // These appends go around addListener, which refuses duplicates. The raw list now holds a three
  // times and the mono list holds b, then a, so the removal has to search both lists whatever the
  // kind of a is.
  tap.monoListeners.append(&a);
  EXPECT_TRUE(tap.removeListener(&a));
  EXPECT_EQ(-1, tap.indexOf(&a));
  EXPECT_EQ(1, tap.allListeners.count());
  EXPECT_EQ(0, tap.rawListeners.count());
  ASSERT_EQ(1, tap.monoListeners.count());
  EXPECT_EQ(&b, tap.monoListeners.get(0));

  // With 0 frames there is nothing to read from the null block; the call only shows that a is no
  // longer reached.
  tap.outputBlock(nullptr, 0, 44100.0, 7);
  EXPECT_TRUE(a.calls.empty());
}

TEST(suAudioTap, EachKindGetsOnlyItsBlocksRawAsGivenMonoAsTheChannelMean) {
  suAudioTap tap;
  ASSERT_TRUE(tap.setOutputFormat(48000.0, 4));
  // Sized for 4 frames while the input block has 2, so the count a listener gets is seen to be the
  // block's and not the buffer's.
  ASSERT_TRUE(tap.setInputFormat(22050.0, 4));
  // kind 2 is converted; every other kind is raw.
  const int kinds[] = {-1, 0, 1, 2, 3};
  std::vector<RecordingListener*> listeners;
  for (int k : kinds) listeners.push_back(new RecordingListener(k));
  for (RecordingListener* l : listeners) ASSERT_TRUE(tap.addListener(l));

  // Stereo 16-bit frames, left then right.
  std::vector<int16_t> out = {16384, 0, -32767, -32767, 8192, 8192, 0, -16384};
  std::vector<int16_t> in = {-16384, -16384, 32767, 0};
  EXPECT_TRUE(tap.outputBlock(out.data(), 4, 48000.0, 7));
  EXPECT_TRUE(tap.inputBlock(in.data(), 2, 22050.0, 7));

  // Each sample is divided by 32767 and the two channels are averaged: 16384 and 0 give about
  // 0.25, -32767 twice gives exactly -1, and 32767 with 0 gives 0.5.
  const std::vector<double> outMean = {16384 / 32767.0 / 2, -1.0, 8192 / 32767.0, -16384 / 32767.0 / 2};
  const std::vector<double> inMean = {-16384 / 32767.0, 0.5};
  for (size_t i = 0; i < listeners.size(); ++i) {
    RecordingListener& l = *listeners[i];
    if (kinds[i] == 2) {
      EXPECT_EQ((std::vector<std::string>{"monoOut", "monoIn"}), l.calls) << kinds[i];
      ASSERT_EQ(2u, l.lastMono.size());
      EXPECT_NEAR(inMean[0], l.lastMono[0], 1e-12);
      EXPECT_NEAR(inMean[1], l.lastMono[1], 1e-12);
      for (int f = 0; f < 4; ++f) {
        // The input block came last and replaced lastMono, so the output means are read from
        // outMono, which the input conversion leaves alone.
        EXPECT_NEAR(outMean[(size_t)f], ((const double*)tap.outMono.data)[f], 1e-12) << f;
      }
    } else {
      EXPECT_EQ((std::vector<std::string>{"rawOut", "rawIn"}), l.calls) << kinds[i];
      // Raw listeners get the caller's pointer itself, not a copy.
      EXPECT_EQ(in.data(), l.lastRaw);
      EXPECT_EQ(2, l.lastFrames);
      EXPECT_EQ(22050.0, l.lastRate);
      EXPECT_EQ(7, l.lastType);
    }
  }
  // The hub does not own its listeners. It still holds these pointers, so no block may pass
  // through it after this.
  for (RecordingListener* l : listeners) delete l;
}

TEST(suAudioTap, ListenersAreCalledInRegistrationOrderRawFirst) {
  suAudioTap tap;
  tap.setOutputFormat(44100.0, 2);
  std::vector<std::string> order;
  // Kinds 0 and 5 are both raw. Registered as m1, r1, m2, r2, they are called as r1, r2, m1, m2:
  // order holds within each group, not across them.
  RecordingListener m1(2, "m1", &order), r1(0, "r1", &order), m2(2, "m2", &order), r2(5, "r2", &order);
  for (RecordingListener* l : {&m1, &r1, &m2, &r2}) tap.addListener(l);
  // Type 5 is one channel of doubles, so the mean of a frame is the sample itself and can be
  // compared exactly.
  const double block[2] = {0.25, -0.5};
  EXPECT_TRUE(tap.outputBlock(block, 2, 44100.0, 5));
  EXPECT_EQ((std::vector<std::string>{"r1:rawOut", "r2:rawOut", "m1:monoOut", "m2:monoOut"}), order);
  EXPECT_EQ((std::vector<double>{0.25, -0.5}), m2.lastMono);
}

TEST(suAudioTap, WithoutMonoListenersNothingIsConverted) {
  suAudioTap tap;
  tap.setOutputFormat(44100.0, 3);
  tap.setInputFormat(44100.0, 3);
  for (waveBuffer* b : {&tap.outMono, &tap.inMono}) {
    // A marker no conversion of the blocks below could leave: their largest sample, 300, would
    // become about 0.009. It is written after the formats are set, because setting one gives a
    // silent buffer.
    for (int i = 0; i < 3; ++i) ((double*)b->data)[i] = 9.0;
  }
  RecordingListener raw(0);
  tap.addListener(&raw);
  const int16_t block[3] = {100, 200, 300};
  EXPECT_TRUE(tap.outputBlock(block, 3, 44100.0, 2));
  EXPECT_TRUE(tap.inputBlock(block, 3, 44100.0, 2));
  EXPECT_EQ(2u, raw.calls.size());
  for (waveBuffer* b : {&tap.outMono, &tap.inMono}) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(9.0, ((double*)b->data)[i]);
  }
}

TEST(suAudioTap, FormatsSizeSilentDoubleBuffersAndRetuneTheFilterForOutputOnly) {
  suAudioTap tap;
  ASSERT_TRUE(tap.setOutputFormat(96000.0, 512));
  EXPECT_EQ(5, tap.outMono.typeCode);
  EXPECT_EQ(512, tap.outMono.frameCount);
  EXPECT_EQ(96000.0, tap.outMono.sampleRate);
  EXPECT_EQ(96000.0, tap.filterStage.sampleRate);
  const double* out = (const double*)tap.outMono.data;
  EXPECT_TRUE(std::all_of(out, out + 512, [](double v) { return v == 0.0; }));

  ASSERT_TRUE(tap.setInputFormat(11025.0, 64));
  EXPECT_EQ(5, tap.inMono.typeCode);
  EXPECT_EQ(64, tap.inMono.frameCount);
  EXPECT_EQ(11025.0, tap.inMono.sampleRate);
  // The input rate of 11025 must not reach the filter stage, which follows the output.
  EXPECT_EQ(96000.0, tap.filterStage.sampleRate);

  // The sections were recomputed for the new rate: the hub's stage filters
  // exactly as a stage set up for that rate alone.
  tap.filterStage.lowPassOn = true;
  // The low pass is switched on before the rate changes, so setOutputFormat itself has to bring
  // the stage's coefficients up to date.
  ASSERT_TRUE(tap.setOutputFormat(8000.0, 16));
  suFilterStage reference;
  reference.lowPassOn = true;
  reference.setSampleRate(8000.0);
  double block[16], expected[16];
  // The pattern 1, -0.5, -0.5 keeps changing, so coefficients for another rate would show. Neither
  // stage has filtered anything yet; both start from the same state and must agree to the last
  // bit.
  for (int i = 0; i < 16; ++i) block[i] = expected[i] = (i % 3) ? -0.5 : 1.0;
  tap.filterStage.processMono(block, 16);
  reference.processMono(expected, 16);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(expected[i], block[i]) << i;

  // A refused rate is logged and answered false; the stage keeps its rate.
  qoTraceCapture log;
  EXPECT_FALSE(tap.setOutputFormat(0.0, 16));
  EXPECT_EQ(8000.0, tap.filterStage.sampleRate);
  EXPECT_FALSE(log.messages().empty());
}

// A block longer than the buffers were sized for is converted only as far
// as the buffer reaches; the mono listeners are told that many frames.
TEST(suAudioTap, ALongerBlockConvertsOnlyTheBufferFramesAndLogsOncePerFormat) {
  struct Case {
    bool output;
    int sized;
    int frames;
    // The smaller of sized and frames, but at least 0: 9 frames into a buffer of 4 give 4, and -3
    // frames give 0.
    int told;
  };
  const Case cases[] = {
      {true, 4, 4, 4}, {true, 4, 9, 4}, {true, 0, 5, 0}, {true, 4, -3, 0},
      {false, 4, 3, 3}, {false, 4, 9, 4}, {false, 0, 5, 0},
  };
  for (const Case& c : cases) {
    suAudioTap tap;
    if (c.output) tap.setOutputFormat(44100.0, c.sized);
    else tap.setInputFormat(44100.0, c.sized);
    RecordingListener mono(2);
    tap.addListener(&mono);
    // Nine frames cover the longest case, and rising values show that the part kept is the start
    // of the block.
    std::vector<double> block(9);
    for (int i = 0; i < 9; ++i) block[(size_t)i] = 0.1 * (i + 1);
    qoTraceCapture log;
    const int n = c.frames;
    // The second pass repeats the same block, so a message logged per block would make the count 2
    // instead of 1.
    for (int pass = 0; pass < 2; ++pass) {
      EXPECT_TRUE(c.output ? tap.outputBlock(block.data(), n, 44100.0, 5)
                           : tap.inputBlock(block.data(), n, 44100.0, 5));
    }
    EXPECT_EQ(c.told, mono.lastFrames) << c.output << " " << c.frames;
    EXPECT_EQ(std::vector<double>(block.begin(), block.begin() + c.told), mono.lastMono);
    waveBuffer& b = c.output ? tap.outMono : tap.inMono;
    // A block that is too long does not make the buffer grow.
    EXPECT_EQ(c.sized, b.frameCount);
    EXPECT_EQ(c.frames > c.sized ? 1 : 0, errorLines(log)) << c.output << " " << c.frames;
    // A new format may be too short again: that is logged anew.
    if (c.frames > c.sized) {
      // Every case that gets here has more than 2 frames, so the new buffer is too short again:
      // the second message appears and the listener is told 2.
      if (c.output) tap.setOutputFormat(44100.0, 2);
      else tap.setInputFormat(44100.0, 2);
      c.output ? tap.outputBlock(block.data(), n, 44100.0, 5) : tap.inputBlock(block.data(), n, 44100.0, 5);
      EXPECT_EQ(2, errorLines(log));
      EXPECT_EQ(2, mono.lastFrames);
    }
  }
}

TEST(suAudioTap, ATypeWithoutConversionReachesRawListenersOnly) {
  suAudioTap tap;
  tap.setOutputFormat(44100.0, 4);
  RecordingListener raw(0), mono(2);
  tap.addListener(&raw);
  tap.addListener(&mono);
  const int16_t block[8] = {};
  qoTraceCapture log;
  // Raw listeners are served before the conversion is tried, so they still get the block although
  // the call answers false.
  EXPECT_FALSE(tap.outputBlock(block, 4, 44100.0, 99));
  EXPECT_EQ((std::vector<std::string>{"rawOut"}), raw.calls);
  EXPECT_EQ(99, raw.lastType);
  EXPECT_TRUE(mono.calls.empty());
  // At least one line, since the test does not fix how many are logged on the way.
  EXPECT_GE(errorLines(log), 1);
}

// The device thread: the wave-output device's render callback writes a
// block and passes it through the hub, and the listener sees the mean of
// each rendered frame on that thread.
TEST(suAudioTap, BlocksFromTheOutputDeviceReachListenersOnItsThread) {
  qoTestClock clock;
  waveFakeDevice fake(1);
  struct Owner {
    suAudioTap tap;
    int blocks = 0;
    // The device hands back the owner as user. Block k holds k * 1000 on the left and k * 3000 on
    // the right, so its mean is k * 2000 and tells which block a listener saw. The samples are
    // written before the hub is called, because raw listeners read this very buffer.
    static int render(void* user, void* buffer, int frames, int type) {
      Owner* self = (Owner*)user;
      ++self->blocks;
      int16_t* s = (int16_t*)buffer;
      for (int i = 0; i < frames; ++i) {
        s[2 * i] = (int16_t)(self->blocks * 1000);
        s[2 * i + 1] = (int16_t)(self->blocks * 3000);
      }
      self->tap.outputBlock(buffer, frames, 44100.0, type);
      return 0;
    }
  } owner;
  RecordingListener raw(0), mono(2);
  ASSERT_TRUE(owner.tap.addListener(&raw));
  ASSERT_TRUE(owner.tap.addListener(&mono));
  waveOut out;
  ASSERT_TRUE(out.open(0, waveFormat(), Owner::render, nullptr, &owner));
  // The rate and buffer length are known only once the device is open, and the mono buffer must be
  // sized before start lets the device's thread use it.
  ASSERT_TRUE(owner.tap.setOutputFormat(out.sampleRate(), out.framesPerBuffer()));
  out.start();
  ASSERT_EQ(2, fake.play(2));
  qoTestClock::tickEachRead(1);  // lets the closing stop's wait end
  // The device is closed before the counts and records are read, because its thread writes them
  // without a lock.
  out.close();

  EXPECT_EQ(2, owner.blocks);
  EXPECT_EQ(2u, raw.calls.size());
  EXPECT_EQ(7, raw.lastType);
  ASSERT_EQ(2u, mono.calls.size());
  ASSERT_EQ((size_t)out.framesPerBuffer(), mono.lastMono.size());
  // The last block is the second, with 2000 and 6000: 4000 / 32767, about 0.122.
  const double mean = (2000 + 6000) / 2 / 32767.0;
  EXPECT_TRUE(std::all_of(mono.lastMono.begin(), mono.lastMono.end(),
                          [&](double v) { return std::abs(v - mean) < 1e-12; }));
  EXPECT_NE(GetCurrentThreadId(), mono.thread);
  // Needed beside the check above, which a listener that was not called would also pass with its
  // 0.
  EXPECT_NE(0u, mono.thread);
}
