// The generator, partial, band-set and randomiser records of the object
// record reader, with their older forms.
#include <new>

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
#include "suSpectrumGen.h"
#include "suTremoloList.h"
#include "suVibratoList.h"
#include "suWaveGen.h"
#include "suWaveItem.h"
#include "suWaveList.h"

namespace {
// A building table is allocated at this length: beyond it (about six
// minutes at 44100 Hz) a stored length can only be damage.
const double kMaxTableLength = 16777216.0;

template <class L>
auto refAt(const L& list, int pos) -> decltype(list.at(0)) {
  return pos >= 0 ? list.at(pos) : nullptr;
}
}  // namespace

int suObjReader::readGeneratorList(qoMemReader* r, suGenSequence& gens, suTremoloList& tremolos,
                                   suVibratoList& vibratos, suWaveList& waves,
                                   suFxEntryList& sets, double pitch) {
  if (!r) return 0;
  r->readUInt8();
  const int count = r->readInt16();
  // A generator entry holds at least its kind byte and a block.
  int result = checkCount(r, count, 2);
  if (result) return result;
  for (int i = 0; i < count; ++i) {
    const int kind = fromStoredCycle3(r->readUInt8());
    suWaveGen* gen = createWaveGen(kind);
    if (!gen) {
      traceLog("E:%s:%d\n", "suObjReaderGen", __LINE__);
      return kGenKind;
    }
    gens.append(gen);
    result = readGeneratorBase(r, *gen, tremolos, vibratos, sets, pitch);
    if (result) return result;
    result = readGeneratorByKind(r, *gen, tremolos, vibratos, waves, pitch);
    if (result) return result;
  }
  return 0;
}

int suObjReader::readGeneratorBase(qoMemReader* r, suWaveGen& gen, suTremoloList& tremolos,
                                   suVibratoList& vibratos, suFxEntryList& sets, double pitch) {
  if (!r) return 0;
  const int version = r->readUInt8();
  gen.enabled = r->readUInt8();
  gen.timeMs = r->readInt32();
  gen.gain = static_cast<int8_t>(r->readByte());
  r->readDouble();  // source rate, bits, loop seconds, base frequency and
  r->readInt16();   // loop mode are stored for older programs only: the
  r->readUInt8();   // generator renders them anew from the node
  r->readDouble();
  r->readUInt8();
  int result = readPartialSeries(r, gen.series);
  if (result) return result;
  gen.ampModRef = refAt(tremolos, readItemRef(r));
  if (version >= 1) r->readDouble();
  gen.pitchModRef = refAt(vibratos, readItemRef(r));
  if (version >= 2) {
    const int pos = readItemRef(r);
    suFxSetItem* item = refAt(sets, pos);
    gen.setLink(item ? &item->effects : nullptr);
  }
  gen.normalise = version >= 3 ? r->readUInt8() : 0;
  // Voices divide by the base frequency: the node's pitch is already kept
  // positive by its own record.
  gen.baseFrequency = pitch;
  gen.source.sampleRate = 44100.0;
  gen.source.bits = 16;
  gen.source.loopSeconds = 2;
  return 0;
}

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
  series.enabled = static_cast<uint8_t>(static_cast<int8_t>(r->readByte()));
  return 0;
}

int suObjReader::readGeneratorByKind(qoMemReader* r, suWaveGen& gen, suTremoloList& tremolos,
                                     suVibratoList& vibratos, suWaveList& waves, double pitch) {
  if (!r) return 0;
  switch (gen.kind) {
    case suWaveGen::kSpectrum:
      return readSpectrumGen(r, static_cast<suSpectrumGen&>(gen), tremolos, vibratos, pitch);
    case suWaveGen::kNoise:
      return readNoiseGen(r, static_cast<suNoiseGen&>(gen), tremolos, vibratos, waves, pitch);
    case suWaveGen::kBasicWave:
      return readBasicWaveGen(r, static_cast<suBasicWaveGen&>(gen), tremolos, vibratos);
    case suWaveGen::kPcm:
      return readPcmGen(r, static_cast<suPcmGen&>(gen), waves);
    case suWaveGen::kDisc:
      return readDiscGen(r, static_cast<suDiscGen&>(gen));
    default:
      traceLog("E:%s:%d\n", "suObjReaderGen", __LINE__);
      return kGenKind;
  }
}

