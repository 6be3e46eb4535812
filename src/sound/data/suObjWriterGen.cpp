// The generator, partial, band-set and randomiser records of the object
// record writer.
#include "qoBlock8.h"
#include "qoByteBuffer.h"
#include "qoTrace.h"
#include "suBandItem.h"
#include "suBandSet.h"
#include "suBasicWaveGen.h"
#include "suDiscGen.h"
#include "suFxEntryList.h"
#include "suGenSequence.h"
#include "suNoiseGen.h"
#include "suObjWriter.h"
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
#include "suWaveList.h"

// Answers 0 on success, otherwise the code of the first step that failed; a null w also gives 0
// and writes nothing. For each generator it appends a kind byte, then the base fields shared by
// the kinds, then the fields of that kind.
int suObjWriter::writeGeneratorList(qoByteBuffer* w, const suGenSequence& gens,
                                    const suTremoloList& tremolos, const suVibratoList& vibratos,
                                    const suWaveList& waves, const suFxEntryList& sets) {
  if (!w) return 0;
  w->appendUInt8(0);
  w->appendInt16(gens.count());
  for (int i = 0; i < gens.count(); ++i) {
    const suWaveGen* gen = gens.at(i);
    // Checked before anything of the entry is written, so a kind the format
    // cannot hold never leaves half an entry behind.
    if (gen->kind < 1 || gen->kind > 5) {
      traceLog("E:%s:%d\n", "suObjWriter", __LINE__);
      // The count and the earlier entries are already in w and stay there. With three generators
      // and a bad second one, w holds a count of 3 followed by a single entry, so output from a
      // failed call is incomplete.
      return kGenKind;
    }
    // The stored number is the mapped kind. The in-memory kind is left as it was, and
    // writeGeneratorByKind still switches on that one.
    w->appendUInt8(toStoredCycle3(gen->kind));
    int result = writeGeneratorBase(w, *gen, tremolos, vibratos, sets);
    if (result) return result;
    result = writeGeneratorByKind(w, *gen, tremolos, vibratos, waves);
    if (result) return result;
  }
  return 0;
}

// Holds the fields common to the five kinds. The tremolo and vibrato lists come from the tone that
// owns the generator, handed down by writeTone, so the references written here belong to that
// tone's own lists.
int suObjWriter::writeGeneratorBase(qoByteBuffer* w, const suWaveGen& gen,
                                    const suTremoloList& tremolos, const suVibratoList& vibratos,
                                    const suFxEntryList& sets) {
  if (!w) return 0;
  w->appendUInt8(3);
  w->appendUInt8(gen.enabled);
  w->appendInt32(gen.timeMs);
  w->appendInt8(gen.gain);
  w->appendDouble(gen.source.sampleRate);
  w->appendInt16(gen.source.bits);
  w->appendUInt8(gen.source.loopSeconds);
  w->appendDouble(gen.baseFrequency);
  w->appendUInt8(gen.source.loopMode);
  const int result = writePartialSeries(w, gen.series);
  if (result) return result;
  writeItemRef(w, gen.ampModRef, &tremolos);
  // baseFrequency is stored a second time, between the two modulation references. It is part of
  // the layout: dropping it as a duplicate would move the fields that follow.
  w->appendDouble(gen.baseFrequency);
  writeItemRef(w, gen.pitchModRef, &vibratos);
  writeItemRefAlt(w, gen.link(), &sets);
  w->appendUInt8(gen.normalise);
  return 0;
}

// The settings are stored whether or not the series is enabled, so the record keeps the same shape
// in both cases.
int suObjWriter::writePartialSeries(qoByteBuffer* w, const suPartialSeries& series) {
  if (!w) return 0;
  w->appendUInt8(0);
  w->appendUInt8(toStoredKeep123B(series.kind));
  w->appendDouble(series.base);
  w->appendInt16(series.count);
  w->appendUInt8(series.percent);
  w->appendInt8(series.enabled);
  return 0;
}

// The kind alone picks the cast, and static_cast checks nothing at run time, so gen.kind must name
// the object's real class. Each case passes on just the lists its record needs: a PCM generator
// needs waves but no modulators, a disc generator neither.
int suObjWriter::writeGeneratorByKind(qoByteBuffer* w, const suWaveGen& gen,
                                      const suTremoloList& tremolos, const suVibratoList& vibratos,
                                      const suWaveList& waves) {
  if (!w) return 0;
  switch (gen.kind) {
    case suWaveGen::kSpectrum:
      return writeSpectrumGen(w, static_cast<const suPartialGen&>(gen), tremolos, vibratos);
    case suWaveGen::kNoise:
      return writeNoiseGen(w, static_cast<const suNoiseGen&>(gen), tremolos, vibratos, waves);
    case suWaveGen::kBasicWave:
      return writeBasicWaveGen(w, static_cast<const suBasicWaveGen&>(gen), tremolos, vibratos);
    case suWaveGen::kPcm:
      return writePcmGen(w, static_cast<const suPcmGen&>(gen), waves);
    case suWaveGen::kDisc:
      return writeDiscGen(w, static_cast<const suDiscGen&>(gen));
    // Reached through writeGeneratorList, this comes after the kind byte and the base fields have
    // been appended. The range check there is what normally stops an unknown kind earlier.
    default:
      traceLog("E:%s:%d\n", "suObjWriter", __LINE__);
      return kGenKind;
  }
}

