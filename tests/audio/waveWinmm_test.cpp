// The devices over the real winmm: Wine without a sound server has no wave
// devices, and the system must say so at once instead of waiting.
#include <gtest/gtest.h>

#include <windows.h>
#include <mmsystem.h>

#include <string>
#include <vector>

#include "../base/core/qoTraceCapture.h"
#include "waveDevInList.h"
#include "waveDevOutList.h"
#include "waveIn.h"
#include "waveOut.h"

namespace {
int waveWinmmRender(void*, void*, int, int) {
  return 0;
}
int waveWinmmCapture(void*, void*, int, double, int) {
  return 0;
}
}  // namespace

TEST(waveWinmm, NoDevicesGiveEmptyListsAndOpensThatFailAtOnce) {
  if (waveOutGetNumDevs() != 0 || waveInGetNumDevs() != 0) GTEST_SKIP() << "this machine has wave devices";
  {
    qoTraceCapture log;
    waveDevOutList out;
    EXPECT_TRUE(out.detect());
    EXPECT_EQ(0, out.entries.count());
    EXPECT_EQ(std::vector<std::string>({"WAVE-OUT：検出 ...", "WAVE-OUT：検出 ...OK"}), log.messages());
  }
  {
    qoTraceCapture log;
    waveDevInList in;
    EXPECT_TRUE(in.detect());
    EXPECT_EQ(0, in.entries.count());
    EXPECT_EQ(std::vector<std::string>({"WAVE-IN：検出 ...", "WAVE-IN：検出 ...OK"}), log.messages());
  }
  ULONGLONG began = GetTickCount64();
  waveOut out;
  EXPECT_FALSE(out.open(0, waveFormat(), waveWinmmRender, nullptr, nullptr));
  EXPECT_EQ(nullptr, out.handle);
  EXPECT_EQ(0, out.buffers.count());
  EXPECT_TRUE(out.start());
  EXPECT_TRUE(out.stop());
  EXPECT_TRUE(out.isStopped());
  waveIn in;
  EXPECT_FALSE(in.open(0, waveFormat(), waveWinmmCapture, nullptr, nullptr));
  EXPECT_EQ(nullptr, in.handle);
  EXPECT_FALSE(in.isRunning());
  // The refusals come straight back: no wait on a device that never
  // answers (the bound is loose for a loaded machine).
  EXPECT_LT(GetTickCount64() - began, 5000u) << "the opens waited";
}
