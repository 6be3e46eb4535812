#pragma once
// Test helpers of the workstation's tests: a player writing a known
// signal and recording what the render did with it, a tap listener that
// counts blocks, a counting command, a workstation rendering blocks on the
// test's thread (alone, or with a master chain and a player under it) and
// one rendering on the fake wave-output device's thread.

#include <windows.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "../../audio/waveFakeDevice.h"
#include "../../base/core/qoTestClock.h"
#include "suCommand.h"
#include "suTapListener.h"
#include "suVqsInst.h"
#include "suWs.h"
#include "waveFormat.h"
#include "waveOut.h"

// What happened to a test player, kept outside it so that a test can read
// it after the player died.
struct suPlayerLog {
  std::atomic<int> prepares{0};
  std::atomic<bool> dead{false};
  std::atomic<bool> touchedDead{false};
  std::atomic<int> lastPosition{-1};
};

// A player whose block is a constant (or, with ramp, value x (i + 1)).
// Every renderBlock is recorded in its log and, when given, in order.
class suTestPlayer : public suVqsInst {
public:
  explicit suTestPlayer(double signal = 0.5, suPlayerLog* logTo = nullptr) : value(signal), log(logTo) {}
  ~suTestPlayer() override {
    if (log) log->dead = true;
  }
  bool renderBlock(suRenderContext* ws, int position) override {
    if (log) {
      if (log->dead) log->touchedDead = true;
      ++log->prepares;
      log->lastPosition = position;
    }
    if (order) {
      std::lock_guard<std::mutex> guard(*orderLock);
      order->push_back(id);
    }
    suVqsInst::renderBlock(ws, position);
    for (int i = 0; i < output.count; ++i) output.data[i] = ramp ? value * (i + 1) : value;
    return true;
  }

  double value;
  bool ramp = false;
  suPlayerLog* log;
  int id = 0;
  std::vector<int>* order = nullptr;
  std::mutex* orderLock = nullptr;
};

// Counts the blocks handed to it.
class suCountingTap : public suTapListener {
public:
  suCountingTap() { tapKind = 0; }
  bool onRawInput(const void*, int frames, double, int) override {
    ++inputs;
    lastFrames = frames;
    return true;
  }
  bool onRawOutput(const void*, int frames, double, int) override {
    ++outputs;
    lastFrames = frames;
    return true;
  }
  bool onMonoInput(const double*, int) override { return true; }
  bool onMonoOutput(const double*, int) override { return true; }
  std::atomic<int> inputs{0};
  std::atomic<int> outputs{0};
  std::atomic<int> lastFrames{-1};
};

// A command of no table kind: run counts into its counter.
class suCountingCommand : public suCommand {
public:
  explicit suCountingCommand(std::atomic<int>* counter) : suCommand(0), m_counter(counter) {}
  bool run(suWs*) override {
    ++*m_counter;
    return true;
  }

private:
  std::atomic<int>* m_counter;
};

// A started workstation on the test clock, rendering blocks of `frames`
// one after another on the test's thread, with no output buffer.
struct suWsBlocks {
  explicit suWsBlocks(double rate, int blockFrames = 32) : clock(300000), frames(blockFrames) {
    ws.startUp(0);
    ws.setOutputFormat(rate, 16, frames);
  }
  void block() {
    qoTestClock::advance(1);
    ws.render(nullptr, frames, 7, position);
    position += frames;
  }
  qoTestClock clock;
  suWs ws;
  int frames;
  int position = 0;
};

// A workstation of 64-frame blocks whose master chain takes two units, and
// a player of a ramp (0.01 x (i + 1)) a little to the right, which joins
// once the chain is set. Block b is rendered at b x 64 frames; the mix bus
// then holds what went into the chain and the master bus what came out.
struct suWsChainRig {
  static const int kFrames = 64;
  explicit suWsChainRig(double rate) : clock(500000), player(0.01) {
    ws.startUp(0);
    ws.setOutputFormat(rate, 16, kFrames);
    player.ramp = true;
    player.channel.values[suChannelState::typePan] = 0.3;
  }
  ~suWsChainRig() {
    if (joined) ws.removeParticipant(&player);
  }
  // Installs the two units at master positions 1 and 2 (the workstation
  // owns them from here) and adds the player.
  bool chain(suFx* first, suFx* second) {
    joined = ws.setMasterEffect(1, first) && ws.setMasterEffect(2, second) && ws.addParticipant(&player);
    return joined;
  }
  void render(int b) {
    qoTestClock::advance(1);
    ws.render(nullptr, kFrames, 7, b * kFrames);
  }
  qoTestClock clock;
  suWs ws;
  suTestPlayer player;
  bool joined = false;
};

// A workstation on the fake output device: every block the device asks
// for is rendered by the workstation on the device's thread, at the stream
// position of its first frame.
class suWsOnDevice {
public:
  suWsOnDevice() : fake(1) {
    ws.startUp(0);
    ws.setOutputFormat(44100.0, 16, 2048);
  }
  ~suWsOnDevice() { close(); }
  bool open() {
    if (!out.open(0, waveFormat(), render, phase, this)) return false;
    out.start();
    // The device starts with its ring of silent buffers rendered.
    return true;
  }
  void close() {
    if (!opened) return;
    opened = false;
    qoTestClock::tickEachRead(1);  // lets the closing stop's wait end
    out.close();
    qoTestClock::tickEachRead(0);
  }
  static int render(void* user, void* buffer, int frames, int type) {
    suWsOnDevice* self = (suWsOnDevice*)user;
    self->deviceThread = GetCurrentThreadId();
    self->ws.render(buffer, frames, type, self->position);
    self->position += frames;
    return 0;
  }
  static int phase(void*, int) { return 0; }

  qoTestClock clock;
  waveFakeDevice fake;
  suWs ws;
  waveOut out;
  bool opened = true;
  int position = 0;
  std::atomic<DWORD> deviceThread{0};
};
