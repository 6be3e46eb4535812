// The generator, partial, band-set and randomiser records of the object
// record reader, with their older forms. Every stored count is checked
// against the bytes left before anything is made for it, and a stored
// double that is not a finite number ends the read with 43.

#include "qoBlock8.h"
#include "qoMemReader.h"
#include "qoTrace.h"
#include "suBandItem.h"
#include "suBandSet.h"
#include "suBasicWaveGen.h"
#include "suDiscGen.h"
#include "suFxEntryList.h"
#include "suFxSetItem.h"
#include "suGenSequence.h"
#include "suNoiseGen.h"
#include "suObjReader.h"
#include "suPartial.h"
#include "suPartialGroup.h"
#include "suPartialGroupList.h"
#include "suPartialList.h"
#include "suPartialRandomiser.h"
#include "suPartialSeries.h"
#include "suPcmGen.h"
#include "suPartialGen.h"
#include "suTremoloList.h"
#include "suVibratoList.h"
#include "suWaveGen.h"
#include "suWaveItem.h"
#include "suWaveList.h"
#include "waveOpContext.h"

namespace {

// The fewest bytes each stored entry takes in any version, so that a
// damaged count is refused before the first object is made for it.
const int64_t kGenMinBytes = 47;           // kind, block 0 and a noise record 0
// Adds up as 1 version byte, 3 for an empty partial list, 53 for a band set without items (version
// and count 3, master partial 32, two flags, two doubles), 3 flag bytes and 1 for the empty name:
// 61. A larger value here would refuse valid files.
const int64_t kGroupMinBytes = 61;         // empty lists, nameless
// Version, enabled, three doubles, an empty label, the kind and two 2-byte references: 1 + 1 + 24
// + 1 + 1 + 4 = 32. Versions from 2 on add a randomiser and are longer, so 32 stays a lower bound.
const int64_t kPartialMinBytes = 32;       // versions 0-1, no label
// Marker, one dropped byte, enabled, level, empty label, auxFlag, a reference, another dropped
// byte, frequency and a reference: 1 + 1 + 1 + 8 + 1 + 1 + 2 + 1 + 8 + 2 = 26.
const int64_t kOldPartialEntryBytes = 26;  // marker and entry, no label
// Version, enabled, two doubles, curve and an empty label: 1 + 1 + 16 + 1 + 1 = 20. The current
// and the old band lists share this entry layout.
const int64_t kBandItemMinBytes = 20;      // no label
// Table entries are bare doubles, so this is the exact size and not just a minimum: 100 entries
// need 800 bytes.
const int64_t kTableEntryBytes = 8;

// The mono 64-bit float samples of the oldest PCM generators.
const int kOldPcmSampleType = 5;

}  // namespace

// A generator is stored as its kind byte, the base record and then the record of its kind. The
// base must be read first, because the kind records overwrite some of its fields, such as
// normalise and pitchModRef, in certain versions.
int suObjReader::readGeneratorList(qoMemReader* r, suGenSequence& gens, suTremoloList& tremolos,
                                   suVibratoList& vibratos, suWaveList& waves,
                                   suFxEntryList& sets, double pitch) {
  if (!r) return 0;
  r->readUInt8();
  // The count is a signed 16-bit value, so a damaged one can be negative; checkCount refuses that
  // too. A count of 3 needs at least 3 * 47 = 141 bytes left.
  const int count = r->readInt16();
  int result = checkCount(r, count, kGenMinBytes);
  if (result) return result;
  // Not through readEntries: the stored kind chooses what is made.
  for (int i = 0; i < count; ++i) {
    const int kind = fromStoredCycle3(r->readUInt8());
    suWaveGen* gen = createWaveGen(kind);
    if (!gen) {
      traceLog("E:%s:%d\n", "suObjReader", __LINE__);
      return kGenKind;
    }
    // Appended before its records are read, so a generator whose record fails stays in the
    // sequence partly filled.
    if (!gens.append(gen)) return entryNotKept();
    result = readGeneratorBase(r, *gen, tremolos, vibratos, sets, pitch);
    if (result) return result;
    result = readGeneratorByKind(r, *gen, tremolos, vibratos, waves, pitch);
    if (result) return result;
  }
  return 0;
}

