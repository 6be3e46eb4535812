#pragma once
// Plain per-sample references of the three dynamics types, written from
// the dynamics cores' formulas (reduction r, RMS window and windowed peak
// detectors, dB as 10^(dB/10)) without the cores' code, for the test kit's
// runAgainst. Each keeps its own state across calls, so blocks must carry
// the units' state too. Also the checks the three types share: their
// parameter tables as the editors see them, stored values written in a
// given form, and their output compared sample for sample. Header-only.

#include <cmath>
#include <memory>
#include <vector>

#include "suFxTestKit.h"
#include "suParamValue.h"

namespace dynref {

inline double power(double db) { return std::pow(10.0, db / 10.0); }

inline double stepFor(double ms, double rate) { return ms > 0.0 ? 1.0 / (ms * rate / 1000.0) : 1.0; }

// Clamp to +-limit; NaN gives 0.
inline double clampTo(double v, double limit) {
  if (v > limit) return limit;
  if (v < -limit) return -limit;
  return v == v ? v : 0.0;
}

inline double nextReduction(double r, bool attack, bool release, double up, double down) {
  if (attack) return r + up > 1.0 ? 1.0 : r + up;
  if (release) return r - down < 0.0 ? 0.0 : r - down;
  return r;
}

// Running RMS over the last `window` squares of a ring of `ring` samples
// (the window limited to 1 .. ring), the sum kept as the cores keep it:
// the leaving square subtracted, the new one added.
struct Rms {
  std::vector<double> squares;
  int write = 0;
  int read = 0;
  int window = 1;
  double sum = 0.0;
  Rms(int ringLength, double rate, double ms) : squares(ringLength, 0.0) {
    double wanted = std::trunc(rate * ms / 1000.0);
    window = wanted >= ringLength ? ringLength : (wanted > 1.0 ? int(wanted) : 1);
    read = (ringLength - window % ringLength) % ringLength;
  }
  double next(double x) {
    const int n = int(squares.size());
    sum -= squares[read];
    squares[write] = x * x;
    sum += x * x;
    if (sum < 0.0) sum = 0.0;
    double rms = std::sqrt(sum / window);
    read = (read + 1) % n;
    write = (write + 1) % n;
    return rms;
  }
};

// Peak held over windows of holdMs: follows rises at once, drops to the
// peak of the window just ended at each window's end.
struct PeakHold {
  double held = 0.0, counter = 0.0, step = 1.0, runningMax = 0.0;
  PeakHold(double rate, double holdMs) { step = holdMs > 0.0 ? 1.0 / (rate * holdMs / 1000.0) : 1.0; }
  double next(double x) {
    const double a = std::fabs(x);
    counter += step;
    if (counter >= 1.0) {
      counter = 0.0;
      held = runningMax;
      runningMax = 0.0;
    }
    if (a > runningMax) runningMax = a;
    if (runningMax > held) held = runningMax;
    return held;
  }
};

struct CompressorSettings {
  double thresholdDb = -40.0, ratio = 2.0, attackMs = 20.0, releaseMs = 200.0, gainDb = 0.0,
         makeupDb = 0.0, rmsMs = 1.0, clipDb = 0.0;
};

// The compressor: attack while the RMS level is above the threshold, one
// gain for both channels from the level of (L + R) / 2.
inline fxkit::Reference compressor(const fxkit::Format& f, const CompressorSettings& s) {
  struct State {
    Rms rms;
    double r = 0.0;
  };
  auto st = std::make_shared<State>(State{Rms(int(std::trunc(f.rate * 0.1)), f.rate, s.rmsMs)});
  const double th = power(s.thresholdDb), inv = 1.0 / s.ratio, makeup = power(s.makeupDb + s.gainDb),
               clip = power(s.clipDb), up = stepFor(s.attackMs, f.rate), down = stepFor(s.releaseMs, f.rate);
  const int ch = f.channels;
  return [=](const double* in, double* out) {
    const double level = st->rms.next(ch == 2 ? (in[0] + in[1]) / 2.0 : in[0]);
    st->r = nextReduction(st->r, level > th, level < th, up, down);
    const double g = th + (1.0 - th) * (1.0 - st->r + st->r * inv);
    for (int c = 0; c < ch; ++c) out[c] = clampTo(in[c] * g * makeup, clip);
  };
}

struct LimiterSettings {
  double thresholdDb = 0.0;
  int ratio = 0;  // 0: infinite
  double attackMs = 1.0, releaseMs = 200.0, makeupDb = 0.0, rmsMs = 1.0, clipDb = 0.0;
};

// The limiter: attack while the larger magnitude is above the threshold,
// release while the RMS level is below it; its RMS ring is one second.
inline fxkit::Reference limiter(const fxkit::Format& f, const LimiterSettings& s) {
  struct State {
    Rms rms;
    double r = 0.0;
  };
  auto st = std::make_shared<State>(State{Rms(int(std::trunc(f.rate)), f.rate, s.rmsMs)});
  const double th = power(s.thresholdDb), inv = s.ratio != 0 ? 1.0 / s.ratio : 0.0,
               makeup = power(s.makeupDb), clip = power(s.clipDb), up = stepFor(s.attackMs, f.rate),
               down = stepFor(s.releaseMs, f.rate);
  const int ch = f.channels;
  return [=](const double* in, double* out) {
    const double level = st->rms.next(ch == 2 ? (in[0] + in[1]) / 2.0 : in[0]);
    double peak = std::fabs(in[0]);
    if (ch == 2 && std::fabs(in[1]) > peak) peak = std::fabs(in[1]);
    st->r = nextReduction(st->r, th < peak, level < th, up, down);
    const double g = th + (1.0 - th) * (1.0 - st->r + st->r * inv);
    for (int c = 0; c < ch; ++c) out[c] = clampTo(in[c] * g * makeup, clip);
  };
}

struct MaximizerSettings {
  double gainDb = 0.0, attackMs = 500.0, releaseMs = 200.0, peakMs = 1.0, ceilingDb = 0.0;
};

// The maximizer: lifts by the gain, pulls the held peak back toward the
// threshold -gain, keeps the output within the ceiling.
inline fxkit::Reference maximizer(const fxkit::Format& f, const MaximizerSettings& s) {
  struct State {
    PeakHold hold;
    double r = 0.0;
  };
  auto st = std::make_shared<State>(State{PeakHold(f.rate, s.peakMs)});
  const double th = power(-s.gainDb), makeup = power(s.gainDb), ceiling = power(s.ceilingDb),
               up = stepFor(s.attackMs, f.rate), down = stepFor(s.releaseMs, f.rate);
  const int ch = f.channels;
  return [=](const double* in, double* out) {
    const double level = st->hold.next(ch == 2 ? (in[0] + in[1]) / 2.0 : in[0]);
    double peak = std::fabs(in[0]);
    if (ch == 2 && std::fabs(in[1]) > peak) peak = std::fabs(in[1]);
    st->r = nextReduction(st->r, th < peak, level < th, up, down);
    double g = 1.0;
    if (st->r > 0.0) g = 1.0 - st->r + st->r * (level > 0.0 ? th / level : 1.0);
    for (int c = 0; c < ch; ++c) out[c] = ceiling * clampTo(in[c] * g * makeup, 1.0);
  };
}

// One row of a type's parameter table as the editors see it.
struct Probe {
  int id;
  const char* name;
  int kind;
  int controlMin, controlMax;
  double defaultValue;
  int defaultControl;
  const char* text;  // valueText at the default; "" for none
};

inline void expectProbes(suFx& unit, const std::vector<Probe>& rows) {
  for (const Probe& p : rows) {
    SCOPED_TRACE(p.id);
    EXPECT_STREQ(p.name, unit.paramName(p.id).text());
    EXPECT_EQ(p.kind, unit.paramKind(p.id));
    EXPECT_EQ(p.controlMin, unit.controlMin(p.id));
    EXPECT_EQ(p.controlMax, unit.controlMax(p.id));
    EXPECT_DOUBLE_EQ(p.defaultValue, unit.defaultValue(p.id));
    EXPECT_EQ(p.defaultControl, unit.defaultControl(p.id));
    EXPECT_EQ(p.defaultControl, unit.control(p.id)) << "a new unit stands at its default";
    EXPECT_STREQ(p.text, unit.valueText(p.id).text());
    EXPECT_EQ(p.kind == suFx::kKindKnob, unit.hasValueText(p.id));
    EXPECT_EQ(p.id == suFx::kIdPower, unit.choiceLabels(p.id) != nullptr);
  }
  EXPECT_TRUE(fxkit::checkPowerLabels(unit));
  // Ids the type does not define: nothing, and setControl changes nothing.
  for (int id : {0, -1, 12, 99, suFx::kNextColumn, suFx::kEmptyRow}) {
    SCOPED_TRACE(id);
    EXPECT_STREQ("", unit.paramName(id).text());
    EXPECT_EQ(suFx::kKindNone, unit.paramKind(id));
    EXPECT_EQ(0, unit.controlMin(id));
    EXPECT_EQ(0, unit.controlMax(id));
    EXPECT_EQ(0, unit.control(id));
    EXPECT_STREQ("", unit.valueText(id).text());
    EXPECT_FALSE(unit.hasValueText(id));
    EXPECT_EQ(nullptr, unit.choiceLabels(id));
    EXPECT_TRUE(unit.setControl(id, 50));
  }
  for (const Probe& p : rows) EXPECT_EQ(p.defaultControl, unit.control(p.id)) << p.id;
  EXPECT_EQ(1, unit.paramForRole(suFx::kRolePower));
  EXPECT_EQ(2, unit.paramForRole(suFx::kRoleInputGain));
  EXPECT_EQ(3, unit.paramForRole(suFx::kRoleOutputGain));
  EXPECT_EQ(0, unit.paramForRole(suFx::kRoleDryWet));
  EXPECT_EQ(0, unit.paramForRole(5));
  EXPECT_FALSE(unit.setFromText(4, qoStr("1")));
}

// listParams is the same with and without wetOnly and the reverb control:
// no dynamics type has either parameter.
inline void expectListParams(suFx& unit, const std::vector<int>& expected) {
  for (int flags = 0; flags < 4; ++flags) {
    SCOPED_TRACE(flags);
    unit.setWetOnly((flags & 1) != 0);
    unit.reverbControlEnabled = (flags & 2) ? 1 : 0;
    qoPtrList<int> list;
    EXPECT_TRUE(unit.listParams(list));
    EXPECT_EQ(expected, fxkit::idsOf(list));
  }
  unit.setWetOnly(false);
  unit.reverbControlEnabled = 0;
}

// A channel count other than 1 or 2 makes process write nothing.
inline void expectNoOutputForOtherChannelCounts(suFx& unit) {
  unit.setChannels(2);
  unit.setFormat(44100.0, 64);
  for (int c = 0; c < 2; ++c) {
    for (int i = 0; i < 64; ++i) {
      unit.inputs[c][i] = 0.25;
      unit.outputs[c][i] = 9.0;
    }
  }
  for (int count : {0, 3}) {
    SCOPED_TRACE(count);
    unit.setChannels(count);
    EXPECT_TRUE(unit.process());
    for (int c = 0; c < 2; ++c) {
      for (int i = 0; i < 64; ++i) ASSERT_EQ(9.0, unit.outputs[c][i]);
    }
  }
}

// Output of the unit for noise then an impulse, both channels in turn.
inline std::vector<double> render(suFx& unit, int blocks = 4) {
  std::vector<double> out;
  fxkit::Source source = fxkit::noiseThenImpulse(5, 3L * unit.blockFrames);
  long frame = 0;
  for (int b = 0; b < blocks; ++b) {
    for (int c = 0; c < unit.channels; ++c) {
      for (int i = 0; i < unit.blockFrames; ++i) unit.inputs[c][i] = source(c, frame + i);
    }
    unit.process();
    for (int c = 0; c < unit.channels; ++c) out.insert(out.end(), unit.outputs[c], unit.outputs[c] + unit.blockFrames);
    frame += unit.blockFrames;
  }
  return out;
}

// Two prepared units give the same output sample for sample.
inline void expectSameSound(suFx& a, suFx& b) {
  std::vector<double> x = render(a);
  std::vector<double> y = render(b);
  ASSERT_EQ(y.size(), x.size());
  for (size_t i = 0; i < x.size(); ++i) ASSERT_EQ(y[i], x[i]) << i;
}

}  // namespace dynref
