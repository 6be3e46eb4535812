/*
 * Moves a tone's settings and lists into a detached copy and back into a tone. Taking, copying and
 * restoring follow one path: plain fields first, then tremolos and vibratos, then generators and
 * formants, which are re-linked to the new lists by their counterparts. Cloned generators still
 * point at the source's waves, so a second pass gives each a wave of its own, or one in the
 * destination's wave list. The snapshot owns its wave copies through the generators' reference
 * pointers alone, so these must never be left on a wave it does not own.
 */
#include "suPcmToneSnapshot.h"

#include <new>

#include "qoTrace.h"
#include "suPcmTone.h"
#include "suToneLayerSet.h"
#include "suWaveGen.h"
#include "suWaveItem.h"
#include "suWaveList.h"

namespace {
// gen reads wave from now on, at the mark of the same number as before
// (the old mark belongs to the old wave).
void rehomeWave(suWaveGen* gen, suWaveItem* wave, int regionKey) {
  // The wave is set first because the region is looked up by number in the wave the generator then
  // has; a null wave leaves the generator without either.
  gen->setReferenceWave(wave);
  if (wave && regionKey > 0) gen->setRegionByKey(regionKey);
}

// Copies of gens into into, each re-linked from the source lists to the
// destination lists. False when one could not be copied.
bool copyGenerators(suGenSequence& into, const suGenSequence& gens, const suTremoloList* dstTrems,
                    const suTremoloList* srcTrems, const suVibratoList* dstVibs,
                    const suVibratoList* srcVibs) {
  into.clear();
  bool ok = true;
  for (int i = 0; i < gens.count(); ++i) {
    const suWaveGen* from = gens.at(i);
    suWaveGen* copy = into.append(from->clone());
    if (!copy) {
      traceLog("E:%s:%d\n", "suPcmToneSnapshot", __LINE__);
      ok = false;
      continue;
    }
    ok = copy->remapReferences(*from, dstTrems, srcTrems, dstVibs, srcVibs) && ok;
  }
  return ok;
}

// Every formant of into re-linked from its counterpart in forms.
bool remapFormants(suFormantList& into, const suFormantList& forms, const suTremoloList* dstTrems,
                   const suTremoloList* srcTrems, const suVibratoList* dstVibs,
                   const suVibratoList* srcVibs) {
  bool ok = true;
  // The copy may be shorter than the source when formants could not be copied, so pairs are formed
  // only up to the smaller count: 3 source formants and 2 copies link indices 0 and 1.
  const int n = into.count() < forms.count() ? into.count() : forms.count();
  for (int i = 0; i < n; ++i)
    ok = into.at(i)->remapReferences(*forms.at(i), dstTrems, srcTrems, dstVibs, srcVibs) && ok;
  return ok;
}
}  // namespace

suPcmToneSnapshot::suPcmToneSnapshot()
    : enabled(1),
      referenceFrequency(440.0),
      baseFrequency(440.0),
      fixedPitch(0),
      transpose(0),
      fineTune(0.0),
      gain(0.0) {}

suPcmToneSnapshot::~suPcmToneSnapshot() { clear(); }

void suPcmToneSnapshot::deleteWaveCopies() {
  for (int i = 0; i < generators.count(); ++i) {
    suWaveGen* gen = generators.at(i);
    suWaveItem* wave = gen->referenceWave();
    if (!wave) continue;
    // Detached before the delete, so the generator holds no pointer to a freed wave while it drops
    // its region.
    gen->setReferenceWave(nullptr);
    delete wave;
  }
}

bool suPcmToneSnapshot::clear() {
  // Has to come before generators.clear, because the generators hold the only pointers to the wave
  // copies.
  deleteWaveCopies();
  envelope.clear();
  pitchCurve.clear();
  formants.clear();
  generators.clear();
  tremolos.clear();
  vibratos.clear();
  return true;
}

