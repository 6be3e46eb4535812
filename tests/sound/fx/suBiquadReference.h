#pragma once
// For the equaliser and filter tests: a plain second-order section written
// from the cookbook formulas with the sections' own limits (every sample
// divides each coefficient by a0, as the difference equation is written),
// and a probe table of the parameters as the editors see them. The units
// under test run the real sections; these only check them.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "suFx.h"
#include "suFxChoiceList.h"
#include "suFxTestKit.h"
#include "suParamValue.h"

struct suBiquadReference {
  double a0 = 1.0, a1 = 0.0, a2 = 0.0, b0 = 1.0, b1 = 0.0, b2 = 0.0;
  double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;

  double run(double x) {
    const double y = (b0 / a0) * x + (b1 / a0) * x1 + (b2 / a0) * x2 - (a1 / a0) * y1 - (a2 / a0) * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }

  // Coefficients only: the history stays, as when a unit re-applies.
  void set(double na0, double na1, double na2, double nb0, double nb1, double nb2) {
    a0 = na0;
    a1 = na1;
    a2 = na2;
    b0 = nb0;
    b1 = nb1;
    b2 = nb2;
  }

  // Hz below 10 becomes 10, above 0.49 x rate becomes that; as a fraction.
  static double fraction(double rate, double hz) {
    if (hz < 10.0) hz = 10.0;
    if (hz > 0.49 * rate) hz = 0.49 * rate;
    return hz / rate;
  }
  static double omega(double rate, double hz) { return 2.0 * 3.14159265358979323846 * fraction(rate, hz); }
  static double limitedQ(double q) { return q < 0.1 ? 0.1 : (q > 9.0 ? 9.0 : q); }
  static double limitedGain(double db) { return db < -12.0 ? -12.0 : (db > 12.0 ? 12.0 : db); }

  void lowPass(double rate, double hz) {
    const double w = omega(rate, hz), c = std::cos(w), alpha = std::sin(w) / 2.0;
    set(1 + alpha, -2 * c, 1 - alpha, (1 - c) / 2, 1 - c, (1 - c) / 2);
  }
  void highPass(double rate, double hz) {
    const double w = omega(rate, hz), c = std::cos(w), alpha = std::sin(w) / 2.0;
    set(1 + alpha, -2 * c, 1 - alpha, (1 + c) / 2, -(1 + c), (1 + c) / 2);
  }
  void allPass(double rate, double hz, double q) {
    const double w = omega(rate, hz), c = std::cos(w), alpha = std::sin(w) / (2.0 * limitedQ(q));
    set(1 + alpha, -2 * c, 1 - alpha, 1 - alpha, -2 * c, 1 + alpha);
  }
  void peaking(double rate, double hz, double q, double db) {
    const double w = omega(rate, hz), c = std::cos(w), alpha = std::sin(w) / (2.0 * limitedQ(q));
    const double a = std::pow(10.0, limitedGain(db) / 40.0);
    set(1 + alpha / a, -2 * c, 1 - alpha / a, 1 + alpha * a, -2 * c, 1 - alpha * a);
  }
  void lowShelf(double rate, double hz, double q, double db) {
    const double w = omega(rate, hz), c = std::cos(w), alpha = std::sin(w) / (2.0 * limitedQ(q));
    const double a = std::pow(10.0, limitedGain(db) / 40.0), r = 2 * std::sqrt(a) * alpha;
    set((a + 1) + (a - 1) * c + r, -2 * ((a - 1) + (a + 1) * c), (a + 1) + (a - 1) * c - r,
        a * ((a + 1) - (a - 1) * c + r), 2 * a * ((a - 1) - (a + 1) * c), a * ((a + 1) - (a - 1) * c - r));
  }
  void highShelf(double rate, double hz, double q, double db) {
    const double w = omega(rate, hz), c = std::cos(w), alpha = std::sin(w) / (2.0 * limitedQ(q));
    const double a = std::pow(10.0, limitedGain(db) / 40.0), r = 2 * std::sqrt(a) * alpha;
    set((a + 1) - (a - 1) * c + r, 2 * ((a - 1) - (a + 1) * c), (a + 1) - (a - 1) * c - r,
        a * ((a + 1) + (a - 1) * c + r), -2 * a * ((a - 1) + (a + 1) * c), a * ((a + 1) + (a - 1) * c - r));
  }
};

// Up to three sections per channel, run in order, each while it is on; a
// section switched off keeps its history, as the units' bands do.
struct suBiquadChain {
  suBiquadReference section[2][3];
  bool on[3] = {false, false, false};
};

// The chain as the test kit's reference: every channel through its own
// sections (channel 1 of a mono run is fed 0 and never compared).
inline fxkit::Reference suChainReference(std::shared_ptr<suBiquadChain> chain) {
  return [chain](const double* in, double* out) {
    for (int c = 0; c < 2; ++c) {
      double x = in[c];
      for (int s = 0; s < 3; ++s) {
        if (chain->on[s]) x = chain->section[c][s].run(x);
      }
      out[c] = x;
    }
  };
}

// One parameter as the editors see it. labels: the two texts of keys 0 and
// 1 (null: no list).
struct suFxProbe {
  int id;
  const char* name;
  int kind, cmin, cmax, defControl;
  double defValue;
  const char* text;
  const char* label0;
  const char* label1;
};

inline void suFxCheckProbes(suFx& unit, const suFxProbe* rows, int count) {
  for (int k = 0; k < count; ++k) {
    const suFxProbe& r = rows[k];
    SCOPED_TRACE(r.id);
    EXPECT_STREQ(r.name, unit.paramName(r.id).text());
    EXPECT_EQ(r.kind, unit.paramKind(r.id));
    EXPECT_EQ(r.cmin, unit.controlMin(r.id));
    EXPECT_EQ(r.cmax, unit.controlMax(r.id));
    EXPECT_EQ(r.defControl, unit.defaultControl(r.id));
    EXPECT_DOUBLE_EQ(r.defValue, unit.defaultValue(r.id));
    EXPECT_EQ(r.defControl, unit.control(r.id));
    EXPECT_STREQ(r.text, unit.valueText(r.id).text());
    EXPECT_EQ(r.kind == suFx::kKindKnob, unit.hasValueText(r.id));
    EXPECT_EQ(nullptr, unit.customControl(r.id));
    EXPECT_FALSE(unit.setFromText(r.id, qoStr("1")));
    suFxChoiceList* labels = unit.choiceLabels(r.id);
    if (!r.label0) {
      EXPECT_EQ(nullptr, labels);
      continue;
    }
    ASSERT_NE(nullptr, labels);
    ASSERT_EQ(2, labels->count());
    EXPECT_EQ(0, labels->at(0)->key);
    EXPECT_STREQ(r.label0, labels->textOf(0).text());
    EXPECT_EQ(1, labels->at(1)->key);
    EXPECT_STREQ(r.label1, labels->textOf(1).text());
  }
}
