/*
 * Drives sample voices by hand, without an output device: a voice is set up over a buffer,
 * started, then read frame by frame or mixed in blocks by render. Setup comes first because it
 * leaves the voice stopped. A voice reads the caller's memory in place, so the buffer has to
 * outlive the reads. Reading interpolates with the following frame, which is why a one-shot ends
 * before its last frame sounds by itself. Tests that need the end notification use a fixture whose
 * window collects the posted commands.
 */
#include "suSampleVoice.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "qoWin.h"
#include "suSampleVoiceFormats.h"
#include "suSampleVoiceSet.h"
#include "waveDblBuf.h"
#include "waveRenderReq.h"

namespace {

class suSampleVoiceTarget : public ::testing::Test {
protected:
  void SetUp() override {
    // HWND_MESSAGE makes a message-only window: it is never shown but can receive posted messages.
    // STATIC is a system class, so nothing has to be registered.
    win.hwnd = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(win.hwnd, nullptr);
  }
  void TearDown() override {
    DestroyWindow(win.hwnd);
    win.hwnd = nullptr;
  }
  // Takes the waiting commands out of the queue, so each call answers only those posted since the
  // last one. An empty result therefore shows that nothing new was sent.
  std::vector<WPARAM> commands() {
    std::vector<WPARAM> found;
    MSG msg;
    // PeekMessageA returns at once when the queue is empty, where GetMessageA would wait.
    while (PeekMessageA(&msg, win.hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
      EXPECT_EQ(0, msg.lParam);
      found.push_back(msg.wParam);
    }
    return found;
  }
  qoWin win;
};

// The set is gone when this returns. That is harmless to the voice because createVoice does not
// add it to the set, so the unique_ptr is its only owner. An unknown code would give null.
std::unique_ptr<suSampleVoice> voiceOf(int code) {
  suSampleVoiceSet set;
  return std::unique_ptr<suSampleVoice>(set.createVoice(code));
}

// One-shot over frames 0 .. count - 1 at step pitch, gain g, playing.
void playOneShot(suSampleVoice& v, const void* data, int32_t start, int32_t count, double pitch = 1.0,
                 double g = 1.0, qoWin* window = nullptr) {
  v.setupOneShot(window, 0, 0, data, start, count, 0, 44100.0, 44100.0, pitch, g);
  // Setup stops the voice, so the start has to follow it. With a null window the command 77 goes
  // nowhere.
  v.startNotify(window, 77);
}

template <class T>
void put(std::vector<unsigned char>& bytes, T value) {
  // Copies the value's bytes in memory order, as the voice will find them, with no demand on
  // alignment.
  unsigned char b[sizeof(T)];
  std::memcpy(b, &value, sizeof b);
  bytes.insert(bytes.end(), b, b + sizeof b);
}

// Keeps the upper three bytes, lowest first, and drops the bottom one: 0x40000000 becomes 00 00
// 40.
std::vector<unsigned char> s24(int32_t top) {
  uint32_t u = (uint32_t)top;
  return {(unsigned char)(u >> 8), (unsigned char)(u >> 16), (unsigned char)(u >> 24)};
}

}  // namespace

// Every format decodes one frame with its own layout and divisor. The frame
// is stored three times so the interpolation's neighbour is the same frame.
TEST(suSampleVoice, EachFormatDecodesItsFrame) {
  struct Row {
    int code;
    std::vector<unsigned char> frame;
    double left;
    double right;  // mono formats: unused
  };
  std::vector<unsigned char> f32, f64, f32x2, f64x2, s16, s16x2;
  put<float>(f32, 0.25f);
  put<double>(f64, -0.375);
  put<float>(f32x2, 0.5f);
  put<float>(f32x2, -0.25f);
  put<double>(f64x2, 0.125);
  put<double>(f64x2, 0.625);
  put<int16_t>(s16, -32768);
  put<int16_t>(s16x2, 32767);
  put<int16_t>(s16x2, -16384);
  std::vector<unsigned char> s24x2 = s24(0x40000000);
  std::vector<unsigned char> right24 = s24((int32_t)0xC0000000);
  s24x2.insert(s24x2.end(), right24.begin(), right24.end());
  // Unsigned bytes centre on 128 and divide by 127, so 255 gives 1.0 and 0 gives slightly less
  // than -1. A 24-bit sample counts as the top of a 32-bit value: ff ff 7f is 0x7fffff00, or
  // 2147483392, over 2147483647.
  const Row rows[] = {
      {1, {255}, 1.0, 0.0},
      {1, {0}, -128.0 / 127.0, 0.0},
      {2, s16, -32768.0 / 32767.0, 0.0},
      {3, s24((int32_t)0x80000000), -2147483648.0 / 2147483647.0, 0.0},
      {3, {0xff, 0xff, 0x7f}, 2147483392.0 / 2147483647.0, 0.0},
      {4, f32, 0.25, 0.0},
      {5, f64, -0.375, 0.0},
      {6, {255, 0}, 1.0, -128.0 / 127.0},
      {7, s16x2, 1.0, -16384.0 / 32767.0},
      {8, s24x2, 1073741824.0 / 2147483647.0, -1073741824.0 / 2147483647.0},
      {9, f32x2, 0.5, -0.25},
      {10, f64x2, 0.125, 0.625},
  };
  for (const Row& row : rows) {
    std::vector<unsigned char> data;
    for (int i = 0; i < 3; ++i) data.insert(data.end(), row.frame.begin(), row.frame.end());
    std::unique_ptr<suSampleVoice> v = voiceOf(row.code);
    ASSERT_TRUE(v) << row.code;
    // Codes 6 to 10 are the two-channel formats, in the same order as 1 to 5.
    bool stereo = row.code > 5;
    EXPECT_EQ(stereo ? 2 : 1, v->channelMode) << row.code;
    playOneShot(*v, data.data(), 0, 3, 1.0, 1.0);
    // This read uses frames 0 and 1, the readStereo below uses 1 and 2. With fewer than three
    // frames the second read would end the voice.
    double mono = v->readMono();
    EXPECT_DOUBLE_EQ(stereo ? (row.left + row.right) * 0.5 : row.left, mono) << row.code;
    // Starts at a value no format yields, so the zeros a mono voice writes to both sides can be
    // told from no write at all.
    double l = 9.0;
    double r = 9.0;
    EXPECT_TRUE(v->readStereo(&l, &r));
    EXPECT_DOUBLE_EQ(stereo ? row.left : 0.0, l) << row.code;
    EXPECT_DOUBLE_EQ(stereo ? row.right : 0.0, r) << row.code;
  }
}

TEST(suSampleVoice, NewVoicesHoldNothingUntilSetUp) {
  for (int code = 1; code <= 10; ++code) {
    std::unique_ptr<suSampleVoice> v = voiceOf(code);
    ASSERT_TRUE(v);
    EXPECT_EQ(0, v->playing.load());
    EXPECT_EQ(0, v->removeMark.load());
    EXPECT_EQ(1.0, v->gain);
    EXPECT_EQ(0, v->startFrame);
    EXPECT_EQ(0, v->lastFrame);
    EXPECT_EQ(0, v->loopStart);
    EXPECT_EQ(0, v->loopLength);
    EXPECT_EQ(0, v->displayOffset);
    EXPECT_EQ(0, v->crossfadeLoop);
    EXPECT_EQ(0.0, v->sampleRate);
    EXPECT_EQ(0.0, v->outputRate);
    EXPECT_EQ(0.0, v->step);
    EXPECT_EQ(0.0, v->position);
    EXPECT_EQ(0.0, v->readMono());  // not playing
  }
  suSampleVoice base;  // the base reads silence even while playing
  base.start();
  EXPECT_EQ(0.0, base.readMono());
}

// Frames s, s+1, s+2 sound; the read whose neighbour lies past the last
// frame ends the voice with one notification and silence from then on.
TEST_F(suSampleVoiceTarget, AOneShotEndsBeforeReadingPastItsLastFrame) {
  // Start 2 and count 4 make frame 5 the last. It serves only as the neighbour of frame 4: the
  // read at position 5 would need frame 6, so the voice ends there and 0.5 is never heard.
  std::vector<double> data;
  for (int i = 0; i < 10; ++i) data.push_back(0.1 * i);
  suSampleVoiceF64 v;
  v.setupOneShot(&win, 0, 0, data.data(), 2, 4, 0, 44100.0, 44100.0, 1.0, 1.0);
  EXPECT_EQ(2, v.startFrame);
  EXPECT_EQ(5, v.lastFrame);
  v.startNotify(&win, 31);
  EXPECT_EQ(2.0, v.position);
  EXPECT_DOUBLE_EQ(0.2, v.readMono());
  EXPECT_DOUBLE_EQ(0.3, v.readMono());
  EXPECT_DOUBLE_EQ(0.4, v.readMono());
  EXPECT_EQ(0.0, v.readMono());
  EXPECT_EQ(0, v.playing.load());
  EXPECT_EQ(5.0, v.position);  // not advanced by the ending read
  // A read after the end stays silent and posts nothing, which leaves a single 31 in the queue.
  EXPECT_EQ(0.0, v.readMono());
  EXPECT_EQ(std::vector<WPARAM>{31}, commands());
}

TEST_F(suSampleVoiceTarget, RenderAddsTheMixGainAndSilenceAfterTheEnd) {
  std::vector<double> data = {0.5, 0.25, -0.5, 1.0};
  suSampleVoiceF64 v;
  v.setupOneShot(&win, 0, 0, data.data(), 0, 4, 0, 44100.0, 44100.0, 1.0, 0.5);
  v.startNotify(&win, 8);
  // The two sides start at different values, so a render that overwrote the bus instead of adding
  // to it would show.
  std::vector<double> l(6, 1.0), r(6, -1.0);
  ASSERT_TRUE(v.render(l.data(), r.data(), 6, 2.0));
  // Gain 0.5 times mix 2 is 1, so the samples arrive unchanged. The fourth, 1.0, is only a
  // neighbour and is missing from the sum.
  std::vector<double> add = {0.5, 0.25, -0.5, 0.0, 0.0, 0.0};  // x gain 0.5, x mix 2
  for (int k = 0; k < 6; ++k) {
    EXPECT_DOUBLE_EQ(1.0 + add[(size_t)k], l[(size_t)k]) << k;
    EXPECT_DOUBLE_EQ(-1.0 + add[(size_t)k], r[(size_t)k]) << k;
  }
  EXPECT_EQ(std::vector<WPARAM>{8}, commands());
  ASSERT_TRUE(v.render(l.data(), r.data(), 6, 2.0));  // ended: adds nothing
  // Still 1.0 + 0.5 from the first block.
  EXPECT_DOUBLE_EQ(1.5, l[0]);
  EXPECT_TRUE(commands().empty());
}

// Two output frames need three stored ones because of the neighbour. Left is 0.5 x 0.5 and right
// -0.25 x 0.5.
TEST(suSampleVoice, StereoRenderKeepsTheSidesApart) {
  std::vector<float> data = {0.5f, -0.25f, 0.5f, -0.25f, 0.5f, -0.25f};
  suSampleVoiceF32x2 v;
  playOneShot(v, data.data(), 0, 3, 1.0, 1.0);
  double l[2] = {0.0, 0.0};
  double r[2] = {0.0, 0.0};
  ASSERT_TRUE(v.render(l, r, 2, 0.5));
  EXPECT_DOUBLE_EQ(0.25, l[0]);
  EXPECT_DOUBLE_EQ(-0.125, r[1]);
}

TEST(suSampleVoice, FractionalStepsInterpolateBetweenNeighbours) {
  std::vector<float> data = {0.0f, 1.0f, 2.0f, 3.0f};
  suSampleVoiceF32 v;
  // Equal data and output rates leave the step at the pitch of 0.5. The last sounding read, at
  // 2.5, is the mean of frames 2 and 3 times gain 2, which is 5.
  playOneShot(v, data.data(), 0, 4, 0.5, 2.0);
  double expected[] = {0.0, 1.0, 2.0, 3.0, 4.0, 5.0};  // (0, .5, 1, 1.5, 2, 2.5) x 2
  for (double e : expected) EXPECT_DOUBLE_EQ(e, v.readMono());
  EXPECT_EQ(0.0, v.readMono());  // 3 + 1 lies past frame 3
}

TEST_F(suSampleVoiceTarget, ALoopWrapsEveryIndexFromItsStartAndNeverEnds) {
  std::vector<double> data;
  for (int i = 0; i < 20; ++i) data.push_back(i);
  suSampleVoiceF64 v;
  v.setupLooped(&win, 0, 0, data.data(), 10, 4, 0, 44100.0, 44100.0, 1.0, 0.5, false);
  EXPECT_EQ(0, v.startFrame);
  // The loop covers frames 10 to 13, its last being 10 + 4 - 1. Playback still starts at frame 0,
  // so the frames before the loop are heard once.
  EXPECT_EQ(13, v.lastFrame);
  v.startNotify(&win, 5);
  struct Row {
    double position;
    double out;
  };
  const Row rows[] = {
      {2.0, 1.0},           // below the loop: read as it is
      {13.5, 11.5 * 0.5},   // mean of frames 13 and 10
      {14.0, 10.0 * 0.5},   // 14 reads as 10
      {14.25, 10.25 * 0.5},
      {1001.0, 13.0 * 0.5},  // 10 + (1001 - 10) mod 4
  };
  for (const Row& row : rows) {
    v.position = row.position;
    EXPECT_DOUBLE_EQ(row.out, v.readMono()) << row.position;
    // The wrap applies to the frame index, not to the stored position: 14.25 reads between frames
    // 10 and 11 but moves on to 15.25.
    EXPECT_EQ(row.position + 1.0, v.position);  // only grows
  }
  std::vector<double> l(5000, 0.0), r(5000, 0.0);
  v.render(l.data(), r.data(), 5000, 1.0);
  EXPECT_EQ(1, v.playing.load());
  EXPECT_TRUE(commands().empty());
}

// The shown position is displayOffset plus the wrapped position. With a crossfade the wrap window
// begins half a loop length, rounded down, before loopStart; a position not yet past the window's
// start is shown unwrapped. Only these fields matter, so the voice needs no data.
TEST(suSampleVoice, PlayPositionWrapsAsShown) {
  struct Row {
    int32_t loopLength;
    bool crossfade;
    double position;
    double shown;
  };
  const Row rows[] = {
      {40, true, 130.0, 1090.0},   // window from 100 - 20: 80 + fmod(50, 40)
      {40, false, 130.0, 1130.0},  // 100 + fmod(30, 40)
      {40, true, 70.0, 1070.0},    // before the window
      {40, false, 100.0, 1100.0},  // at the start: not past it
      {41, true, 125.5, 1084.5},   // half of 41 is 20: 80 + fmod(45.5, 41)
      {0, true, 130.0, 1130.0},    // one-shot: as it is
  };
  for (const Row& row : rows) {
    suSampleVoiceS16 v;
    v.loopStart = 100;
    v.loopLength = row.loopLength;
    v.crossfadeLoop = row.crossfade ? 1 : 0;
    v.displayOffset = 1000;
    v.position = row.position;
    EXPECT_DOUBLE_EQ(row.shown, v.playPosition()) << row.loopLength << " " << row.position;
  }
}

TEST(suSampleVoice, PitchStepsTheDataRateToTheOutputRate) {
  struct Row {
    double pitch, rate, outRate, step;
  };
  // The step is pitch x data rate / output rate, as in 44100 / 48000 = 0.91875. Both rates have to
  // be set before setPitch, which works from them.
  const Row rows[] = {{2.0, 22050.0, 44100.0, 1.0}, {1.0, 44100.0, 48000.0, 0.91875}, {0.5, 48000.0, 48000.0, 0.5}};
  for (const Row& row : rows) {
    suSampleVoiceU8 v;
    v.sampleRate = row.rate;
    v.outputRate = row.outRate;
    EXPECT_TRUE(v.setPitch(row.pitch));
    EXPECT_DOUBLE_EQ(row.step, v.step);
  }
}

TEST_F(suSampleVoiceTarget, SetupFromARequestTakesItsLoopOrItsRange) {
  // Only the addresses are compared; the voice is never read.
  static const unsigned char bytes[64] = {};
  waveRenderReq req;
  req.data = bytes;
  req.start = 3;
  req.frameCount = 7;
  req.loopStart = 4;
  req.loopLength = 6;
  req.sampleStart = 1200;
  req.sampleRate = 22050.0;
  req.pitchRatio = 2.0;
  req.gain = 0.75;
  req.crossfade = true;
  for (bool loop : {false, true}) {
    req.loop = loop;
    suSampleVoiceU8x2 v;
    // Started first, so that the stop made by the setup can be seen.
    v.start();
    ASSERT_TRUE(v.setupFromRequest(&win, 3, 0x1234, 44100.0, req));
    EXPECT_EQ(0, v.playing.load());  // setup stops
    EXPECT_EQ(&win, v.target);
    EXPECT_EQ(3, v.tag);
    EXPECT_EQ(0x1234, v.tag2);
    EXPECT_EQ(bytes, v.dataLeft);
    // The right side begins one sample after the left, which is one byte in this format.
    EXPECT_EQ(bytes + 1, v.dataRight);
    EXPECT_EQ(1200, v.displayOffset);
    EXPECT_EQ(0.75, v.gain);
    EXPECT_EQ(22050.0, v.sampleRate);
    EXPECT_EQ(44100.0, v.outputRate);
    EXPECT_EQ(1.0, v.step);
    EXPECT_EQ(0.0, v.position);
    EXPECT_EQ(loop ? 0 : 3, v.startFrame);
    // Both ways reach the same last frame: the range gives 3 + 7 - 1 and the loop 4 + 6 - 1. What
    // differs is the start, since a loop ignores the request's start and begins at 0.
    EXPECT_EQ(loop ? 9 : 9, v.lastFrame);
    EXPECT_EQ(loop ? 4 : 0, v.loopStart);
    EXPECT_EQ(loop ? 6 : 0, v.loopLength);
    EXPECT_EQ(loop ? 1 : 0, v.crossfadeLoop);
  }
}

TEST(suSampleVoice, ResetForgetsTheDataAndTheRange) {
  std::vector<int16_t> data(8, 1000);
  suSampleVoiceS16x2 v;
  v.setupLooped(nullptr, 1, 2, data.data(), 1, 2, 5, 44100.0, 44100.0, 1.0, 1.0, true);
  v.startNotify(nullptr, 0);
  // Moves the position on, so the zero expected after the reset is a real change.
  v.readMono();
  ASSERT_TRUE(v.reset());
  EXPECT_EQ(0, v.playing.load());
  EXPECT_EQ(nullptr, v.dataLeft);
  EXPECT_EQ(nullptr, v.dataRight);
  EXPECT_EQ(0, v.startFrame);
  EXPECT_EQ(0, v.lastFrame);
  EXPECT_EQ(0, v.loopStart);
  EXPECT_EQ(0, v.loopLength);
  EXPECT_EQ(0, v.displayOffset);
  EXPECT_EQ(0.0, v.step);
  EXPECT_EQ(0.0, v.position);
  // The channel mode belongs to the voice's type, so a reset leaves it alone.
  EXPECT_EQ(2, v.channelMode);
}

TEST(suSampleVoice, ABlockOfDoublesPlaysOnceWithoutATarget) {
  waveDblBuf block(3);
  block.data[0] = 0.5;
  block.data[1] = -0.5;
  block.data[2] = 0.25;
  suSampleVoiceF64 v;
  // Three values give frames 0 to 2. The first two sound at gain 2, as 1.0 and -1.0, and 0.25 is
  // only a neighbour.
  ASSERT_TRUE(v.setupFromBlock(4, 5, block, 44100.0, 44100.0, 1.0, 2.0));
  EXPECT_EQ(nullptr, v.target);
  EXPECT_EQ(4, v.tag);
  EXPECT_EQ(5, v.tag2);
  EXPECT_EQ(0, v.startFrame);
  EXPECT_EQ(2, v.lastFrame);
  EXPECT_EQ(0, v.displayOffset);
  // The voice points into the block rather than copying it, so the block must stay alive while the
  // voice is read.
  EXPECT_EQ(block.data, (const double*)(const void*)v.data);
  v.start();
  EXPECT_DOUBLE_EQ(1.0, v.readMono());
  EXPECT_DOUBLE_EQ(-1.0, v.readMono());
  EXPECT_EQ(0.0, v.readMono());
  EXPECT_EQ(0, v.playing.load());
}
