/*
 * Holds the settings, curves and lists common to the tone kinds and gives neutral answers where a
 * kind has nothing to add. copyFrom empties the tone through the virtual clear, so a derived
 * tone's own data can go too, then takes over settings, group and lists. Before a render,
 * prepareRender orders and lays out the formants and stores pitchRatio. That ratio depends on
 * isSustained and loopLength, which a kind may override.
 */
#include "suTone.h"

#include <cmath>

#include "qoTrace.h"
#include "suToneLayerSet.h"

namespace {
// Clamps x to lo .. hi; a value that is no number becomes fallback.
double clampOr(double x, double lo, double hi, double fallback) {
  // NaN fails both comparisons below and would come through unclamped, so it is caught first.
  // Infinities need no such test, as they end at lo or hi.
  if (std::isnan(x)) return fallback;
  return x < lo ? lo : (x > hi ? hi : x);
}

int positionOf(const suToneGroupRefs* list, const suToneGroup* group) {
  // Refusing a null group here keeps a tone without a group from matching a null slot.
  if (!list || !group) return -1;
  for (int i = 0; i < list->count(); ++i)
    if (list->get(i) == group) return i;
  return -1;
}
}  // namespace

suTone::suTone()
    : kind(0),
      referenceFrequency(440.0),
      baseFrequency(440.0),
      enabled(1),
      fixedPitch(0),
      loopSnap(0),
      complement(1),
      collect(0),
      transpose(0),
      fineTune(0.0),
      gain(0.0),
      startDelay(0.0),
      pitchRatio(1.0),
      toneGroup(nullptr),
      loopFrames(0) {}

suTone::~suTone() {}

bool suTone::clear() {
  envelope.clear();
  pitchCurve.clear();
  formants.clear();
  tremolos.clear();
  vibratos.clear();
  toneGroup = nullptr;
  return true;
}

bool suTone::copyCurvesAndLists(const suEnvelope& env, const suBreakCurve& curve,
                                const suFormantList& forms, const suTremoloList& trems,
                                const suVibratoList& vibs) {
  bool ok = envelope.copyFrom(env);
  // Each copy stands left of && so that it runs even after an earlier one failed; the other way
  // round, a false ok would skip the remaining lists.
  ok = pitchCurve.copyFrom(curve) && ok;
  ok = formants.copyFrom(forms) && ok;
  ok = tremolos.copyFrom(trems) && ok;
  ok = vibratos.copyFrom(vibs) && ok;
  // A formant skipped by the copy shifts the positions; only pairs that
  // line up can be re-linked.
  const int n = formants.count() < forms.count() ? formants.count() : forms.count();
  // This has to follow the tremolo and vibrato copies, because the re-link works from this tone's
  // new lists and the source's.
  for (int i = 0; i < n; ++i)
    ok = formants.at(i)->remapReferences(*forms.at(i), &tremolos, &trems, &vibratos, &vibs) && ok;
  if (!ok) traceLog("E:%s:%d\n", "suTone", __LINE__);
  return ok;
}

bool suTone::copyFrom(const suTone& source, const suToneGroupRefs* dstGroups,
                      const suToneGroupRefs* srcGroups) {
  // Without this check, clear would empty the very lists about to be copied.
  if (&source == this) return true;
  clear();
  // kind is not among the copied settings: it belongs to the object's class, which a copy cannot
  // change.
  name = source.name;
  enabled = source.enabled;
  referenceFrequency = source.referenceFrequency;
  baseFrequency = source.baseFrequency;
  fixedPitch = source.fixedPitch;
  loopSnap = source.loopSnap;
  complement = source.complement;
  collect = source.collect;
  transpose = source.transpose;
  fineTune = source.fineTune;
  gain = source.gain;
  startDelay = source.startDelay;
  pitchRatio = source.pitchRatio;
  const int at = positionOf(srcGroups, source.toneGroup);
  // A source group at position 2 becomes whatever group stands at position 2 of dstGroups. If that
  // list is shorter, the tone is left without a group.
  toneGroup = (dstGroups && at >= 0 && at < dstGroups->count()) ? dstGroups->get(at) : nullptr;
  const bool ok = copyCurvesAndLists(source.envelope, source.pitchCurve, source.formants,
                                     source.tremolos, source.vibratos);
  loopFrames = source.loopFrames;
  return ok;
}

suTone* suTone::clone(const suToneGroupRefs*, const suToneGroupRefs*) const { return nullptr; }

bool suTone::refresh() { return formants.refreshAll(); }

bool suTone::activate(bool) { return true; }

bool suTone::groupChanged(const suToneGroup* group) {
  if (group && group == toneGroup) activate(true);
  return true;
}

