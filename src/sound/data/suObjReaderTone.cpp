// The tone records of the object record reader and their older forms:
// tones, level blocks, tremolos, vibratos, envelopes, pitch curves,
// formants and the old partial lists inside old formants. Every stored
// count is checked against the bytes left before anything is made for it,
// and a stored double that is not a finite number ends the read with 43:
// the program never writes one, and the setters would quietly keep the old
// value instead.
#include <new>

#include "qoMemReader.h"
#include "qoTrace.h"
#include "suBreakCurve.h"
#include "suEnvelope.h"
#include "suFormantList.h"
#include "suObjReader.h"
#include "suObjWriter.h"
#include "suPartial.h"
#include "suPartialGroup.h"
#include "suPartialGroupList.h"
#include "suPartialList.h"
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

namespace {

// The fewest bytes each stored entry takes in any version, so that a
// damaged count is refused before the first object is made for it.
const int64_t kToneMinBytes = 42;        // version 0 with empty lists
// The version byte, an empty name's length byte, the type, an 8-byte rate and the depth: 1 + 1 + 1
// + 8 + 1 = 12.
const int64_t kTremoloMinBytes = 12;     // version 0
// Exact rather than a minimum, since the record has one layout: version, enabled flag, multiplier,
// level and phase give 1 + 1 + 8 + 1 + 8 = 19.
const int64_t kTremoloPartialBytes = 19;
const int64_t kVibratoMinBytes = 13;     // version 0
// Version byte, 32-bit time, level byte and curve byte: 1 + 4 + 1 + 1 = 7. The newer form with
// three doubles takes 25, so the old one sets the bound.
const int64_t kEnvPointMinBytes = 7;     // version 0
const int64_t kCurvePointBytes = 7;
const int64_t kFormantMinBytes = 37;     // version 0 without old partials
const int64_t kOldPartialMinBytes = 29;  // kind, record and the kind's tail

// A tremolo always has this many partials.
const int kTremoloPartialCount = 6;

// The caller passes its own __LINE__, so the trace points at the step that failed and not at this
// helper. Running out of memory is reported with the same code as a damaged record.
int fail(int line) {
  traceLog("E:%s:%d\n", "suObjReaderTone", line);
  return suCodec::kDamaged;
}

}  // namespace

// ---------------------------------------------------------------------------
// Tones

int suObjReader::readToneList(qoMemReader* r, suToneList& tones, suToneGroupList& groups,
                              suWaveList& waves, suFxEntryList& sets, double rate, double pitch) {
  if (!r) return 0;
  // The list's version byte is read to step past it; each entry carries a version of its own, and
  // that one picks the layout.
  r->readUInt8();
  const int count = r->readUInt16();
  // The minimum size turns a count into a byte demand: 1000 tones need at least 42000 bytes left,
  // or the list is refused.
  return readEntries<suPcmTone>(r, count, kToneMinBytes, tones, [&](suPcmTone& tone) {
    return readTone(r, tone, groups, waves, sets, rate, pitch);
  });
}

