// The effect setup block of a GS-compatible module: the named effect
// parameters of one module setup as GS parameter messages, grouped by
// effect.

#include <new>

#include "qoFsFmt.h"
#include "qofData.h"
#include "qofDataRec174.h"
#include "qofEffectParamRec.h"

namespace {

// The kind and the high address byte are the same in every message; only the middle byte, the low
// byte and the data vary.
const int kGsMessageKind = 6;
const int kGsAddressHigh = 0x40;

struct GsEffectParam {
  const char* name;
  int addressLow;
};

struct GsEffectGroup {
  int addressMid;
  const GsEffectParam* params;
  int count;
};

// The delay group's "feedback" and "level.reb" carry no group prefix.
const GsEffectParam kGsReverb[] = {
    {"reverb.char", 0x31}, {"reverb.pre.lpf", 0x32},  {"reverb.level", 0x33},
    {"reverb.time", 0x34}, {"reverb.feedback", 0x35}, {"reverb.pre.dly.time", 0x37},
};
const GsEffectParam kGsChorus[] = {
    {"chorus.pre.lpf", 0x39}, {"chorus.level", 0x3A}, {"chorus.feedback", 0x3B},  {"chorus.delay", 0x3C},
    {"chorus.rate", 0x3D},    {"chorus.depth", 0x3E}, {"chorus.level.reb", 0x3F}, {"chorus.level.dly", 0x40},
};
const GsEffectParam kGsDelay[] = {
    {"delay.pre.lpf", 0x51}, {"delay.time.C", 0x52},  {"delay.time.L", 0x53},  {"delay.time.R", 0x54},
    {"delay.level.C", 0x55}, {"delay.level.L", 0x56}, {"delay.level.R", 0x57}, {"delay.level", 0x58},
    {"feedback", 0x59},      {"level.reb", 0x5A},
};
// The low addresses start at 0x00, so 0 is a valid answer of effectAddressLow and a miss has to be
// negative.
const GsEffectParam kGsEqualiser[] = {
    {"eq.low.freq", 0x00},
    {"eq.low.gain", 0x01},
    {"eq.high.freq", 0x02},
    {"eq.high.gain", 0x03},
};

// In the order the block holds them.
const GsEffectGroup kGsGroups[] = {
    {0x01, kGsReverb, sizeof(kGsReverb) / sizeof(kGsReverb[0])},
    {0x01, kGsChorus, sizeof(kGsChorus) / sizeof(kGsChorus[0])},
    {0x01, kGsDelay, sizeof(kGsDelay) / sizeof(kGsDelay[0])},
    {0x02, kGsEqualiser, sizeof(kGsEqualiser) / sizeof(kGsEqualiser[0])},
};
const int kGsGroupCount = sizeof(kGsGroups) / sizeof(kGsGroups[0]);

// The address low byte of the name in the group, -1 when the group has no
// such name.
int effectAddressLow(const GsEffectGroup& group, const qoStr& name) {
  // The loop runs to the end, so a repeated name would take its last address; within each table
  // the names are unique.
  int low = -1;
  for (int i = 0; i < group.count; ++i)
    if (name == group.params[i].name) low = group.params[i].addressLow;
  return low;
}

// The list holds plain pointers, so the messages are deleted one by one before it is cleared.
void deleteEffectMessages(qoPtrList<qofEffectMessage*>& messages) {
  for (int i = 0; i < messages.count(); ++i) delete messages.get(i);
  messages.clear();
}

}  // namespace

bool qofData::writeEffectMessages(qoFsFmt& stream, const qoPtrList<qofEffectMessage*>& messages) {
  // The count has 16 bits: a longer group is cut so that count and
  // messages still agree.
  int n = messages.count() < 0xFFFF ? messages.count() : 0xFFFF;
  // The count comes first so that a reader knows how many five-byte messages follow: three
  // messages take 2 + 3 * 5 = 17 bytes, an empty group just the 2.
  stream.writeUInt16(n);
  for (int i = 0; i < n; ++i) {
    const qofEffectMessage* m = messages.get(i);
    stream.writeUInt8(m->kind);
    stream.writeUInt8(m->addressHigh);
    stream.writeUInt8(m->addressMid);
    stream.writeUInt8(m->addressLow);
    stream.writeUInt8(m->data);
  }
  return true;
}

qofDataRec174* qofData::buildModuleEffectSetup(qoStr moduleName, int blockNumber, int paramKey) {
  if (moduleName == "Roland SC-D70" || moduleName == "GS") return buildGsEffectSetup(blockNumber, paramKey);
  return nullptr;
}

qofDataRec174* qofData::buildGsEffectSetup(int blockNumber, int paramKey) {
  qofDataRec174* block = new (std::nothrow) qofDataRec174();
  if (block) block->number = blockNumber;
  // From here the store owns the block, so no later step has to free it.
  if (!adopt(list(qofDataRec174::kKind), block)) return nullptr;

  qoPtrList<qofEffectMessage*> groups[kGsGroupCount];
  const qoDataRecordList& params = lists[kEffectParamList];
  for (int i = 0; i < params.count(); ++i) {
    const qofEffectParamRec* p = static_cast<const qofEffectParamRec*>(params.at(i));
    // Parameters of other setups share list 17 and are passed over.
    if (p->key != paramKey) continue;
    for (int g = 0; g < kGsGroupCount; ++g) {
      int low = effectAddressLow(kGsGroups[g], p->name);
      // A name unknown to this group is tried in the next one; a name in none of the four yields
      // no message.
      if (low < 0) continue;
      qofEffectMessage* m =
          p->makeMessage(kGsMessageKind, kGsAddressHigh, kGsGroups[g].addressMid, low, p->value.toInt());
      if (!m) continue;
      int before = groups[g].count();
      groups[g].append(m);
      // When the group cannot grow, the message has no owner and is deleted here; the block is
      // still completed with the others.
      if (groups[g].count() == before) delete m;
    }
  }

  block->data.writeUInt8(0);
  // All four groups are written, empty ones too, because they are told apart only by their order.
  // With a single "reverb.level" parameter the data is 1 + 7 + 2 + 2 + 2 = 14 bytes.
  for (int g = 0; g < kGsGroupCount; ++g) {
    writeEffectMessages(block->data, groups[g]);
    // Writing leaves the messages alive, so each group is freed once its bytes are in the block.
    deleteEffectMessages(groups[g]);
  }
  return block;
}
