#pragma once
// A workstation rendering on a thread of its own, as the output device
// does, and an instrument whose voices add 1.0 to every sample and count
// the blocks they render after the test lets their setting go: a setting
// let go must never be reached by a later block.
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "../../sound/player/suPlayerTestKit.h"
#include "suWs.h"

struct qocRenderWatch {
  std::atomic<bool> letGo{false};  // set by the test once the setting is let go
  std::atomic<int> rendered{0};
  std::atomic<int> renderedAfter{0};
};

class qocWatchedVoice : public suVoice {
public:
  explicit qocWatchedVoice(qocRenderWatch* watch) : watch(watch) {}
  bool isSounding() const override { return true; }
  bool start() override { return true; }
  bool release() override { return true; }
  bool fade(double) override { return true; }
  bool render(double* block, int n) override {
    if (watch->letGo.load()) ++watch->renderedAfter;
    ++watch->rendered;
    for (int i = 0; i < n; ++i) block[i] += 1.0;
    return true;
  }
  bool renderRelease(double* block, int n) override { return render(block, n); }
  qocRenderWatch* watch;
};

class qocWatchedInstrument : public suKnownInstrument {
public:
  explicit qocWatchedInstrument(qocRenderWatch* watch) : watch(watch) {}
  suToneVoice* startVoice(suVoiceEngine*, const suTemperament*, int32_t, int32_t key, int, double) override {
    qocWatchedVoice* voice = new qocWatchedVoice(watch);
    voice->rootKey = key;
    return voice;
  }
  qocRenderWatch* watch;
};

// The output device's thread: blocks of 256 frames until told to stop.
struct qocRenderThread {
  explicit qocRenderThread(suWs* ws) : ws(ws) {
    ws->setOutputFormat(44100.0, 16, 256);
    thread = std::thread([this] {
      std::vector<int16_t> buffer(512);
      int position = 0;
      while (!stop.load()) {
        this->ws->render(buffer.data(), 256, 7, position);
        position += 256;
        ++blocks;
      }
    });
  }
  ~qocRenderThread() {
    stop = true;
    thread.join();
  }
  void waitBlocks(int n) {
    const int until = blocks.load() + n;
    while (blocks.load() < until) std::this_thread::yield();
  }
  suWs* ws;
  std::atomic<bool> stop{false};
  std::atomic<int> blocks{0};
  std::thread thread;
};