int suObjReader::readSpectrumGen(qoMemReader* r, suSpectrumGen& gen, suTremoloList& tremolos,
                                 suVibratoList& vibratos, double pitch) {
  if (!r) return 0;
  const int version = r->readUInt8();
  if (version < 5) return readSpectrumGenV0(r, version, gen, tremolos, vibratos, pitch);
  int result = readPartialGroupList(r, gen.groups, tremolos, vibratos, pitch);
  if (result) return result;
  if (version == 5) gen.normalise = r->readUInt8();
  gen.randomPhase = r->readUInt8();
  const double value = r->readDouble();
  result = checkFinite(value);
  if (result) return result;
  gen.setGroupValue(value);
  return 0;
}

int suObjReader::readSpectrumGenV0(qoMemReader* r, int version, suSpectrumGen& gen,
                                   suTremoloList& tremolos, suVibratoList& vibratos,
                                   double pitch) {
  if (!r) return 0;
  gen.groups.clear();
  suPartialGroup* group = gen.groups.newGroup();
  if (!group) return kDamaged;
  int result = readPartialListV0(r, group->partials, tremolos, vibratos);
  if (result) return result;
  gen.normalise = r->readUInt8();
  if (version >= 1) gen.randomPhase = r->readUInt8();
  if (version >= 2) gen.pitchModRef = refAt(vibratos, readItemRef(r));
  if (version >= 3) {
    result = readOldBandList(r, group->bands, gen.baseFrequency);
    if (result) return result;
  }
  if (version >= 4) {
    const double value = r->readDouble();
    result = checkFinite(value);
    if (result) return result;
    gen.setGroupValue(value);
  }
  (void)pitch;
  return 0;
}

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
  gen.setReferenceWave(refAt(waves, readItemRef(r)));
  const double value = r->readDouble();
  result = checkFinite(value);
  if (result) return result;
  gen.setGroupValue(value);
  gen.keepAttack = version >= 5 ? r->readUInt8() : 1;
  gen.setRegionByKey(version >= 6 ? r->readInt16() : 1);
  return 0;
}

int suObjReader::readNoiseGenV0(qoMemReader* r, int version, suNoiseGen& gen,
                                suTremoloList& tremolos, suVibratoList& vibratos, double pitch) {
  if (!r) return 0;
  gen.groups.clear();
  suPartialGroup* group = gen.groups.newGroup();
  if (!group) return kDamaged;
  gen.keepAttack = 1;
  int result = 0;
  if (version >= 1) {
    result = readNoiseGenEdges(r, gen, tremolos, vibratos);
    if (result) return result;
  }
  if (version >= 2) {
    result = readOldBandList(r, group->bands, gen.baseFrequency);
    if (result) return result;
  }
  if (version >= 3) {
    const double value = r->readDouble();
    result = checkFinite(value);
    if (result) return result;
    gen.setGroupValue(value);
  }
  gen.setRegionByKey(1);
  (void)pitch;
  return 0;
}

int suObjReader::readNoiseGenEdges(qoMemReader* r, suNoiseGen& gen, suTremoloList& tremolos,
                                   suVibratoList& vibratos) {
  if (!r) return 0;
  r->readUInt8();
  suPartialGroup* group = gen.groups.at(0);
  if (!group) {
    traceLog("E:%s:%d\n", "suObjReaderGen", __LINE__);
    return kNoGroup;
  }
  r->readUInt8();
  suPartial* edges[2] = {&gen.filterNode1, &gen.filterNode2};
  for (int i = 0; i < 2; ++i) {
    if (i == 1) r->readUInt8();
    suPartial& edge = *edges[i];
    edge.kind = 3 + i;
    edge.enabled = r->readUInt8();
    const double hz = r->readDouble();
    const int result = checkFinite(hz);
    if (result) return result;
    edge.freq = hz;
    edge.label = r->readShortString();
  }
  return readOldPartialList(r, group->partials, tremolos, vibratos);
}

