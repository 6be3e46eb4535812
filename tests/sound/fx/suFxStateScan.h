#pragma once
// The recursive state of the effect units, read for the tests of the render
// thread's float hygiene: every ring, every IIR section's history and every
// running sum a unit keeps across samples, gathered from the units' public
// members (the units need no accessor of their own). A scan counts the
// subnormal and the non-finite numbers in it. Header-only.

#include <cmath>
#include <string>
#include <vector>

#include "suBiquad.h"
#include "suDelayLine.h"
#include "suDspReverb.h"
#include "suDspSweepTaps.h"
#include "suFx.h"
#include "suFxChorus.h"
#include "suFxCompressor.h"
#include "suFxDelay.h"
#include "suFxEqualizer.h"
#include "suFxFilter.h"
#include "suFxFlanger.h"
#include "suFxLimiter.h"
#include "suFxMaximizer.h"
#include "suFxPhaser.h"
#include "suFxReverb.h"
#include "suMultiTapDelay.h"
#include "waveDblBuf.h"

namespace fxstate {

// What a scan found: how many numbers it read, and the first place of each
// kind of fault.
struct Scan {
  long values = 0;
  long subnormal = 0;
  long notFinite = 0;
  std::string firstSubnormal;
  std::string firstNotFinite;

  void add(const std::string& where, const double* v, long n) {
    for (long i = 0; i < n; ++i) {
      ++values;
      const int kind = std::fpclassify(v[i]);
      if (kind == FP_SUBNORMAL) {
        if (!subnormal++) firstSubnormal = where + "[" + std::to_string(i) + "]";
      } else if (kind == FP_NAN || kind == FP_INFINITE) {
        if (!notFinite++) firstNotFinite = where + "[" + std::to_string(i) + "]";
      }
    }
  }
  void add(const std::string& where, const waveDblBuf& ring) { add(where, ring.data, ring.data ? ring.count : 0); }
  void add(const std::string& where, const suBiquad& s) {
    const double history[] = {s.x1, s.x2, s.y1, s.y2};
    add(where, history, 4);
  }
  void add(const std::string& where, const suDelayLine& line) { add(where, line.ring); }
  void add(const std::string& where, const suMultiTapDelay& line) { add(where, line.ring); }
};

inline std::string at(const char* name, int c) { return std::string(name) + "[" + std::to_string(c) + "]"; }

inline void scanReverb(Scan& s, const std::string& w, const suDspReverb& r) {
  s.add(w + ".early", r.early);
  for (int j = 0; j < 4; ++j) {
    s.add(at((w + ".comb").c_str(), j), r.comb[j]);
    s.add(at((w + ".allPass").c_str(), j), r.allPass[j]);
  }
  s.add(w + ".inputLowPass", r.inputLowPass);
  s.add(w + ".reverbLowPass", r.reverbLowPass);
}

inline void scanRms(Scan& s, const std::string& w, const suRmsMeter& m) {
  s.add(w + ".ring", m.ring);
  const double sums[] = {m.sumSquares, m.rms};
  s.add(w + ".sums", sums, 2);
}

// Every piece of state the unit's type keeps; false for a type this scan
// does not know (the convolution and the stateless shapers).
inline bool scanUnit(Scan& s, const suFx& unit) {
  if (auto* u = dynamic_cast<const suFxDelay*>(&unit)) {
    for (int c = 0; c < 2; ++c) s.add(at("delay", c), u->dsp[c].line);
  } else if (auto* u = dynamic_cast<const suFxReverb*>(&unit)) {
    for (int c = 0; c < 2; ++c) scanReverb(s, at("reverb", c), u->dsp[c]);
  } else if (auto* u = dynamic_cast<const suFxChorus*>(&unit)) {
    for (int c = 0; c < 2; ++c) s.add(at("chorus", c), u->dsp[c].ring);
  } else if (auto* u = dynamic_cast<const suFxFlanger*>(&unit)) {
    for (int c = 0; c < 2; ++c) s.add(at("flanger", c), u->dsp[c].ring);
  } else if (auto* u = dynamic_cast<const suFxPhaser*>(&unit)) {
    for (int c = 0; c < 2; ++c) {
      for (int j = 0; j < 6; ++j) {
        s.add(at(at("phaser", c).c_str(), j) + "A", u->dsp[c].sectionsA[j]);
        s.add(at(at("phaser", c).c_str(), j) + "B", u->dsp[c].sectionsB[j]);
      }
    }
  } else if (auto* u = dynamic_cast<const suFxFilter*>(&unit)) {
    for (int c = 0; c < 2; ++c) {
      s.add(at("lowPass", c), u->lowPass[c]);
      s.add(at("highPass", c), u->highPass[c]);
    }
  } else if (auto* u = dynamic_cast<const suFxEqualizer*>(&unit)) {
    for (int c = 0; c < 2; ++c)
      for (int j = 0; j < suFxEqualizer::kMaxBands; ++j) s.add(at(at("band", c).c_str(), j), u->bands[c][j]);
  } else if (auto* u = dynamic_cast<const suFxCompressor*>(&unit)) {
    scanRms(s, "compressor.detector", u->core.detector);
  } else if (auto* u = dynamic_cast<const suFxLimiter*>(&unit)) {
    scanRms(s, "limiter.detector", u->core.detector);
  } else if (auto* u = dynamic_cast<const suFxMaximizer*>(&unit)) {
    const double held[] = {u->core.detector.held, u->core.detector.runningMax, u->core.level};
    s.add("maximizer.detector", held, 3);
  } else {
    return false;
  }
  return true;
}

}  // namespace fxstate
