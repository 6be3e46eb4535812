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
class suKeyMap;
class suPresetStore;
class suWaveItem;
class suWaveList;
class suFilterStage;
class suPerfItem;
class suPerfItemList;
class suPerfMode;
class suSpectrumSet;
class suSpectrumSettings;
class suSweep;
class suToneTrack;
class suToneTrackList;
class suVarSet;
class suVarSetList;
class suVoiceSetup;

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
  // Node records are not read yet: a stored node answers 18 (kNodeKind); a
  // note byte above 128 answers 43.
  virtual int readKeyNodes(qoMemReader* r, suKeyMap& map, suWaveList& waves, suFxEntryList& sets);

  // ---- Key nodes: the node base, sample and main node records, tone
  // groups (suObjReaderKeyNode.cpp)

  // ---- Tones: levels, tremolos, vibratos, envelopes, breakpoint curves,
  // formants (suObjReaderTone.cpp)

  // ---- Generators: the five kinds, partial groups and lists, band sets,
  // partial series, randomisers (suObjReaderGen.cpp)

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
  virtual int readSpectrumSet(qoMemReader* r, suSpectrumSet& set);
  virtual int readSpectrumSetTail(qoMemReader* r, suSpectrumSet& set);
  virtual int readSpectrumSettings(qoMemReader* r, suSpectrumSettings& settings);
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
  // By the document's kind: kind 1 the kind-1 body; other kinds read
  // nothing and answer 0.
  virtual int readInstBody(qoMemReader* r, suInstFile& inst);
  // Byte (dropped), then the content list into contents.
  virtual int readKind1Body(qoMemReader* r, suContentList& contents);

  // Current record versions: a byte at or above reads the current layout.
  static const int kHeaderVersion = 7;
  static const int kContentVersion = 4;
  static const int kWaveVersion = 5;
  static const int kKeyMapVersion = 2;
  static const int kOldEntryKind = 17;
  static const int kNodeKind = 18;

  suFxReader fxReader;
  suWaveReader waveReader;
};
