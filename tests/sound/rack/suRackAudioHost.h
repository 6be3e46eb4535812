#pragma once
// Test helper: an installed host that records the blocks the rack's audio
// items hand it on the device threads (frames, type code, rate) and the
// phase notices and the workstation's format notices, and fills each output block with a marker byte so a test
// can tell a rendered block from an untouched one. Header only.

#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "muiMain.h"

class suRackAudioHost : public muiMain {
public:
  suRackAudioHost() { m_before = muiMain::install(this); }
  ~suRackAudioHost() override { muiMain::install(m_before); }

  bool renderAudioBlock(void* buffer, int frames, int typeCode) override {
    // Stereo 16-bit: four bytes a frame.
    if (buffer && typeCode == 7) std::memset(buffer, marker, (size_t)frames * 4);
    return note("render " + std::to_string(frames) + " " + std::to_string(typeCode));
  }
  bool onRenderPhase(int phase) override { return note("render phase " + std::to_string(phase)); }
  bool captureAudioBlock(const void*, int frames, double rate, int typeCode, int) override {
    return note("capture " + std::to_string(frames) + " " + std::to_string((int)rate) + " " +
                std::to_string(typeCode));
  }
  bool onCapturePhase(int phase) override { return note("capture phase " + std::to_string(phase)); }
  // The workstation's format notices, with how many device opens the
  // probe had counted by then (-1 without one).
  bool onOutputFormatChanged(double rate, int frames) override {
    return note("output format " + std::to_string((int)rate) + " " + std::to_string(frames) + " opens " +
                std::to_string(opens ? opens() : -1));
  }
  bool onInputFormatChanged(double rate, int frames) override {
    return note("input format " + std::to_string((int)rate) + " " + std::to_string(frames) + " opens " +
                std::to_string(opens ? opens() : -1));
  }
  std::function<int()> opens;
  // The main window's panel refreshes (after a device choice).
  bool refreshPanels() override {
    ++refreshes;
    return true;
  }
  std::atomic<int> refreshes{0};

  std::vector<std::string> calls() {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_calls;
  }
  void clear() {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_calls.clear();
  }
  unsigned char marker = 0x5A;

private:
  bool note(const std::string& text) {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_calls.push_back(text);
    return true;
  }
  std::mutex m_mutex;
  std::vector<std::string> m_calls;
  muiMain* m_before;
};