int suObjWriter::writeSpectrumGen(qoByteBuffer* w, const suPartialGen& gen,
                                  const suTremoloList& tremolos, const suVibratoList& vibratos) {
  if (!w) return 0;
  // The noise record opens with the same 6 although its fields differ. The kind byte ahead of the
  // base fields is what tells the two apart.
  w->appendUInt8(6);
  const int result = writePartialGroupList(w, gen.groups, tremolos, vibratos);
  if (result) return result;
  w->appendUInt8(gen.randomPhase);
  w->appendDouble(gen.groupValue());
  return 0;
}

// The partial groups come first, then the two filter nodes, then the plain fields. The first
// nested failure returns at once, so nothing is appended after a broken part.
int suObjWriter::writeNoiseGen(qoByteBuffer* w, const suNoiseGen& gen,
                               const suTremoloList& tremolos, const suVibratoList& vibratos,
                               const suWaveList& waves) {
  if (!w) return 0;
  w->appendUInt8(6);
  int result = writePartialGroupList(w, gen.groups, tremolos, vibratos);
  if (result) return result;
  // Both filter nodes are stored as full partial records, label, references and randomiser
  // included, not in a shorter form of their own.
  result = writePartial(w, gen.filterNode1, tremolos, vibratos);
  if (result) return result;
  result = writePartial(w, gen.filterNode2, tremolos, vibratos);
  if (result) return result;
  writeItemRef(w, gen.referenceWave(), &waves);
  w->appendDouble(gen.groupValue());
  w->appendUInt8(gen.keepAttack);
  w->appendInt16(gen.regionKey());
  return 0;
}

int suObjWriter::writeBasicWaveGen(qoByteBuffer* w, const suBasicWaveGen& gen,
                                   const suTremoloList& tremolos, const suVibratoList& vibratos) {
  if (!w) return 0;
  w->appendUInt8(2);
  w->appendUInt8(toStoredKeep5A(gen.waveform));
  w->appendInt8(gen.shape);
  w->appendDouble(gen.tableLength);
  // This second pair of modulation references is additional to the ampModRef and pitchModRef that
  // writeGeneratorBase has already stored for the same generator.
  writeItemRef(w, gen.ampModRef2, &tremolos);
  writeItemRef(w, gen.pitchModRef2, &vibratos);
  return 0;
}

int suObjWriter::writePcmGen(qoByteBuffer* w, const suPcmGen& gen, const suWaveList& waves) {
  if (!w) return 0;
  w->appendUInt8(3);
  w->appendInt8(gen.transpose);
  w->appendInt8(gen.fineTune);
  writeItemRef(w, gen.referenceWave(), &waves);
  w->appendInt16(gen.regionKey());
  return 0;
}

// Three plain doubles with no nested record and no references, which is why no lists are passed
// in.
int suObjWriter::writeDiscGen(qoByteBuffer* w, const suDiscGen& gen) {
  if (!w) return 0;
  w->appendUInt8(0);
  w->appendDouble(gen.density);
  w->appendDouble(gen.tension);
  w->appendDouble(gen.diameter);
  return 0;
}

// Spectrum generators, noise generators and formants all store their groups through here, so a
// change to this layout alters all three records. An empty list is stored as a count of 0 with
// nothing after it.
int suObjWriter::writePartialGroupList(qoByteBuffer* w, const suPartialGroupList& groups,
                                       const suTremoloList& tremolos,
                                       const suVibratoList& vibratos) {
  if (!w) return 0;
  w->appendUInt8(0);
  w->appendInt16(groups.count());
  for (int i = 0; i < groups.count(); ++i) {
    const int result = writePartialGroup(w, *groups.at(i), tremolos, vibratos);
    if (result) return result;
  }
  return 0;
}