// Reads one tone in stored order, which is also the order of dependence: the levels block fills
// the tone's tremolos and vibratos, and the formants and generators after it are handed those
// lists to resolve their stored references. The tone groups must have been read before the tones.
// A failure part way leaves the fields already set in place.
int suObjReader::readTone(qoMemReader* r, suPcmTone& tone, suToneGroupList& groups,
                          suWaveList& waves, suFxEntryList& sets, double rate, double pitch) {
  if (!r) return 0;
  const int version = r->readUInt8();
  // The version byte is already consumed here, so the older reader gets it as an argument and
  // starts at the name.
  if (version < kToneVersion) return readToneV0(r, version, tone, groups, waves, sets, rate, pitch);
  tone.name = r->readShortString();
  tone.enabled = r->readUInt8();
  tone.fixedPitch = r->readUInt8();
  tone.complement = r->readUInt8();
  // The byte is signed: a stored 244 becomes -12.
  tone.setTranspose(static_cast<int8_t>(r->readUInt8()));
  const double fineTune = r->readDouble();
  const double startDelay = r->readDouble();
  const double baseFrequency = r->readDouble();
  // The three doubles are judged together before the first setter runs, so a bad one leaves all
  // three settings as they were. The base frequency gets the stricter rate check, because zero or
  // a negative number would be finite yet unusable.
  int result = checkFinite(fineTune);
  if (!result) result = checkFinite(startDelay);
  if (!result) result = checkRate(baseFrequency);
  if (result) return result;
  tone.setFineTune(fineTune);
  tone.setStartDelay(startDelay);
  tone.setBaseFrequency(baseFrequency);
  result = readToneLevels(r, tone, groups, waves, pitch);
  if (result) return result;
  result = readEnvelope(r, tone.envelope);
  if (result) return result;
  result = readBreakCurve(r, tone.pitchCurve);
  if (result) return result;
  // The pitch is passed down for old formants, which store no base frequency of their own.
  result = readFormantList(r, tone.formants, tone.tremolos, tone.vibratos, pitch);
  if (result) return result;
  // The node's rate is a default of nothing this version stores.
  (void)rate;
  return readGeneratorList(r, tone.generators, tone.tremolos, tone.vibratos, waves, sets, pitch);
}

// The old layout grew at its end: transpose, fine tune, complement and start delay follow the
// nested lists here, while the current form holds them ahead of the levels. They can therefore be
// read only after every list has been consumed.
int suObjReader::readToneV0(qoMemReader* r, int version, suPcmTone& tone,
                            suToneGroupList& groups, suWaveList& waves, suFxEntryList& sets,
                            double rate, double pitch) {
  if (!r) return 0;
  tone.name = r->readShortString();
  tone.enabled = r->readUInt8();
  // The old byte said whether the tone follows the played key.
  tone.fixedPitch = r->readUInt8() == 0 ? 1 : 0;
  const double baseFrequency = r->readDouble();
  int result = checkRate(baseFrequency);
  if (result) return result;
  tone.setBaseFrequency(baseFrequency);
  result = readToneLevels(r, tone, groups, waves, pitch);
  if (result) return result;
  result = readEnvelope(r, tone.envelope);
  if (result) return result;
  result = readBreakCurve(r, tone.pitchCurve);
  if (result) return result;
  result = readFormantList(r, tone.formants, tone.tremolos, tone.vibratos, pitch);
  if (result) return result;
  result = readGeneratorList(r, tone.generators, tone.tremolos, tone.vibratos, waves, sets, pitch);
  if (result) return result;
  (void)rate;
  // Version 0 stops before these two bytes, so such a tone keeps the transpose and fine tune it
  // was made with.
  if (version >= 1) {
    tone.setTranspose(static_cast<int8_t>(r->readUInt8()));
    // Stored in signed hundredths: a byte of 206 is -50 and gives -0.5.
    tone.setFineTune(static_cast<int8_t>(r->readUInt8()) / 100.0);
  }
  // Below version 2 the field is set to 0 outright and no byte is consumed.
  tone.complement = version >= 2 ? r->readUInt8() : 0;
  if (version >= 3) {
    const double startDelay = r->readDouble();
    result = checkFinite(startDelay);
    if (result) return result;
    tone.setStartDelay(startDelay);
  }
  return 0;
}

// The block has three layouts: versions 0 to 2 put the lists first, version 3 and up to the
// current one start with a one-byte gain, and the current form stores gain and reference frequency
// as doubles ahead of the group reference and the lists.
int suObjReader::readToneLevels(qoMemReader* r, suTone& tone, suToneGroupList& groups,
                                suWaveList& waves, double pitch) {
  if (!r) return 0;
  const int version = r->readUInt8();
  if (version < 3) return readToneLevelsV0(r, version, tone, groups, waves, pitch);
  if (version < kToneLevelsVersion) return readToneLevelsV3(r, version, tone, groups, pitch);
  const double gain = r->readDouble();
  const double reference = r->readDouble();
  int result = checkFinite(gain);
  if (!result) result = checkRate(reference);
  if (result) return result;
  tone.setGain(gain);
  tone.referenceFrequency = reference;
  // The stored reference is looked up in the groups as they stand now, so a group appended later
  // cannot be found by it.
  tone.toneGroup = storedRefAt(groups, readItemRef(r));
  result = readTremoloList(r, tone.tremolos);
  if (result) return result;
  return readVibratoList(r, tone.vibratos);
}

