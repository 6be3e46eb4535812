/*
 * Writes the records of key nodes: a base part common to both kinds, and a kind part chosen by the
 * node's kind number. A sample node stores its samples and tuning. A main node stores its tone
 * groups, then the tones that refer to them, and then, unless the writer is compact, its voice
 * set-up. The functions append to one shared buffer and pass the first error code upward, leaving
 * what was already appended in place.
 */
#include <typeinfo>

#include "qoByteBuffer.h"
#include "qoTrace.h"
#include "suKeyNode.h"
#include "suMainKeyNode.h"
#include "suObjWriter.h"
#include "suSampleKeyNode.h"
#include "suToneGroup.h"
#include "suToneGroupList.h"

int suObjWriter::writeKeyNodeBase(qoByteBuffer* w, const suKeyNode& node) {
  if (!w) return 0;
  w->appendUInt8(kNodeBaseVersion);
  w->appendDouble(node.sampleRate);
  w->appendInt16(node.bits);
  w->appendDouble(node.pitch);
  w->appendUInt8(node.enabled ? 1 : 0);
  return 0;
}

// Writes neither the kind number nor the base fields, so the caller must store those itself.
// Nothing is appended before the class is confirmed: a node of kind 1 that is not a
// suSampleKeyNode gets a null cast, falls through to the trace and answers kNodeKind.
int suObjWriter::writeKeyNodeByKind(qoByteBuffer* w, const suKeyNode& node, const suWaveList& waves,
                                    const suFxEntryList& sets) {
  if (!w) return 0;
  // The kind decides the record, so the class must be the kind's.
  if (node.kind == 1) {
    const suSampleKeyNode* sample = dynamic_cast<const suSampleKeyNode*>(&node);
    if (sample) return writeSampleNode(w, *sample, waves, sets);
  } else if (node.kind == 2) {
    const suMainKeyNode* main = dynamic_cast<const suMainKeyNode*>(&node);
    if (main) return writeMainNode(w, *main, waves, sets);
  }
  traceLog("E:%s:%d\n", "suObjWriter", __LINE__);
  return kNodeKind;
}

// The waves and sets are left unnamed because a sample node refers to neither.
int suObjWriter::writeSampleNode(qoByteBuffer* w, const suSampleKeyNode& node, const suWaveList&,
                                 const suFxEntryList&) {
  if (!w) return 0;
  w->appendUInt8(kSampleNodeVersion);
  int rc = writeDoublesRaw(w, node.samples);
  if (rc) return rc;
  w->appendDouble(node.tune);
  return 0;
}

int suObjWriter::writeMainNode(qoByteBuffer* w, const suMainKeyNode& node, const suWaveList& waves,
                               const suFxEntryList& sets) {
  if (!w) return 0;
  w->appendUInt8(kMainNodeVersion);
  int rc = writeToneGroupList(w, node.toneGroups);
  // The tones are given the same group list that was just written, because each tone stores a
  // reference into it.
  if (!rc) rc = writeToneList(w, node.tones, node.toneGroups, waves, sets);
  if (rc) return rc;
  // A distributed instrument needs no analysis set-up to play.
  w->appendUInt8(compact ? 0 : 1);
  // The byte just written tells a reader whether a set-up follows: 0 ends the record here, 1
  // announces the set-up. The two must stay in step.
  if (compact) return 0;
  return writeVoiceSetup(w, node.voiceSetup);
}

int suObjWriter::writeToneGroupList(qoByteBuffer* w, const suToneGroupList& groups) {
  if (!w) return 0;
  w->appendUInt8(0);
  w->appendInt16(groups.count());
  for (int i = 0; i < groups.count(); ++i) {
    int rc = writeToneGroup(w, *groups.at(i));
    if (rc) return rc;
  }
  return 0;
}

int suObjWriter::writeToneGroup(qoByteBuffer* w, const suToneGroup& group) {
  if (!w) return 0;
  w->appendUInt8(kToneGroupVersion);
  w->appendShortString(group.name);
  w->appendDouble(group.gain);
  w->appendUInt8(group.enabled);
  // The curve closes the record, so its result is the group's result.
  return waveWriter.writeWaveCurve(w, group.curve);
}
