#include <new>

#include "qoMemReader.h"
#include "qoTrace.h"
#include "suEnvelope.h"
#include "suKeyNode.h"
#include "suMainKeyNode.h"
#include "suObjReader.h"
#include "suPcmGen.h"
#include "suPcmTone.h"
#include "suSampleKeyNode.h"
#include "suToneGroup.h"
#include "suToneGroupList.h"
#include "suWaveItem.h"
#include "suWaveList.h"
#include "waveCurve.h"

namespace {

// Old files hold their samples at this rate, whatever the node says.
const double kOldSampleRate = 44100.0;

// The raw double block ahead of r (int32 count, the doubles) must fit in
// the bytes left; checked before the tone, generator and wave it fills are
// made. On success peek stands after the block.
int checkRawBlock(const suCodec& codec, qoMemReader& peek) {
  const int32_t n = peek.readInt32();
  int rc = codec.checkCount(&peek, n, 8);
  if (rc) return rc;
  if (n > 0) {
    peek.cursor += n * 8;
    peek.position += n * 8;
  }
  return 0;
}

// An old extra node's record ahead of r, read from a copy: its count,
// which no byte count bounds since the record holds no samples, must lie
// within what any old node held, and its rate and pitch must play.
int checkOldExtraNode(const suCodec& codec, const qoMemReader& r) {
  qoMemReader peek(r);
  const int version = peek.readUInt8();
  peek.readUInt8();
  const int32_t n = peek.readInt32();
  if (n < 0 || n > suObjReader::kMaxExtraFrames) {
    traceLog("E:%s:%d\n", "suObjReader", __LINE__);
    return suCodec::kDamaged;
  }
  if (version < 1) return 0;
  int rc = codec.checkRate(peek.readDouble());
  peek.readInt16();
  if (!rc) rc = codec.checkFinite(peek.readDouble());
  return rc;
}

}  // namespace

int suObjReader::readKeyNodeBase(qoMemReader* r, suKeyNode& node) {
  if (!r) return 0;
  const int version = r->readUInt8();
  const double rate = r->readDouble();
  const int bits = r->readInt16();
  const double pitch = r->readDouble();
  const int enabled = version >= 1 ? r->readUInt8() : 1;
  // The voices divide by both: a rate that is no positive number cannot
  // play, a pitch is brought into the settable range.
  int rc = checkRate(rate);
  if (!rc) rc = checkFinite(pitch);
  if (rc) return rc;
  node.sampleRate = rate;
  node.bits = bits;
  node.setPitch(pitch);
  node.enabled = enabled != 0;
  return 0;
}

int suObjReader::readKeyNodeByKind(qoMemReader* r, suMainKeyNode& node, int kind, suWaveList& waves,
                                   suFxEntryList& sets) {
  if (!r) return 0;
  if (kind == 1) return readSampleNode(r, node, waves, sets);
  if (kind == 2) return readMainNode(r, node, waves, sets);
  traceLog("E:%s:%d\n", "suObjReader", __LINE__);
  return kNodeKind;
}

namespace {
// The parts a stored sample node becomes: a PCM tone appended to the node,
// reading through one PCM generator a new wave appended to waves. Null
// (logged) without memory; what was made stays in its list.
suPcmTone* appendSampleTone(suMainKeyNode& node, suWaveList& waves, suWaveItem*& wave) {
  suPcmTone* tone = node.tones.append(new (std::nothrow) suPcmTone());
  suWaveGen* gen = tone ? tone->generators.append(new (std::nothrow) suPcmGen()) : nullptr;
  wave = gen ? waves.append(new (std::nothrow) suWaveItem()) : nullptr;
  if (!wave) {
    traceLog("E:%s:%d\n", "suObjReader", __LINE__);
    return nullptr;
  }
  return tone;
}

// The samples into the wave at the old rate, the wave finished and made
// the generator's reference.
int readSampleWave(const suCodec& codec, qoMemReader* r, suPcmTone& tone, suWaveItem& wave) {
  int rc = codec.readWaveDoublesRaw(r, wave.data, kOldSampleRate);
  if (rc) return rc;
  wave.finish();
  tone.generators.at(0)->setReferenceWave(&wave);
  return 0;
}
}  // namespace

