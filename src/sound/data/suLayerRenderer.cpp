/*
 * Turns a tone into samples in stages that lean on state left by the one before: setup stores the
 * rates and prepares envelope and filter, buildVoices fills the voice list and then the marks,
 * renderMarks advances each voice into its own buffer, and mix reads those buffers into the
 * caller's block. renderTone runs them in that order. Marks name voices by index, so the marks
 * have to be rebuilt whenever the voice list changes.
 */
#include "suLayerRenderer.h"

#include <cmath>

#include "qoTrace.h"
#include "suFrameVoice.h"
#include "suFxSet.h"
#include "suGenSequence.h"
#include "suPcmTone.h"
#include "suWaveGen.h"

// Tone sample of a generator's start on the tone's laid-out time axis.
static int32_t layerStartSample(const suWaveGen* gen, double rate) {
  // Adding 0.5 before the cast rounds to the nearest sample: 2.5 becomes 3.
  double s = gen->scaledStart * rate + 0.5;
  // Written as a negated comparison so that NaN also gives 0.
  if (!(s > 0.0)) return 0;
  // Limited before the cast, because converting a double beyond the int32 range is undefined.
  if (s >= 2147483647.0) return 2147483647;
  return (int32_t)s;
}

// A voice's buffer at tone sample i; 0.0 outside what the voice holds, so a
// voice whose range starts late (generators out of time order) reads silence.
static double layerVoiceSample(const suFrameVoice* v, int32_t i) {
  int64_t k = (int64_t)i - v->startSample;
  if (k < 0 || k >= v->toneBuffer.count || !v->toneBuffer.data) return 0.0;
  return v->toneBuffer.data[k];
}

// The list holds pointers, so the sort passes pointers to pointers. Equal positions fall back to
// the voice index, which keeps the order of such marks definite.
static int layerCompareMarks(const void* a, const void* b) {
  const suRenderMark* x = *static_cast<suRenderMark* const*>(a);
  const suRenderMark* y = *static_cast<suRenderMark* const*>(b);
  if (x->position != y->position) return x->position < y->position ? -1 : 1;
  if (x->voiceIndex != y->voiceIndex) return x->voiceIndex < y->voiceIndex ? -1 : 1;
  return 0;
}

suLayerRenderer::suLayerRenderer()
    : outputRate(44100.0), referenceFrequency(440.0), frequencyScale(1.0), tone(nullptr),
      m_voices("suLayerRenderer"), currentMark(nullptr), markIndex(0), clipped(false) {}

suLayerRenderer::~suLayerRenderer() {
  clearMarks();
  clearVoices();
}

suWaveGen* suLayerRenderer::lastFrame() const {
  suFrameVoice* v = m_voices.at(m_voices.count() - 1);
  if (!v || v->frames.count() < 1) return nullptr;
  return v->frames.last();
}

// The new voice starts where the last generator of the previous voice starts, not where that voice
// ends, and this overlap is what mix fades across. With generators at 0, 0.5 and 1.0 s, rate 1000
// and runs {0, 1} and {2}, the first voice covers 0 to 1000 and the second begins at 500, so they
// fade from 500 to 1000.
bool suLayerRenderer::addVoice(const suGenSequence& frames, int first, int last, suFxSet* effects,
                               int32_t toneLength) {
  if (last < first) return false;
  qoPtrList<suWaveGen*> run;
  for (int i = first; i <= last; ++i) {
    suWaveGen* gen = frames.at(i);
    if (!gen || !gen->enabled) continue;
    const int before = run.count();
    // An unchanged count is how a failed append shows.
    if (run.append(gen).count() == before) {
      traceLog("E:%s:%d\n", "suLayerRenderer", __LINE__);
      return false;
    }
  }
  if (run.count() < 1) return false;
  int32_t start = 0;
  int32_t end = toneLength;
  suWaveGen* previous = lastFrame();
  if (previous) start = layerStartSample(previous, outputRate);
  // A disabled generator after the run plays no part: its start time is not
  // laid out and must not cut the run short.
  suWaveGen* following = frames.at(last + 1);
  if (following && following->enabled) {
    int32_t e = layerStartSample(following, outputRate);
    end = e < toneLength ? e : toneLength;
  }
  suFrameVoice* voice = new (std::nothrow) suFrameVoice();
  if (!voice) {
    traceLog("E:%s:%d\n", "suLayerRenderer", __LINE__);
    return false;
  }
  if (!voice->setup(run, tone ? &tone->generators : nullptr, tone ? &tone->pitchCurve : nullptr,
                    effects, start, end, toneLength, outputRate, referenceFrequency, frequencyScale)) {
    traceLog("E:%s:%d\n", "suLayerRenderer", __LINE__);
    delete voice;
    return false;
  }
  return m_voices.append(voice) != nullptr;
}

