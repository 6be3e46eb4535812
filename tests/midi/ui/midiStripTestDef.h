#pragma once
// The channel strip of the strip control tests, over the module test
// definition: cell 0 shows the channel, cell 1 the program, cell 2 pans
// (-64..63, stored around 64), cell 3 sets the volume (0..127, element
// text empty), cell 4 pans with two offsets ("ofs.n" and 8).

#include "../module/midiModuleTestDef.h"
#include "mdefChannelBinding.h"
#include "mdefInstBinding.h"
#include "mdefLayoutEntry.h"
#include "mdefValueBinding.h"

namespace midiStripTestDef {

using namespace midiModuleTestDef;

inline mdefValueBinding* valueCell(mdefSegment* segment, const char* name, const char* element, const char* low,
                                   const char* high, const char* offset1, const char* offset2) {
  mdefOutForm* form = nullptr;
  for (int i = 0; i < segment->outForms.count(); ++i)
    if (segment->outForms.get(i)->name == qoStr(name)) form = segment->outForms.get(i);
  return new mdefValueBinding(2, segment, segment->findParam(qoStr(name)), form, qoStr(element), qoStr(low),
                              qoStr(high), qoStr(offset1), qoStr(offset2), nullptr);
}

inline void fillStrip(mdefDef& def) {
  mdefSegment* part = fillDefinition(def);
  def.chStrip.appendNew(qoStr("CH"), 30, new mdefChannelBinding());
  def.chStrip.appendNew(qoStr("INST"), 120, new mdefInstBinding());
  def.chStrip.appendNew(qoStr("PAN"), 40, valueCell(part, "pan", "0", "-64", "63", "ofs.n", ""));
  def.chStrip.appendNew(qoStr("VOL"), 40, valueCell(part, "vol", "", "0", "127", "", ""));
  def.chStrip.appendNew(qoStr("PAN2"), 40, valueCell(part, "pan", "0", "-72", "55", "ofs.n", "8"));
}

}  // namespace midiStripTestDef
