#pragma once
// Reads the sound source's model records that suObjWriter writes, and their
// older forms. A version byte equal to or above a record's current version
// reads the current layout; a smaller one the older layout of that version.
// Lists create one object per entry, append it and read it, so the stored
// order is kept and a list is never cleared unless its record says so.
// Every operation answers 0 or the first error, which ends the read;
// objects made before an error stay in their lists, and the caller drops
// the whole document. A stored count or size that the bytes left cannot
// hold answers 43 (kDamaged) before anything is made. A null reader reads
// nothing and answers 0. Effect sets resolve their stored types through the
// installed workstation services.

#include <cstdint>
#include <new>

#include "qoTrace.h"
#include "suCodec.h"
#include "suFxReader.h"
#include "suWaveReader.h"

class qoMemReader;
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
class waveCurve;
class suPartial;
class suPartialList;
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

class suObjReader : public suCodec {
public:
  suObjReader();
  ~suObjReader() override;

  // ---- Header
  // Versions 0-6; the instrument kind is set to 1 first.
  virtual int readInstInfoOld(qoMemReader* r, int version, suPresetStore& store, const qoStr& path);

  // ---- Name list (after marker 0 of old header blocks): read and dropped.
  virtual int readNameList(qoMemReader* r);
  virtual int readNameEntry(qoMemReader* r);

  // ---- Waves (suObjReaderWave.cpp)
  // One new item appended per entry, then its wave record.
  virtual int readWaveList(qoMemReader* r, suWaveList& waves);
  // Version 5 and above; 3-4 go to readWaveV3, 0-2 to readWaveV0.
  virtual int readWave(qoMemReader* r, suWaveItem& wave);
  virtual int readWaveV3(qoMemReader* r, int version, suWaveItem& wave);
  virtual int readWaveV0(qoMemReader* r, int version, suWaveItem& wave);
  // After an old wave record: moves the single sample's key information to
  // the wave when t is 0 and its modes allow, then refreshes and finishes.
  virtual int finishWave(suWaveItem& wave, int t);

  // ---- Effect sets
  virtual int readFxSetList(qoMemReader* r, suFxEntryList& sets);
  virtual int readFxSetItem(qoMemReader* r, suFxSetItem& item);

  // ---- Contents
  // List version 0 reads the old content list; any other one the current
  // list. Contents read are appended.
  virtual int readContentList(qoMemReader* r, suContentList& contents);
  // Old content list: 17 (kOldEntryKind) for an entry of kind 0 or other
  // than 1 and 2, with the content list emptied.
  virtual int readContentListV0(qoMemReader* r, suContentList& contents);
  virtual int readContent(qoMemReader* r, suInstContent& content);
  virtual int readContentV3(qoMemReader* r, suInstContent& content);
  virtual int readContentV2(qoMemReader* r, suInstContent& content);
  virtual int readContentV0(qoMemReader* r, suInstContent& content);
  // One byte (dropped), then the entry's name.
  virtual int readOldEntryName(qoMemReader* r, qoStr& name);
  // Two contents, name and name + ".p", appended to contents.
  virtual int readOldKind1Entry(qoMemReader* r, const qoStr& name, suContentList& contents);
  virtual int readOldKind2Entry(qoMemReader* r, const qoStr& name, suContentList& contents);

