#pragma once
// Writes the sound source's model records (instrument header, contents,
// waves, effect sets, key maps) to a byte buffer. Every record starts with
// its version byte and the writer always writes the current version; lists
// are a version byte, a count and the entries. Every operation answers 0 or
// the first error of a nested record; the buffer then holds a partial record
// that the caller discards. A null buffer writes nothing and answers 0.
// Made for one file or record; the compact flag is the only state.

#include <cstdint>

#include "suCodec.h"
#include "suFxWriter.h"
#include "suWaveWriter.h"

class qoByteBuffer;
class qoStr;
class suContentList;
class suFxEntryList;
class suFxSetItem;
class suInstContent;
class suInstFile;
class suKeyCurve;
class suBreakCurve;
class suCurvePoint;
class suEnvPoint;
class suEnvelope;
class suFormantList;
class suKeyMap;
class suKeyNode;
class suMainKeyNode;
class suSampleKeyNode;
class suToneGroup;
class suToneGroupList;
class suPcmTone;
class suTone;
class suToneLayerSet;
class suToneList;
class suTonePartial;
class suToneTremolo;
class suToneVibrato;
class suTremoloList;
class suTremoloPartials;
class suVibratoList;
class suPresetStore;
class suWaveItem;
class suWaveList;
class suFilterStage;
class suPerfItem;
class suPerfItemList;
class suPerfMode;
class suAnalysisSet;
class suAnalysisSettings;
class suSweep;
class suToneTrack;
class suToneTrackList;
class suVarSet;
class suVarSetList;
class suVoiceSetup;
class suBandItem;
class suBasicWaveGen;
class suDiscGen;
class suGenSequence;
class suNoiseGen;
class suPartialGroup;
class suPartialGroupList;
class suPartialSeries;
class suPartialRandomiser;
class suPcmGen;
class suPartialGen;
class suWaveGen;
class qoBlock8;
class suPartial;
class suPartialList;
class suBandSet;
class suTremoloList;
class suVibratoList;

class suObjWriter : public suCodec {
public:
  suObjWriter();
  ~suObjWriter() override;

  // ---- Name list: read only after marker 0 of old header blocks; written
  // for the tests' sake. Byte 0, int16 count, the entries.
  virtual int writeNameList(qoByteBuffer* w, const qoStr* names, int count);
  // Byte 1 (the flag), the short text.
  virtual int writeNameEntry(qoByteBuffer* w, const qoStr& name);

  // ---- Waves (suObjWriterWave.cpp)
  // List-version byte 0, int16 count, one wave record per item.
  virtual int writeWaveList(qoByteBuffer* w, const suWaveList& waves);
  // Version 5: name, key information, wave data.
  virtual int writeWave(qoByteBuffer* w, const suWaveItem& wave);

  // ---- Effect sets
  // List-version byte 0, int16 count, one item record per item.
  virtual int writeFxSetList(qoByteBuffer* w, const suFxEntryList& sets);
  // Byte 0, name, flag, the effect-set record.
  virtual int writeFxSetItem(qoByteBuffer* w, const suFxSetItem& item);

  // ---- Contents
  // List-version byte 1, int16 count, one content record per content.
  virtual int writeContentList(qoByteBuffer* w, const suContentList& contents);
  // Version 4: name, the option value's low 8 bits, waves, effect sets and
  // the first key map (a content without one stores a fresh map).
  virtual int writeContent(qoByteBuffer* w, const suInstContent& content);

