/*
 * Plays a tone as a sequence of wave generators whose rendered sources a layered renderer joins.
 * Changes to tremolos, vibratos and waves only mark generators dirty; prepareRender later sorts
 * the sequence, renders what is marked and sets the pitch ratio and loop length, so it comes
 * before renderAdd. Loop, span and one-shot answers come from the last enabled generator, which
 * makes the order of the sequence part of their result. Generators refer to the tone's own
 * tremolos and vibratos, so copies are re-linked and removals passed on.
 */
#include "suPcmTone.h"

#include <cmath>
#include <new>

#include "qoTrace.h"
#include "suLayerRenderer.h"
#include "suPcmToneSnapshot.h"
#include "suWaveGen.h"
#include "suWsServices.h"
#include "waveSample.h"

suPcmTone::suPcmTone() { kind = kPcm; }

suPcmTone::~suPcmTone() {}

bool suPcmTone::clear() {
  suTone::clear();
  return generators.clear();
}

bool suPcmTone::copyFrom(const suTone& source, const suToneGroupRefs* dstGroups,
                         const suToneGroupRefs* srcGroups) {
  if (&source == this) return true;
  bool ok = suTone::copyFrom(source, dstGroups, srcGroups);
  const suPcmTone* pcm = dynamic_cast<const suPcmTone*>(&source);
  if (!pcm) return ok;
  // Cloned pair by pair so that every copy is re-linked against its own
  // source even when one cannot be cloned.
  for (int i = 0; i < pcm->generators.count(); ++i) {
    const suWaveGen* from = pcm->generators.at(i);
    suWaveGen* copy = generators.append(from->clone());
    if (!copy) {
      traceLog("E:%s:%d\n", "suPcmTone", __LINE__);
      ok = false;
      continue;
    }
    // The call stands left of && so that it still runs after an earlier failure; otherwise the
    // remaining copies would keep pointing at the source tone's tremolos and vibratos.
    ok = copy->remapReferences(*from, &tremolos, &pcm->tremolos, &vibratos, &pcm->vibratos) && ok;
  }
  return ok;
}

suTone* suPcmTone::clone(const suToneGroupRefs* dstGroups, const suToneGroupRefs* srcGroups) const {
  suPcmTone* copy = new (std::nothrow) suPcmTone();
  if (!copy) {
    traceLog("E:%s:%d\n", "suPcmTone", __LINE__);
    return nullptr;
  }
  copy->copyFrom(*this, dstGroups, srcGroups);
  copy->refresh();
  return copy;
}

bool suPcmTone::refresh() {
  suTone::refresh();
  return generators.refreshAll();
}

bool suPcmTone::activate(bool flag) { return generators.activateAll(flag); }

bool suPcmTone::tremoloChanged(const suToneTremolo* setting) {
  suTone::tremoloChanged(setting);
  for (int i = 0; i < generators.count(); ++i) {
    suWaveGen* gen = generators.at(i);
    if (gen->enabled && gen->usesAmpMod(setting)) gen->setDirty(1);
  }
  return true;
}

bool suPcmTone::dropTremolo(const suToneTremolo* setting) {
  suTone::dropTremolo(setting);
  return generators.dropAmpMod(setting);
}

bool suPcmTone::vibratoChanged(const suToneVibrato* setting) {
  suTone::vibratoChanged(setting);
  for (int i = 0; i < generators.count(); ++i) {
    suWaveGen* gen = generators.at(i);
    if (gen->enabled && gen->usesPitchMod(setting)) gen->setDirty(1);
  }
  return true;
}

bool suPcmTone::dropVibrato(const suToneVibrato* setting) {
  suTone::dropVibrato(setting);
  return generators.dropPitchMod(setting);
}

bool suPcmTone::waveChanged(const suWaveItem* wave) {
  for (int i = 0; i < generators.count(); ++i) generators.at(i)->waveChanged(wave);
  return true;
}

bool suPcmTone::dropWave(const suWaveItem* wave) {
  // Disabled generators are included, since they too hold a pointer to a wave they do not own and
  // would keep it after the wave is gone.
  for (int i = 0; i < generators.count(); ++i) generators.at(i)->dropWave(wave);
  return true;
}