  // ---- Key map and its curves
  virtual int readReleaseCurve(qoMemReader* r, suKeyCurve& curve);
  virtual int readReleaseCurveV0(qoMemReader* r, suKeyCurve& curve);
  virtual int readGainCurve(qoMemReader* r, suKeyCurve& curve);
  virtual int readGainCurveV0(qoMemReader* r, suKeyCurve& curve);
  // Versions 0-2; rebuilds the map at the end.
  virtual int readKeyMap(qoMemReader* r, suKeyMap& map, suWaveList& waves, suFxEntryList& sets);
  // The entries carry nothing: the map keeps its items (at least the 128
  // keys) and the entries are skipped.
  virtual int readKeyItemList(qoMemReader* r, suKeyMap& map);
  virtual int readEmptyEntry(qoMemReader* r);
  // Until byte 0: note + 1, the kind (int16), the node base and the node
  // record, read into a new main node stored at the note and finished. A
  // kind other than 1 and 2 answers 18 (kNodeKind), a note byte above 128
  // or a note stored twice 43, both before the node is made. A node the map
  // held at that note is deleted.
  virtual int readKeyNodes(qoMemReader* r, suKeyMap& map, suWaveList& waves, suFxEntryList& sets);
  // The int16 kind, then a new main node (node, the caller's to store even
  // after an error) with the node base and the kind's record read into it.
  // A kind other than 1 and 2 answers 18, a base record with a rate that is
  // no positive number or a pitch that is no number 43, before anything is
  // made.
  int readStoredNode(qoMemReader* r, suMainKeyNode*& node, suWaveList& waves, suFxEntryList& sets);

  // ---- Key nodes: the node base, sample and main node records, tone
  // groups (suObjReaderKeyNode.cpp)
  // Versions 0-1. A sample rate that is not a positive number answers 43;
  // the pitch goes through setPitch, so no voice divides by 0.
  virtual int readKeyNodeBase(qoMemReader* r, suKeyNode& node);
  // The record of the stored kind (1 sample node, 2 main node) into the
  // main node the factory made for both; any other kind answers 18.
  virtual int readKeyNodeByKind(qoMemReader* r, suMainKeyNode& node, int kind, suWaveList& waves,
                                suFxEntryList& sets);
  // Version 3 and above; older ones through readSampleNodeV0. The samples
  // become one PCM tone with one PCM generator reading a new 44100 Hz wave
  // appended to waves.
  virtual int readSampleNode(qoMemReader* r, suMainKeyNode& node, suWaveList& waves,
                             suFxEntryList& sets);
  virtual int readSampleNodeV0(qoMemReader* r, int version, suMainKeyNode& node, suWaveList& waves,
                               suFxEntryList& sets);
  // Version 3 and above; 2 reads no voice set-up, 1 and 0 their own forms.
  virtual int readMainNode(qoMemReader* r, suMainKeyNode& node, suWaveList& waves,
                           suFxEntryList& sets);
  virtual int readMainNodeV1(qoMemReader* r, int version, suMainKeyNode& node, suWaveList& waves,
                             suFxEntryList& sets);
  virtual int readMainNodeV0(qoMemReader* r, int version, suMainKeyNode& node, suWaveList& waves,
                             suFxEntryList& sets);
  // A sampled node of the oldest records, stored without its samples: a
  // count below 0 or above kMaxExtraFrames answers 43 before anything is
  // allocated. The zeros it stands for are taken only while the budget
  // lasts (oldFramesLeft): a larger count is cut to what is left, with a
  // trace line, and counted off it. The frames are silence a bake
  // replaces; only their number is lost.
  virtual int readOldExtraNode(qoMemReader* r, suSampleKeyNode& node);
  // Two or more tones: one new group "mix" that every tone joins.
  virtual int attachMixGroup(suMainKeyNode& node);
  virtual int readToneGroupList(qoMemReader* r, suToneGroupList& groups);
  // Version 3 and above; 0-2 through readToneGroupV0.
  virtual int readToneGroup(qoMemReader* r, suToneGroup& group);
  virtual int readToneGroupV0(qoMemReader* r, int version, suToneGroup& group);
  virtual int readToneGroupCurveV0(qoMemReader* r, waveCurve& curve);

