#include "suKeyNode.h"

#include <new>

#include "qoTrace.h"
#include "suMainKeyNode.h"
#include "suSampleKeyNode.h"
#include "suSetKeyNode.h"
#include "suTemperament.h"

suKeyNode::suKeyNode()
    : kind(0),
      sampleRate(44100.0),
      bits(16),
      pitch(440.0),
      speed(1.0),
      fixedPitch(false),
      releaseTime(0.05),
      enabled(true),
      collectFlag(false),
      ownPitchRule(false),
      ownRelease(false) {}

suKeyNode::~suKeyNode() {}

suKeyNode* suKeyNode::createOfKind(int32_t kind) {
  switch (kind) {
    case 1: return new (std::nothrow) suSampleKeyNode();
    case 2: return new (std::nothrow) suMainKeyNode();
    case 3: return new (std::nothrow) suSetKeyNode();
    default: return nullptr;
  }
}

suKeyNode* suKeyNode::createForNote(int32_t kind, int note, const suTemperament& temperament) {
  // Outside the table the frequency is 0, which would silently become the
  // lowest settable pitch and play every note many octaves too high.
  if (note < 0 || note > 127) {
    traceLog("E:%s:%d\n", "suKeyNode", __LINE__);
    return nullptr;
  }
  suKeyNode* node = createOfKind(kind);
  if (!node) {
    traceLog("E:%s:%d\n", "suKeyNode", __LINE__);
    return nullptr;
  }
  node->setPitch(temperament.noteFrequency(note));
  node->finish();
  return node;
}

// A clone is of the same class anyway; across classes, taking the other's
// kind would make the node claim a class it is not, and whoever casts by
// kind would read fields it does not have.
void suKeyNode::copyBase(const suKeyNode& other) {
  sampleRate = other.sampleRate;
  bits = other.bits;
  pitch = other.pitch;
  speed = other.speed;
  fixedPitch = other.fixedPitch;
  releaseTime = other.releaseTime;
  enabled = other.enabled;
  collectFlag = other.collectFlag;
  ownPitchRule = other.ownPitchRule;
  ownRelease = other.ownRelease;
}

bool suKeyNode::copyFrom(const suKeyNode& other) {
  if (&other != this) copyBase(other);
  return true;
}

suKeyNode* suKeyNode::clone() const {
  suKeyNode* copy = new (std::nothrow) suKeyNode();
  if (copy) copy->copyFrom(*this);
  return copy;
}

bool suKeyNode::waveChanged(suWaveItem*) { return true; }
bool suKeyNode::dropWave(suWaveItem*) { return true; }
bool suKeyNode::validateWaves(suWaveList*) { return true; }
bool suKeyNode::dropRegion(waveSample*) { return true; }
bool suKeyNode::dropLink(suPerfItem*) { return true; }
bool suKeyNode::validateLinks(suPerfItemList*) { return true; }

bool suKeyNode::setPitch(double hz) {
  // Written so that NaN also lands on the lower bound.
  if (!(hz >= 0.5)) hz = 0.5;
  if (hz > 20000.0) hz = 20000.0;
  pitch = hz;
  return true;
}

double suKeyNode::getPitch() const { return pitch; }
bool suKeyNode::revalidate() { return true; }
int32_t suKeyNode::size() const { return 0; }
bool suKeyNode::bake(suBakeProgress*) { return true; }
bool suKeyNode::bakeIfNeeded(suBakeProgress* progress) { return bake(progress); }
bool suKeyNode::finish() { return true; }
bool suKeyNode::prepare(suToneVoice*, const waveCurve*) { return true; }
double suKeyNode::tuneRatio() const { return 1.0; }
int32_t suKeyNode::length() const { return 0; }

bool suKeyNode::scalePitch(double factor) {
  pitch *= factor;
  return true;
}

bool suKeyNode::collect(qoPtrList<void*>&, int32_t[4]) { return true; }
bool suKeyNode::relay1(int32_t, int32_t, int32_t) { return true; }
bool suKeyNode::relay2(int32_t, int32_t, int32_t) { return true; }
bool suKeyNode::dropEffectSet(const suFxSet*) { return true; }
