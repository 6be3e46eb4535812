#pragma once
// Small helpers of the effect types' probe tests: what a unit answers for
// each parameter id, the ids a unit lists,
// stored values handed in as a file reader does, and a run of whole
// signals through a prepared unit block by block. Header-only.

#include <gtest/gtest.h>

#include <vector>

#include "qoPtrList.h"
#include "suFx.h"
#include "qoStr.h"
#include "suParamValue.h"

namespace fxprobe {

// One parameter id as the unit answers it: name, kind, control range,
// defaults, control value and value text.
struct Probe {
  int id;
  const char* name;
  int kind, controlMin, controlMax, defaultControl;
  double defaultValue;
  int control;
  bool hasText;
  const char* text;
};

inline void expectProbes(suFx& unit, const std::vector<Probe>& probes) {
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.id);
    EXPECT_STREQ(p.name, unit.paramName(p.id).text());
    EXPECT_EQ(p.kind, unit.paramKind(p.id));
    EXPECT_EQ(p.controlMin, unit.controlMin(p.id));
    EXPECT_EQ(p.controlMax, unit.controlMax(p.id));
    EXPECT_EQ(p.defaultControl, unit.defaultControl(p.id));
    EXPECT_EQ(p.defaultValue, unit.defaultValue(p.id));
    EXPECT_EQ(p.control, unit.control(p.id));
    EXPECT_EQ(p.hasText, unit.hasValueText(p.id));
    EXPECT_STREQ(p.text, unit.valueText(p.id).text());
    EXPECT_EQ(nullptr, unit.customControl(p.id));
    EXPECT_FALSE(unit.setFromText(p.id, qoStr("1")));
  }
}

// One signal per channel (all of one length) through the unit's published
// blocks, frames at a time; the outputs of those channels.
inline std::vector<std::vector<double>> runBlocks(suFx& unit, const std::vector<std::vector<double>>& in,
                                                  int frames) {
  const int total = (int)in[0].size();
  std::vector<std::vector<double>> out(in.size(), std::vector<double>(total, 0.0));
  for (int at = 0; at + frames <= total; at += frames) {
    for (size_t c = 0; c < in.size(); ++c)
      for (int i = 0; i < frames; ++i) unit.inputs[c][i] = in[c][at + i];
    unit.process();
    for (size_t c = 0; c < in.size(); ++c)
      for (int i = 0; i < frames; ++i) out[c][at + i] = unit.outputs[c][i];
  }
  return out;
}

}  // namespace fxprobe