// Gain is one signed byte in hundredths here, and the reference frequency, where there is one,
// comes after both lists.
int suObjReader::readToneLevelsV3(qoMemReader* r, int version, suTone& tone,
                                  suToneGroupList& groups, double pitch) {
  if (!r) return 0;
  tone.setGain(static_cast<int8_t>(r->readUInt8()) / 100.0);
  tone.toneGroup = storedRefAt(groups, readItemRef(r));
  int result = readTremoloList(r, tone.tremolos);
  if (result) return result;
  result = readVibratoList(r, tone.vibratos);
  if (result) return result;
  // Version 3 stored no reference frequency and takes the node's pitch instead; from version 4 the
  // stored double replaces it. The check below covers whichever of the two was chosen.
  double reference = pitch;
  if (version >= 4) reference = r->readDouble();
  result = checkRate(reference);
  if (result) return result;
  tone.referenceFrequency = reference;
  return 0;
}

// Here the lists lead and each version adds to the end: version 1 the gain and group reference,
// version 2 a wave list. No version of this layout stores a reference frequency, so the node's
// pitch serves.
int suObjReader::readToneLevelsV0(qoMemReader* r, int version, suTone& tone,
                                  suToneGroupList& groups, suWaveList& waves, double pitch) {
  if (!r) return 0;
  int result = readTremoloList(r, tone.tremolos);
  if (result) return result;
  result = readVibratoList(r, tone.vibratos);
  if (result) return result;
  if (version >= 1) {
    tone.setGain(static_cast<int8_t>(r->readUInt8()) / 100.0);
    tone.toneGroup = storedRefAt(groups, readItemRef(r));
  }
  if (version >= 2) {
    // These waves sit in the middle of the tone record. They go into the wave list shared with the
    // generators, and reading them also brings the reader to the envelope that follows.
    result = readWaveList(r, waves);
    if (result) return result;
  }
  // The pitch comes from the caller and not from this block, but it must still pass as a positive
  // rate before it becomes the tone's reference.
  result = checkRate(pitch);
  if (result) return result;
  tone.referenceFrequency = pitch;
  return 0;
}

// ---------------------------------------------------------------------------
// Tremolos and vibratos

int suObjReader::readTremoloList(qoMemReader* r, suTremoloList& list) {
  if (!r) return 0;
  r->readUInt8();
  const int count = r->readUInt16();
  return readEntries<suToneTremolo>(r, count, kTremoloMinBytes, list,
                                    [&](suToneTremolo& tremolo) { return readTremolo(r, tremolo); });
}

// Version 0 ends after the depth, version 1 adds pulse width, the invert flag and the partials,
// and version 2 adds the phase settings. Name and type are set before the rate is checked, so they
// stay changed if it fails.
int suObjReader::readTremolo(qoMemReader* r, suToneTremolo& tremolo) {
  if (!r) return 0;
  const int version = r->readUInt8();
  tremolo.name = r->readShortString();
  tremolo.type = fromStoredRotate7(r->readUInt8());
  const double rate = r->readDouble();
  int result = checkFinite(rate);
  if (result) return result;
  tremolo.setRate(rate);
  tremolo.setDepth(r->readUInt8());
  if (version >= 1) {
    tremolo.setPulseWidth(static_cast<int8_t>(r->readUInt8()));
    // Any nonzero byte is brought to 1, so the flag holds 0 or 1 whatever the file has.
    tremolo.invert = static_cast<uint8_t>(static_cast<int8_t>(r->readUInt8()) != 0 ? 1 : 0);
    result = readTremoloPartials(r, tremolo.partials);
    if (result) return result;
  } else {
    // An old tremolo had no partials: its list is emptied.
    for (int i = 0; i < tremolo.partials.count(); ++i) delete tremolo.partials.at(i);
    // The loop above deleted the partials but left their pointers in the inner list; without this
    // they would dangle. A version 0 tremolo is not padded to six and ends with an empty list.
    tremolo.partials.partials.clear();
  }
  if (version >= 2) {
    const double phase = r->readDouble();
    result = checkFinite(phase);
    if (result) return result;
    tremolo.setPhase(phase);
    tremolo.randomPhase = r->readUInt8();
  }
  return 0;
}