bool suPcmTone::validateWaves(const suWaveList* waves) {
  for (int i = 0; i < generators.count(); ++i) generators.at(i)->validateWave(waves);
  return true;
}

bool suPcmTone::dropRegion(const waveSample* mark) {
  for (int i = 0; i < generators.count(); ++i) generators.at(i)->dropRegion(mark);
  return true;
}

bool suPcmTone::dropLink(const suFxSet* set) {
  for (int i = 0; i < generators.count(); ++i) generators.at(i)->dropLink(set);
  return true;
}

bool suPcmTone::validateLinks(const suFxEntryList* list) {
  for (int i = 0; i < generators.count(); ++i) generators.at(i)->validateLink(list);
  return true;
}

double suPcmTone::loopStartTime() const {
  const suWaveGen* last = generators.lastEnabled();
  return last ? last->loopStartTime() : 0.0;
}

double suPcmTone::loopLength() const {
  const suWaveGen* last = generators.lastEnabled();
  return last ? last->loopLength() : 0.0;
}

bool suPcmTone::setDuration(double x) {
  suTone::setDuration(x);
  generators.layoutScaled(x);
  envelope.setScale(x);
  return pitchCurve.setScale(x);
}

double suPcmTone::duration() const {
  double d = envelope.scaledEndFor(69.0);
  // Written as a negated test so that NaN becomes 0 as well as a negative end.
  if (!(d > 0.0)) d = 0.0;
  if (pitchCurve.enabled && pitchCurve.endTime() > d) d = pitchCurve.endTime();
  const double formantEnd = formants.maxScaledStart();
  if (formantEnd > d) d = formantEnd;
  // The parts run side by side, so the longest counts, not their sum: envelope end 1.5, pitch
  // curve 2.0, formants 1.0 and a delay of 0.25 give 2.25.
  return startDelay + d;
}

double suPcmTone::spanU() const {
  const int last = lastEnabledIndex();
  if (last < 0) return 0.0;
  // Disabled generators between the two are skipped: with scaled starts 0.0, 0.5 (disabled) and
  // 1.2 the span is 1.2, not 0.7.
  for (int i = last - 1; i >= 0; --i) {
    const suWaveGen* before = generators.at(i);
    if (before->enabled) return generators.at(last)->scaledStart - before->scaledStart;
  }
  return 0.0;
}

double suPcmTone::spanV() const {
  const suWaveGen* last = generators.lastEnabled();
  return last ? last->scaledStart : 0.0;
}

bool suPcmTone::setPitch(double hz) {
  suTone::setPitch(hz);
  return generators.setPitchAll(hz);
}

bool suPcmTone::isOneShot() const {
  const suWaveGen* last = generators.lastEnabled();
  return last ? last->isOneShot() : false;
}

bool suPcmTone::isLoopingGenerator(const suWaveGen* gen) const {
  // Only the last enabled generator can be held while the envelope sustains, so any other is
  // refused before its wave is looked at.
  if (!gen || gen != generators.lastEnabled() || !isSustained()) return false;
  if (!gen->referenceWave()) return false;
  const waveSample* region = gen->region();
  return region && region->looped;
}

bool suPcmTone::touchLoopGenerator() {
  if (suWaveGen* last = generators.lastEnabled()) last->setDirty(1);
  return true;
}

// An upper bound for the progress steps of renderDirtyGenerators, which counts a step only for a
// generator it really renders.
int suPcmTone::workUnits() const {
  int n = 0;
  for (int i = 0; i < generators.count(); ++i)
    if (generators.at(i)->enabled) ++n;
  return n;
}

bool suPcmTone::prepareRender(suBakeProgress* progress, double, double rate) {
  formants.sort();
  formants.layoutScaled(1.0);
  // The order matters: sorting decides which generator is last, the layout follows the sorted
  // sequence, and the marks must be set before rendering.
  generators.sortByStart();
  generators.layoutScaled(1.0);
  generators.markCurrent(complement);
  renderDirtyGenerators(progress);
  updatePitchRatio(rate);
  // pitchRatio is a power of two or a snapped ratio, never 0.
  loopFrames = (int32_t)std::trunc(loopLength() / pitchRatio * rate + 0.5);
  return true;
}

