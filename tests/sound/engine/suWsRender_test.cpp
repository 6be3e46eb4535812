#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "../../base/core/qoTraceCapture.h"
#include "../fx/suTestFx.h"
#include "qoRenderThread.h"
#include "suCmdPool.h"
#include "pcmKernels.h"
#include "qoWin.h"
#include "suSampleVoice.h"
#include "suAmbience.h"
#include "suWs.h"
#include "suWsTestKit.h"
#include "waveRenderReq.h"

namespace {

// A workstation formatted to frames, started, with the test clock at a
// large time so that blocks one after another are on time.
struct Road {
  explicit Road(int frames) : clock(500000) {
    ws.startUp(0);
    ws.setOutputFormat(44100.0, 16, frames);
  }
  // Adds the player before any block (idle: at once).
  void add(suTestPlayer& p) { ASSERT_TRUE(ws.addParticipant(&p)); }
  void block(int position, int frames) {
    qoTestClock::advance(1);
    ws.render(nullptr, frames, 7, position);
  }
  qoTestClock clock;
  suWs ws;
};

// Pan: -1 is all left, +1 all right, 0 gives both sides 0.7071 x level;
// the player's peaks are what it added.
TEST(suWsRender, PanSplitsAPlayerBetweenTheSides) {
  const struct {
    double pan, left, right;
  } cases[] = {{-1.0, 0.5, 0.0}, {0.0, 0.353553, 0.353553}, {1.0, 0.0, 0.5}, {0.5, 0.191342, 0.46194}};
  for (const auto& c : cases) {
    Road r(64);
    suTestPlayer p(0.5);
    p.channel.values[suChannelState::typePan] = c.pan;
    r.add(p);
    r.block(0, 64);
    EXPECT_NEAR(r.ws.mixBusL.data[10], c.left, 1e-6) << c.pan;
    EXPECT_NEAR(r.ws.mixBusR.data[10], c.right, 1e-6) << c.pan;
    EXPECT_NEAR(p.levels[suVqsInst::levelPeakL], c.left, 1e-6) << c.pan;
    EXPECT_NEAR(p.levels[suVqsInst::levelPeakR], c.right, 1e-6) << c.pan;
    EXPECT_NEAR(r.ws.masterBusL.data[63], c.left, 1e-6) << c.pan;
  }
}

// Volume and level: the block is scaled by 10^(12 v / 10), the level is
// used squared; a block peak above 1.0 lights the player's clip hold.
TEST(suWsRender, VolumeAndLevelOfAPlayer) {
  Road r(64);
  suTestPlayer p(0.5);
  p.channel.values[suChannelState::typePan] = -1.0;
  p.channel.values[suChannelState::typeGain] = -0.25;  // -3 dB: x 0.501187
  p.channel.values[suChannelState::typeVolume] = 0.5;     // x 0.25
  r.add(p);
  r.block(0, 64);
  EXPECT_NEAR(r.ws.mixBusL.data[0], 0.5 * 0.501187 * 0.25, 1e-6);
  EXPECT_NEAR(p.levels[suVqsInst::levelBlockPeak], 0.5 * 0.501187, 1e-6);
  EXPECT_EQ(p.levels[suVqsInst::levelClipBlock], 0.0);
  p.channel.values[suChannelState::typeGain] = 0.5;  // +6 dB: x 3.98
  r.block(64, 64);
  EXPECT_NEAR(p.levels[suVqsInst::levelClipBlock], 0.5 - 64 / 44100.0, 1e-12);
}

// Aux sends and the send bus take a share of a player from 0.008 on;
// 0.0079 adds nothing.
TEST(suWsRender, SendsBelowPointZeroZeroEightAreSkipped) {
  for (double s : {0.0079, 0.008, 0.5}) {
    for (int bus = 1; bus <= 4; ++bus) {
      Road r(64);
      suTestPlayer p(0.5);
      p.channel.values[suChannelState::typePan] = -1.0;
      if (bus < 4)
        p.channel.values[suChannelState::typeReverb + bus - 1] = s;
      else
        p.channel.values[suChannelState::typeAux] = s;
      r.add(p);
      r.block(0, 64);
      const double got = bus < 4 ? r.ws.auxBusL[bus].data[5] : r.ws.sendBusL.data[5];
      EXPECT_NEAR(got, s < 0.008 ? 0.0 : 0.5 * s, 1e-12) << s << " bus " << bus;
      // With no unit anywhere, only the send bus comes back into the mix.
      const double back = bus == 4 && s >= 0.008 ? 0.5 * s : 0.0;
      EXPECT_NEAR(r.ws.mixBusL.data[5], 0.5 + back, 1e-12) << s << " bus " << bus;
    }
  }
}

// An aux unit hears its bus and adds its output to the mix; the ambience
// adds its own output, sends its share to aux bus 3 and keeps the dry
// share beside it.
TEST(suWsRender, AuxUnitsAndTheAmbience) {
  Road r(64);
  suTestFx* aux = new suTestFx(2, 1.0);
  ASSERT_TRUE(r.ws.setAuxEffect(2, aux));
  suTestPlayer p(0.4);
  p.channel.values[suChannelState::typePan] = -1.0;
  p.channel.values[suChannelState::typeReverb + 2 - 1] = 0.5;
  r.add(p);
  r.block(0, 64);
  EXPECT_EQ(aux->processCount, 1);
  EXPECT_NEAR(r.ws.mixBusL.data[0], 0.4 + 0.2, 1e-12);
  EXPECT_NEAR(aux->inputPeak, 0.2, 1e-12);

  // The room is heard through its output points, whose delays (about 1900
  // frames for the default "L" and "R") reach into a long block: the mix
  // takes the room's output beside the dry share, and aux bus 3 its send.
  const int n = 4096;
  Road a(n);
  suTestPlayer q(0.4);
  q.channel.values[suChannelState::typePan] = -1.0;
  a.add(q);
  a.block(0, n);  // formatted and listed
  q.channel.ambienceOn = 1;
  // The editor's reverb and dry levels.
  q.ambience.setLevel3(0.5);  // x 0.25
  q.ambience.setLevel1(0.5);  // x 0.25
  a.block(n, n);
  double heardL = 0.0, heardR = 0.0;
  for (int i = 0; i < n; ++i) {
    const double roomL = q.ambience.outputs[0][i];
    const double roomR = q.ambience.outputs[1][i];
    heardL = std::max(heardL, std::fabs(roomL));
    heardR = std::max(heardR, std::fabs(roomR));
    ASSERT_NEAR(a.ws.auxBusL[3].data[i], 0.25 * roomL, 1e-12) << i;
    ASSERT_NEAR(a.ws.mixBusL.data[i], 0.4 * 0.25 + roomL, 1e-12) << i;
    ASSERT_NEAR(a.ws.mixBusR.data[i], roomR, 1e-12) << i;
  }
  EXPECT_GT(heardL, 0.0);
  EXPECT_GT(heardR, 0.0);
  // Nothing arrives before the nearer point's delay.
  EXPECT_EQ(0.0, q.ambience.outputs[0][0]);
  EXPECT_NEAR(q.ambience.inputPeak, 0.4, 1e-12);
}

// Timed level events cut the output stage into segments: one before the
// block applies before its first frame; two inside make three segments,
// and the peaks reported are the last segment's.
TEST(suWsRender, LevelEventsCutTheOutputIntoSegments) {
  struct Event {
    int frame;
    double level;
  };
  const struct {
    const char* name;
    std::vector<Event> events;
    std::vector<double> segments;  // output left at 0, 100 and 200
    double peak;
  } cases[] = {
      {"before", {{990, 0.5}}, {0.125, 0.125, 0.125}, 0.125},
      {"inside", {{1100, 0.5}, {1200, 0.8}}, {0.5, 0.125, 0.32}, 0.32},
      {"at start and after", {{1000, 0.5}, {1256, 0.1}}, {0.125, 0.125, 0.125}, 0.125},
  };
  for (const auto& c : cases) {
    Road r(256);
    suTestPlayer p(0.5);
    p.channel.values[suChannelState::typePan] = -1.0;
    r.add(p);
    for (const Event& e : c.events) ASSERT_TRUE(r.ws.postWorkstationParam(e.frame, 1, e.level));
    r.block(1000, 256);
    for (int s = 0; s < 3; ++s) {
      EXPECT_NEAR(r.ws.outBusL.data[s * 100], c.segments[s], 1e-12) << c.name << " " << s;
      EXPECT_NEAR(r.ws.outBusL.data[s * 100 + 55], c.segments[s], 1e-12) << c.name << " " << s;
    }
    EXPECT_NEAR(r.ws.outputPeakL, c.peak, 1e-12) << c.name;
    EXPECT_EQ(r.ws.outputPeakR, 0.0) << c.name;
  }
  // An event after the block waits for the block that holds it.
  Road r(256);
  suTestPlayer p(0.5);
  r.add(p);
  ASSERT_TRUE(r.ws.postWorkstationParam(600, 1, 0.5));
  r.block(0, 256);
  r.block(256, 256);
  EXPECT_EQ(r.ws.paramValue(1), 1.0);
  r.block(512, 256);
  EXPECT_EQ(r.ws.paramValue(1), 0.5);
  EXPECT_NEAR(r.ws.outBusL.data[87], 0.353553, 1e-6);
  EXPECT_NEAR(r.ws.outBusL.data[88], 0.353553 * 0.25, 1e-6);
}

// With no enabled unit in the master chain the master bus is the mix bus
// after the master gain; master volume -1.0 scales by 10^-1.2.
TEST(suWsRender, AnEmptyMasterChainPassesTheMixAfterTheMasterGain) {
  const struct {
    double volume, gain;
    bool disabledUnit;
  } cases[] = {{0.0, 1.0, false}, {-1.0, 0.0630957, false}, {-2.0, 0.0630957, true}, {-0.5, 0.251189, true}};
  for (const auto& c : cases) {
    Road r(64);
    suTestFx* off = nullptr;
    if (c.disabledUnit) {
      off = new suTestFx(2, 3.0);
      off->power = 0;
      r.ws.setMasterEffect(1, off);
    }
    suTestPlayer p(0.8);
    p.ramp = true;
    p.value = 0.01;
    p.channel.values[suChannelState::typePan] = 0.3;
    r.add(p);
    r.ws.setMasterVolume(c.volume);
    r.block(0, 64);
    for (int i : {0, 31, 63}) {
      EXPECT_EQ(r.ws.masterBusL.data[i], r.ws.mixBusL.data[i]) << c.volume;
      EXPECT_EQ(r.ws.masterBusR.data[i], r.ws.mixBusR.data[i]) << c.volume;
    }
    const double dry = 0.01 * 64 * std::cos(1.3 * 1.5707963267948966 / 2);
    EXPECT_NEAR(r.ws.masterBusL.data[63], dry * c.gain, 1e-6) << c.volume;
    if (off) {
      EXPECT_EQ(off->processCount, 0);
    }
  }
}

// The first block is late; one starting 1.2 block durations after the one
// before is late, 1.0 durations is not.
TEST(suWsRender, LateBlocks) {
  qoTestClock clock(700000);
  suWs ws;
  ws.setOutputFormat(44100.0, 16, 2048);  // 46.4 ms; late above 51 ms
  const struct {
    uint32_t after;
    bool late;
  } cases[] = {{0, true}, {56, true}, {46, false}, {51, false}, {52, true}, {46, false}};
  for (const auto& c : cases) {
    qoTestClock::advance(c.after);
    ws.render(nullptr, 2048, 7, 0);
    EXPECT_EQ(ws.outputLate.load(), c.late) << c.after;
  }
  std::vector<int16_t> in(2048 * 2, 0);
  ws.setInputFormat(44100.0, 16, 2048);
  ws.captureBlock(in.data(), 2048, 44100.0, 7);
  EXPECT_TRUE(ws.inputLate.load());
  qoTestClock::advance(46);
  ws.captureBlock(in.data(), 2048, 44100.0, 7);
  EXPECT_FALSE(ws.inputLate.load());
}

// A block of 0 frames still drains and runs the chains, writes no output
// segment, and the listeners hear of it.
TEST(suWsRender, AZeroFrameBlockDrainsRunsTheChainsAndNotifies) {
  Road r(64);
  r.block(0, 64);  // output runs
  suTestFx* master = new suTestFx;
  suTestFx* aux = new suTestFx;
  r.ws.setMasterEffect(3, master);
  r.ws.setAuxEffect(1, aux);
  suCountingTap tap;
  std::atomic<int> ran{0};
  ASSERT_TRUE(r.ws.postAddTap(&tap));
  ASSERT_TRUE(r.ws.postCommand(new suCountingCommand(&ran)));
  r.ws.outputPeakL = -1.0;
  int16_t untouched[2] = {77, 77};
  qoTestClock::advance(1);
  EXPECT_TRUE(r.ws.render(untouched, 0, 7, 64));
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(master->processCount, 1);
  EXPECT_EQ(aux->processCount, 1);
  EXPECT_EQ(r.ws.outputPeakL, -1.0);
  EXPECT_EQ(untouched[0], 77);
  EXPECT_EQ(tap.outputs, 1);
  EXPECT_EQ(tap.lastFrames, 0);
}

// Every position the sets offer runs: the 8th of the send and master
// chains and the 12th insert.
TEST(suWsRender, TheLastPositionsOfEveryChainAreProcessed) {
  Road r(64);
  suTestPlayer p(0.25);
  p.channel.values[suChannelState::typePan] = -1.0;
  p.channel.values[suChannelState::typeAux] = 1.0;
  r.add(p);
  suTestFx* insert = new suTestFx(2, 2.0);
  suTestFx* send = new suTestFx(2, 2.0);
  suTestFx* master = new suTestFx(2, 2.0);
  ASSERT_TRUE(r.ws.replaceParticipantInsert(&p, 12, insert));
  ASSERT_TRUE(r.ws.setSendEffect(8, send));
  ASSERT_TRUE(r.ws.setMasterEffect(8, master));
  r.block(0, 64);
  EXPECT_EQ(insert->processCount, 1);
  EXPECT_EQ(send->processCount, 1);
  EXPECT_EQ(master->processCount, 1);
  // Insert doubles 0.25; the send chain doubles the send (0.5) back into
  // the mix: 0.5 + 1.0; the master doubles that.
  EXPECT_NEAR(r.ws.mixBusL.data[9], 1.5, 1e-12);
  EXPECT_NEAR(r.ws.masterBusL.data[9], 3.0, 1e-12);
  EXPECT_NEAR(master->outputPeak, 3.0, 1e-12);
  // The output clips: its hold is lit and counts down by the block.
  bool left = false, right = true;
  r.ws.clipState(left, right);
  EXPECT_TRUE(left);
  EXPECT_FALSE(right);
  EXPECT_NEAR(r.ws.outputClipHoldL, 0.5 - 64 / 44100.0, 1e-12);
}

// A block longer than the buses (or any block before a format) is written
// as silence, logged once per format, and still reaches the listeners. The
// render only notes it: the interface thread logs it, when the format
// changes or where it frees what blocks handed back.
TEST(suWsRender, ABlockLongerThanTheBusesIsSilence) {
  qoTestClock clock(900000);
  suWs ws;
  ws.startUp(0);
  suCountingTap tap;
  ws.postAddTap(&tap);
  suTestPlayer p(0.5);
  ws.addParticipant(&p);
  qoTraceCapture log;
  std::vector<int16_t> block(128 * 2, 1234);
  EXPECT_TRUE(ws.render(block.data(), 128, 7, 0));  // no format yet
  for (int16_t s : block) ASSERT_EQ(s, 0);
  ASSERT_TRUE(ws.setOutputFormat(44100.0, 16, 64));
  std::vector<uint8_t> bytes(128 * 2, 7);
  EXPECT_TRUE(ws.render(bytes.data(), 128, 6, 0));
  for (uint8_t b : bytes) ASSERT_EQ(b, 0x80);
  block.assign(128 * 2, 1234);
  EXPECT_TRUE(ws.render(block.data(), 128, 7, 128));
  for (int16_t s : block) ASSERT_EQ(s, 0);
  EXPECT_EQ(tap.outputs, 3);
  auto lines = [&] {
    int n = 0;
    for (const std::string& m : log.messages()) n += m == "E:suWs:10";
    return n;
  };
  EXPECT_EQ(lines(), 1);  // the one before the format, said by the format change
  ws.freeReturnedCommands();
  EXPECT_EQ(lines(), 2);  // once for this format
  ws.freeReturnedCommands();
  EXPECT_EQ(lines(), 2);
  // A block that fits renders again.
  block.assign(64 * 2, 1234);
  EXPECT_TRUE(ws.render(block.data(), 64, 7, 256));
  EXPECT_NE(block[0], 0);
}

// On the fake device: every played block is the output bus written by
// pcmFromDoubleBlocks, rendered on the device's thread.
TEST(suWsRender, TheDeviceBlockIsTheOutputBusAsPcm) {
  suWsOnDevice d;
  suTestPlayer p(0.0001);
  p.ramp = true;
  p.channel.values[suChannelState::typePan] = 0.4;
  ASSERT_TRUE(d.ws.addParticipant(&p));
  ASSERT_TRUE(d.open());
  ASSERT_EQ(3, d.fake.play(3));  // the silent ring; three blocks rendered
  ASSERT_EQ(3, d.fake.play(3));  // those three blocks played
  EXPECT_NE(d.deviceThread.load(), GetCurrentThreadId());
  std::vector<unsigned char> expected((size_t)2048 * 4);
  ASSERT_TRUE(pcmFromDoubleBlocks(expected.data(), d.ws.outBusL.data, d.ws.outBusR.data, 2048, 7));
  ASSERT_EQ(d.fake.played.size(), 6u);
  for (size_t b = 3; b < 6; ++b) EXPECT_TRUE(d.fake.played[b] == expected) << b;
  const int16_t* last = (const int16_t*)expected.data();
  EXPECT_NE(last[2 * 2047], 0);
  EXPECT_GT(last[2 * 2047 + 1], last[2 * 2047]);  // right of centre
  d.close();
}

}  // namespace