// Replaces the partials with the stored ones and brings the list to exactly six: extra records are
// consumed and dropped, absent ones are filled with defaults. With 8 stored, indexes 6 and 7 are
// dropped; with 4 stored, two are added.
int suObjReader::readTremoloPartials(qoMemReader* r, suTremoloPartials& partials) {
  if (!r) return 0;
  r->readUInt8();
  const int count = r->readUInt8();
  // Checked before the old partials are deleted, so a refused count leaves the tremolo's list
  // untouched.
  int result = checkCount(r, count, kTremoloPartialBytes);
  if (result) return result;
  for (int i = 0; i < partials.count(); ++i) delete partials.at(i);
  partials.partials.clear();
  for (int i = 0; i < count; ++i) {
    if (i >= kTremoloPartialCount) {
      // The list keeps six partials; later ones are read past.
      suTonePartial dropped;
      // The record must still be read to keep the reader in step with what follows, and a number
      // in it that is not finite ends the read as it would in a kept partial.
      result = readTremoloPartial(r, dropped);
      if (result) return result;
      continue;
    }
    suTonePartial* partial = new (std::nothrow) suTonePartial();
    if (!partial) return fail(__LINE__);
    // An append that failed shows only as an unchanged count. The partial then has no owner but
    // this function, which deletes it.
    const int before = partials.partials.count();
    partials.partials.append(partial);
    if (partials.partials.count() == before) {
      delete partial;
      return fail(__LINE__);
    }
    // The partial is filled after it joins the list, so a failed read leaves it owned there and
    // nothing needs freeing here.
    result = readTremoloPartial(r, *partial);
    if (result) return result;
  }
  while (partials.count() < kTremoloPartialCount) {
    suTonePartial* partial = new (std::nothrow) suTonePartial();
    if (!partial) return fail(__LINE__);
    // Taken before the append, so the multiplier is the partial's position counted from 1: after
    // four stored partials the two added ones get 5.0 and 6.0.
    partial->multiplier = partials.count() + 1.0;
    const int before = partials.partials.count();
    partials.partials.append(partial);
    if (partials.partials.count() == before) {
      delete partial;
      return fail(__LINE__);
    }
  }
  return 0;
}

// The level byte lies between the two doubles, so the whole record is read first and the doubles
// are checked afterwards. Multiplier and phase change only if both are finite.
int suObjReader::readTremoloPartial(qoMemReader* r, suTonePartial& partial) {
  if (!r) return 0;
  r->readUInt8();
  partial.enabled = r->readUInt8();
  const double multiplier = r->readDouble();
  partial.level = r->readUInt8();
  const double phase = r->readDouble();
  int result = checkFinite(multiplier);
  if (!result) result = checkFinite(phase);
  if (result) return result;
  partial.multiplier = multiplier;
  partial.phase = phase;
  return 0;
}

int suObjReader::readVibratoList(qoMemReader* r, suVibratoList& list) {
  if (!r) return 0;
  r->readUInt8();
  const int count = r->readUInt16();
  return readEntries<suToneVibrato>(r, count, kVibratoMinBytes, list,
                                    [&](suToneVibrato& vibrato) { return readVibrato(r, vibrato); });
}