  // ---- Key map and its curves. Node references point into waves and sets.
  virtual int writeReleaseCurve(qoByteBuffer* w, const suKeyCurve& curve);
  virtual int writeGainCurve(qoByteBuffer* w, const suKeyCurve& curve);
  // Version 2: fill mode, key-node table, key items, release and gain
  // curves, key range.
  virtual int writeKeyMap(qoByteBuffer* w, const suKeyMap& map, const suWaveList& waves,
                          const suFxEntryList& sets);
  // Byte 0, int16 item count, one empty entry per item.
  virtual int writeKeyItemList(qoByteBuffer* w, const suKeyMap& map);
  // Byte 0.
  virtual int writeEmptyEntry(qoByteBuffer* w);
  // Byte 0; per node by rising note: note + 1, the kind (int16), the node
  // base and the node record; byte 0. With compact set, disabled nodes and
  // nodes outside the key range are left out.
  virtual int writeKeyNodes(qoByteBuffer* w, const suKeyMap& map, const suWaveList& waves,
                            const suFxEntryList& sets);

  // ---- Key nodes: the node base, sample and main node records, tone
  // groups (suObjWriterKeyNode.cpp)
  // Version 1: sample rate, bits, pitch, enabled.
  virtual int writeKeyNodeBase(qoByteBuffer* w, const suKeyNode& node);
  // The node record of the node's kind: 1 sample node, 2 main node; any
  // other kind answers 18 (kNodeKind).
  virtual int writeKeyNodeByKind(qoByteBuffer* w, const suKeyNode& node, const suWaveList& waves,
                                 const suFxEntryList& sets);
  // Version 3: the samples as a raw double block, the tune.
  virtual int writeSampleNode(qoByteBuffer* w, const suSampleKeyNode& node, const suWaveList& waves,
                              const suFxEntryList& sets);
  // Version 3: tone groups, tones, the voice set-up's presence byte (0 when
  // compact) and the voice set-up.
  virtual int writeMainNode(qoByteBuffer* w, const suMainKeyNode& node, const suWaveList& waves,
                            const suFxEntryList& sets);
  // Byte 0, int16 count, one tone-group record per group.
  virtual int writeToneGroupList(qoByteBuffer* w, const suToneGroupList& groups);
  // Version 3: name, gain, enabled, the shape curve.
  virtual int writeToneGroup(qoByteBuffer* w, const suToneGroup& group);

  // ---- Tones: levels, tremolos, vibratos, envelopes, breakpoint curves,
  // formants (suObjWriterTone.cpp)
  // Byte 0, int16 count, one tone record per tone. The groups resolve the
  // tones' group references; waves and sets are the generators'.
  virtual int writeToneList(qoByteBuffer* w, const suToneList& tones, const suToneGroupList& groups,
                            const suWaveList& waves, const suFxEntryList& sets);
  // Version 4: settings, level block, envelope, pitch curve, formants and
  // the generator sequence.
  virtual int writeTone(qoByteBuffer* w, const suPcmTone& tone, const suToneGroupList& groups,
                        const suWaveList& waves, const suFxEntryList& sets);
  // Version 5: gain, reference frequency, group (position + 1), tremolos,
  // vibratos.
  virtual int writeToneLevels(qoByteBuffer* w, const suTone& tone, const suToneGroupList& groups);
  virtual int writeTremoloList(qoByteBuffer* w, const suTremoloList& list);
  // Version 2.
  virtual int writeTremolo(qoByteBuffer* w, const suToneTremolo& tremolo);
  // Byte 0, the count as one byte, the partials.
  virtual int writeTremoloPartials(qoByteBuffer* w, const suTremoloPartials& partials);
  virtual int writeTremoloPartial(qoByteBuffer* w, const suTonePartial& partial);
  virtual int writeVibratoList(qoByteBuffer* w, const suVibratoList& list);
  // Version 3.
  virtual int writeVibrato(qoByteBuffer* w, const suToneVibrato& vibrato);
  virtual int writeEnvelope(qoByteBuffer* w, const suEnvelope& envelope);
  // Version 1: time, level, curvature.
  virtual int writeEnvPoint(qoByteBuffer* w, const suEnvPoint& point);
  // Version 1.
  virtual int writeBreakCurve(qoByteBuffer* w, const suBreakCurve& curve);
  virtual int writeCurvePoint(qoByteBuffer* w, const suCurvePoint& point);
  // The formants' references point into the tone's tremolos and vibratos.
  virtual int writeFormantList(qoByteBuffer* w, const suFormantList& list,
                               const suTremoloList& tremolos, const suVibratoList& vibratos);
  // Version 2: settings, the two filter partials, the partial groups, the
  // tremolo and vibrato references.
  virtual int writeFormant(qoByteBuffer* w, const suToneLayerSet& formant,
                           const suTremoloList& tremolos, const suVibratoList& vibratos);
  static const int kToneVersion = 4;
  static const int kToneLevelsVersion = 5;
  static const int kTremoloVersion = 2;
  static const int kVibratoVersion = 3;
  static const int kEnvPointVersion = 1;
  static const int kBreakCurveVersion = 1;
  static const int kFormantVersion = 2;

