/*
 * Adds items and timed nodes to the base tone and carries them through copying, timing and pitch
 * changes. The base part goes first in each of these steps. refresh takes the nodes in their
 * present order, so they must be sorted beforehand.
 */
#include "suSynthTone.h"

#include <new>

#include "qoTrace.h"

suSynthTone::suSynthTone() : auxFlag(0) { kind = kSynth; }

suSynthTone::~suSynthTone() {}

bool suSynthTone::clear() {
  suTone::clear();
  return nodes.deleteAll();
}

bool suSynthTone::copyFrom(const suTone& source, const suToneGroupRefs* dstGroups,
                           const suToneGroupRefs* srcGroups) {
  if (&source == this) return true;
  // The base copy calls the virtual clear, which deletes this tone's nodes as well. It must also
  // come before the items, whose re-linking needs the new tremolos and vibratos.
  bool ok = suTone::copyFrom(source, dstGroups, srcGroups);
  const suSynthTone* synth = dynamic_cast<const suSynthTone*>(&source);
  if (!synth) return ok;
  auxFlag = synth->auxFlag;
  // Cloned pair by pair so that every copy is re-linked against its own
  // source even when one cannot be cloned.
  items.clear();
  for (int i = 0; i < synth->items.count(); ++i) {
    const suSynthItem* from = synth->items.at(i);
    suSynthItem* copy = items.append(from->clone());
    if (!copy) {
      traceLog("E:%s:%d\n", "suSynthTone", __LINE__);
      ok = false;
      continue;
    }
    // The re-link stands left of && so that it runs even after an earlier failure.
    ok = copy->remapReferences(*from, &tremolos, &synth->tremolos, &vibratos, &synth->vibratos) &&
         ok;
  }
  ok = nodes.copyFrom(synth->nodes) && ok;
  return ok;
}

suTone* suSynthTone::clone(const suToneGroupRefs* dstGroups,
                           const suToneGroupRefs* srcGroups) const {
  suSynthTone* copy = new (std::nothrow) suSynthTone();
  if (!copy) {
    traceLog("E:%s:%d\n", "suSynthTone", __LINE__);
    return nullptr;
  }
  // A partial copy is still returned; its false result is not passed on.
  copy->copyFrom(*this, dstGroups, srcGroups);
  return copy;
}

bool suSynthTone::refresh() {
  suTone::refresh();
  nodes.computeSpans();
  return nodes.computeEnabledGaps();
}

bool suSynthTone::isSustained() const { return nodes.count() > 0 && envelope.sustains(); }

bool suSynthTone::scalePitch(double factor) {
  suTone::scalePitch(factor);
  for (int i = 0; i < nodes.count(); ++i) nodes.at(i)->scalePitch(factor);
  return true;
}