// Versions 2 and up hold the range as a double, and version 3 adds the phase settings at the end.
// Versions 0 and 1 go to the older reader.
int suObjReader::readVibrato(qoMemReader* r, suToneVibrato& vibrato) {
  if (!r) return 0;
  const int version = r->readUInt8();
  if (version < 2) return readVibratoV0(r, version, vibrato);
  vibrato.name = r->readShortString();
  vibrato.type = fromStoredKeep12A(r->readUInt8());
  const double rate = r->readDouble();
  // Set between two reads because the depth is stored between rate and range; unlike those two, it
  // is changed even when a check below fails.
  vibrato.setDepth(r->readInt16());
  const double range = r->readDouble();
  int result = checkFinite(rate);
  if (!result) result = checkFinite(range);
  if (result) return result;
  vibrato.setRate(rate);
  vibrato.setRange(range);
  if (version >= 3) {
    const double phase = r->readDouble();
    result = checkFinite(phase);
    if (result) return result;
    vibrato.setPhase(phase);
    vibrato.randomPhase = r->readUInt8();
  }
  return 0;
}

int suObjReader::readVibratoV0(qoMemReader* r, int version, suToneVibrato& vibrato) {
  if (!r) return 0;
  vibrato.name = r->readShortString();
  vibrato.type = fromStoredKeep12A(r->readUInt8());
  const double rate = r->readDouble();
  const int result = checkFinite(rate);
  if (result) return result;
  vibrato.setRate(rate);
  vibrato.setDepth(r->readInt16());
  // Version 1 stored the range as a whole number in one byte; a version 0 vibrato keeps the range
  // it was made with.
  if (version >= 1) vibrato.setRange(r->readUInt8());
  return 0;
}

// ---------------------------------------------------------------------------
// Envelopes and pitch curves

int suObjReader::readEnvelope(qoMemReader* r, suEnvelope& envelope) {
  if (!r) return 0;
  r->readUInt8();
  const int count = r->readUInt16();
  // Refused before the envelope is emptied.
  const int result = checkCount(r, count, kEnvPointMinBytes);
  if (result) return result;
  // The stored points replace whatever points the envelope already had, such as those a new tone
  // starts with, instead of joining them.
  envelope.clear();
  return readEntries<suEnvPoint>(r, count, kEnvPointMinBytes, envelope,
                                 [&](suEnvPoint& point) { return readEnvPoint(r, point); });
}

int suObjReader::readEnvPoint(qoMemReader* r, suEnvPoint& point) {
  if (!r) return 0;
  const int version = r->readUInt8();
  // The limit is the writer's own version constant, so raising it there sends records of today's
  // version to the old layout unless this reader is extended too.
  if (version < suObjWriter::kEnvPointVersion) return readEnvPointV0(r, point);
  const double time = r->readDouble();
  const double level = r->readDouble();
  const double curve = r->readDouble();
  int result = checkFinite(time);
  if (!result) result = checkFinite(level);
  if (!result) result = checkFinite(curve);
  if (result) return result;
  point.setTime(time);
  point.setLevel(level);
  point.setCurve(curve);
  return 0;
}

// The old point is built from integers alone, so no value can fail the finite check and the result
// is 0 whatever the bytes hold.
int suObjReader::readEnvPointV0(qoMemReader* r, suEnvPoint& point) {
  if (!r) return 0;
  // Thousandths become whole units: 1500 gives 1.5.
  point.setTime(r->readUInt32() / 1000.0);
  // Level is unsigned and reaches 0 to 2.55 before the setter sees it, while the curve below is
  // signed and reaches -1.28 to 1.27.
  point.setLevel(r->readUInt8() / 100.0);
  point.setCurve(static_cast<int8_t>(r->readUInt8()) / 100.0);
  return 0;
}

// The start point is stored on its own ahead of the counted points and is not part of their count.
// The old form differs in the range alone, which is one byte there and a double here.
int suObjReader::readBreakCurve(qoMemReader* r, suBreakCurve& curve) {
  if (!r) return 0;
  const int version = r->readUInt8();
  if (version < suObjWriter::kBreakCurveVersion) return readBreakCurveV0(r, curve);
  curve.enabled = static_cast<uint8_t>(static_cast<int8_t>(r->readUInt8()));
  const double range = r->readDouble();
  int result = checkFinite(range);
  if (result) return result;
  curve.setRange(range);
  result = readCurvePoint(r, curve.startPoint);
  if (result) return result;
  return readCurvePoints(r, curve);
}

