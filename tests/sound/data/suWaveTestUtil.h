#pragma once
// What the tests of generators and rendered sources share: checks over a
// block of doubles, a looped region of a test wave, and a workstation whose
// wave list the test fills.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "suWaveItem.h"
#include "suWaveList.h"
#include "suWsServices.h"
#include "waveDblBuf.h"
#include "waveOpContext.h"
#include "waveSample.h"

inline bool suTestAllFinite(const waveDblBuf& b) {
  for (int32_t i = 0; i < b.count; ++i)
    if (!std::isfinite(b.data[i])) return false;
  return true;
}

inline bool suTestAllZero(const waveDblBuf& b) {
  for (int32_t i = 0; i < b.count; ++i)
    if (b.data[i] != 0.0) return false;
  return true;
}

// A region start .. end (inclusive) whose loop runs from loopStart to its
// end; prepared as a plain loop so the region answers its head and loop.
inline void suTestLoopRegion(waveSample& region, const suWaveItem& item, int32_t start,
                             int32_t loopStart, int32_t end) {
  region.startFrame = start;
  region.endFrame = end;
  region.hasEnd = 1;
  region.loopStart = loopStart;
  region.looped = 1;
  region.crossfadeLoop = 0;
  ASSERT_TRUE(region.prepareLoop(item.data));
}

// Services whose wave list the test fills; installed for the object's life,
// the services before them put back after.
class suTestWaveServices : public suWsServices {
public:
  suTestWaveServices() : m_before(suWsServices::install(this)) {}
  ~suTestWaveServices() override { suWsServices::install(m_before); }
  suWaveList* waveList() override { return &waves; }
  suWaveList waves;

private:
  suWsServices* m_before;
};

// A wave of one second of silence with marks named markNames at frames 10,
// 20, ...
inline void suTestMarkedWave(suWaveItem& wave, std::initializer_list<const char*> markNames) {
  waveOpContext ctx;
  ASSERT_TRUE(wave.setup(ctx, "w", 44100.0));
  int32_t at = 10;
  for (const char* n : markNames) {
    waveSample* m = wave.data.marks.createAt(at);
    ASSERT_NE(nullptr, m);
    m->name = n;
    at += 10;
  }
}
