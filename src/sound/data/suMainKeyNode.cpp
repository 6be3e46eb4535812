/*
 * Turns a list of PCM tones into ready-rendered sample nodes and serves notes from those nodes.
 * bake prepares the enabled tones, walks the ungrouped tones and then each group, lets
 * classifyTones split them into three sets, and has bakeGroup mix a set into a new node in baked.
 * Helpers that measure duration, span and loop decide how long that node is. Tones point at groups
 * and baked keys point at group curves, so copying, clearing and deleting a group each follow an
 * order that keeps those links valid.
 */
#include "suMainKeyNode.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "muiMain.h"
#include "qoTrace.h"
#include "suBakeProgress.h"
#include "suEnvelope.h"
#include "suNoiseGen.h"
#include "suPartialGroupList.h"
#include "suPcmTone.h"
#include "suSampleKeyNode.h"
#include "suPartialGen.h"
#include "suToneGroup.h"
#include "suWsServices.h"
#include "waveBuffer.h"
#include "waveOpContext.h"

namespace {

const char* const kTag = "suMainKeyNode";

// A baked node longer than this (about 50 minutes at 44.1 kHz) comes from
// damaged durations, not from a tone anyone designed: refused rather than
// overflowing the frame count.
const double kMaxBakedFrames = 134217728.0;

// 64-bit float mono: what a buffer without a format is given to render into.
const int32_t kRenderCode = 5;

// A frame count from seconds x rate, or -1 when it is no count at all.
int32_t framesOf(double frames) {
  // The negated test also catches NaN, which fails every comparison: it gives 0 together with the
  // negatives instead of reaching the cast.
  if (!(frames >= 0.0)) return 0;
  if (frames > kMaxBakedFrames) return -1;
  // The cast drops the fraction, so a caller that wants rounding adds 0.5 first: 0.25 s at 44100
  // Hz is 11025.5 and gives 11025.
  return static_cast<int32_t>(frames);
}

}  // namespace

suMainKeyNode::suMainKeyNode() { kind = 2; }

suMainKeyNode::~suMainKeyNode() {
  // The baked nodes first: nothing of theirs refers to the tones, but the
  // keys point at the groups' curves.
  baked.clear();
}

bool suMainKeyNode::copyFrom(const suKeyNode& other) {
  // With source and target the same node, clearAll would empty the source before anything is read
  // from it.
  if (&other == this) return true;
  clearAll();
  copyBase(other);
  bool ok = true;
  // A node of another kind gives only its base fields; the lists stay empty and finish still runs.
  const suMainKeyNode* source = dynamic_cast<const suMainKeyNode*>(&other);
  if (source) {
    // Groups are copied before tones, because the tone copy needs both lists of group pointers to
    // move each tone from a source group to the copy at the same position. A failed step only
    // clears ok, and the rest is still copied.
    if (!toneGroups.copyFrom(source->toneGroups)) ok = false;
    suToneGroupRefs dstGroups;
    suToneGroupRefs srcGroups;
    toneGroups.refs(dstGroups);
    source->toneGroups.refs(srcGroups);
    if (!tones.copyFrom(source->tones, &dstGroups, &srcGroups)) ok = false;
    if (!baked.copyFrom(source->baked)) ok = false;
    // The copied keys still name the source's group curves, which go with
    // the source; a voice reads its key as its layer descriptor.
    for (int32_t i = 0; i < baked.count(); ++i) {
      suKeyNodePair* pair = baked.at(i);
      // A key that is not found among the source's groups is kept as it stands.
      const int at = source->toneGroups.indexOfKey(pair->layerRef);
      if (at >= 0) pair->layerRef = toneGroups.keyAt(at);
    }
  }
  if (!finish()) ok = false;
  if (!ok) traceLog("E:%s:%d\n", kTag, __LINE__);
  return ok;
}

suKeyNode* suMainKeyNode::clone() const {
  suMainKeyNode* copy = new (std::nothrow) suMainKeyNode();
  if (copy) copy->copyFrom(*this);
  return copy;
}

// This call and the three after it go to the tones alone; the nodes in baked are not touched, so
// their samples stay until bake replaces them.
bool suMainKeyNode::waveChanged(suWaveItem* wave) {
  for (int i = 0; i < tones.count(); ++i) tones.at(i)->waveChanged(wave);
  return true;
}