int suObjReader::readBreakCurveV0(qoMemReader* r, suBreakCurve& curve) {
  if (!r) return 0;
  curve.enabled = static_cast<uint8_t>(static_cast<int8_t>(r->readUInt8()));
  curve.setRange(r->readUInt8());
  int result = readCurvePoint(r, curve.startPoint);
  if (result) return result;
  return readCurvePoints(r, curve);
}

int suObjReader::readCurvePoints(qoMemReader* r, suBreakCurve& curve) {
  if (!r) return 0;
  const int count = r->readUInt16();
  // Refused before the point list is emptied.
  const int result = checkCount(r, count, kCurvePointBytes);
  if (result) return result;
  // Drops the earlier points so that the stored ones stand alone; the start point was read just
  // before this and must outlive the call.
  curve.clear();
  return readEntries<suCurvePoint>(r, count, kCurvePointBytes, curve,
                                   [&](suCurvePoint& point) { return readCurvePoint(r, point); });
}

// Every field is an integer and there is one layout for all versions, so this returns 0 for any
// bytes. Value and curve are signed: a stored 255 is -1.
int suObjReader::readCurvePoint(qoMemReader* r, suCurvePoint& point) {
  if (!r) return 0;
  r->readUInt8();
  point.setMilliseconds(r->readInt32());
  point.setValue(static_cast<int8_t>(r->readUInt8()));
  point.setCurve(static_cast<int8_t>(r->readUInt8()));
  return 0;
}

// ---------------------------------------------------------------------------
// Formants

int suObjReader::readFormantList(qoMemReader* r, suFormantList& list, suTremoloList& tremolos,
                                 suVibratoList& vibratos, double pitch) {
  if (!r) return 0;
  r->readUInt8();
  list.byte1 = static_cast<int8_t>(r->readUInt8());
  list.byte2 = static_cast<int8_t>(r->readUInt8());
  const int count = r->readUInt16();
  return readEntries<suToneLayerSet>(r, count, kFormantMinBytes, list,
                                     [&](suToneLayerSet& formant) {
                                       return readFormant(r, formant, tremolos, vibratos, pitch);
                                     });
}

// The two nodes and the band sets come first and the formant's own modulation references last. All
// of them are resolved against the tone's tremolos and vibratos, which must be complete by now.
int suObjReader::readFormant(qoMemReader* r, suToneLayerSet& formant, suTremoloList& tremolos,
                             suVibratoList& vibratos, double pitch) {
  if (!r) return 0;
  const int version = r->readUInt8();
  if (version < suObjWriter::kFormantVersion) {
    return readFormantV0(r, version, formant, tremolos, vibratos, pitch);
  }
  formant.enabled = static_cast<uint8_t>(static_cast<int8_t>(r->readUInt8()));
  const int32_t start = r->readInt32();
  // A negative start is brought to 0: -20 is stored as 0, and 250 stays 250.
  formant.timeMs = start > 0 ? start : 0;
  const double frequency = r->readDouble();
  const double value = r->readDouble();
  int result = checkFinite(frequency);
  if (!result) result = checkFinite(value);
  if (result) return result;
  formant.setBase(frequency);
  formant.setValue(value);
  result = readPartial(r, formant.node1, tremolos, vibratos);
  if (result) return result;
  result = readPartial(r, formant.node2, tremolos, vibratos);
  if (result) return result;
  // The formant's band sets generate for its own frequency.
  result = readPartialGroupList(r, formant.layers(), tremolos, vibratos, formant.baseFrequency);
  if (result) return result;
  formant.setAmpModRef(storedRefAt(tremolos, readItemRef(r)));
  formant.setPitchModRef(storedRefAt(vibratos, readItemRef(r)));
  return 0;
}