int suObjReader::readBasicWaveGen(qoMemReader* r, suBasicWaveGen& gen, suTremoloList& tremolos,
                                  suVibratoList& vibratos) {
  if (!r) return 0;
  const int version = r->readUInt8();
  if (version < 1) return readBasicWaveGenV0(r, gen, tremolos, vibratos);
  const int waveform = fromStoredKeep10(r->readUInt8());
  const int shape = static_cast<int8_t>(r->readByte());
  const double length = r->readDouble();
  // Building the table allocates its length in doubles.
  if (!(length >= 0.0 && length <= kMaxTableLength)) {
    traceLog("E:%s:%d\n", "suObjReaderGen", __LINE__);
    return kDamaged;
  }
  gen.waveform = waveform;
  gen.shape = shape;
  gen.tableLength = length;
  gen.ampModRef2 = refAt(tremolos, readItemRef(r));
  gen.pitchModRef2 = refAt(vibratos, readItemRef(r));
  if (version == 1) gen.normalise = 1;
  return 0;
}

int suObjReader::readBasicWaveGenV0(qoMemReader* r, suBasicWaveGen& gen, suTremoloList& tremolos,
                                    suVibratoList& vibratos) {
  if (!r) return 0;
  const int waveform = fromStoredKeep10(r->readUInt8());
  const int shape = static_cast<int8_t>(r->readByte());
  const double length = r->readDouble();
  if (!(length >= 0.0 && length <= kMaxTableLength)) {
    traceLog("E:%s:%d\n", "suObjReaderGen", __LINE__);
    return kDamaged;
  }
  gen.waveform = waveform;
  gen.shape = shape;
  gen.tableLength = length;
  gen.ampModRef2 = refAt(tremolos, readItemRef(r));
  gen.pitchModRef = refAt(vibratos, readItemRef(r));
  gen.pitchModRef2 = refAt(vibratos, readItemRef(r));
  gen.normalise = 1;
  return 0;
}

int suObjReader::readPcmGen(qoMemReader* r, suPcmGen& gen, suWaveList& waves) {
  if (!r) return 0;
  const int version = r->readUInt8();
  if (version < 1) return readPcmGenV0(r, gen, waves);
  gen.setTranspose(static_cast<int8_t>(r->readByte()));
  gen.setFineTune(static_cast<int8_t>(r->readByte()));
  if (version == 1) r->readInt16();
  gen.setReferenceWave(refAt(waves, readItemRef(r)));
  gen.setRegionByKey(version >= 3 ? r->readInt16() : 1);
  return 0;
}

int suObjReader::readPcmGenV0(qoMemReader* r, suPcmGen& gen, suWaveList& waves) {
  if (!r) return 0;
  // The oldest PCM record carries its own wave, which this reader does not
  // rebuild yet: the read ends rather than leave the generator without it.
  (void)gen;
  (void)waves;
  traceLog("E:%s:%d\n", "suObjReaderGen", __LINE__);
  return kNodeKind;
}

int suObjReader::readDiscGen(qoMemReader* r, suDiscGen& gen) {
  if (!r) return 0;
  r->readUInt8();
  double v[3];
  for (double& x : v) {
    x = r->readDouble();
    const int result = checkFinite(x);
    if (result) return result;
  }
  gen.density = v[0];
  gen.tension = v[1];
  gen.diameter = v[2];
  return 0;
}

int suObjReader::readPartialGroupList(qoMemReader* r, suPartialGroupList& groups,
                                      suTremoloList& tremolos, suVibratoList& vibratos,
                                      double fundamental) {
  if (!r) return 0;
  r->readUInt8();
  const int count = r->readInt16();
  int result = checkCount(r, count, 1);
  if (result) return result;
  for (int i = 0; i < count; ++i) {
    suPartialGroup* group = new (std::nothrow) suPartialGroup();
    if (!group || !groups.append(group)) {
      traceLog("E:%s:%d\n", "suObjReaderGen", __LINE__);
      return kDamaged;
    }
    result = readPartialGroup(r, *group, tremolos, vibratos, fundamental);
    if (result) return result;
  }
  return 0;
}

