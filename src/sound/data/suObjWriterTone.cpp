// The tone records of the object record writer: tones with their level
// blocks, tremolos, vibratos, envelopes, pitch curves, formants and
// generator sequences. The generators, partials and partial groups are
// written by the generator records.
#include "qoByteBuffer.h"
#include "suBreakCurve.h"
#include "suEnvelope.h"
#include "suFormantList.h"
#include "suObjWriter.h"
#include "suPcmTone.h"
#include "suToneGroupList.h"
#include "suToneLayerSet.h"
#include "suToneList.h"
#include "suTonePartial.h"
#include "suToneTremolo.h"
#include "suToneVibrato.h"
#include "suTremoloList.h"
#include "suTremoloPartials.h"
#include "suVibratoList.h"

// Tones are stored in list order, and the first that fails ends the list, although the count
// already written covers them all.
int suObjWriter::writeToneList(qoByteBuffer* w, const suToneList& tones,
                               const suToneGroupList& groups, const suWaveList& waves,
                               const suFxEntryList& sets) {
  if (!w) return 0;
  w->appendUInt8(0);
  w->appendInt16(tones.count());
  for (int i = 0; i < tones.count(); ++i) {
    const int result = writeTone(w, *tones.at(i), groups, waves, sets);
    if (result) return result;
  }
  return 0;
}

// The order of the parts is the format, since no part carries a tag or a length. Each nested
// failure returns at once, before the next part is begun.
int suObjWriter::writeTone(qoByteBuffer* w, const suPcmTone& tone, const suToneGroupList& groups,
                           const suWaveList& waves, const suFxEntryList& sets) {
  if (!w) return 0;
  w->appendUInt8(kToneVersion);
  w->appendShortString(tone.name);
  w->appendUInt8(tone.enabled);
  w->appendUInt8(tone.fixedPitch);
  w->appendUInt8(tone.complement);
  // Going through int8_t keeps the sign in a single byte: a transpose of -12 is stored as 244,
  // which reads back as -12 when taken as a signed byte. The value must lie within -128 to 127.
  w->appendUInt8(static_cast<uint8_t>(static_cast<int8_t>(tone.transpose)));
  w->appendDouble(tone.fineTune);
  w->appendDouble(tone.startDelay);
  w->appendDouble(tone.baseFrequency);
  // The levels block holds the tone's tremolo and vibrato lists, so both are stored ahead of the
  // formants and generators that refer to them.
  int result = writeToneLevels(w, tone, groups);
  if (result) return result;
  result = writeEnvelope(w, tone.envelope);
  if (result) return result;
  result = writeBreakCurve(w, tone.pitchCurve);
  if (result) return result;
  result = writeFormantList(w, tone.formants, tone.tremolos, tone.vibratos);
  if (result) return result;
  return writeGeneratorList(w, tone.generators, tone.tremolos, tone.vibratos, waves, sets);
}

// The group reference is written against the list that writeMainNode stored before the tones. The
// tremolos and vibratos are nested in this block rather than in the tone record itself.
int suObjWriter::writeToneLevels(qoByteBuffer* w, const suTone& tone,
                                 const suToneGroupList& groups) {
  if (!w) return 0;
  w->appendUInt8(kToneLevelsVersion);
  w->appendDouble(tone.gain);
  w->appendDouble(tone.referenceFrequency);
  int result = writeItemRef(w, tone.toneGroup, &groups);
  if (result) return result;
  result = writeTremoloList(w, tone.tremolos);
  if (result) return result;
  return writeVibratoList(w, tone.vibratos);
}

int suObjWriter::writeTremoloList(qoByteBuffer* w, const suTremoloList& list) {
  if (!w) return 0;
  w->appendUInt8(0);
  w->appendInt16(list.count());
  for (int i = 0; i < list.count(); ++i) {
    const int result = writeTremolo(w, *list.at(i));
    if (result) return result;
  }
  return 0;
}

// All fields are stored whatever the type is, so pulseWidth is present even for a type that may
// not use it. Only the type goes through a mapping; the rest is stored as held.
int suObjWriter::writeTremolo(qoByteBuffer* w, const suToneTremolo& tremolo) {
  if (!w) return 0;
  w->appendUInt8(kTremoloVersion);
  w->appendShortString(tremolo.name);
  w->appendUInt8(static_cast<uint8_t>(toStoredRotate7(tremolo.type)));
  w->appendDouble(tremolo.rate);
  w->appendUInt8(static_cast<uint8_t>(tremolo.depth));
  w->appendUInt8(tremolo.pulseWidth);
  w->appendUInt8(tremolo.invert);
  // The partials sit in the middle of the record: phase and randomPhase come after them, so a
  // reader must get through the whole partial list to find these two.
  const int result = writeTremoloPartials(w, tremolo.partials);
  if (result) return result;
  w->appendDouble(tremolo.phase);
  w->appendUInt8(tremolo.randomPhase);
  return 0;
}

int suObjWriter::writeTremoloPartials(qoByteBuffer* w, const suTremoloPartials& partials) {
  if (!w) return 0;
  // The count is one byte: a list never holds more than the six the reader
  // keeps, so a longer one is cut there rather than stored with a wrong count.
  const int count = partials.count() < 255 ? partials.count() : 255;
  w->appendUInt8(0);
  w->appendUInt8(static_cast<uint8_t>(count));
  // The loop runs to the cut count and not to partials.count(), so the byte above and the number
  // of records agree.
  for (int i = 0; i < count; ++i) {
    const int result = writeTremoloPartial(w, *partials.at(i));
    if (result) return result;
  }
  return 0;
}