namespace {

// A preview voice plays the request on top of the output, after the output
// level, and tells its window once when it ends.
TEST(suWsRender, APreviewVoicePlaysOnTopOfTheOutputAndEndsOnce) {
  Road r(64);
  qoWin win;
  win.hwnd = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(win.hwnd, nullptr);
  std::vector<double> data(100, 0.25);
  waveRenderReq request;
  request.data = (const uint8_t*)data.data();
  request.typeCode = 5;
  request.start = 0;
  request.frameCount = 100;
  request.sampleRate = 44100.0;
  request.pitchRatio = 1.0;
  request.gain = 1.0;
  EXPECT_EQ(r.ws.startSampleVoice(&win, 0, 0, 4321, 11, request), nullptr);
  suSampleVoice* voice = r.ws.startSampleVoice(&win, 0, 0, 4321, 5, request);
  ASSERT_NE(voice, nullptr);
  EXPECT_EQ(r.ws.voices.count(), 1);
  r.ws.setParam(1, 0.5);  // the output level does not reach the voices
  r.block(0, 64);
  EXPECT_NEAR(r.ws.outBusL.data[0], 0.25, 1e-12);
  EXPECT_NEAR(r.ws.outBusR.data[63], 0.25, 1e-12);
  r.block(64, 64);
  r.block(128, 64);
  int ends = 0;
  MSG msg;
  while (PeekMessageA(&msg, win.hwnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) ends += msg.wParam == 4321;
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(r.ws.outBusL.data[63], 0.0);
  r.ws.voices.stop(voice);  // the window answers its notification
  r.block(192, 64);
  EXPECT_EQ(r.ws.voices.count(), 0);
  DestroyWindow(win.hwnd);
}

}  // namespace

// A render thread that posts a timed change while every event record is
// in use: the posting fails without the heap and without writing the log;
// the interface thread then logs both the posting's own line and the
// refused record.
TEST(suWsRender, ARefusedEventOnTheRenderThreadIsLoggedByTheInterface) {
  qoTestClock clock(900000);
  suWs ws;
  ASSERT_TRUE(ws.startUp(0));
  ASSERT_TRUE(ws.setOutputFormat(44100.0, 16, 64));
  qoTraceCapture log;
  suCmdPool& pool = suCmdPool::instance();
  const int inUseBefore = pool.inUse();
  std::vector<void*> slots;
  while (pool.inUse() < suCmdPool::slotCount) slots.push_back(pool.take(8));
  const int heapBefore = pool.heapRecords();
  bool posted = true;
  std::thread render([&] {
    qoRenderThread::Scope scope;
    posted = ws.postWorkstationParam(0, 1, 0.5);
  });
  render.join();
  for (void* slot : slots) pool.give(slot);
  EXPECT_FALSE(posted);
  EXPECT_EQ(heapBefore, pool.heapRecords());
  EXPECT_EQ(inUseBefore, pool.inUse());
  EXPECT_TRUE(log.messages().empty()) << log.contents();

  EXPECT_FALSE(ws.reportRenderRefusals());
  const std::vector<std::string> lines = log.messages();
  ASSERT_EQ(2u, lines.size()) << log.contents();
  EXPECT_EQ("E:suWs:3", lines[0]);
  EXPECT_EQ("E:suWs:4", lines[1]);
  EXPECT_TRUE(ws.reportRenderRefusals());
  // The level in force did not move to the refused one.
  EXPECT_DOUBLE_EQ(1.0, ws.levelInForce());
}