bool suLayerRenderer::clearMarks() {
  ::deleteOwnedItems(m_marks);
  // Points into the list just emptied, so it must not survive it.
  currentMark = nullptr;
  markIndex = 0;
  return true;
}

// A voice from 0 to 1000 with blocks of 512 gets marks at 512 and 1024: the last one may pass
// endSample but is capped at toneLength. The position is kept in 64 bits so that adding a block
// cannot overflow.
bool suLayerRenderer::buildMarks(int32_t toneLength) {
  clearMarks();
  bool ok = true;
  for (int v = 0; v < m_voices.count(); ++v) {
    suFrameVoice* voice = m_voices.at(v);
    int32_t b = voice->blockLength(toneLength);
    if (b <= 0) continue;
    voice->start();
    // Positions are tone samples, so that voices sharing an effect set feed
    // it in the tone's time order whatever their start.
    int64_t p = voice->startSample;
    while (p < voice->endSample) {
      p += b;
      if (p > toneLength) p = toneLength;
      suRenderMark* mark = new (std::nothrow) suRenderMark{(int32_t)p, v, false};
      const int before = m_marks.count();
      if (!mark || m_marks.append(mark).count() == before) {
        traceLog("E:%s:%d\n", "suLayerRenderer", __LINE__);
        // Covers both failures: the mark is null, or it was made but the list did not take it.
        delete mark;
        ok = false;
        break;
      }
      if (p >= toneLength) break;
    }
  }
  // Marks were appended voice by voice; sorting interleaves them, so that rendering switches
  // between voices as tone time advances.
  m_marks.sort(layerCompareMarks);
  return ok;
}

bool suLayerRenderer::firstMark() {
  markIndex = 0;
  currentMark = m_marks.count() > 0 ? m_marks.get(0) : nullptr;
  return currentMark != nullptr;
}

bool suLayerRenderer::nextMark() {
  if (markIndex + 1 >= m_marks.count()) {
    // Parks the index at the count, so further calls keep answering false until firstMark.
    markIndex = m_marks.count();
    currentMark = nullptr;
    return false;
  }
  currentMark = m_marks.get(++markIndex);
  return true;
}

const suRenderMark* suLayerRenderer::markAt(int index) const {
  if (index < 0 || index >= m_marks.count()) return nullptr;
  return m_marks.get(index);
}

bool suLayerRenderer::setup(const suPcmTone* t, double rate, double reference, double scale) {
  tone = t;
  outputRate = rate;
  referenceFrequency = reference;
  frequencyScale = scale;
  amplitude.setup(t ? &t->envelope : nullptr, rate, false);
  // Without a usable rate no time can be laid out: refused.
  if (!(rate > 0.0) || !std::isfinite(rate)) {
    traceLog("E:%s:%d\n", "suLayerRenderer", __LINE__);
    return false;
  }
  return filter.setup(t ? &t->formants : nullptr, rate, reference, scale);
}

bool suLayerRenderer::clearVoices() {
  m_voices.deleteAll();
  return true;
}