int suObjReader::readSampleNode(qoMemReader* r, suMainKeyNode& node, suWaveList& waves,
                                suFxEntryList& sets) {
  if (!r) return 0;
  const int version = r->readUInt8();
  if (version < kSampleNodeVersion) return readSampleNodeV0(r, version, node, waves, sets);
  qoMemReader peek(*r);
  int rc = checkRawBlock(*this, peek);
  if (!rc) rc = checkFinite(peek.readDouble());
  if (rc) return rc;
  suWaveItem* wave = nullptr;
  suPcmTone* tone = appendSampleTone(node, waves, wave);
  if (!tone) return kDamaged;
  rc = readSampleWave(*this, r, *tone, *wave);
  if (rc) return rc;
  tone->fineTune = r->readDouble();
  return 0;
}

int suObjReader::readSampleNodeV0(qoMemReader* r, int version, suMainKeyNode& node,
                                  suWaveList& waves, suFxEntryList&) {
  if (!r) return 0;
  if (version <= 1) r->readUInt8();
  qoMemReader peek(*r);
  int rc = checkRawBlock(*this, peek);
  if (rc) return rc;
  suWaveItem* wave = nullptr;
  suPcmTone* tone = appendSampleTone(node, waves, wave);
  if (!tone) return kDamaged;
  // The old nodes played their samples as they stand.
  tone->envelope.clear();
  suEnvPoint* point = tone->envelope.append(new (std::nothrow) suEnvPoint());
  if (!point) {
    traceLog("E:%s:%d\n", "suObjReader", __LINE__);
    return kDamaged;
  }
  point->setTime(0.0);
  point->setLevel(1.0);
  point->setCurve(0.0);
  rc = readSampleWave(*this, r, *tone, *wave);
  if (rc) return rc;
  if (version >= 1) {
    tone->fineTune = static_cast<int8_t>(r->readUInt8()) / 100.0;
    r->readDouble();
  }
  if (version >= 2) r->readInt32();
  return 0;
}

int suObjReader::readMainNode(qoMemReader* r, suMainKeyNode& node, suWaveList& waves,
                              suFxEntryList& sets) {
  if (!r) return 0;
  // The working track and picks belong to the set-up being replaced.
  node.voiceSetup.clearTrack();
  node.voiceSetup.clearPicks();
  const int version = r->readUInt8();
  if (version == 0) return readMainNodeV0(r, version, node, waves, sets);
  if (version == 1) return readMainNodeV1(r, version, node, waves, sets);
  int rc = readToneGroupList(r, node.toneGroups);
  if (!rc) rc = readToneList(r, node.tones, node.toneGroups, waves, sets, node.sampleRate, node.pitch);
  if (rc || version < kMainNodeVersion) return rc;
  if (r->readUInt8() == 0) return 0;
  return readVoiceSetup(r, node.voiceSetup);
}

int suObjReader::readMainNodeV1(qoMemReader* r, int, suMainKeyNode& node, suWaveList& waves,
                                suFxEntryList& sets) {
  if (!r) return 0;
  int rc = readToneList(r, node.tones, node.toneGroups, waves, sets, node.sampleRate, node.pitch);
  if (!rc) rc = attachMixGroup(node);
  return rc;
}

int suObjReader::readMainNodeV0(qoMemReader* r, int, suMainKeyNode& node, suWaveList& waves,
                                suFxEntryList& sets) {
  if (!r) return 0;
  int rc = readToneList(r, node.tones, node.toneGroups, waves, sets, node.sampleRate, node.pitch);
  if (!rc) rc = attachMixGroup(node);
  for (int i = 0; !rc && i < 2; ++i) {
    if (r->readUInt8() == 0) continue;
    // Checked before the node is made.
    rc = checkOldExtraNode(*this, *r);
    if (rc) return rc;
    suSampleKeyNode* extra = new (std::nothrow) suSampleKeyNode();
    if (!extra || !node.baked.add(extra, nullptr)) {
      traceLog("E:%s:%d\n", "suObjReader", __LINE__);
      return kDamaged;
    }
    rc = readOldExtraNode(r, *extra);
  }
  return rc;
}