bool suPcmToneSnapshot::copyLists(const suEnvelope& env, const suBreakCurve& curve,
                                  const suFormantList& forms, const suGenSequence& gens,
                                  const suTremoloList& trems, const suVibratoList& vibs) {
  bool ok = envelope.copyFrom(env);
  // Each step stands left of && so that it runs even after a failure; ok only remembers that
  // something was incomplete.
  ok = pitchCurve.copyFrom(curve) && ok;
  // Tremolos and vibratos are copied before the generators and formants, whose references are
  // re-linked to the entries of these new lists.
  ok = tremolos.copyFrom(trems) && ok;
  ok = vibratos.copyFrom(vibs) && ok;
  ok = copyGenerators(generators, gens, &tremolos, &trems, &vibratos, &vibs) && ok;
  // The copies still read the source's waves: each gets its own.
  for (int i = 0; i < generators.count(); ++i) {
    suWaveGen* gen = generators.at(i);
    const suWaveItem* wave = gen->referenceWave();
    if (!wave) continue;
    // Read before the wave is replaced, since the region is dropped when the new wave does not
    // hold it. Each generator gets its own clone even if two share a wave, so deleteWaveCopies
    // frees each copy once.
    const int key = gen->regionKey();
    suWaveItem* own = wave->clone();
    if (!own) {
      traceLog("E:%s:%d\n", "suPcmToneSnapshot", __LINE__);
      ok = false;
    }
    // Also done when the clone failed: own is then null and detaches the generator, otherwise
    // clear would delete the source's wave.
    rehomeWave(gen, own, key);
  }
  ok = formants.copyFrom(forms) && ok;
  ok = remapFormants(formants, forms, &tremolos, &trems, &vibratos, &vibs) && ok;
  if (!ok) traceLog("E:%s:%d\n", "suPcmToneSnapshot", __LINE__);
  return ok;
}

bool suPcmToneSnapshot::copyFrom(const suPcmToneSnapshot& other) {
  // Without this test, clear would empty the source before it is read.
  if (&other == this) return true;
  clear();
  enabled = other.enabled;
  name = other.name;
  referenceFrequency = other.referenceFrequency;
  baseFrequency = other.baseFrequency;
  fixedPitch = other.fixedPitch;
  transpose = other.transpose;
  fineTune = other.fineTune;
  gain = other.gain;
  return copyLists(other.envelope, other.pitchCurve, other.formants, other.generators,
                   other.tremolos, other.vibratos);
}

suPcmToneSnapshot* suPcmToneSnapshot::clone() const {
  suPcmToneSnapshot* copy = new (std::nothrow) suPcmToneSnapshot();
  if (!copy) {
    traceLog("E:%s:%d\n", "suPcmToneSnapshot", __LINE__);
    return nullptr;
  }
  copy->copyFrom(*this);
  return copy;
}

bool suPcmToneSnapshot::takeFrom(const suPcmTone& tone) {
  clear();
  enabled = tone.enabled;
  name = tone.name;
  referenceFrequency = tone.referenceFrequency;
  baseFrequency = tone.baseFrequency;
  fixedPitch = tone.fixedPitch;
  transpose = tone.transpose;
  fineTune = tone.fineTune;
  gain = tone.gain;
  return copyLists(tone.envelope, tone.pitchCurve, tone.formants, tone.generators, tone.tremolos,
                   tone.vibratos);
}

bool suPcmToneSnapshot::restoreInto(suWaveList* waves, suPcmTone* tone) const {
  if (!tone) {
    traceLog("E:%s:%d\n", "suPcmToneSnapshot", __LINE__);
    return false;
  }
  tone->clear();
  // The snapshot keeps no delay: the restored tone starts at once.
  tone->startDelay = 0.0;
  tone->enabled = enabled;
  tone->name = name;
  tone->referenceFrequency = referenceFrequency;
  tone->baseFrequency = baseFrequency;
  tone->fixedPitch = fixedPitch;
  tone->transpose = transpose;
  tone->fineTune = fineTune;
  tone->gain = gain;
  bool ok = tone->envelope.copyFrom(envelope);
  ok = tone->pitchCurve.copyFrom(pitchCurve) && ok;
  ok = tone->tremolos.copyFrom(tremolos) && ok;
  ok = tone->vibratos.copyFrom(vibratos) && ok;
  ok = copyGenerators(tone->generators, generators, &tone->tremolos, &tremolos, &tone->vibratos,
                      &vibratos) &&
       ok;
  for (int i = 0; i < tone->generators.count(); ++i) {
    suWaveGen* gen = tone->generators.at(i);
    const suWaveItem* wave = gen->referenceWave();
    // A generator without a wave, or with one the list already holds, needs no change; a null list
    // counts as holding none.
    if (!wave || (waves && waves->indexOf(wave) >= 0)) continue;
    const int key = gen->regionKey();
    // The list receives a fresh clone, so the snapshot keeps its own wave and can be restored
    // again. With no list, the generator ends up without a wave and the answer is false.
    suWaveItem* kept = waves ? waves->append(wave->clone()) : nullptr;
    if (!kept) {
      // Never leave the tone reading the snapshot's private copy.
      traceLog("E:%s:%d\n", "suPcmToneSnapshot", __LINE__);
      ok = false;
    }
    rehomeWave(gen, kept, key);
  }
  ok = tone->formants.copyFrom(formants) && ok;
  ok = remapFormants(tone->formants, formants, &tone->tremolos, &tremolos, &tone->vibratos,
                     &vibratos) &&
       ok;
  return ok;
}