// An old formant held one flat list of partials where the current one holds groups, so its
// partials go into a single new group. The pitch is checked at the start because it becomes the
// formant's base frequency at the end.
int suObjReader::readFormantV0(qoMemReader* r, int version, suToneLayerSet& formant,
                               suTremoloList& tremolos, suVibratoList& vibratos, double pitch) {
  if (!r) return 0;
  int result = checkFinite(pitch);
  if (result) return result;
  // Existing layers are removed so that the group made next is the formant's only one.
  formant.clearLayers();
  suPartialGroup* group = formant.layers().append(new (std::nothrow) suPartialGroup());
  if (!group) return entryNotKept();
  formant.enabled = r->readUInt8();
  const int32_t start = r->readInt32();
  formant.timeMs = start > 0 ? start : 0;
  suPartial* nodes[2] = {&formant.node1, &formant.node2};
  for (int i = 0; i < 2; ++i) {
    r->readUInt8();
    suPartial& node = *nodes[i];
    // The old record does not store the kind of these two nodes; their position gives it, 3 for
    // the first and 4 for the second.
    node.kind = 3 + i;
    node.enabled = r->readUInt8();
    const double frequency = r->readDouble();
    result = checkFinite(frequency);
    if (result) return result;
    node.freq = frequency;
    node.label = r->readShortString();
    node.curve1 = static_cast<int8_t>(r->readUInt8());
  }
  result = readOldPartialList(r, group->partials, tremolos, vibratos);
  if (result) return result;
  formant.setAmpModRef(storedRefAt(tremolos, readItemRef(r)));
  formant.setPitchModRef(storedRefAt(vibratos, readItemRef(r)));
  // Version 1 added this value at the end of the record; a version 0 formant keeps the one it was
  // made with.
  if (version >= 1) {
    const double value = r->readDouble();
    result = checkFinite(value);
    if (result) return result;
    formant.setValue(value);
  }
  formant.setBase(pitch);
  return 0;
}

// ---------------------------------------------------------------------------
// Old partial lists

int suObjReader::readOldPartialList(qoMemReader* r, suPartialList& list, suTremoloList& tremolos,
                                    suVibratoList& vibratos) {
  if (!r) return 0;
  r->readUInt8();
  const int count = r->readUInt16();
  // The kind byte stands ahead of the record proper and is translated here, because readOldPartial
  // picks the record's tail by partial.kind and does not set it.
  return readEntries<suPartial>(r, count, kOldPartialMinBytes, list, [&](suPartial& partial) {
    partial.kind = fromStoredPartialKind(r->readUInt8());
    return readOldPartial(r, partial, tremolos, vibratos);
  });
}

int suObjReader::readOldPartial(qoMemReader* r, suPartial& partial, suTremoloList& tremolos,
                                suVibratoList& vibratos) {
  if (!r) return 0;
  r->readUInt8();
  partial.enabled = r->readUInt8();
  const double frequency = r->readDouble();
  const double level = r->readDouble();
  int result = checkFinite(frequency);
  if (!result) result = checkFinite(level);
  if (result) return result;
  partial.freq = frequency;
  partial.amp = level;
  partial.label = r->readShortString();
  // Settings the old editor kept that nothing reads any more.
  r->readUInt8();
  // The result is dropped; the call matters for the byte it consumes.
  fromStoredKeep12C(r->readUInt8());
  r->readUInt8();
  r->readUInt8();
  partial.setAmpModRef(storedRefAt(tremolos, readItemRef(r)));
  partial.setPitchModRef(storedRefAt(vibratos, readItemRef(r)));
  // The tail differs by kind: 9 bytes for kind 2, a byte and the width, and 1 byte for kinds 3 and
  // 4. The wrong choice would put every later read out of step.
  switch (partial.kind) {
    case 2: {
      r->readUInt8();
      const double width = r->readDouble();
      result = checkFinite(width);
      if (result) return result;
      partial.width = width;
      return 0;
    }
    case 3:
    case 4:
      r->readUInt8();
      return 0;
    default:
      // An unknown kind has a tail of unknown length, so the next record cannot be found and the
      // whole read ends here.
      traceLog("E:%s:%d\n", "suObjReaderTone", __LINE__);
      return kOldPartialKind;
  }
}

// Stored kinds 1 to 3 are one below the kinds used in memory. Anything else becomes 0, which the
// switch in readOldPartial refuses.
int suObjReader::fromStoredPartialKind(int stored) const {
  switch (stored) {
    case 1: return 2;
    case 2: return 3;
    case 3: return 4;
    default: return 0;
  }
}
