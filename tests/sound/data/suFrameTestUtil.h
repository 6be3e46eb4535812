#pragma once
// Frames for the frame oscillator and voice tests: wave generators whose
// source holds given samples with a given loop, made by hand rather than
// rendered, so each test knows every sample it will hear.

#include <functional>
#include <memory>
#include <vector>

#include "suWaveGen.h"

struct suFrameTestLoop {
  int32_t mode;
  int32_t start;
  int32_t length;
};

// n samples of f(i) at rate, played for seconds, pitched at 440 Hz.
inline std::unique_ptr<suWaveGen> suFrameTestGen(int32_t n, const std::function<double(int)>& f,
                                                 suFrameTestLoop loop = {0, 0, 0},
                                                 double seconds = 1.0, double rate = 44100.0) {
  std::unique_ptr<suWaveGen> gen(new suWaveGen());
  gen->source.release();
  if (n > 0) gen->source.allocate(n);
  for (int i = 0; i < n; ++i) gen->source.data[i] = f(i);
  gen->source.sampleRate = rate;
  gen->source.loopMode = loop.mode;
  gen->source.loopStart = loop.start;
  gen->source.loopLength = loop.length;
  gen->scaledLength = seconds;
  return gen;
}

// Distinct, non-zero samples: 1 + i / 1000.
inline double suFrameTestRamp(int i) { return 1.0 + i / 1000.0; }

// The samples a frame plays, one per output sample.
template <class Osc>
std::vector<double> suFrameTestRun(Osc& osc, int n, double p = 1.0) {
  std::vector<double> out;
  for (int i = 0; i < n; ++i) out.push_back(osc.sample(p));
  return out;
}