// The two nested parts come before the group's own flags and name. A failure in either leaves
// those trailing fields unwritten.
int suObjWriter::writePartialGroup(qoByteBuffer* w, const suPartialGroup& group,
                                   const suTremoloList& tremolos, const suVibratoList& vibratos) {
  if (!w) return 0;
  w->appendUInt8(0);
  int result = writePartialList(w, group.partials, tremolos, vibratos);
  if (result) return result;
  result = writeBandSet(w, group.bands, tremolos, vibratos);
  if (result) return result;
  w->appendInt8(group.enabled);
  w->appendInt8(group.aux1);
  w->appendInt8(group.aux2);
  w->appendShortString(group.name);
  return 0;
}

int suObjWriter::writePartialList(qoByteBuffer* w, const suPartialList& list,
                                  const suTremoloList& tremolos, const suVibratoList& vibratos) {
  if (!w) return 0;
  w->appendUInt8(1);
  w->appendInt16(list.count());
  for (int i = 0; i < list.count(); ++i) {
    const int result = writePartial(w, *list.at(i), tremolos, vibratos);
    if (result) return result;
  }
  return 0;
}

// Shared by partial lists, the noise generator's filter nodes, the master of a band set and the
// two nodes of a formant. A field added here therefore appears in each of those records, and their
// readers must follow.
int suObjWriter::writePartial(qoByteBuffer* w, const suPartial& partial,
                              const suTremoloList& tremolos, const suVibratoList& vibratos) {
  if (!w) return 0;
  w->appendUInt8(2);
  w->appendInt8(partial.enabled);
  w->appendDouble(partial.freq);
  w->appendDouble(partial.amp);
  w->appendDouble(partial.width);
  w->appendShortString(partial.label);
  w->appendUInt8(toStoredKeep6(partial.kind));
  writeItemRef(w, partial.ampModRef(), &tremolos);
  writeItemRef(w, partial.pitchModRef(), &vibratos);
  // The randomiser closes the record, so its result is the result of the whole partial.
  return writeRandomiser(w, partial.randomiser);
}

// The fields and both tables are written even when the randomiser is off. Nothing marks which
// table is which: the note table comes first and the copy table second, so the order of the two
// calls must hold.
int suObjWriter::writeRandomiser(qoByteBuffer* w, const suPartialRandomiser& randomiser) {
  if (!w) return 0;
  w->appendUInt8(0);
  w->appendInt8(randomiser.enabled);
  w->appendInt16(randomiser.copies);
  w->appendDouble(randomiser.freqSpread);
  w->appendDouble(randomiser.levelSpread);
  w->appendDouble(randomiser.levelOffset);
  w->appendDouble(randomiser.curve);
  w->appendInt8(randomiser.perNote);
  w->appendDouble(randomiser.noteFreqSpread);
  w->appendDouble(randomiser.noteLevelSpread);
  w->appendInt8(randomiser.flag);
  const int result = writeRandomTable(w, randomiser.noteTable);
  if (result) return result;
  return writeRandomTable(w, randomiser.copyTable);
}

// The count is in elements of 8 bytes, not in bytes: a table of 3 stores the number 3 and then 24
// bytes of data.
int suObjWriter::writeRandomTable(qoByteBuffer* w, const qoBlock8& table) {
  if (!w) return 0;
  w->appendUInt8(0);
  w->appendInt32(table.count());
  // An empty table ends after its count, and its data pointer is not asked for. The bytes go out
  // exactly as they lie in memory, without any conversion per element.
  if (table.count() > 0) w->appendBytes(table.data(), table.count() * 8);
  return 0;
}

// The count covers the band items alone. The master partial follows them uncounted and is written
// even for an empty set, so a set of 4 items stores 4 item records and then one partial record.
int suObjWriter::writeBandSet(qoByteBuffer* w, const suBandSet& set, const suTremoloList& tremolos,
                              const suVibratoList& vibratos) {
  if (!w) return 0;
  w->appendUInt8(0);
  w->appendInt16(set.count());
  for (int i = 0; i < set.count(); ++i) {
    // Band items carry no modulation references, so the tremolo and vibrato lists are kept for the
    // master partial below.
    const int result = writeBandItem(w, *set.at(i));
    if (result) return result;
  }
  const int result = writePartial(w, set.master(), tremolos, vibratos);
  if (result) return result;
  w->appendInt8(set.generateOn);
  w->appendInt8(set.ownFundamental);
  w->appendDouble(set.stretchBase);
  w->appendDouble(set.stretchExponent);
  return 0;
}

int suObjWriter::writeBandItem(qoByteBuffer* w, const suBandItem& item) {
  if (!w) return 0;
  w->appendUInt8(0);
  w->appendInt8(item.enabled);
  w->appendDouble(item.frequency);
  w->appendDouble(item.level);
  w->appendInt8(item.curve);
  w->appendShortString(item.label);
  return 0;
}