// The version only adds fields: 1 a double that is dropped, 2 the effect set reference, 3 the
// normalise flag. References are resolved against lists the caller has already read, so those
// lists must be complete by now.
int suObjReader::readGeneratorBase(qoMemReader* r, suWaveGen& gen, suTremoloList& tremolos,
                                   suVibratoList& vibratos, suFxEntryList& sets, double pitch) {
  if (!r) return 0;
  const int version = r->readUInt8();
  gen.enabled = r->readUInt8();
  gen.timeMs = r->readInt32();
  // The byte is signed: a stored 200 becomes -56.
  gen.gain = static_cast<int8_t>(r->readUInt8());
  // These five reads drop 20 bytes (8 + 2 + 1 + 8 + 1). They must stay, with these widths, or the
  // series and all that follows would be read from the wrong position.
  r->readDouble();
  r->readInt16();
  r->readUInt8();
  r->readDouble();
  r->readUInt8();
  int result = readPartialSeries(r, gen.series);
  if (result) return result;
  gen.ampModRef = storedRefAt(tremolos, readItemRef(r));
  // The dropped double lies between the two references, so it has to be skipped here and not after
  // them.
  if (version >= 1) r->readDouble();
  gen.pitchModRef = storedRefAt(vibratos, readItemRef(r));
  if (version >= 2) {
    suFxSetItem* item = storedRefAt(sets, readItemRef(r));
    // The generator links to the effects inside the set item, not to the item itself; with no
    // reference, or one past the list, the link is set to null.
    gen.setLink(item ? &item->effects : nullptr);
  }
  // Only a default for some kinds: a spectrum record up to version 5 and a basic-wave record of
  // version 0 or 1 set normalise again afterwards.
  gen.normalise = version >= 3 ? r->readUInt8() : 0;
  // The node's pitch, set directly: the node record has checked it.
  gen.baseFrequency = pitch;
  gen.source.sampleRate = 44100.0;
  gen.source.bits = 16;
  gen.source.loopSeconds = 2;
  return 0;
}

// The base is checked before the first field is assigned, so a record refused for it leaves the
// series as it was. The version byte is dropped, as there is one layout.
int suObjReader::readPartialSeries(qoMemReader* r, suPartialSeries& series) {
  if (!r) return 0;
  r->readUInt8();
  const int kind = fromStoredKeep123B(r->readUInt8());
  const double base = r->readDouble();
  const int result = checkFinite(base);
  if (result) return result;
  series.kind = kind;
  series.base = base;
  series.count = r->readInt16();
  series.percent = r->readUInt8();
  // Going through int8_t and back keeps the byte as stored: 255 becomes -1 and then 255 again. The
  // same pair of casts appears on other flags below.
  series.enabled = static_cast<uint8_t>(static_cast<int8_t>(r->readUInt8()));
  return 0;
}

// The casts rely on gen.kind naming the class the object was really made as; a new kind needs both
// its class in createWaveGen and a case here.
int suObjReader::readGeneratorByKind(qoMemReader* r, suWaveGen& gen, suTremoloList& tremolos,
                                     suVibratoList& vibratos, suWaveList& waves, double pitch) {
  if (!r) return 0;
  switch (gen.kind) {
    case suWaveGen::kSpectrum:
      return readSpectrumGen(r, static_cast<suPartialGen&>(gen), tremolos, vibratos, pitch);
    case suWaveGen::kNoise:
      return readNoiseGen(r, static_cast<suNoiseGen&>(gen), tremolos, vibratos, waves, pitch);
    case suWaveGen::kBasicWave:
      return readBasicWaveGen(r, static_cast<suBasicWaveGen&>(gen), tremolos, vibratos);
    case suWaveGen::kPcm:
      return readPcmGen(r, static_cast<suPcmGen&>(gen), waves);
    case suWaveGen::kDisc:
      return readDiscGen(r, static_cast<suDiscGen&>(gen));
    default:
      traceLog("E:%s:%d\n", "suObjReader", __LINE__);
      return kGenKind;
  }
}

// From version 5 on the generator holds a list of partial groups; older records hold a single
// partial list and go to readSpectrumGenV0 with the version byte already consumed.
int suObjReader::readSpectrumGen(qoMemReader* r, suPartialGen& gen, suTremoloList& tremolos,
                                 suVibratoList& vibratos, double pitch) {
  if (!r) return 0;
  const int version = r->readUInt8();
  if (version < 5) return readSpectrumGenV0(r, version, gen, tremolos, vibratos, pitch);
  int result = readPartialGroupList(r, gen.groups, tremolos, vibratos, pitch);
  if (result) return result;
  // Only version 5 stores the flag here. From version 6 on the value from the generator base
  // record stands.
  if (version == 5) gen.normalise = r->readUInt8();
  gen.randomPhase = r->readUInt8();
  const double value = r->readDouble();
  result = checkFinite(value);
  if (result) return result;
  gen.setGroupValue(value);
  return 0;
}