bool suTone::dropGroup(const suToneGroup* group) {
  // The pointer is just forgotten; the group belongs to the key node and is not deleted here.
  if (group && group == toneGroup) toneGroup = nullptr;
  return true;
}

bool suTone::tremoloChanged(const suToneTremolo* setting) {
  formants.usesAmpMod(setting);
  return true;
}

bool suTone::dropTremolo(const suToneTremolo* setting) { return formants.dropAmpMod(setting); }

bool suTone::vibratoChanged(const suToneVibrato* setting) {
  formants.usesPitchMod(setting);
  return true;
}

bool suTone::dropVibrato(const suToneVibrato* setting) { return formants.dropPitchMod(setting); }

bool suTone::waveChanged(const suWaveItem*) { return true; }
bool suTone::dropWave(const suWaveItem*) { return true; }
bool suTone::validateWaves(const suWaveList*) { return true; }
bool suTone::dropRegion(const waveSample*) { return true; }
bool suTone::dropLink(const suFxSet*) { return true; }
bool suTone::validateLinks(const suFxEntryList*) { return true; }

double suTone::loopStartTime() const { return 0.0; }
// Zero also keeps computePitchRatio from trying to snap a loop.
double suTone::loopLength() const { return 0.0; }

bool suTone::setDuration(double x) { return formants.layoutScaled(x); }

double suTone::startDelayOf() const { return startDelay; }
double suTone::duration() const { return 0.0; }
double suTone::spanU() const { return 0.0; }
double suTone::spanV() const { return 0.0; }
double suTone::spanW() const { return envelope.scaledEnd(); }

bool suTone::setPitch(double hz) {
  // baseFrequency is a separate setting and stays as it was.
  referenceFrequency = hz;
  return formants.setFrequencies(hz);
}

bool suTone::setBaseFrequency(double hz) {
  baseFrequency = clampOr(hz, 0.5, 20000.0, 0.5);
  return true;
}

double suTone::baseFrequencyOf() const { return baseFrequency; }

bool suTone::setTranspose(int n) {
  transpose = n < -48 ? -48 : (n > 48 ? 48 : n);
  return true;
}

bool suTone::setFineTune(double x) {
  fineTune = clampOr(x, -0.99, 0.99, 0.0);
  return true;
}

bool suTone::setGain(double x) {
  gain = clampOr(x, -1.0, 1.0, 0.0);
  return true;
}

// Gain 0 leaves the level alone, 1 gives factor 20 (about +26 dB) and -1 gives 0.05. The factor
// stays above 0, so gain alone cannot mute a tone.
double suTone::gainFactor() const { return std::pow(20.0, gain); }

bool suTone::setStartDelay(double seconds) {
  startDelay = clampOr(seconds, 0.0, 10.0, 0.0);
  return true;
}

bool suTone::isOneShot() const { return false; }
bool suTone::isSustained() const { return envelope.sustains(); }
bool suTone::hasEnabledFormants() const { return formants.anyEnabled(); }
bool suTone::isLoopingGenerator(const suWaveGen*) const { return false; }
bool suTone::touchLoopGenerator() { return true; }
int suTone::workUnits() const { return 0; }

double suTone::computePitchRatio(double rate) const {
  // Transpose 12 with no fine tune gives 2.0, and -12 gives 0.5.
  double r = std::pow(2.0, (transpose + fineTune) / 12.0);
  const double loop = loopLength();
  if (isSustained() && loopSnap && loop > 0.0) {
    // c is the loop's length in output frames when played at ratio r. With r = 1, rate 44100 and a
    // loop of 0.0101 s, c is 445.41 and whole 445; r becomes about 1.00092, and the loop then
    // lasts exactly 445 frames.
    const double c = rate * loop / r;
    const double whole = std::trunc(c + 0.5);
    // A loop shorter than half a frame has no whole length to snap to.
    if (whole > 0.0) r = r * c / whole;
  }
  return r;
}

bool suTone::updatePitchRatio(double rate) {
  pitchRatio = computePitchRatio(rate);
  return true;
}

bool suTone::prepareRender(suBakeProgress*, double, double rate) {
  formants.sort();
  formants.layoutScaled(1.0);
  // The ratio holds for this rate alone, so a render at another rate needs a new call.
  return updatePitchRatio(rate);
}

bool suTone::renderAdd(suBakeProgress*, double*, int, double, double, double, double) {
  return true;
}

bool suTone::finish() { return true; }

bool suTone::scalePitch(double factor) {
  baseFrequency = baseFrequency * factor;
  return formants.scalePitch(factor);
}

bool suTone::collectClipped(qoPtrList<void*>&, int32_t[4]) { return true; }