int suObjReader::readPartialGroup(qoMemReader* r, suPartialGroup& group, suTremoloList& tremolos,
                                  suVibratoList& vibratos, double fundamental) {
  if (!r) return 0;
  r->readUInt8();
  int result = readPartialList(r, group.partials, tremolos, vibratos);
  if (result) return result;
  result = readBandSet(r, group.bands, tremolos, vibratos, fundamental);
  if (result) return result;
  group.enabled = static_cast<uint8_t>(static_cast<int8_t>(r->readByte()));
  group.aux1 = static_cast<uint8_t>(static_cast<int8_t>(r->readByte()));
  group.aux2 = static_cast<uint8_t>(static_cast<int8_t>(r->readByte()));
  group.name = r->readShortString();
  return 0;
}

int suObjReader::readPartialList(qoMemReader* r, suPartialList& list, suTremoloList& tremolos,
                                 suVibratoList& vibratos) {
  if (!r) return 0;
  const int version = r->readUInt8();
  if (version < 1) return readPartialListV0(r, list, tremolos, vibratos);
  const int count = r->readInt16();
  int result = checkCount(r, count, 1);
  if (result) return result;
  for (int i = 0; i < count; ++i) {
    suPartial* partial = new (std::nothrow) suPartial();
    if (!partial || !list.append(partial)) {
      traceLog("E:%s:%d\n", "suObjReaderGen", __LINE__);
      return kDamaged;
    }
    result = readPartial(r, *partial, tremolos, vibratos);
    if (result) return result;
  }
  return 0;
}

int suObjReader::readPartialListV0(qoMemReader* r, suPartialList& list, suTremoloList& tremolos,
                                   suVibratoList& vibratos) {
  if (!r) return 0;
  const int count = r->readInt16();
  int result = checkCount(r, count, 1);
  if (result) return result;
  for (int i = 0; i < count; ++i) {
    if (r->readUInt8() != 1) {
      traceLog("E:%s:%d\n", "suObjReaderGen", __LINE__);
      return kOldPartialEntry;
    }
    suPartial* partial = new (std::nothrow) suPartial();
    if (!partial || !list.append(partial)) {
      traceLog("E:%s:%d\n", "suObjReaderGen", __LINE__);
      return kDamaged;
    }
    result = readPartialV0(r, *partial, tremolos, vibratos);
    if (result) return result;
  }
  return 0;
}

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
  partial.setAmpModRef(refAt(tremolos, readItemRef(r)));
  r->readUInt8();
  const double hz = r->readDouble();
  result = checkFinite(hz);
  if (result) return result;
  partial.freq = hz;
  partial.setPitchModRef(refAt(vibratos, readItemRef(r)));
  return 0;
}

int suObjReader::readPartial(qoMemReader* r, suPartial& partial, suTremoloList& tremolos,
                             suVibratoList& vibratos) {
  if (!r) return 0;
  const int version = r->readUInt8();
  partial.enabled = static_cast<uint8_t>(static_cast<int8_t>(r->readByte()));
  double v[3];
  for (double& x : v) {
    x = r->readDouble();
    const int result = checkFinite(x);
    if (result) return result;
  }
  partial.freq = v[0];
  partial.amp = v[1];
  partial.width = v[2];
  partial.label = r->readShortString();
  partial.kind = fromStoredKeep6(r->readUInt8());
  partial.setAmpModRef(refAt(tremolos, readItemRef(r)));
  partial.setPitchModRef(refAt(vibratos, readItemRef(r)));
  if (version >= 2) return readRandomiser(r, partial.randomiser);
  return 0;
}

