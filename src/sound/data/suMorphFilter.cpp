#include "suMorphFilter.h"

#include <cmath>
#include <new>

#include "qoTrace.h"
#include "suFormantList.h"
#include "suPartialGroupList.h"
#include "suToneLayerSet.h"
#include "suTremoloBank.h"
#include "suTremoloShape.h"
#include "suVibratoBank.h"
#include "suVibratoShape.h"

suMorphFilter::suMorphFilter()
    : outputRate(44100.0),
      baseFrequency(440.0),
      frequencyScale(1.0),
      tremoloBank(new (std::nothrow) suTremoloBank()),
      vibratoBank(new (std::nothrow) suVibratoBank()),
      track(nullptr),
      prevFrame(nullptr),
      curFrame(nullptr),
      mix(0.0),
      mixStep(0.0),
      time(0.0),
      timeStep(1.0 / 44100.0),
      nextIndex(0),
      frameCount(0),
      bandsActive(false),
      highActive(false),
      lowActive(false),
      prevTremolo(nullptr),
      curTremolo(nullptr),
      prevVibrato(nullptr),
      curVibrato(nullptr),
      w0(1.0),
      w1(0.0),
      out(0.0),
      g0(1.0),
      g1(0.0) {
  if (!tremoloBank || !vibratoBank) traceLog("E:%s:%d\n", "suMorphFilter", __LINE__);
}

suMorphFilter::~suMorphFilter() {}

bool suMorphFilter::nextFrame() {
  // Without formants a tone passes into "no frame" at every sample; once
  // both frames are none and both banks empty, the copies and set-ups
  // below leave everything as it is (the high and low units play only
  // between two frames), so only the fade position moves.
  if (frames.count() == 0 && !prevFrame && !curFrame && !prevBank.hasUnits() && !curBank.hasUnits()) {
    prevTremolo = nullptr;
    curTremolo = nullptr;
    prevVibrato = nullptr;
    curVibrato = nullptr;
    mix -= 1.0;
    mixStep = 1.0;
    return true;
  }
  prevFrame = curFrame;
  curFrame = nextFrameItem();
  prevBank.copyFrom(curBank);
  prevHigh.copyFrom(curHigh);
  prevLow.copyFrom(curLow);
  prevTremolo = curTremolo;
  prevVibrato = curVibrato;
  if (curFrame) {
    curBank.setupFromBands(&curFrame->layers(), outputRate, baseFrequency, frequencyScale);
    curBank.rebuildAndReset();
    curHigh.setup(outputRate, baseFrequency, frequencyScale, &curFrame->node1);
    curLow.setup(outputRate, baseFrequency, frequencyScale, &curFrame->node2);
    curTremolo = tremoloBank ? tremoloBank->findPlain(curFrame->ampModRef()) : nullptr;
    curVibrato = vibratoBank ? vibratoBank->findPlain(curFrame->pitchModRef()) : nullptr;
  } else {
    // The units keep their settings: a set-up without a partial changes nothing.
    curBank.setupFromBands(nullptr, outputRate, baseFrequency, frequencyScale);
    curBank.rebuild();
    curTremolo = nullptr;
    curVibrato = nullptr;
  }
  mix -= 1.0;
  if (prevFrame) {
    const double d = outputRate * prevFrame->scaledLength;
    // A formant of length 0 (or not a number) holds the fade. A fade shorter
    // than one sample takes one: a larger step would make sample() pass
    // through frames by the thousand, or for ever, on a tiny length.
    mixStep = d > 0.0 ? 1.0 / d : 0.0;
    if (mixStep > 1.0) mixStep = 1.0;
  } else {
    mixStep = 1.0;
  }
  return true;
}

suToneLayerSet* suMorphFilter::nextFrameItem() {
  const int n = frames.count();
  if (n == 0) return nullptr;
  if (nextIndex < 0) nextIndex = 0;
  if (nextIndex > n - 1) nextIndex = n - 1;
  suToneLayerSet* frame = frames.get(nextIndex);
  if (nextIndex < n - 1) ++nextIndex;
  return frame;
}

bool suMorphFilter::hasActiveBands() const {
  for (int i = 0; i < frames.count(); ++i) {
    const suToneLayerSet* frame = frames.get(i);
    if (frame && frame->enabled && frame->layers().anyEnabledPartial()) return true;
  }
  return false;
}

bool suMorphFilter::clear() {
  prevBank.clear();
  curBank.clear();
  highActive = false;
  lowActive = false;
  prevTremolo = nullptr;
  curTremolo = nullptr;
  prevVibrato = nullptr;
  curVibrato = nullptr;
  frames.clear();
  // The frame pointers named entries of the emptied list.
  prevFrame = nullptr;
  curFrame = nullptr;
  nextIndex = 0;
  frameCount = 0;
  track = nullptr;
  bandsActive = hasActiveBands();
  return true;
}