bool suPcmTone::renderAdd(suBakeProgress*, double* samples, int frames, double rate, double pitch,
                          double duration, double gain) {
  // Reset before the early returns, so an empty tone or a failed render does not report clipping
  // from an earlier block.
  collect = 0;
  if (generators.count() == 0) return true;
  // The renderer holds a voice per run; a block is rendered once, so it
  // lives for this call only. It adds nothing for a delay past the block.
  suLayerRenderer renderer;
  if (!renderer.renderTone(this, samples, frames, rate, pitch, duration, gain)) {
    traceLog("E:%s:%d\n", "suPcmTone", __LINE__);
    return false;
  }
  collect = renderer.clipped ? 1 : 0;
  return true;
}

bool suPcmTone::finish() {
  for (int i = 0; i < generators.count(); ++i) generators.at(i)->evaluateBands();
  return true;
}

bool suPcmTone::scalePitch(double factor) {
  suTone::scalePitch(factor);
  for (int i = 0; i < generators.count(); ++i) generators.at(i)->scaleGroupsPitch(factor);
  return true;
}

bool suPcmTone::collectClipped(qoPtrList<void*>& list, int32_t record[4]) {
  return generators.collect(list, record);
}

bool suPcmTone::renderDirtyGenerators(suBakeProgress* progress) {
  for (int i = 0; i < generators.count(); ++i) {
    suWaveGen* gen = generators.at(i);
    if (!gen->enabled) {
      gen->clipped = 0;
      gen->dirty = 0;
      continue;
    }
    // The data test also catches a generator without a rendered source that nobody marked dirty.
    if (gen->dirty || !gen->source.data) {
      gen->render(1.0);
      gen->finishRender();
      suWsServices::stepProgress(progress);
    }
  }
  return true;
}

suWaveGen* suPcmTone::lastGenerator() const {
  const int n = generators.count();
  return n > 0 ? generators.at(n - 1) : nullptr;
}

suWaveGen* suPcmTone::lastEnabledAtOrBefore(int k) const {
  int from = generators.count() - 1;
  // A positive k counts as 0. With 5 generators, k -2 starts at index 2 and looks at 2, 1 and 0; a
  // k reaching before the first leaves the loop unentered and gives null.
  if (k <= 0) from += k;
  for (int i = from; i >= 0; --i) {
    suWaveGen* gen = generators.at(i);
    if (gen && gen->enabled) return gen;
  }
  return nullptr;
}

int suPcmTone::lastEnabledIndex() const {
  for (int i = generators.count() - 1; i >= 0; --i)
    if (generators.at(i)->enabled) return i;
  return -1;
}

// Skips leading disabled generators, then extends the run until an enabled one has another effect
// set; having no set is compared like any set. With sets A, B (disabled), A, B and the range 0 ..
// 3, first is 0, last 2 and the answer 3. Passing the answer back as from walks through all runs
// until -1, which also comes when from is past the end.
int suPcmTone::enabledRun(int from, int to, int* first, int* last) const {
  if (!generators.at(from)) return -1;
  if (to > generators.count() - 1) to = generators.count() - 1;
  int start = -1;
  for (int i = from; i <= to; ++i)
    if (generators.at(i)->enabled) {
      start = i;
      break;
    }
  if (start < 0) return -1;
  const suFxSet* set = generators.at(start)->link();
  int end = start;
  for (int i = start + 1; i <= to; ++i) {
    const suWaveGen* gen = generators.at(i);
    if (gen->enabled && gen->link() != set) break;
    // Disabled generators advance the end too, so trailing ones belong to the run and last may be
    // a disabled index.
    end = i;
  }
  if (first) *first = start;
  if (last) *last = end;
  return end + 1;
}

int suPcmTone::lastAttackIndex() const {
  const int last = lastEnabledIndex();
  if (last < 0) return -1;
  // With the last enabled generator at 2, a sustaining tone gives 1. If it is at 0 the answer is
  // -1, as for a tone with none enabled. The generator at last - 1 may itself be disabled.
  return isSustained() ? last - 1 : last;
}

suPcmToneSnapshot* suPcmTone::makeSnapshot() const {
  suPcmToneSnapshot* snapshot = new (std::nothrow) suPcmToneSnapshot();
  if (!snapshot) {
    traceLog("E:%s:%d\n", "suPcmTone", __LINE__);
    return nullptr;
  }
  snapshot->takeFrom(*this);
  return snapshot;
}