  // ---- Tones: levels, tremolos, vibratos, envelopes, breakpoint curves,
  // formants (suObjReaderTone.cpp)
  // A new PCM tone appended per entry, then its record. rate and pitch are
  // the main key node's, the defaults of the older records.
  virtual int readToneList(qoMemReader* r, suToneList& tones, suToneGroupList& groups,
                           suWaveList& waves, suFxEntryList& sets, double rate, double pitch);
  // Version 4 and above; 0-3 go to readToneV0. The generator sequence
  // takes pitch as its generators' base frequency.
  virtual int readTone(qoMemReader* r, suPcmTone& tone, suToneGroupList& groups, suWaveList& waves,
                       suFxEntryList& sets, double rate, double pitch);
  virtual int readToneV0(qoMemReader* r, int version, suPcmTone& tone, suToneGroupList& groups,
                         suWaveList& waves, suFxEntryList& sets, double rate, double pitch);
  // Version 5 and above; 3-4 go to readToneLevelsV3, 0-2 to
  // readToneLevelsV0 (version 2 holds a wave list, read into waves).
  virtual int readToneLevels(qoMemReader* r, suTone& tone, suToneGroupList& groups,
                             suWaveList& waves, double pitch);
  virtual int readToneLevelsV3(qoMemReader* r, int version, suTone& tone, suToneGroupList& groups,
                               double pitch);
  virtual int readToneLevelsV0(qoMemReader* r, int version, suTone& tone, suToneGroupList& groups,
                               suWaveList& waves, double pitch);
  virtual int readTremoloList(qoMemReader* r, suTremoloList& list);
  virtual int readTremolo(qoMemReader* r, suToneTremolo& tremolo);
  // Always six partials: the first six stored, then defaults.
  virtual int readTremoloPartials(qoMemReader* r, suTremoloPartials& partials);
  virtual int readTremoloPartial(qoMemReader* r, suTonePartial& partial);
  virtual int readVibratoList(qoMemReader* r, suVibratoList& list);
  virtual int readVibrato(qoMemReader* r, suToneVibrato& vibrato);
  virtual int readVibratoV0(qoMemReader* r, int version, suToneVibrato& vibrato);
  // Empties the envelope first.
  virtual int readEnvelope(qoMemReader* r, suEnvelope& envelope);
  virtual int readEnvPoint(qoMemReader* r, suEnvPoint& point);
  virtual int readEnvPointV0(qoMemReader* r, suEnvPoint& point);
  // Empties the point list first.
  virtual int readBreakCurve(qoMemReader* r, suBreakCurve& curve);
  virtual int readBreakCurveV0(qoMemReader* r, suBreakCurve& curve);
  // The int16 count and the listed points of both versions; the point list
  // is emptied once the count is known to fit.
  virtual int readCurvePoints(qoMemReader* r, suBreakCurve& curve);
  virtual int readCurvePoint(qoMemReader* r, suCurvePoint& point);
  // pitch is the main key node's, the old formants' frequency. A current
  // formant's band sets generate for the formant's own frequency.
  virtual int readFormantList(qoMemReader* r, suFormantList& list, suTremoloList& tremolos,
                              suVibratoList& vibratos, double pitch);
  virtual int readFormant(qoMemReader* r, suToneLayerSet& formant, suTremoloList& tremolos,
                          suVibratoList& vibratos, double pitch);
  virtual int readFormantV0(qoMemReader* r, int version, suToneLayerSet& formant,
                            suTremoloList& tremolos, suVibratoList& vibratos, double pitch);
  // The partial list of old formant records; 23 (kOldPartialKind) for an
  // entry of a kind other than 2, 3 and 4.
  virtual int readOldPartialList(qoMemReader* r, suPartialList& list, suTremoloList& tremolos,
                                 suVibratoList& vibratos);
  virtual int readOldPartial(qoMemReader* r, suPartial& partial, suTremoloList& tremolos,
                             suVibratoList& vibratos);
  // 1 -> 2, 2 -> 3, 3 -> 4, others 0.
  virtual int fromStoredPartialKind(int stored) const;
  static const int kToneVersion = 4;
  static const int kToneLevelsVersion = 5;
  static const int kOldPartialKind = 23;