bool suMorphFilter::copyFrom(const suMorphFilter& other) {
  if (&other == this) return true;
  bool ok = true;
  outputRate = other.outputRate;
  baseFrequency = other.baseFrequency;
  frequencyScale = other.frequencyScale;
  ok = prevBank.copyFrom(other.prevBank) && ok;
  ok = curBank.copyFrom(other.curBank) && ok;
  ok = prevHigh.copyFrom(other.prevHigh) && ok;
  ok = curHigh.copyFrom(other.curHigh) && ok;
  ok = prevLow.copyFrom(other.prevLow) && ok;
  ok = curLow.copyFrom(other.curLow) && ok;
  ok = liveHigh.copyFrom(other.liveHigh) && ok;
  ok = liveLow.copyFrom(other.liveLow) && ok;
  track = other.track;
  if (frames.assign(other.frames).count() != other.frames.count()) {
    traceLog("E:%s:%d\n", "suMorphFilter", __LINE__);
    frames.clear();
    ok = false;
  }
  prevFrame = other.prevFrame;
  curFrame = other.curFrame;
  mix = other.mix;
  mixStep = other.mixStep;
  time = other.time;
  timeStep = other.timeStep;
  nextIndex = other.nextIndex;
  frameCount = other.frameCount;
  bandsActive = other.bandsActive;
  highActive = other.highActive;
  lowActive = other.lowActive;
  // The other's modulators belong to its banks and die with them: this
  // chain plays its own, loaded from the same formants and found by the
  // settings the other's play.
  prevTremolo = nullptr;
  curTremolo = nullptr;
  prevVibrato = nullptr;
  curVibrato = nullptr;
  if (tremoloBank && vibratoBank) {
    ok = loadBanks() && ok;
    // Each shape goes on from where the other's of the same setting is.
    if (other.tremoloBank)
      for (int i = 0; i < tremoloBank->count(); ++i) {
        suTremoloShape* mine = tremoloBank->at(i);
        const suTremoloShape* theirs = other.tremoloBank->find(mine->setting);
        if (theirs) mine->copyFrom(*theirs);
      }
    if (other.vibratoBank)
      for (int i = 0; i < vibratoBank->count(); ++i) {
        suVibratoShape* mine = vibratoBank->at(i);
        const suVibratoShape* theirs = other.vibratoBank->find(mine->setting);
        if (theirs) mine->copyFrom(*theirs);
      }
    if (other.prevTremolo) prevTremolo = tremoloBank->findPlain(other.prevTremolo->setting);
    if (other.curTremolo) curTremolo = tremoloBank->findPlain(other.curTremolo->setting);
    if (other.prevVibrato) prevVibrato = vibratoBank->findPlain(other.prevVibrato->setting);
    if (other.curVibrato) curVibrato = vibratoBank->findPlain(other.curVibrato->setting);
  } else {
    traceLog("E:%s:%d\n", "suMorphFilter", __LINE__);
    ok = false;
  }
  w0 = other.w0;
  w1 = other.w1;
  out = other.out;
  g0 = other.g0;
  g1 = other.g1;
  return ok;
}

bool suMorphFilter::setup(const suFormantList* t, double rate, double baseHz, double scale) {
  clear();
  if (!(rate > 0.0) || !std::isfinite(rate)) {
    traceLog("E:%s:%d\n", "suMorphFilter", __LINE__);
    return false;
  }
  if (!tremoloBank || !vibratoBank) {
    traceLog("E:%s:%d\n", "suMorphFilter", __LINE__);
    return false;
  }
  track = t;
  outputRate = rate;
  baseFrequency = baseHz;
  frequencyScale = scale;
  bool ok = true;
  if (t && !t->collectEnabled(frames)) {
    traceLog("E:%s:%d\n", "suMorphFilter", __LINE__);
    frames.clear();
    ok = false;
  }
  // The banks load from the formants that play, so they come after them.
  ok = loadBanks() && ok;
  time = 0.0;
  timeStep = 1.0 / rate;
  frameCount = frames.count();
  nextIndex = 0;
  bandsActive = hasActiveBands();
  mix = 2.0;
  nextFrame();
  nextFrame();
  const bool both = t && prevFrame && curFrame;
  highActive = both && t->byte1 != 0;
  lowActive = both && t->byte2 != 0;
  // The live units filter at the output rate; left at their constructed
  // 44100 Hz they would put every cut-off in the wrong place at any other.
  liveHigh.sampleRate = rate;
  liveLow.sampleRate = rate;
  rewind();
  return ok;
}

bool suMorphFilter::loadBanks() {
  // Tremolos at speed 1.0; vibratos at the output rate for the frequency
  // scale and the base frequency, speed 1.0 (the last value is unused).
  const bool a = tremoloBank->loadFromFramesAlt(frames, outputRate, 1.0);
  const bool b =
      vibratoBank->loadFromFramesAlt(frames, outputRate, frequencyScale, baseFrequency, 1.0, 1.0);
  return a && b;
}

bool suMorphFilter::rewind() {
  prevBank.resetAll();
  curBank.resetAll();
  prevHigh.reset();
  curHigh.reset();
  prevLow.reset();
  curLow.reset();
  liveHigh.reset();
  liveLow.reset();
  return true;
}

double suMorphFilter::sample(double x) {
  while (mix >= 1.0) nextFrame();
  if (tremoloBank) tremoloBank->step(1.0);
  if (vibratoBank) vibratoBank->step();
  w0 = 1.0 - mix;
  w1 = mix;
  double y = x;
  if (bandsActive) {
    const double f0 = prevVibrato ? prevVibrato->pitchRatio(1.0) : 1.0;
    const double f1 = curVibrato ? curVibrato->pitchRatio(1.0) : 1.0;
    y = w0 * prevBank.process(x, f0) + w1 * curBank.process(x, f1);
  }
  g0 = prevTremolo ? w0 * prevTremolo->output : w0;
  g1 = curTremolo ? w1 * curTremolo->output : w1;
  y = (g0 + g1) * y;
  if (highActive) {
    liveHigh.morph(prevHigh, curHigh, mix);
    y = liveHigh.process(y, 1.0);
  }
  if (lowActive) {
    liveLow.morph(prevLow, curLow, mix);
    y = liveLow.process(y, 1.0);
  }
  mix += mixStep;
  time += timeStep;
  out = y;
  return y;
}