// Builds one group out of the flat old record. The fields accumulate by version: partials and
// normalise in 0, randomPhase from 1, a vibrato reference from 2, a band list from 3 and the group
// value from 4.
int suObjReader::readSpectrumGenV0(qoMemReader* r, int version, suPartialGen& gen,
                                   suTremoloList& tremolos, suVibratoList& vibratos,
                                   double pitch) {
  if (!r) return 0;
  gen.groups.clear();
  suPartialGroup* group = gen.groups.append(new (std::nothrow) suPartialGroup());
  if (!group) return entryNotKept();
  // The V0 list reader is called directly because no version byte precedes the partials here;
  // readPartialList would take half of the count for a version.
  int result = readPartialListV0(r, group->partials, tremolos, vibratos);
  if (result) return result;
  gen.normalise = r->readUInt8();
  if (version >= 1) gen.randomPhase = r->readUInt8();
  // Replaces the reference the base record gave, even when this one is -1 and so resolves to none.
  if (version >= 2) gen.pitchModRef = storedRefAt(vibratos, readItemRef(r));
  if (version >= 3) {
    result = readOldBandList(r, group->bands, pitch);
    if (result) return result;
  }
  if (version >= 4) {
    const double value = r->readDouble();
    result = checkFinite(value);
    if (result) return result;
    gen.setGroupValue(value);
  }
  return 0;
}

// Reads the groups, the two filter nodes as full partial records, the wave reference and the group
// value, then what later versions add: keepAttack from 5 and the region key from 6. Older versions
// get 1 for both.
int suObjReader::readNoiseGen(qoMemReader* r, suNoiseGen& gen, suTremoloList& tremolos,
                              suVibratoList& vibratos, suWaveList& waves, double pitch) {
  if (!r) return 0;
  const int version = r->readUInt8();
  if (version < 4) return readNoiseGenV0(r, version, gen, tremolos, vibratos, pitch);
  int result = readPartialGroupList(r, gen.groups, tremolos, vibratos, pitch);
  if (result) return result;
  result = readPartial(r, gen.filterNode1, tremolos, vibratos);
  if (result) return result;
  result = readPartial(r, gen.filterNode2, tremolos, vibratos);
  if (result) return result;
  // The wave must be set before the region, since restoreRegion looks the key up among the marks
  // of the generator's current wave.
  gen.setReferenceWave(storedRefAt(waves, readItemRef(r)));
  const double value = r->readDouble();
  result = checkFinite(value);
  if (result) return result;
  gen.setGroupValue(value);
  gen.keepAttack = version >= 5 ? r->readUInt8() : 1;
  if (version >= 6)
    restoreRegion(gen, r->readInt16());
  else
    gen.setRegionByKey(1);
  return 0;
}

// Version 0 stores nothing after its version byte, so the generator is left with one empty group.
// Version 1 adds the edges and partials, 2 the band list and 3 the group value; a version 3 record
// holds them in that order.
int suObjReader::readNoiseGenV0(qoMemReader* r, int version, suNoiseGen& gen,
                                suTremoloList& tremolos, suVibratoList& vibratos, double pitch) {
  if (!r) return 0;
  gen.groups.clear();
  suPartialGroup* group = gen.groups.append(new (std::nothrow) suPartialGroup());
  if (!group) return entryNotKept();
  gen.keepAttack = 1;
  int result = 0;
  if (version >= 1) {
    result = readNoiseGenEdges(r, gen, tremolos, vibratos);
    if (result) return result;
  }
  if (version >= 2) {
    result = readOldBandList(r, group->bands, pitch);
    if (result) return result;
  }
  if (version >= 3) {
    const double value = r->readDouble();
    result = checkFinite(value);
    if (result) return result;
    gen.setGroupValue(value);
  }
  gen.setRegionByKey(1);
  return 0;
}