bool suMainKeyNode::dropWave(suWaveItem* wave) {
  for (int i = 0; i < tones.count(); ++i) tones.at(i)->dropWave(wave);
  return true;
}

bool suMainKeyNode::validateWaves(suWaveList* waves) {
  for (int i = 0; i < tones.count(); ++i) tones.at(i)->validateWaves(waves);
  return true;
}

bool suMainKeyNode::dropRegion(waveSample* mark) {
  for (int i = 0; i < tones.count(); ++i) tones.at(i)->dropRegion(mark);
  return true;
}

bool suMainKeyNode::setPitch(double hz) {
  suKeyNode::setPitch(hz);
  tones.setPitchAll(hz);
  return baked.setPitchAll(hz);
}

bool suMainKeyNode::revalidate() { return tones.finishAll(); }

int32_t suMainKeyNode::size() const {
  int32_t units = 0;
  suToneSet plain;
  suToneSet fixed;
  suToneSet sustained;
  // Index -1 stands for the tones without a group. The walk and the split are those of bake, so
  // the sum covers the sets it renders.
  for (int g = -1; g < toneGroups.count(); ++g) {
    classifyTones(plain, fixed, sustained, g < 0 ? nullptr : toneGroups.at(g));
    units += toneWorkUnits(plain) + toneWorkUnits(fixed) + toneWorkUnits(sustained);
  }
  return units;
}

bool suMainKeyNode::bake(suBakeProgress* progress) {
  // A total that is already set stands, so a caller can enter one that covers more than this node.
  if (progress && progress->total == 0) progress->total = size();
  collectFlag = false;
  baked.clear();
  for (int i = 0; i < tones.count(); ++i) {
    if (!tones.at(i)->enabled) tones.at(i)->activate(false);
  }
  for (int i = 0; i < tones.count(); ++i) {
    suPcmTone* tone = tones.at(i);
    // This runs even for an enabled tone whose group is disabled, although classifyTones then puts
    // it in no set.
    if (tone->enabled) tone->prepareRender(progress, pitch, sampleRate);
  }
  bool ok = true;
  suToneSet plain;
  suToneSet fixed;
  suToneSet sustained;
  for (int g = -1; g < toneGroups.count(); ++g) {
    const suToneGroup* group = g < 0 ? nullptr : toneGroups.at(g);
    // A failure is remembered but does not end the walk: the remaining sets are still baked, and
    // false tells that something is missing.
    if (!classifyTones(plain, fixed, sustained, group)) ok = false;
    if (plain.count() > 0 && !bakeGroup(progress, plain, group, false)) ok = false;
    if (fixed.count() > 0 && !bakeGroup(progress, fixed, group, true)) ok = false;
    if (!bakeSustainedTones(progress, sustained, group)) ok = false;
  }
  return ok;
}

bool suMainKeyNode::bakeIfNeeded(suBakeProgress* progress) {
  activateTones();
  return bake(progress);
}

bool suMainKeyNode::finish() {
  tones.refreshAll();
  baked.finishAll();
  voiceSetup.updateOptions();
  voiceSetup.updateTaps(0);
  return true;
}

bool suMainKeyNode::prepare(suToneVoice* request, const waveCurve*) { return baked.prepareAll(request); }

double suMainKeyNode::tuneRatio() const { return 1.0; }

int32_t suMainKeyNode::length() const { return baked.maxLength(); }

bool suMainKeyNode::scalePitch(double factor) {
  tones.scalePitchAll(factor);
  suKeyNode::scalePitch(factor);
  return baked.scalePitchAll(factor);
}

bool suMainKeyNode::collect(qoPtrList<void*>& list, int32_t record[4]) { return tones.collect(list, record); }

bool suMainKeyNode::relay1(int32_t, int32_t, int32_t) {
  voiceSetup.spectrum.engines[0].restartInput();
  return true;
}

bool suMainKeyNode::relay2(int32_t, int32_t, int32_t) {
  voiceSetup.spectrum.engines[1].restartInput();
  return true;
}

int32_t suMainKeyNode::toneWorkUnits(const suToneSet& set) const {
  int32_t units = 0;
  for (int i = 0; i < set.count(); ++i) units += set.get(i)->workUnits();
  return units;
}