  // ---- Counted lists (suObjReaderList.cpp)
  // The entries of a list whose count the caller has read: a count that is
  // negative or that the bytes left cannot hold at minBytes an entry answers
  // 43 before anything is made; then per entry a new T is appended to list
  // (which owns it) and read by read(T&). A T that cannot be made or kept
  // answers 43; the first error of read ends the loop, and the entries read
  // before stay in the list.
  template <class T, class L, class F>
  int readEntries(qoMemReader* r, int64_t count, int64_t minBytes, L& list, F read) {
    int result = checkCount(r, count, minBytes);
    if (result) return result;
    for (int64_t i = 0; i < count; ++i) {
      T* item = list.append(new (std::nothrow) T());
      if (!item) return entryNotKept();
      result = read(*item);
      if (result) return result;
    }
    return 0;
  }
  // Logs and answers 43: a list entry could not be made or kept.
  int entryNotKept() const;

  // ---- Generators: the five kinds, partial groups and lists, band sets,
  // partial series, randomisers (suObjReaderGen.cpp)
  // Each stored generator is created, appended, then read. pitch is the
  // main key node's: the generators' base frequency and the band sets'
  // fundamental. 19 (kGenKind) for a kind that cannot be created.
  virtual int readGeneratorList(qoMemReader* r, suGenSequence& gens, suTremoloList& tremolos,
                                suVibratoList& vibratos, suWaveList& waves, suFxEntryList& sets,
                                double pitch);
  // Versions 0-3; afterwards the base frequency is pitch and the source
  // 44100 Hz, 16 bits, 2 seconds whatever was stored.
  virtual int readGeneratorBase(qoMemReader* r, suWaveGen& gen, suTremoloList& tremolos,
                                suVibratoList& vibratos, suFxEntryList& sets, double pitch);
  virtual int readPartialSeries(qoMemReader* r, suPartialSeries& series);
  virtual int readGeneratorByKind(qoMemReader* r, suWaveGen& gen, suTremoloList& tremolos,
                                  suVibratoList& vibratos, suWaveList& waves, double pitch);
  virtual int readSpectrumGen(qoMemReader* r, suPartialGen& gen, suTremoloList& tremolos,
                              suVibratoList& vibratos, double pitch);
  virtual int readSpectrumGenV0(qoMemReader* r, int version, suPartialGen& gen,
                                suTremoloList& tremolos, suVibratoList& vibratos, double pitch);
  virtual int readNoiseGen(qoMemReader* r, suNoiseGen& gen, suTremoloList& tremolos,
                           suVibratoList& vibratos, suWaveList& waves, double pitch);
  virtual int readNoiseGenV0(qoMemReader* r, int version, suNoiseGen& gen, suTremoloList& tremolos,
                             suVibratoList& vibratos, double pitch);
  // The two edges and an old partial list (as old formants hold) into the
  // first group; 37 (kNoGroup) when the generator has no first group.
  virtual int readNoiseGenEdges(qoMemReader* r, suNoiseGen& gen, suTremoloList& tremolos,
                                suVibratoList& vibratos);
  virtual int readBasicWaveGen(qoMemReader* r, suBasicWaveGen& gen, suTremoloList& tremolos,
                               suVibratoList& vibratos);
  virtual int readBasicWaveGenV0(qoMemReader* r, suBasicWaveGen& gen, suTremoloList& tremolos,
                                 suVibratoList& vibratos);
  virtual int readPcmGen(qoMemReader* r, suPcmGen& gen, suWaveList& waves);
  // The stored samples become a new wave appended to waves, named "Wave"
  // and the first free two-digit number, which the generator reads. 43 for
  // a sample count the bytes left cannot hold, before the wave is made; 22
  // and 21 from the double block.
  virtual int readPcmGenV0(qoMemReader* r, suPcmGen& gen, suWaveList& waves);
  virtual int readDiscGen(qoMemReader* r, suDiscGen& gen);
  virtual int readPartialGroupList(qoMemReader* r, suPartialGroupList& groups,
                                   suTremoloList& tremolos, suVibratoList& vibratos,
                                   double fundamental);
  // fundamental is what the band set generates for.
  virtual int readPartialGroup(qoMemReader* r, suPartialGroup& group, suTremoloList& tremolos,
                               suVibratoList& vibratos, double fundamental);
  // Version 1 and above; 0 goes to readPartialListV0.
  virtual int readPartialList(qoMemReader* r, suPartialList& list, suTremoloList& tremolos,
                              suVibratoList& vibratos);
  // 20 (kOldPartialEntry) for an entry that does not start with byte 1.
  virtual int readPartialListV0(qoMemReader* r, suPartialList& list, suTremoloList& tremolos,
                                suVibratoList& vibratos);
  virtual int readPartialV0(qoMemReader* r, suPartial& partial, suTremoloList& tremolos,
                            suVibratoList& vibratos);
  virtual int readPartial(qoMemReader* r, suPartial& partial, suTremoloList& tremolos,
                          suVibratoList& vibratos);
  virtual int readRandomiser(qoMemReader* r, suPartialRandomiser& randomiser);
  // A count the bytes left cannot hold answers 43 before the table grows.
  virtual int readRandomTable(qoMemReader* r, qoBlock8& table);
  virtual int readBandSet(qoMemReader* r, suBandSet& set, suTremoloList& tremolos,
                          suVibratoList& vibratos, double fundamental);
  virtual int readBandItem(qoMemReader* r, suBandItem& item);
  // baseFrequency becomes the set's fundamental.
  virtual int readOldBandList(qoMemReader* r, suBandSet& set, double baseFrequency);
  static const int kGenKind = 19;
  static const int kOldPartialEntry = 20;
  static const int kNoGroup = 37;
  // A basic-wave table longer than this (about six minutes at 44100 Hz) is
  // damage: building the table would allocate it.
  static constexpr double kMaxTableLength = 16777216.0;
  virtual int checkTableLength(double length) const;