// Depends on the caller having made the first group, as readNoiseGenV0 does; the group is checked
// before the edges are changed. Partials that follow the edges go into that group.
int suObjReader::readNoiseGenEdges(qoMemReader* r, suNoiseGen& gen, suTremoloList& tremolos,
                                   suVibratoList& vibratos) {
  if (!r) return 0;
  r->readUInt8();
  suPartialGroup* group = gen.groups.at(0);
  if (!group) {
    traceLog("E:%s:%d\n", "suObjReader", __LINE__);
    return kNoGroup;
  }
  suPartial* edges[2] = {&gen.filterNode1, &gen.filterNode2};
  for (int i = 0; i < 2; ++i) {
    r->readUInt8();
    // The kind comes from the position, not from the file: filterNode1 gets 3 and filterNode2 gets
    // 4. The byte read just before is dropped.
    edges[i]->kind = 3 + i;
    edges[i]->enabled = r->readUInt8();
    const double frequency = r->readDouble();
    const int result = checkFinite(frequency);
    // By now this edge already has its kind and enabled flag, and for the second edge the first is
    // complete, so an error leaves the generator partly changed.
    if (result) return result;
    edges[i]->freq = frequency;
    edges[i]->label = r->readShortString();
  }
  // The old partial list that old formants hold too.
  return readOldPartialList(r, group->partials, tremolos, vibratos);
}

// The wave reads no pitch or partials of its own. Its two modulation references are kept in
// ampModRef2 and pitchModRef2, beside those of the base record.
int suObjReader::readBasicWaveGen(qoMemReader* r, suBasicWaveGen& gen, suTremoloList& tremolos,
                                  suVibratoList& vibratos) {
  if (!r) return 0;
  const int version = r->readUInt8();
  if (version == 0) return readBasicWaveGenV0(r, gen, tremolos, vibratos);
  gen.waveform = fromStoredKeep10(r->readUInt8());
  gen.shape = static_cast<int8_t>(r->readUInt8());
  const double length = r->readDouble();
  // Building the table allocates this many entries.
  int result = checkFinite(length);
  if (result) return result;
  result = checkTableLength(length);
  if (result) return result;
  gen.tableLength = length;
  gen.ampModRef2 = storedRefAt(tremolos, readItemRef(r));
  gen.pitchModRef2 = storedRefAt(vibratos, readItemRef(r));
  // Version 1 records carry no flag of their own, so normalise is forced on, over whatever the
  // base record set. From version 2 on the base value stands.
  if (version == 1) gen.normalise = 1;
  return 0;
}

// Differs from the later layout by one extra vibrato reference, stored between the two others,
// which replaces the pitchModRef of the base record. Normalise is forced on as for version 1.
int suObjReader::readBasicWaveGenV0(qoMemReader* r, suBasicWaveGen& gen, suTremoloList& tremolos,
                                    suVibratoList& vibratos) {
  if (!r) return 0;
  gen.waveform = fromStoredKeep10(r->readUInt8());
  gen.shape = static_cast<int8_t>(r->readUInt8());
  const double length = r->readDouble();
  int result = checkFinite(length);
  if (result) return result;
  result = checkTableLength(length);
  if (result) return result;
  gen.tableLength = length;
  gen.ampModRef2 = storedRefAt(tremolos, readItemRef(r));
  gen.pitchModRef = storedRefAt(vibratos, readItemRef(r));
  gen.pitchModRef2 = storedRefAt(vibratos, readItemRef(r));
  gen.normalise = 1;
  return 0;
}

// The limit itself is accepted: 16777216 answers 0, 16777217 answers 43. Callers run checkFinite
// first, because a length that is not a number compares false here and would pass.
int suObjReader::checkTableLength(double length) const {
  if (length > kMaxTableLength) {
    traceLog("E:%s:%d\n", "suObjReader", __LINE__);
    return kDamaged;
  }
  return 0;
}

// Version 1 has an extra int16 before the wave reference, which is dropped. A region key is stored
// from version 3 on; versions 1 and 2 get key 1.
int suObjReader::readPcmGen(qoMemReader* r, suPcmGen& gen, suWaveList& waves) {
  if (!r) return 0;
  const int version = r->readUInt8();
  if (version == 0) return readPcmGenV0(r, gen, waves);
  gen.setTranspose(static_cast<int8_t>(r->readUInt8()));
  gen.setFineTune(static_cast<int8_t>(r->readUInt8()));
  if (version == 1) r->readInt16();
  // Set before the region for the same reason as in readNoiseGen: the key is looked up in this
  // wave.
  gen.setReferenceWave(storedRefAt(waves, readItemRef(r)));
  if (version >= 3)
    restoreRegion(gen, r->readInt16());
  else
    gen.setRegionByKey(1);
  return 0;
}