int suObjWriter::writeTremoloPartial(qoByteBuffer* w, const suTonePartial& partial) {
  if (!w) return 0;
  w->appendUInt8(0);
  w->appendUInt8(partial.enabled);
  w->appendDouble(partial.multiplier);
  w->appendUInt8(static_cast<uint8_t>(partial.level));
  w->appendDouble(partial.phase);
  return 0;
}

int suObjWriter::writeVibratoList(qoByteBuffer* w, const suVibratoList& list) {
  if (!w) return 0;
  w->appendUInt8(0);
  w->appendInt16(list.count());
  for (int i = 0; i < list.count(); ++i) {
    const int result = writeVibrato(w, *list.at(i));
    if (result) return result;
  }
  return 0;
}

// The depth takes 16 bits here but a single byte in a tremolo, so the two records cannot share a
// layout even where their field names match.
int suObjWriter::writeVibrato(qoByteBuffer* w, const suToneVibrato& vibrato) {
  if (!w) return 0;
  w->appendUInt8(kVibratoVersion);
  w->appendShortString(vibrato.name);
  w->appendUInt8(static_cast<uint8_t>(toStoredKeep12A(vibrato.type)));
  w->appendDouble(vibrato.rate);
  w->appendInt16(vibrato.depth);
  w->appendDouble(vibrato.range);
  w->appendDouble(vibrato.phase);
  w->appendUInt8(vibrato.randomPhase);
  return 0;
}

// Points are stored in the order the envelope holds them; nothing is sorted here. An empty
// envelope is a count of 0.
int suObjWriter::writeEnvelope(qoByteBuffer* w, const suEnvelope& envelope) {
  if (!w) return 0;
  w->appendUInt8(0);
  w->appendInt16(envelope.count());
  for (int i = 0; i < envelope.count(); ++i) {
    const int result = writeEnvPoint(w, *envelope.pointAt(i));
    if (result) return result;
  }
  return 0;
}

int suObjWriter::writeEnvPoint(qoByteBuffer* w, const suEnvPoint& point) {
  if (!w) return 0;
  w->appendUInt8(kEnvPointVersion);
  w->appendDouble(point.time());
  w->appendDouble(point.level());
  w->appendDouble(point.curve());
  return 0;
}

// The start point is stored before the count and is not part of it: a curve with 3 points has 4
// point records, one ahead of the count and three after it. The points are written even when the
// curve is disabled, so switching it off loses nothing.
int suObjWriter::writeBreakCurve(qoByteBuffer* w, const suBreakCurve& curve) {
  if (!w) return 0;
  w->appendUInt8(kBreakCurveVersion);
  w->appendUInt8(curve.enabled);
  w->appendDouble(curve.range());
  int result = writeCurvePoint(w, curve.startPoint);
  if (result) return result;
  w->appendInt16(curve.count());
  for (int i = 0; i < curve.count(); ++i) {
    result = writeCurvePoint(w, *curve.pointAt(i));
    if (result) return result;
  }
  return 0;
}

// The time is a 32-bit number of milliseconds, while value and curve are each one signed byte: a
// value of -50 is stored as 206. Both must fit in -128 to 127.
int suObjWriter::writeCurvePoint(qoByteBuffer* w, const suCurvePoint& point) {
  if (!w) return 0;
  w->appendUInt8(0);
  w->appendInt32(point.milliseconds());
  w->appendUInt8(static_cast<uint8_t>(static_cast<int8_t>(point.value())));
  w->appendUInt8(static_cast<uint8_t>(static_cast<int8_t>(point.curve())));
  return 0;
}

// The two single bytes belong to the list as a whole and stand before the count. The modulator
// lists are the tone's own, passed through for the references inside each formant.
int suObjWriter::writeFormantList(qoByteBuffer* w, const suFormantList& list,
                                  const suTremoloList& tremolos, const suVibratoList& vibratos) {
  if (!w) return 0;
  w->appendUInt8(0);
  w->appendUInt8(static_cast<uint8_t>(list.byte1));
  w->appendUInt8(static_cast<uint8_t>(list.byte2));
  w->appendInt16(list.count());
  for (int i = 0; i < list.count(); ++i) {
    const int result = writeFormant(w, *list.at(i), tremolos, vibratos);
    if (result) return result;
  }
  return 0;
}

// Reuses the partial record for the two nodes and the group list record for the layers, so changes
// to those layouts reach formants too. The formant's own modulation references come last, after
// the nested parts.
int suObjWriter::writeFormant(qoByteBuffer* w, const suToneLayerSet& formant,
                              const suTremoloList& tremolos, const suVibratoList& vibratos) {
  if (!w) return 0;
  w->appendUInt8(kFormantVersion);
  w->appendUInt8(formant.enabled);
  w->appendInt32(formant.timeMs);
  w->appendDouble(formant.baseFrequency);
  w->appendDouble(formant.ownerValue);
  int result = writePartial(w, formant.node1, tremolos, vibratos);
  if (result) return result;
  result = writePartial(w, formant.node2, tremolos, vibratos);
  if (result) return result;
  result = writePartialGroupList(w, formant.layers(), tremolos, vibratos);
  if (result) return result;
  result = writeItemRef(w, formant.ampModRef(), &tremolos);
  if (result) return result;
  return writeItemRef(w, formant.pitchModRef(), &vibratos);
}