bool suMainKeyNode::classifyTones(suToneSet& plain, suToneSet& fixed, suToneSet& sustained,
                                  const suToneGroup* group) const {
  plain.clear();
  fixed.clear();
  sustained.clear();
  // A disabled group leaves the three sets empty and counts as success, so its tones end up in no
  // baked node.
  if (group && !group->enabled) return true;
  for (int i = 0; i < tones.count(); ++i) {
    suPcmTone* tone = tones.at(i);
    if (!tone->enabled || tone->toneGroup != group) continue;
    // Sustain is tested first, so a sustained tone of fixed pitch goes to sustained;
    // bakeSustainedTones reads fixedPitch again to choose the pitch rule.
    suToneSet& into = tone->isSustained() ? sustained : (tone->fixedPitch ? fixed : plain);
    const int before = into.count();
    into.append(tone);
    // Whether append worked is judged by the count, which must have grown by exactly one.
    if (into.count() != before + 1) {
      traceLog("E:%s:%d\n", kTag, __LINE__);
      return false;
    }
  }
  return true;
}

suSampleKeyNode* suMainKeyNode::bakeGroup(suBakeProgress* progress, const suToneSet& set, const suToneGroup* group,
                                          bool fixedPitchRule) {
  const double d = baseDuration(set);
  // Set before the measurements below, so that they are taken under the same time scale d that
  // renderAdd receives.
  setToneDuration(set, d);
  const bool oneShot = allOneShot(set);
  const bool sustains = anySustained(set);
  const double t1 = maxDuration(set);
  double span = maxSpan(set);
  const double t3 = maxLoopLength(set);
  // One-shot tones that do not sustain last no longer than the longest duration, others at least
  // that long. With a duration of 0.8 s, a one-shot span of 1.2 s is cut to 0.8 s, while a span of
  // 0.5 s in a mixed set grows to 0.8 s.
  if (oneShot) {
    if (!sustains && span > t1) span = t1;
  } else {
    span = std::max(span, t1);
    if (sustains && anyReleaseExtended(set)) span += 2.0;
  }
  suSampleKeyNode* node = new (std::nothrow) suSampleKeyNode();
  if (!node) {
    traceLog("E:%s:%d\n", kTag, __LINE__);
    return nullptr;
  }
  node->setPitch(pitch);
  node->sampleRate = sampleRate;
  node->fixedPitch = fixedPitchRule;
  node->ownPitchRule = true;
  int32_t frames = 0;
  if (oneShot || !sustains) {
    frames = framesOf(span * sampleRate + 0.5);
  } else {
    // The loop follows directly on the span. A span of 1.5 s and a loop of 0.25 s at 44100 Hz give
    // a start of 66150, a loop of 11025 and 77175 frames in all.
    const int32_t start = framesOf(span * sampleRate);
    const int32_t loop = framesOf(t3 * sampleRate + 0.5);
    // Each part can be within the limit while the sum is not: 100000000 and 50000000 frames pass
    // alone but are refused together.
    frames = (start < 0 || loop < 0 || start + static_cast<double>(loop) > kMaxBakedFrames) ? -1 : start + loop;
    node->loopStart = start;
    node->loopLength = loop;
  }
  // Zero frames are no error: nothing is allocated and the empty node is still added to baked.
  if (frames < 0 || (frames > 0 && !node->samples.allocate(frames))) {
    traceLog("E:%s:%d\n", kTag, __LINE__);
    delete node;
    return nullptr;
  }
  // The tones are mixed on top of one another below, so the samples have to start as silence.
  node->samples.zero();
  const double g = groupGainScale(group);
  for (int i = 0; i < set.count(); ++i) {
    suPcmTone* tone = set.get(i);
    tone->renderAdd(progress, node->samples.data, frames, sampleRate, pitch, d, tone->gainFactor() * g);
    // Only raised here. bake lowers the flag once at its start, so it speaks for all the sets of
    // one bake.
    if (tone->collect) collectFlag = true;
  }
  node->finish();
  if (!baked.add(node, group ? &group->curve : nullptr)) {
    traceLog("E:%s:%d\n", kTag, __LINE__);
    return nullptr;
  }
  return node;
}