  // ---- Voice set-up: tracks, filter stage, analysis settings and set,
  // sweep, performance items, modes and body (suObjReaderVoice.cpp)
  // Version 3 and above; 2 to readVoiceSetupV2, 0-1 to readVoiceSetupV0.
  virtual int readVoiceSetup(qoMemReader* r, suVoiceSetup& setup);
  virtual int readVoiceSetupV2(qoMemReader* r, suVoiceSetup& setup);
  virtual int readVoiceSetupV0(qoMemReader* r, int version, suVoiceSetup& setup);
  // Clears the list and adds its one sound track; kind-1 records read into
  // that track, kind-2 records into new tracks; any other kind answers 29.
  virtual int readTrackList(qoMemReader* r, suToneTrackList& tracks);
  virtual int readTrackA(qoMemReader* r, suToneTrack& track);
  virtual int readTrackAV0(qoMemReader* r, suToneTrack& track);
  virtual int readTrackB(qoMemReader* r, suToneTrack& track);
  virtual int readTrackBV1(qoMemReader* r, suToneTrack& track);
  virtual int readTrackBV0(qoMemReader* r, suToneTrack& track);
  virtual int readTrackCore(qoMemReader* r, suToneTrack& track);
  virtual int readTrackCoreV1(qoMemReader* r, suToneTrack& track);
  virtual int readTrackCoreV0(qoMemReader* r, suToneTrack& track);
  virtual int readSpectrumSet(qoMemReader* r, suAnalysisSet& set);
  virtual int readSpectrumSetTail(qoMemReader* r, suAnalysisSet& set);
  virtual int readSpectrumSettings(qoMemReader* r, suAnalysisSettings& settings);
  // Stores the values as they stand; the owner refreshes the stage.
  virtual int readFilterStage(qoMemReader* r, suFilterStage& stage);
  virtual int readPerfBody(qoMemReader* r, suSweep& sweep, suPerfMode& mode, suVarSetList& sets,
                           suPerfItemList& items);
  virtual int readSweep(qoMemReader* r, suSweep& sweep);
  virtual int readPerfMode(qoMemReader* r, suPerfMode& mode);
  // Appends one new set per entry.
  virtual int readVarSetList(qoMemReader* r, suVarSetList& sets);
  virtual int readVarSet(qoMemReader* r, suVarSet& set);
  // Empties the item list, then appends one new item per entry. sets may
  // be null: the items then keep no variation set.
  virtual int readPerfItemList(qoMemReader* r, suPerfItemList& items, suVarSetList* sets);
  // Version 7 and above (6 reads without the enabled flag); 5, 4 and 0-3
  // go to the older readers. The item refreshes after every version.
  virtual int readPerfItem(qoMemReader* r, suPerfItem& item, suVarSetList* sets);
  virtual int readPerfItemV5(qoMemReader* r, suPerfItem& item);
  virtual int readPerfItemV4(qoMemReader* r, suPerfItem& item);
  virtual int readPerfItemV0(qoMemReader* r, int version, suPerfItem& item);