  // ---- Generators: the five kinds, partial groups and lists, band sets,
  // partial series, randomisers (suObjWriterGen.cpp)
  // Byte 0, int16 count; per generator its stored kind byte, the block and
  // the kind record. 19 (kGenKind) for a kind outside 1-5. References point
  // into the tone's tremolos and vibratos and the content's waves and sets.
  virtual int writeGeneratorList(qoByteBuffer* w, const suGenSequence& gens,
                                 const suTremoloList& tremolos, const suVibratoList& vibratos,
                                 const suWaveList& waves, const suFxEntryList& sets);
  // Version 3.
  virtual int writeGeneratorBase(qoByteBuffer* w, const suWaveGen& gen,
                                 const suTremoloList& tremolos, const suVibratoList& vibratos,
                                 const suFxEntryList& sets);
  virtual int writePartialSeries(qoByteBuffer* w, const suPartialSeries& series);
  virtual int writeGeneratorByKind(qoByteBuffer* w, const suWaveGen& gen,
                                   const suTremoloList& tremolos, const suVibratoList& vibratos,
                                   const suWaveList& waves);
  virtual int writeSpectrumGen(qoByteBuffer* w, const suPartialGen& gen,
                               const suTremoloList& tremolos, const suVibratoList& vibratos);
  virtual int writeNoiseGen(qoByteBuffer* w, const suNoiseGen& gen, const suTremoloList& tremolos,
                            const suVibratoList& vibratos, const suWaveList& waves);
  virtual int writeBasicWaveGen(qoByteBuffer* w, const suBasicWaveGen& gen,
                                const suTremoloList& tremolos, const suVibratoList& vibratos);
  virtual int writePcmGen(qoByteBuffer* w, const suPcmGen& gen, const suWaveList& waves);
  virtual int writeDiscGen(qoByteBuffer* w, const suDiscGen& gen);
  virtual int writePartialGroupList(qoByteBuffer* w, const suPartialGroupList& groups,
                                    const suTremoloList& tremolos, const suVibratoList& vibratos);
  virtual int writePartialGroup(qoByteBuffer* w, const suPartialGroup& group,
                                const suTremoloList& tremolos, const suVibratoList& vibratos);
  // Version 1.
  virtual int writePartialList(qoByteBuffer* w, const suPartialList& list,
                               const suTremoloList& tremolos, const suVibratoList& vibratos);
  // Version 2.
  virtual int writePartial(qoByteBuffer* w, const suPartial& partial,
                           const suTremoloList& tremolos, const suVibratoList& vibratos);
  virtual int writeRandomiser(qoByteBuffer* w, const suPartialRandomiser& randomiser);
  // Byte 0, int32 count, the doubles as raw bytes.
  virtual int writeRandomTable(qoByteBuffer* w, const qoBlock8& table);
  virtual int writeBandSet(qoByteBuffer* w, const suBandSet& set, const suTremoloList& tremolos,
                           const suVibratoList& vibratos);
  virtual int writeBandItem(qoByteBuffer* w, const suBandItem& item);
  static const int kGenKind = 19;