int suObjReader::readOldExtraNode(qoMemReader* r, suSampleKeyNode& node) {
  if (!r) return 0;
  int rc = checkOldExtraNode(*this, *r);
  if (rc) return rc;
  const int version = r->readUInt8();
  const int loopSeconds = r->readUInt8();
  // Not readCount: no samples follow, so the bytes left bound nothing; the
  // body's budget does.
  int32_t n = r->readInt32();
  if (n > oldFramesLeft) {
    traceLog("E:%s:%d\n", "suObjReader", __LINE__);
    n = static_cast<int32_t>(oldFramesLeft > 0 ? oldFramesLeft : 0);
  }
  double rate = node.sampleRate;
  int bits = node.bits;
  double pitch = node.pitch;
  double tune = node.tune;
  if (version >= 1) {
    rate = r->readDouble();
    bits = r->readInt16();
    pitch = r->readDouble();
    tune = static_cast<int8_t>(r->readUInt8());
  }
  if (!node.samples.allocate(n) || !node.samples.zero()) {
    traceLog("E:%s:%d\n", "suObjReader", __LINE__);
    return kDamaged;
  }
  oldFramesLeft -= n;
  node.sampleRate = rate;
  node.bits = bits;
  node.setPitch(pitch);
  node.tune = tune;
  node.loopLength = static_cast<int32_t>(loopSeconds * node.sampleRate);
  node.finish();
  return 0;
}

int suObjReader::attachMixGroup(suMainKeyNode& node) {
  if (node.tones.count() < 2) return 0;
  suToneGroup* group = node.toneGroups.append(new (std::nothrow) suToneGroup());
  if (!group) {
    traceLog("E:%s:%d\n", "suObjReader", __LINE__);
    return kDamaged;
  }
  group->name = qoStr("mix");
  for (int i = 0; i < node.tones.count(); ++i) node.tones.at(i)->toneGroup = group;
  return 0;
}

int suObjReader::readToneGroupList(qoMemReader* r, suToneGroupList& groups) {
  if (!r) return 0;
  r->readUInt8();
  const int count = r->readUInt16();
  return readEntries<suToneGroup>(r, count, 1, groups,
                                  [&](suToneGroup& group) { return readToneGroup(r, group); });
}

int suObjReader::readToneGroup(qoMemReader* r, suToneGroup& group) {
  if (!r) return 0;
  const int version = r->readUInt8();
  if (version < kToneGroupVersion) return readToneGroupV0(r, version, group);
  group.name = r->readShortString();
  const double gain = r->readDouble();
  int rc = checkFinite(gain);
  if (rc) return rc;
  group.gain = gain;
  group.enabled = r->readUInt8();
  return waveReader.readWaveCurve(r, group.curve);
}

int suObjReader::readToneGroupV0(qoMemReader* r, int version, suToneGroup& group) {
  if (!r) return 0;
  group.name = r->readShortString();
  group.gain = static_cast<int8_t>(r->readUInt8()) / 100.0;
  if (version >= 1) group.enabled = r->readUInt8();
  if (version >= 2) return readToneGroupCurveV0(r, group.curve);
  return 0;
}

int suObjReader::readToneGroupCurveV0(qoMemReader* r, waveCurve& curve) {
  if (!r) return 0;
  r->readUInt8();
  curve.controller = fromStoredSwapPairs(r->readUInt8());
  const int direction = fromStoredKeep123E(r->readUInt8());
  curve.shape = direction;
  curve.breakPoint = r->readUInt8() / 100.0;
  curve.peakValue = r->readUInt8() / 100.0;
  curve.startValue = r->readUInt8() / 100.0;
  curve.endValue = curve.startValue;
  curve.curvature1 = static_cast<int8_t>(r->readUInt8()) / 100.0;
  curve.curvature2 = static_cast<int8_t>(r->readUInt8()) / 100.0;
  // The old curves kept their bends unsigned and the direction signed them.
  if (direction == 2 || direction == 3) curve.curvature1 = -curve.curvature1;
  if (direction == 3) curve.curvature2 = -curve.curvature2;
  return 0;
}