  // A track list entry of a kind other than 1 and 2.
  static const int kTrackKind = 29;

  // A long text whose stored length the bytes left must hold (else 43).
  virtual int readLongText(qoMemReader* r, qoStr& text);

  // Walks the list from its end: every content without a key map goes.
  virtual int pruneEmptyContents(suContentList& contents);

  // ---- Entry operations
  // Version 7 and above, older ones through readInstInfoOld; then the path
  // is set and the load finished.
  virtual int readInstInfo(qoMemReader* r, suPresetStore& store, const qoStr& path);
  // The marker byte, the header record, and after marker 0 the name list;
  // the answer is kept as the store's loadResult.
  virtual int readInstHeader(qoMemReader* r, suPresetStore& store, const qoStr& path);
  // By the document's kind: kind 1 the kind-1 body, kinds 5 and 6 the
  // performance body; other kinds read nothing and answer 0.
  virtual int readInstBody(qoMemReader* r, suInstFile& inst);
  // Byte (dropped), then the content list into contents.
  virtual int readKind1Body(qoMemReader* r, suContentList& contents);

  // Current record versions: a byte at or above reads the current layout.
  static const int kHeaderVersion = 7;
  static const int kContentVersion = 4;
  static const int kWaveVersion = 5;
  static const int kKeyMapVersion = 2;
  static const int kOldEntryKind = 17;
  // The single node of an old kind-2 entry sounds at A4.
  static const int kOldEntryNote = 69;
  static const int kNodeKind = 18;
  static const int kNodeBaseVersion = 1;
  static const int kSampleNodeVersion = 3;
  static const int kMainNodeVersion = 3;
  static const int kToneGroupVersion = 3;
  // About six minutes at 44100 Hz: more than any old node held.
  static const int kMaxExtraFrames = 1 << 24;

  suFxReader fxReader;
  suWaveReader waveReader;
  // The zero frames the old sampled nodes of one instrument body may still
  // take: their records hold no samples, so two nodes of each of 128 keys
  // could otherwise ask for 128 MiB each from 7 stored bytes. A reader
  // starts with kOldFramesAllowance; readInstBody sets it to that and four
  // frames (32 bytes) per byte of the body, so what a body allocates for
  // them grows with its size, as every other count's allocation does.
  static const int64_t kOldFramesAllowance = 1 << 17;
  int64_t oldFramesLeft = kOldFramesAllowance;

  // The entry a stored reference (readItemRef: -1 for none) names in a
  // list whose at() answers null outside it. A reference past the list
  // (a damaged or foreign file) also answers none, with one error line,
  // and the read goes on.
  template <class List>
  auto storedRefAt(List& list, int index) const -> decltype(list.at(0)) {
    auto item = list.at(index);
    if (!item && index >= 0) traceLog("E:%s:%d\n", "suObjReader", __LINE__);
    return item;
  }
  // setRegionByKey with a region key read from the file; a key that names
  // no mark of the generator's wave gives the whole wave, logged.
  virtual bool restoreRegion(suWaveGen& gen, int key) const;
};