// Walks the attack generators run by run, from index 0 to n. A negative n skips the loop, and a
// sustained tone then takes generator 0 as its sustaining one.
bool suLayerRenderer::buildVoices(const suPcmTone* t, int32_t toneLength) {
  clearVoices();
  if (!t) return buildMarks(toneLength);
  const suGenSequence& frames = t->generators;
  const int n = t->lastAttackIndex();
  int from = 0;
  while (from >= 0 && n >= 0) {
    int first = -1;
    int last = -1;
    int after = t->enabledRun(from, n, &first, &last);
    // A run always moves on; anything else would never end.
    if (after <= from) break;
    suWaveGen* head = frames.at(first);
    // The effect set of the run's first generator serves the whole run.
    addVoice(frames, first, last, head ? head->link() : nullptr, toneLength);
    from = after;
  }
  if (t->isSustained() && frames.at(n + 1)) addVoice(frames, n + 1, n + 1, nullptr, toneLength);
  return buildMarks(toneLength);
}

bool suLayerRenderer::renderMarks(int32_t toneLength) {
  (void)toneLength;
  for (bool more = firstMark(); more; more = nextMark()) {
    suFrameVoice* voice = m_voices.at(currentMark->voiceIndex);
    if (!voice) continue;
    // What is left up to the mark, in the voice's own time: position 1012, start 500 and counter 0
    // give 512 samples. Zero or less means the voice is already there.
    int64_t count = (int64_t)currentMark->position - voice->startSample - voice->counter;
    if (count > 0) voice->render((int32_t)count, currentMark->silence);
  }
  return true;
}

// v is the voice sounding and w the one after it; a to z is the stretch where both sound. With no
// next voice both limits equal count, so no fade happens and v is read to the end.
bool suLayerRenderer::mix(double* out, int32_t count, double gain) {
  clipped = false;
  if (m_voices.count() < 1 || !out) return true;
  int vi = 0;
  suFrameVoice* v = m_voices.at(0);
  suFrameVoice* w = m_voices.at(1);
  int32_t a = w ? w->startSample : count;
  int32_t z = w ? v->endSample : count;
  for (int32_t i = 0; i < count; ++i) {
    double x;
    if (a <= i && i < z) {
      // The weight runs linearly from 0 at a towards 1 at z: with a = 500 and z = 1000, sample 750
      // takes half of each voice. The branch needs a <= i < z, so the divisor cannot be zero.
      double t = (double)(i - a) / (double)(z - a);
      x = (1.0 - t) * layerVoiceSample(v, i) + t * layerVoiceSample(w, i);
    } else {
      // Once v has ended, w takes its place and the fade limits are worked out afresh for the
      // voice after it.
      if (i >= v->endSample && w) {
        v = w;
        ++vi;
        w = m_voices.at(vi + 1);
        a = w ? w->startSample : count;
        z = w ? v->endSample : count;
      }
      x = layerVoiceSample(v, i);
    }
    x *= amplitude.valueAt(i);
    // The filter gets the sample already shaped by the envelope, and gain comes last. The clip
    // test below therefore sees this tone's scaled share, not the total in out, and it only sets
    // the flag without limiting the sample.
    x = filter.sample(x) * gain;
    if (x > 1.0 || x < -1.0) clipped = true;
    out[i] += x;
  }
  return true;
}

bool suLayerRenderer::renderTone(const suPcmTone* t, double* out, int32_t count, double rate,
                                 double reference, double divisor, double gain) {
  // Reset here as well as in mix, so that the early returns do not leave an older result.
  clipped = false;
  if (!t || t->generators.count() < 1) return true;
  if (!(divisor > 0.0) || !std::isfinite(divisor)) {
    traceLog("E:%s:%d\n", "suLayerRenderer", __LINE__);
    return false;
  }
  if (!setup(t, rate, reference, t->pitchRatio / divisor)) return false;
  // A delay of 0.25 s at rate 8000 gives 2000; in a block of 5000 the tone then gets 3000 samples,
  // starting at out + 2000. A negative delay counts as none.
  double o = std::trunc(t->startDelay * rate);
  // A delay that fills the block leaves nothing of the tone in it.
  if (!(o < (double)count)) return true;
  int32_t offset = o > 0.0 ? (int32_t)o : 0;
  int32_t length = count - offset;
  buildVoices(t, length);
  renderMarks(length);
  return mix(out + offset, length, gain);
}