bool suMainKeyNode::bakeSustainedTones(suBakeProgress* progress, suToneSet& set, const suToneGroup* group) {
  if (set.count() < 1) return true;
  std::vector<suPcmTone*> order;
  for (int i = 0; i < set.count(); ++i) order.push_back(set.get(i));
  // The sort is stable, so among equal loopFrames the tone latest in the set stays last, and that
  // tone decides the run's pitch rule.
  std::stable_sort(order.begin(), order.end(),
                   [](const suPcmTone* a, const suPcmTone* b) { return a->loopFrames > b->loopFrames; });
  bool ok = true;
  suToneSet run;
  for (size_t i = 0; i < order.size(); ++i) {
    run.append(order[i]);
    // A run closes where the next value differs or the list ends. loopFrames of 200, 100, 200 sort
    // to 200, 200, 100 and give two nodes.
    const bool last = i + 1 == order.size() || order[i + 1]->loopFrames != order[i]->loopFrames;
    if (!last) continue;
    if (run.count() < 1) {
      traceLog("E:%s:%d\n", kTag, __LINE__);
      ok = false;
    } else if (!bakeGroup(progress, run, group, run.last()->fixedPitch != 0)) {
      ok = false;
    }
    run.clear();
  }
  return ok;
}

double suMainKeyNode::maxLoopLength(const suToneSet& set) const {
  double longest = 0.0;
  for (int i = 0; i < set.count(); ++i) longest = std::max(longest, set.get(i)->loopLength());
  return longest;
}

bool suMainKeyNode::allOneShot(const suToneSet& set) const {
  for (int i = 0; i < set.count(); ++i) {
    if (!set.get(i)->isOneShot()) return false;
  }
  return true;
}

bool suMainKeyNode::anySustained(const suToneSet& set) const {
  for (int i = 0; i < set.count(); ++i) {
    if (set.get(i)->isSustained()) return true;
  }
  return false;
}

bool suMainKeyNode::anyReleaseExtended(const suToneSet& set) const {
  for (int i = 0; i < set.count(); ++i) {
    if (set.get(i)->hasEnabledFormants()) return true;
  }
  return false;
}

double suMainKeyNode::baseDuration(const suToneSet&) const { return 1.0; }

bool suMainKeyNode::setToneDuration(const suToneSet& set, double factor) {
  for (int i = 0; i < set.count(); ++i) set.get(i)->setDuration(factor);
  return true;
}

double suMainKeyNode::maxDuration(const suToneSet& set) const {
  double longest = 0.0;
  for (int i = 0; i < set.count(); ++i) longest = std::max(longest, set.get(i)->duration());
  return longest;
}

double suMainKeyNode::maxSpan(const suToneSet& set) const {
  double longest = 0.0;
  for (int i = 0; i < set.count(); ++i) {
    const suPcmTone* tone = set.get(i);
    // The wait before the loop counts only as far as it exceeds spanU: spanV 0.5, loopStartTime
    // 0.8 and spanU 0.3 give 1.0 s; with a loopStartTime of 0.2 it stays 0.5 s.
    const double span = tone->spanV() + std::max(0.0, tone->loopStartTime() - tone->spanU());
    longest = std::max(longest, span);
  }
  return longest;
}

bool suMainKeyNode::clearAll() {
  // The edit state's current frame and filter frame belong to the tones
  // deleted here: kept, they would reach freed frames.
  voiceSetup.setCurrentFrame(nullptr);
  voiceSetup.clearCurrentFilterFrame();
  // Baked keys and tones both point into the groups, so the groups are emptied last.
  baked.clear();
  tones.clear();
  toneGroups.clear();
  return true;
}

bool suMainKeyNode::deleteGroupAt(int index) {
  suToneGroup* group = toneGroups.at(index);
  if (!group) return false;
  tones.dropGroupAll(group);
  // A note started from a node still keyed by the curve would read it as
  // its layer descriptor after the group is gone.
  for (int32_t i = 0; i < baked.count(); ++i) {
    suKeyNodePair* pair = baked.at(i);
    if (pair->layerRef == &group->curve) pair->layerRef = nullptr;
  }
  // A note the render is starting now may have taken the key just before:
  // the group goes once no block can read it.
  return suWsServices::releaseToneGroup(toneGroups.take(index));
}

double suMainKeyNode::groupGainScale(const suToneGroup* group) const {
  if (!group) return 1.0;
  // Counted over the whole node and not over the set being baked, so a group split into several
  // sets keeps one divisor: a gain of 0.8 with four tones gives 0.2 for each.
  const int members = tones.countInGroup(group);
  const double factor = group->gainFactor();
  return members > 0 ? factor / members : factor;
}

