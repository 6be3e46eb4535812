#pragma once
// The test kit of the effect types: drives a unit the way the workstation
// does (setChannels, setFormat, fill the input blocks, process) over a few
// blocks and compares every output sample with a plain per-sample
// reference that the test writes from the core's formulas. Sources are
// deterministic (seeded noise, an impulse); formats cover mono and stereo,
// 44100 and 48000 Hz, blocks of 64 and 1024 frames.
//
//   TEST(suFxDelay, FollowsTheReference) {
//     fxkit::expectReference(
//         [](int channels) { auto u = std::make_unique<suFxDelay>(); ...; return u; },
//         [](const fxkit::Format& f) { return fxkit::Reference(...per sample...); });
//   }
//
// A reference takes one frame of input (in[0], in[1]; in[1] is 0 for mono)
// and writes one frame of output (out[0], and out[1] for stereo); it keeps
// its own state across calls, so that state carried across blocks is
// checked too. Header-only.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qoPtrList.h"
#include "suFx.h"
#include "suFxChoiceList.h"
#include "suFxWsLink.h"
#include "suParamValue.h"

namespace fxkit {

struct Format {
  double rate;
  int frames;
  int channels;
};

// Every format a type is checked in.
inline const std::vector<Format>& formats() {
  static const std::vector<Format> all = {
      {44100.0, 64, 1},   {44100.0, 64, 2},   {44100.0, 1024, 1}, {44100.0, 1024, 2},
      {48000.0, 64, 1},   {48000.0, 64, 2},   {48000.0, 1024, 1}, {48000.0, 1024, 2},
  };
  return all;
}

inline std::string formatName(const Format& f) {
  char text[80];
  std::snprintf(text, sizeof text, "%s %.0f Hz, %d frames", f.channels == 1 ? "mono" : "stereo", f.rate,
                f.frames);
  return text;
}

// A sample of channel at an absolute frame index.
using Source = std::function<double(int channel, long frame)>;
// One frame in, one frame out; keeps its own state.
using Reference = std::function<void(const double* in, double* out)>;
using UnitMaker = std::function<std::unique_ptr<suFx>(int channels)>;
using ReferenceMaker = std::function<Reference(const Format&)>;

// Uniform noise in -amplitude .. +amplitude from a 32-bit linear
// congruential generator, one per channel, so that the same seed gives the
// same signal on every run and every host.
inline Source noiseSource(uint32_t seed, double amplitude = 0.5) {
  struct State {
    uint32_t s[2];
    long next[2];
    double last[2];
  };
  auto st = std::make_shared<State>();
  for (int c = 0; c < 2; ++c) {
    st->s[c] = seed * 2654435761u + 12345u * (c + 1);
    st->next[c] = 0;
    st->last[c] = 0.0;
  }
  return [st, amplitude](int channel, long frame) {
    int c = channel & 1;
    // Frames are asked in order; a repeated frame answers the same sample.
    while (st->next[c] <= frame) {
      st->s[c] = st->s[c] * 1664525u + 1013904223u;
      st->last[c] = ((st->s[c] >> 8) / 8388608.0 - 1.0) * amplitude;
      ++st->next[c];
    }
    return st->last[c];
  };
}

// amplitude at frame at (both channels), 0 elsewhere.
inline Source impulseSource(long at = 0, double amplitude = 1.0) {
  return [at, amplitude](int, long frame) { return frame == at ? amplitude : 0.0; };
}

// The run: noise for the first noiseFrames frames, then one impulse
// right after it, then silence.
inline Source noiseThenImpulse(uint32_t seed, long noiseFrames, double amplitude = 0.5) {
  Source noise = noiseSource(seed, amplitude);
  return [noise, noiseFrames](int channel, long frame) {
    if (frame < noiseFrames) return noise(channel, frame);
    return frame == noiseFrames ? 1.0 : 0.0;
  };
}

// Runs blocks blocks of source through a unit already given its format
// and compares with reference. Also checks that process leaves the input
// blocks as written and that a mono unit leaves channel 1's output block
// untouched. Frame numbering starts at firstFrame.
inline ::testing::AssertionResult runAgainst(suFx& unit, const Source& source, Reference& reference,
                                             int blocks, double tolerance = 1e-9, long firstFrame = 0) {
  const int n = unit.blockFrames;
  const int ch = unit.channels;
  if (!unit.inputs || !unit.outputs || n <= 0) {
    return ::testing::AssertionFailure() << "unit not prepared";
  }
  const double kUntouched = 12345.678;
  std::vector<double> keep[2];
  long frame = firstFrame;
  for (int b = 0; b < blocks; ++b) {
    for (int c = 0; c < ch; ++c) {
      for (int i = 0; i < n; ++i) unit.inputs[c][i] = source(c, frame + i);
      keep[c].assign(unit.inputs[c], unit.inputs[c] + n);
    }
    if (ch == 1) {
      for (int i = 0; i < n; ++i) unit.outputs[1][i] = kUntouched;
    }
    if (!unit.process()) return ::testing::AssertionFailure() << "process answered false";
    for (int c = 0; c < ch; ++c) {
      for (int i = 0; i < n; ++i) {
        if (unit.inputs[c][i] != keep[c][i]) {
          return ::testing::AssertionFailure() << "input block changed: channel " << c << " frame " << i;
        }
      }
    }
    if (ch == 1) {
      for (int i = 0; i < n; ++i) {
        if (unit.outputs[1][i] != kUntouched) {
          return ::testing::AssertionFailure() << "mono unit wrote channel 1 at frame " << i;
        }
      }
    }
    for (int i = 0; i < n; ++i) {
      double in[2] = {keep[0][i], ch > 1 ? keep[1][i] : 0.0};
      double out[2] = {0.0, 0.0};
      reference(in, out);
      for (int c = 0; c < ch; ++c) {
        double got = unit.outputs[c][i];
        if (!(std::fabs(got - out[c]) <= tolerance)) {
          return ::testing::AssertionFailure()
                 << "block " << b << " frame " << i << " channel " << c << ": unit " << got << ", reference "
                 << out[c] << " (difference " << (got - out[c]) << ")";
        }
      }
    }
    frame += n;
  }
  return ::testing::AssertionSuccess();
}

// Every format: a fresh unit from make (given the channel count; the kit
// calls setChannels and setFormat), three blocks of seeded noise then a
// block starting with an impulse, against a fresh reference.
inline void expectReference(const UnitMaker& make, const ReferenceMaker& makeReference, uint32_t seed = 1,
                            double tolerance = 1e-9) {
  for (const Format& f : formats()) {
    SCOPED_TRACE(formatName(f));
    std::unique_ptr<suFx> unit = make(f.channels);
    ASSERT_TRUE(unit != nullptr);
    unit->setChannels(f.channels);
    unit->setFormat(f.rate, f.frames);
    Reference reference = makeReference(f);
    Source source = noiseThenImpulse(seed, 3L * f.frames);
    EXPECT_TRUE(runAgainst(*unit, source, reference, 4, tolerance));
  }
}

// The shape every type shares, over the formats: after setFormat the
// blocks are published with the block length and the channel counts;
// process keeps the inputs and (mono) channel 1's output; release
// unpublishes them; a second setFormat publishes again.
inline ::testing::AssertionResult checkShape(suFx& unit) {
  for (const Format& f : formats()) {
    unit.setChannels(f.channels);
    if (!unit.setFormat(f.rate, f.frames)) return ::testing::AssertionFailure() << "setFormat false";
    std::string where = formatName(f);
    if (unit.blockFrames != f.frames || unit.sampleRate != f.rate) {
      return ::testing::AssertionFailure() << where << ": format not stored";
    }
    if (!unit.inputs || !unit.outputs) return ::testing::AssertionFailure() << where << ": blocks not published";
    if (unit.inputChannels != f.channels || unit.outputChannels != f.channels) {
      return ::testing::AssertionFailure() << where << ": channel counts " << unit.inputChannels << "/"
                                           << unit.outputChannels;
    }
    for (int c = 0; c < 2; ++c) {
      if (!unit.inputs[c] || !unit.outputs[c]) {
        return ::testing::AssertionFailure() << where << ": block of channel " << c << " missing";
      }
      // Every sample of the block is writable: the length is the block length.
      for (int i = 0; i < f.frames; ++i) {
        unit.inputs[c][i] = 0.0;
        unit.outputs[c][i] = 0.0;
      }
    }
    Source noise = noiseSource(7);
    Reference any = [](const double*, double*) {};
    // The reference is not compared here: a tolerance that accepts anything.
    ::testing::AssertionResult run = runAgainst(unit, noise, any, 2, HUGE_VAL);
    if (!run) return ::testing::AssertionFailure() << where << ": " << run.message();
    if (!unit.release()) return ::testing::AssertionFailure() << where << ": release false";
    if (unit.inputs || unit.outputs || unit.inputChannels || unit.outputChannels) {
      return ::testing::AssertionFailure() << where << ": release left blocks published";
    }
  }
  return ::testing::AssertionSuccess();
}

inline void expectShape(suFx& unit) { EXPECT_TRUE(checkShape(unit)) << unit.descriptor.longName.text(); }

// A list of ids as a vector, in order.
inline std::vector<int> idsOf(const qoPtrList<int>& list) {
  std::vector<int> ids;
  for (int i = 0; i < list.count(); ++i) ids.push_back(list.get(i));
  return ids;
}

// listParams (or listStored) as a vector, layout markers included.
inline std::vector<int> listedIds(const suFx& unit, bool stored) {
  qoPtrList<int> list;
  if (stored) {
    unit.listStored(list);
  } else {
    unit.listParams(list);
  }
  return idsOf(list);
}

// setStored of one value as a file reader hands it over: a byte (a
// negative value as its two's complement), a 16-bit word or a double.
inline bool storeByte(suFx& unit, int storedId, int v) {
  suParamValue value(storedId);
  value.setByte((unsigned int)v & 0xFFu);
  return unit.setStored(storedId, value);
}

inline bool storeWord(suFx& unit, int storedId, int v) {
  suParamValue value(storedId);
  value.setWord((unsigned int)v);
  return unit.setStored(storedId, value);
}

inline bool storeDouble(suFx& unit, int storedId, double v) {
  suParamValue value(storedId);
  value.setDouble(v);
  return unit.setStored(storedId, value);
}

// The power switch's labels every type shares: key 0 "OFF", key 1 "ON".
inline ::testing::AssertionResult checkPowerLabels(suFx& unit) {
  suFxChoiceList* labels = unit.choiceLabels(suFx::kIdPower);
  if (!labels) return ::testing::AssertionFailure() << "no power labels";
  if (labels->count() != 2) return ::testing::AssertionFailure() << labels->count() << " power labels";
  const char* texts[] = {"OFF", "ON"};
  for (int i = 0; i < 2; ++i) {
    const std::string text = labels->textOf(i).text();
    if (labels->at(i)->key != i || text != texts[i]) {
      return ::testing::AssertionFailure() << "label " << i << ": key " << labels->at(i)->key << " \"" << text
                                           << "\"";
    }
  }
  return ::testing::AssertionSuccess();
}

// One stored double and what the control it feeds holds once a reader has
// handed it over and upgraded from the unit's own layout: out of range
// limits to the range, NaN takes the default.
struct StoredLimit {
  int stored, id;
  double in, expected;
};

// Each case on a fresh unit from make; value(unit, id) reads the control.
template <class Make, class Value>
void expectStoredLimits(const std::vector<StoredLimit>& cases, Make make, Value value) {
  for (const StoredLimit& c : cases) {
    SCOPED_TRACE("stored " + std::to_string(c.stored) + " " + std::to_string(c.in));
    auto unit = make();
    storeDouble(*unit, c.stored, c.in);
    unit->upgrade(unit->paramVersion());
    EXPECT_EQ(c.expected, value(*unit, c.id));
  }
}

// Puts back, when it goes, whatever workstation link was installed when
// it was made.
struct LinkGuard {
  LinkGuard() : saved(suFxWsLink::installed()) {}
  ~LinkGuard() { suFxWsLink::install(saved); }
  suFxWsLink* saved;
};

}  // namespace fxkit