  // ---- Voice set-up: tracks, filter stage, analysis settings and set,
  // sweep, performance items, modes and body (suObjWriterVoice.cpp)
  // Version 3: option switch and percent, mode code, analysis set, track
  // list, the four tone parameters as doubles.
  virtual int writeVoiceSetup(qoByteBuffer* w, const suVoiceSetup& setup);
  // Byte 0, int16 count, per track of kind 1 or 2 its stored kind and
  // record; tracks of other kinds are skipped and not counted.
  virtual int writeTrackList(qoByteBuffer* w, const suToneTrackList& tracks);
  // Byte 1, the track core.
  virtual int writeTrackA(qoByteBuffer* w, const suToneTrack& track);
  // Byte 2, the track core, name, fixed format, samples and reference.
  virtual int writeTrackB(qoByteBuffer* w, const suToneTrack& track);
  // Version 2: level, analysis set, view, cursor, filter stage.
  virtual int writeTrackCore(qoByteBuffer* w, const suToneTrack& track);
  // Version 2, with the view-settings tail.
  virtual int writeSpectrumSet(qoByteBuffer* w, const suAnalysisSet& set);
  virtual int writeSpectrumSetTail(qoByteBuffer* w, const suAnalysisSet& set);
  virtual int writeSpectrumSettings(qoByteBuffer* w, const suAnalysisSettings& settings);
  virtual int writeFilterStage(qoByteBuffer* w, const suFilterStage& stage);
  // Byte 0, sweep, performance mode, variation sets, performance items.
  virtual int writePerfBody(qoByteBuffer* w, const suSweep& sweep, const suPerfMode& mode,
                            const suVarSetList& sets, const suPerfItemList& items);
  virtual int writeSweep(qoByteBuffer* w, const suSweep& sweep);
  virtual int writePerfMode(qoByteBuffer* w, const suPerfMode& mode);
  virtual int writeVarSetList(qoByteBuffer* w, const suVarSetList& sets);
  virtual int writeVarSet(qoByteBuffer* w, const suVarSet& set);
  // With compact set only the enabled items are written and counted. sets
  // may be null (the workspace): every item then stores no variation set.
  virtual int writePerfItemList(qoByteBuffer* w, const suPerfItemList& items,
                                const suVarSetList* sets);
  // Version 7.
  virtual int writePerfItem(qoByteBuffer* w, const suPerfItem& item, const suVarSetList* sets);

  // ---- Header
  // Version 7. The name (when taken from the file) and the subfolder come
  // from the store's path; the first two free texts are empty for a store
  // that is free of permission.
  virtual int writeInstInfo(qoByteBuffer* w, const suPresetStore& store);
  // Byte 1 (the header marker), then the header record.
  virtual int writeInstHeader(qoByteBuffer* w, const suPresetStore& store);
  // The content block by the document's kind: kind 1 the kind-1 body,
  // kinds 5 and 6 the performance body; every other kind writes nothing
  // and answers 0.
  virtual int writeInstBody(qoByteBuffer* w, const suInstFile& inst);
  // Byte 0, then the content list.
  virtual int writeKind1Body(qoByteBuffer* w, const suContentList& contents);

  // Record versions written.
  static const int kHeaderVersion = 7;
  static const int kContentVersion = 4;
  static const int kContentListVersion = 1;
  static const int kWaveVersion = 5;
  static const int kKeyMapVersion = 2;
  static const int kCurveVersion = 1;
  static const int kNodeBaseVersion = 1;
  static const int kSampleNodeVersion = 3;
  static const int kMainNodeVersion = 3;
  static const int kToneGroupVersion = 3;
  // A key node of a kind the format does not know.
  static const int kNodeKind = 18;

  uint8_t compact;  // 0; leaves disabled and out-of-range key nodes out
  suFxWriter fxWriter;
  suWaveWriter waveWriter;
};