bool suMainKeyNode::initNoisePreset() {
  clearAll();
  suPcmTone* tone = new (std::nothrow) suPcmTone();
  suNoiseGen* gen = new (std::nothrow) suNoiseGen();
  if (!tone || !gen) {
    traceLog("E:%s:%d\n", kTag, __LINE__);
    // One of the two may exist; deleting a null pointer does nothing. The node stays empty after
    // this, as clearAll has already run.
    delete tone;
    delete gen;
    return false;
  }
  tone->name = "main";
  tone->setBaseFrequency(pitch);
  tone->setPitch(pitch);
  // A short noise burst: full level after 5 ms, down to 20 % at 100 ms,
  // silent at 500 ms.
  tone->envelope.clear();
  tone->envelope.append(new (std::nothrow) suEnvPoint(0.005, 1.0, -0.2));
  tone->envelope.append(new (std::nothrow) suEnvPoint(0.1, 0.2, -0.4));
  tone->envelope.append(new (std::nothrow) suEnvPoint(0.5, 0.0, -0.4));
  tones.append(tone);
  tone->generators.append(gen);
  gen->groups.newGroup();
  gen->setBaseFrequency(pitch);
  gen->filterNode1.setFrequency(2.0 * pitch);
  gen->filterNode1.enabled = 1;
  gen->filterNode2.setFrequency(3.0 * pitch);
  gen->filterNode2.enabled = 1;
  gen->propagateBaseFrequency();
  gen->setDirty(1);
  finish();
  return bakeIfNeeded(nullptr);
}

bool suMainKeyNode::initDefault() {
  clearAll();
  muiMain* host = muiMain::instance();
  const int bits = host ? host->settingValue(1) : 0;
  // A setting outside the allowed range leaves the analysis bits as they were.
  if (bits >= suAnalysisSet::kMinBits && bits <= suAnalysisSet::kMaxBits) voiceSetup.spectrum.setBits(bits);
  suPcmTone* tone = new (std::nothrow) suPcmTone();
  suPartialGen* gen = new (std::nothrow) suPartialGen();
  if (!tone || !gen) {
    traceLog("E:%s:%d\n", kTag, __LINE__);
    delete tone;
    delete gen;
    return false;
  }
  tone->name = "main";
  tone->setBaseFrequency(pitch);
  tone->setPitch(pitch);
  tones.append(tone);
  tone->generators.append(gen);
  gen->setBaseFrequency(pitch);
  gen->propagateBaseFrequency();
  gen->addGroup();
  const bool ok = bakeIfNeeded(nullptr);
  finish();
  return ok;
}

bool suMainKeyNode::renderInto(waveBuffer& buffer, int32_t a, int32_t b) {
  const int32_t frames = length();
  if (buffer.typeCode == 0 && !buffer.setFormat(buffer.sampleRate, kRenderCode)) {
    traceLog("E:%s:%d\n", kTag, __LINE__);
    return false;
  }
  waveOpContext ctx;
  if (!buffer.resize(ctx, frames, false, true)) {
    traceLog("E:%s:%d\n", kTag, __LINE__);
    return false;
  }
  // With nothing baked the buffer has been resized to no frames, which counts as success.
  if (frames < 1) return true;
  std::vector<double> block(static_cast<size_t>(frames), 0.0);
  const bool ok = suWsServices::renderKeyNode(this, buffer.sampleRate, a, b, block.data(), frames);
  // Copied even when the render failed: block began as zeros, so frames it did not write come out
  // silent, and the result still reports the failure.
  for (int32_t i = 0; i < frames; ++i) buffer.writeSample(i, block[static_cast<size_t>(i)]);
  if (!ok) traceLog("E:%s:%d\n", kTag, __LINE__);
  return ok;
}

bool suMainKeyNode::activateTones() {
  // Disabled tones are included; in bakeIfNeeded, bake follows and calls activate(false) on those.
  for (int i = 0; i < tones.count(); ++i) tones.at(i)->activate(true);
  return true;
}

bool suMainKeyNode::dropEffectSet(const suFxSet* set) {
  for (int i = 0; i < tones.count(); ++i) tones.at(i)->dropLink(set);
  return true;
}