// Only logs the unknown key and still passes it on, so the read continues; the answer is that of
// setRegionByKey, which the readers here ignore.
bool suObjReader::restoreRegion(suWaveGen& gen, int key) const {
  const suWaveItem* wave = gen.referenceWave();
  // Key 0 is the whole wave; without a wave there is nothing to name.
  if (key != 0 && wave && !wave->data.markAt(key)) traceLog("E:%s:%d\n", "suObjReader", __LINE__);
  return gen.setRegionByKey(key);
}

int suObjReader::readPcmGenV0(qoMemReader* r, suPcmGen& gen, suWaveList& waves) {
  if (!r) return 0;
  // The oldest PCM generators carried their samples: they become a new wave
  // of the content, which the generator then reads.
  gen.fineTune = static_cast<int8_t>(r->readUInt8());
  int frames = 0;
  int result = readCount(r, &frames);
  if (result) return result;
  // The wave joins the list before its samples are read, so it can take a free name from that
  // list, and it remains there if the sample block then fails.
  suWaveItem* wave = waves.append(new (std::nothrow) suWaveItem());
  if (!wave) return entryNotKept();
  wave->name = waves.newWaveName();
  gen.setBaseFrequency(gen.baseFrequency);
  waveOpContext ctx;
  // The sample type must be set before the resize, so that the frames are allocated for 64-bit
  // floats; the wave's own sample rate is kept.
  wave->data.setFormat(wave->data.sampleRate, kOldPcmSampleType);
  if (frames > 0 && !wave->data.resize(ctx, frames, false, true)) return entryNotKept();
  result = readWaveDoubles(r, wave->data);
  if (result) return result;
  // The wave is finished only once its samples are in, and only then given to the generator, so
  // the generator never refers to a wave whose read failed.
  wave->finish();
  gen.setReferenceWave(wave);
  gen.setRegionByKey(1);
  // A trailing int16 of the old record. It is dropped, but must be consumed so that the next
  // generator starts at its own kind byte.
  r->readInt16();
  return 0;
}

// All three doubles are gathered first, so one bad value leaves density, tension and diameter
// unchanged.
int suObjReader::readDiscGen(qoMemReader* r, suDiscGen& gen) {
  if (!r) return 0;
  r->readUInt8();
  double values[3];
  for (double& v : values) {
    v = r->readDouble();
    const int result = checkFinite(v);
    if (result) return result;
  }
  gen.density = values[0];
  gen.tension = values[1];
  gen.diameter = values[2];
  return 0;
}

int suObjReader::readPartialGroupList(qoMemReader* r, suPartialGroupList& groups,
                                      suTremoloList& tremolos, suVibratoList& vibratos,
                                      double fundamental) {
  if (!r) return 0;
  r->readUInt8();
  const int count = r->readInt16();
  return readEntries<suPartialGroup>(r, count, kGroupMinBytes, groups, [&](suPartialGroup& group) {
    return readPartialGroup(r, group, tremolos, vibratos, fundamental);
  });
}

// Partials come first, then the band set, three flag bytes and the name. The flags and name keep
// their constructed values when either nested record fails.
int suObjReader::readPartialGroup(qoMemReader* r, suPartialGroup& group, suTremoloList& tremolos,
                                  suVibratoList& vibratos, double fundamental) {
  if (!r) return 0;
  r->readUInt8();
  int result = readPartialList(r, group.partials, tremolos, vibratos);
  if (result) return result;
  result = readBandSet(r, group.bands, tremolos, vibratos, fundamental);
  if (result) return result;
  group.enabled = static_cast<uint8_t>(static_cast<int8_t>(r->readUInt8()));
  group.aux1 = static_cast<uint8_t>(static_cast<int8_t>(r->readUInt8()));
  group.aux2 = static_cast<uint8_t>(static_cast<int8_t>(r->readUInt8()));
  group.name = r->readShortString();
  return 0;
}

// The version byte belongs to this list, while entries of version 1 and above carry one of their
// own. For version 0 the entries start with a marker instead.
int suObjReader::readPartialList(qoMemReader* r, suPartialList& list, suTremoloList& tremolos,
                                 suVibratoList& vibratos) {
  if (!r) return 0;
  const int version = r->readUInt8();
  if (version == 0) return readPartialListV0(r, list, tremolos, vibratos);
  const int count = r->readInt16();
  return readEntries<suPartial>(r, count, kPartialMinBytes, list, [&](suPartial& partial) {
    return readPartial(r, partial, tremolos, vibratos);
  });
}