int suObjReader::readRandomiser(qoMemReader* r, suPartialRandomiser& randomiser) {
  if (!r) return 0;
  r->readUInt8();
  randomiser.enabled = static_cast<uint8_t>(static_cast<int8_t>(r->readByte()));
  randomiser.copies = r->readInt16();
  double v[4];
  for (double& x : v) {
    x = r->readDouble();
    const int result = checkFinite(x);
    if (result) return result;
  }
  randomiser.freqSpread = v[0];
  randomiser.levelSpread = v[1];
  randomiser.levelOffset = v[2];
  randomiser.curve = v[3];
  randomiser.perNote = static_cast<uint8_t>(static_cast<int8_t>(r->readByte()));
  for (int i = 0; i < 2; ++i) {
    v[i] = r->readDouble();
    const int result = checkFinite(v[i]);
    if (result) return result;
  }
  randomiser.noteFreqSpread = v[0];
  randomiser.noteLevelSpread = v[1];
  randomiser.flag = static_cast<uint8_t>(static_cast<int8_t>(r->readByte()));
  const int result = readRandomTable(r, randomiser.noteTable);
  if (result) return result;
  return readRandomTable(r, randomiser.copyTable);
}

int suObjReader::readRandomTable(qoMemReader* r, qoBlock8& table) {
  if (!r) return 0;
  r->readUInt8();
  const int count = r->readInt32();
  // The doubles follow as raw bytes: the count must fit in what is left
  // before the table grows to it.
  const int result = checkCount(r, count, 8);
  if (result) return result;
  if (!table.resize(count)) {
    traceLog("E:%s:%d\n", "suObjReaderGen", __LINE__);
    return kDamaged;
  }
  for (int i = 0; i < count; ++i) table.set(i, r->readDouble());
  return 0;
}

int suObjReader::readBandSet(qoMemReader* r, suBandSet& set, suTremoloList& tremolos,
                             suVibratoList& vibratos, double fundamental) {
  if (!r) return 0;
  r->readUInt8();
  const int count = r->readInt16();
  int result = checkCount(r, count, 1);
  if (result) return result;
  for (int i = 0; i < count; ++i) {
    suBandItem* item = new (std::nothrow) suBandItem();
    if (!item || !set.append(item)) {
      traceLog("E:%s:%d\n", "suObjReaderGen", __LINE__);
      return kDamaged;
    }
    result = readBandItem(r, *item);
    if (result) return result;
  }
  // Generated before the set's own fields are read: a set whose stored
  // generation is on is generated again by its owner once everything is in.
  set.generate(fundamental);
  result = readPartial(r, set.master(), tremolos, vibratos);
  if (result) return result;
  set.generateOn = static_cast<uint8_t>(static_cast<int8_t>(r->readByte()));
  set.ownFundamental = static_cast<uint8_t>(static_cast<int8_t>(r->readByte()));
  double v[2];
  for (double& x : v) {
    x = r->readDouble();
    result = checkFinite(x);
    if (result) return result;
  }
  set.stretchBase = v[0];
  set.stretchExponent = v[1];
  return 0;
}

int suObjReader::readBandItem(qoMemReader* r, suBandItem& item) {
  if (!r) return 0;
  r->readUInt8();
  item.enabled = static_cast<uint8_t>(static_cast<int8_t>(r->readByte()));
  double v[2];
  for (double& x : v) {
    x = r->readDouble();
    const int result = checkFinite(x);
    if (result) return result;
  }
  item.frequency = v[0];
  item.level = v[1];
  item.curve = static_cast<int8_t>(r->readByte());
  item.label = r->readShortString();
  return 0;
}

int suObjReader::readOldBandList(qoMemReader* r, suBandSet& set, double baseFrequency) {
  if (!r) return 0;
  r->readUInt8();
  set.clear();
  set.generateOn = 0;
  const int count = r->readInt16();
  int result = checkCount(r, count, 1);
  if (result) return result;
  for (int i = 0; i < count; ++i) {
    suBandItem* item = new (std::nothrow) suBandItem();
    if (!item || !set.append(item)) {
      traceLog("E:%s:%d\n", "suObjReaderGen", __LINE__);
      return kDamaged;
    }
    r->readUInt8();
    item->enabled = r->readUInt8();
    double v[2];
    for (double& x : v) {
      x = r->readDouble();
      result = checkFinite(x);
      if (result) return result;
    }
    item->frequency = v[0];
    item->level = v[1];
    item->curve = static_cast<int8_t>(r->readByte());
    item->label = r->readShortString();
  }
  r->readByte();
  set.sort();
  set.setFundamental(baseFrequency);
  return 0;
}