int suObjReader::readPartialListV0(qoMemReader* r, suPartialList& list, suTremoloList& tremolos,
                                   suVibratoList& vibratos) {
  if (!r) return 0;
  const int count = r->readInt16();
  int result = checkCount(r, count, kOldPartialEntryBytes);
  if (result) return result;
  // Not through readEntries: each entry's marker comes before its partial.
  for (int i = 0; i < count; ++i) {
    if (r->readUInt8() != 1) {
      traceLog("E:%s:%d\n", "suObjReader", __LINE__);
      return kOldPartialEntry;
    }
    suPartial* partial = list.append(new (std::nothrow) suPartial());
    if (!partial) return entryNotKept();
    result = readPartialV0(r, *partial, tremolos, vibratos);
    if (result) return result;
  }
  return 0;
}

// Kind and width are not stored in this layout, so they keep what the suPartial constructor gave
// them. The level is assigned before the frequency is checked, so a bad frequency leaves a partial
// with its level set.
int suObjReader::readPartialV0(qoMemReader* r, suPartial& partial, suTremoloList& tremolos,
                               suVibratoList& vibratos) {
  if (!r) return 0;
  r->readUInt8();
  partial.enabled = r->readUInt8();
  const double level = r->readDouble();
  int result = checkFinite(level);
  if (result) return result;
  partial.amp = level;
  partial.label = r->readShortString();
  partial.auxFlag = r->readUInt8();
  partial.setAmpModRef(storedRefAt(tremolos, readItemRef(r)));
  r->readUInt8();
  const double frequency = r->readDouble();
  result = checkFinite(frequency);
  if (result) return result;
  partial.freq = frequency;
  partial.setPitchModRef(storedRefAt(vibratos, readItemRef(r)));
  return 0;
}

// Also reads single partials outside lists: the noise generator's filter nodes and the master of a
// band set. Versions 0 and 1 end after the two references; from 2 on a randomiser follows.
int suObjReader::readPartial(qoMemReader* r, suPartial& partial, suTremoloList& tremolos,
                             suVibratoList& vibratos) {
  if (!r) return 0;
  const int version = r->readUInt8();
  partial.enabled = static_cast<uint8_t>(static_cast<int8_t>(r->readUInt8()));
  const double freq = r->readDouble();
  const double amp = r->readDouble();
  const double width = r->readDouble();
  // Checked together before the assignments, so freq, amp and width change as a set or not at all;
  // enabled has been stored already.
  for (double v : {freq, amp, width}) {
    const int result = checkFinite(v);
    if (result) return result;
  }
  partial.freq = freq;
  partial.amp = amp;
  partial.width = width;
  partial.label = r->readShortString();
  partial.kind = fromStoredKeep6(r->readUInt8());
  partial.setAmpModRef(storedRefAt(tremolos, readItemRef(r)));
  partial.setPitchModRef(storedRefAt(vibratos, readItemRef(r)));
  if (version >= 2) return readRandomiser(r, partial.randomiser);
  return 0;
}

// Values are assigned in three steps: the four spreads and curve values, the two per-note spreads,
// then the two tables. An error in a later step keeps the earlier ones.
int suObjReader::readRandomiser(qoMemReader* r, suPartialRandomiser& randomiser) {
  if (!r) return 0;
  r->readUInt8();
  randomiser.enabled = static_cast<uint8_t>(static_cast<int8_t>(r->readUInt8()));
  // The count bounds how many copies each partial makes: a stored count
  // outside 0 .. 200 is held there like a typed one.
  randomiser.setCopies(r->readInt16());
  double values[4];
  for (double& v : values) {
    v = r->readDouble();
    const int result = checkFinite(v);
    if (result) return result;
  }
  randomiser.freqSpread = values[0];
  randomiser.levelSpread = values[1];
  randomiser.levelOffset = values[2];
  randomiser.curve = values[3];
  randomiser.perNote = static_cast<uint8_t>(static_cast<int8_t>(r->readUInt8()));
  const double noteFreqSpread = r->readDouble();
  const double noteLevelSpread = r->readDouble();
  int result = checkFinite(noteFreqSpread);
  if (!result) result = checkFinite(noteLevelSpread);
  if (result) return result;
  randomiser.noteFreqSpread = noteFreqSpread;
  randomiser.noteLevelSpread = noteLevelSpread;
  randomiser.flag = static_cast<uint8_t>(static_cast<int8_t>(r->readUInt8()));
  result = readRandomTable(r, randomiser.noteTable);
  if (result) return result;
  return readRandomTable(r, randomiser.copyTable);
}

// A count of 0 is valid and resizes the table to nothing. If a double is bad, the table keeps its
// new size with only the entries before it filled from the file.
int suObjReader::readRandomTable(qoMemReader* r, qoBlock8& table) {
  if (!r) return 0;
  r->readUInt8();
  const int32_t count = r->readInt32();
  // The count comes from the file: the table grows only for doubles that
  // are really there.
  const int result = checkCount(r, count, kTableEntryBytes);
  if (result) return result;
  if (!table.resize(count)) {
    traceLog("E:%s:%d\n", "suObjReader", __LINE__);
    return kDamaged;
  }
  for (int i = 0; i < count; ++i) {
    const double v = r->readDouble();
    const int bad = checkFinite(v);
    if (bad) return bad;
    table.set(i, v);
  }
  return 0;
}

// The record is the items, the master partial, two flags and the two stretch values. Items are
// appended to what the set holds; unlike readOldBandList, nothing is cleared here.
int suObjReader::readBandSet(qoMemReader* r, suBandSet& set, suTremoloList& tremolos,
                             suVibratoList& vibratos, double fundamental) {
  if (!r) return 0;
  r->readUInt8();
  const int count = r->readInt16();
  int result = readEntries<suBandItem>(r, count, kBandItemMinBytes, set,
                                       [&](suBandItem& item) { return readBandItem(r, item); });
  if (result) return result;
  set.generate(fundamental);
  result = readPartial(r, set.master(), tremolos, vibratos);
  if (result) return result;
  set.generateOn = static_cast<uint8_t>(static_cast<int8_t>(r->readUInt8()));
  set.ownFundamental = static_cast<uint8_t>(static_cast<int8_t>(r->readUInt8()));
  const double stretchBase = r->readDouble();
  const double stretchExponent = r->readDouble();
  result = checkFinite(stretchBase);
  if (!result) result = checkFinite(stretchExponent);
  if (result) return result;
  set.stretchBase = stretchBase;
  set.stretchExponent = stretchExponent;
  return 0;
}

// Frequency and level are both checked before either is assigned. The curve byte is signed, so a
// stored 255 reads as -1.
int suObjReader::readBandItem(qoMemReader* r, suBandItem& item) {
  if (!r) return 0;
  r->readUInt8();
  item.enabled = static_cast<uint8_t>(static_cast<int8_t>(r->readUInt8()));
  const double frequency = r->readDouble();
  const double level = r->readDouble();
  int result = checkFinite(frequency);
  if (!result) result = checkFinite(level);
  if (result) return result;
  item.frequency = frequency;
  item.level = level;
  item.curve = static_cast<int8_t>(r->readUInt8());
  item.label = r->readShortString();
  return 0;
}

// Replaces the set's content: it is cleared and generateOn is switched off, since the old record
// stores only explicit bands and no stretch values or master partial.
int suObjReader::readOldBandList(qoMemReader* r, suBandSet& set, double baseFrequency) {
  if (!r) return 0;
  r->readUInt8();
  set.clear();
  set.generateOn = 0;
  const int count = r->readInt16();
  // An error inside the lambda ends readEntries and this method, leaving the bands read so far
  // unsorted and the fundamental not yet set.
  const int result = readEntries<suBandItem>(r, count, kBandItemMinBytes, set, [&](suBandItem& item) {
    r->readUInt8();
    item.enabled = r->readUInt8();
    const double frequency = r->readDouble();
    const double level = r->readDouble();
    int bad = checkFinite(frequency);
    if (!bad) bad = checkFinite(level);
    if (bad) return bad;
    item.frequency = frequency;
    item.level = level;
    item.curve = static_cast<int8_t>(r->readUInt8());
    item.label = r->readShortString();
    return 0;
  });
  if (result) return result;
  // One closing byte follows the entries; it is dropped so that the caller's next field, such as
  // the group value, is read from the right place.
  r->readUInt8();
  // Entries arrive in stored order, so the sort waits until the last one has been appended.
  set.sort();
  set.setFundamental(baseFrequency);
  return 0;
}
