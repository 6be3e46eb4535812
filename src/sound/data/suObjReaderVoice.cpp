/*
 * Rebuilds voice objects from a stored byte stream: setups with their tracks, and a performance
 * body made of a sweep, a mode, var sets and items. Where a record's version byte chooses a
 * layout, the general reader takes that byte and hands older records to a V-suffixed method. The
 * methods share one qoMemReader, so fields must be taken in stored order, even those whose value
 * is dropped. Zero means success; a nonzero code ends the chain, is passed up and can leave a
 * target partly filled. A null reader yields zero and changes nothing.
 */
#include "qoMemReader.h"
#include "qoTrace.h"
#include "suFilterStage.h"
#include "suObjReader.h"
#include "suPerfItem.h"
#include "suPerfItemList.h"
#include "suPerfMode.h"
#include "suAnalysisSet.h"
#include "suAnalysisSettings.h"
#include "suSweep.h"
#include "suToneTrack.h"
#include "suToneTrackList.h"
#include "suVarSet.h"
#include "suVarSetList.h"
#include "suVoiceSetup.h"

namespace {
// The ids stand in stored order: the first value goes to 27, the second to 37, the third to 59,
// the last to 48. Sorting them would put the value of 59 under 48.
const int kReadSetupParams[4] = {27, 37, 59, 48};
// Index 2 has no bytes in a stored set, so readSpectrumSet steps over that engine and does not
// touch it.
const int kReadEngines[3] = {0, 1, 3};
// The fourth engine of a track's analysis carries the old records' switch
// and value.
const int kTrackEngine = 3;
// Mono 64-bit float: the layout of the old records' raw sample blocks.
const int kMonoDouble = 5;
// Smallest stored sizes, for counts checked before anything is made.
const int kTrackMinBytes = 2;
const int kVarSetMinBytes = 7;
const int kPerfItemMinBytes = 2;



// A signed byte, sign-extended.
int readS8(qoMemReader* r) { return static_cast<int8_t>(r->readUInt8()); }

// 43 for a read that ran past the bytes.
int checkRead(const qoMemReader* r, int line) {
  // Callers take a run of fields and test this flag once afterwards, which relies on it staying
  // set after the first short read. The line argument is the caller's __LINE__, so the trace
  // points at the run that failed and not at this helper.
  if (!r->failed) return 0;
  traceLog("E:%s:%d\n", "suObjReaderVoice", line);
  return suCodec::kDamaged;
}
}  // namespace

// Versions 3 and up are read here; 2 goes to readVoiceSetupV2, 0 and 1 to readVoiceSetupV0. The
// option and mode fields are written straight into the setup, so an error further on leaves them
// changed.
int suObjReader::readVoiceSetup(qoMemReader* r, suVoiceSetup& setup) {
  if (!r) return 0;
  const int version = r->readUInt8();
  if (version == 2) return readVoiceSetupV2(r, setup);
  if (version < 2) return readVoiceSetupV0(r, version, setup);
  setup.optionOn = readS8(r);
  setup.optionPercent = readS8(r);
  setup.modeCode = fromStoredKeep11(r->readUInt8());
  int rc = readSpectrumSet(r, setup.spectrum);
  if (!rc) rc = readTrackList(r, setup.tracks);
  if (rc) return rc;
  for (int id : kReadSetupParams) {
    const double v = r->readDouble();
    // Each value is tested before it is stored, so a bad third value leaves the first two
    // parameters already replaced.
    rc = checkFinite(v);
    if (rc) return rc;
    setup.params.setValue(id, v);
  }
  return checkRead(r, __LINE__);
}

// Differs from the newest layout only in the parameters: one signed byte each, passed to
// setScaled, where newer records hold a double for setValue.
int suObjReader::readVoiceSetupV2(qoMemReader* r, suVoiceSetup& setup) {
  if (!r) return 0;
  setup.optionOn = readS8(r);
  setup.optionPercent = readS8(r);
  setup.modeCode = fromStoredKeep11(r->readUInt8());
  int rc = readSpectrumSet(r, setup.spectrum);
  if (!rc) rc = readTrackList(r, setup.tracks);
  if (rc) return rc;
  for (int id : kReadSetupParams) setup.params.setScaled(id, readS8(r));
  return checkRead(r, __LINE__);
}

// Serves versions 0 and 1. These records hold no nested analysis set; a few of its fields lie
// loose in the setup and are spread into setup.spectrum here. The version is passed in because its
// byte has already been consumed.
int suObjReader::readVoiceSetupV0(qoMemReader* r, int version, suVoiceSetup& setup) {
  if (!r) return 0;
  suAnalysisSet& set = setup.spectrum;
  const double hz = r->readDouble();
  int rc = checkFinite(hz);
  if (rc) return rc;
  set.referenceHz = hz;
  r->readUInt8();
  setup.modeCode = fromStoredKeep11(r->readUInt8());
  set.widthCode = fromStoredKeep8(r->readUInt8());
  // Levels are stored as signed hundredths: a byte of 75 gives 0.75, and 0xCE, read as -50, gives
  // -0.5.
  set.engines[0].setInputLevel(readS8(r) / 100.0);
  set.engines[1].setInputLevel(readS8(r) / 100.0);
  set.setSensitivity(readS8(r) / 100.0);
  // The switches come in the opposite order to the levels above, engine 1 before engine 0.
  // Reordering these two lines would swap the switches of old setups.
  set.engines[1].enabled = readS8(r) != 0;
  set.engines[0].enabled = readS8(r) != 0;
  r->readUInt8();
  setup.optionOn = readS8(r);
  setup.optionPercent = readS8(r);
  // Tested before the tracks because readTrackList empties the list at once; a record cut short up
  // to here leaves the old tracks in place.
  rc = checkRead(r, __LINE__);
  if (!rc) rc = readTrackList(r, setup.tracks);
  if (rc) return rc;
  // Version 0 ends with the tracks, so its setup keeps whatever parameters it had.
  if (version >= 1)
    for (int id : kReadSetupParams) setup.params.setScaled(id, readS8(r));
  return checkRead(r, __LINE__);
}

int suObjReader::readTrackList(qoMemReader* r, suToneTrackList& tracks) {
  if (!r) return 0;
  r->readUInt8();
  // The list is emptied and given its sound track before the count is tested. After a bad count it
  // therefore holds just that fresh track.
  tracks.clear();
  tracks.addSound();
  const int count = r->readInt16();
  int rc = checkRead(r, __LINE__);
  // A track takes at least its kind byte and the version byte after it, so 100 tracks need 200
  // bytes or more.
  if (!rc) rc = checkCount(r, count, kTrackMinBytes);
  if (rc) return rc;
  // Not through readEntries: a stored sound track is read into the one the
  // list already holds, and only the ordinary tracks are made here.
  for (int i = 0; i < count; ++i) {
    const int kind = fromStoredSwap12B(r->readUInt8());
    if (kind == suToneTrack::kSound) {
      // If several sound records are stored, each is read into this same track and the later
      // values replace the earlier ones.
      rc = readTrackA(r, *tracks.firstSound());
    } else if (kind == suToneTrack::kTrack) {
      // The track joins the list before its record is read, so an error leaves it there partly
      // filled, behind the tracks already read. A null result from addTrack ends the load as
      // damaged.
      suToneTrack* track = tracks.addTrack();
      rc = track ? readTrackB(r, *track) : kDamaged;
    } else {
      traceLog("E:%s:%d\n", "suObjReaderVoice", __LINE__);
      rc = kTrackKind;
    }
    if (rc) return rc;
  }
  return 0;
}

// Two version bytes can follow each other: this one only tells version 0 from the rest, and
// readTrackCore then takes one of its own.
int suObjReader::readTrackA(qoMemReader* r, suToneTrack& track) {
  if (!r) return 0;
  if (r->readUInt8() == 0) return readTrackAV0(r, track);
  return readTrackCore(r, track);
}

// Level g / 100, the fourth engine's switch and value e / 100: the old
// cores' middle part.
static void readOldLevelAndEngine(qoMemReader* r, suToneTrack& track) {
  track.setLevel(readS8(r) / 100.0);
  track.analysis.engines[kTrackEngine].enabled = readS8(r) != 0;
  track.analysis.engines[kTrackEngine].setInputLevel(readS8(r) / 100.0);
}

// Takes the same bytes as readTrackCoreV0 but leaves cursorShown alone. The sound track has a
// format and a rate here but no samples, so nothing is rebuilt.
int suObjReader::readTrackAV0(qoMemReader* r, suToneTrack& track) {
  if (!r) return 0;
  r->readDouble();
  const double rate = r->readDouble();
  int rc = checkRate(rate);
  if (rc) return rc;
  track.audio.setFormat(rate, kMonoDouble);
  readOldLevelAndEngine(r, track);
  track.working.viewStart = r->readInt32();
  track.working.viewLength = r->readInt32();
  track.audio.selection.cursorPosition = r->readInt32();
  rc = checkRead(r, __LINE__);
  if (!rc) rc = readFilterStage(r, track.working.filter);
  return rc;
}

// An ordinary track adds a name and samples to the core fields. All three layouts call rebuild
// last, once the samples are in, and skip it on an error.
int suObjReader::readTrackB(qoMemReader* r, suToneTrack& track) {
  if (!r) return 0;
  const int version = r->readUInt8();
  if (version == 0) return readTrackBV0(r, track);
  if (version == 1) return readTrackBV1(r, track);
  int rc = readTrackCore(r, track);
  if (rc) return rc;
  track.name = r->readShortString();
  track.audio.fixedFormat = readS8(r);
  rc = checkRead(r, __LINE__);
  // Only receives what readSamplesAndRef hands back; the track does not keep it.
  double pitch = 0.0;
  if (!rc) rc = waveReader.readSamplesAndRef(r, track.audio, pitch);
  if (rc) return rc;
  track.rebuild();
  return 0;
}

int suObjReader::readTrackBV1(qoMemReader* r, suToneTrack& track) {
  if (!r) return 0;
  int rc = readTrackCore(r, track);
  if (rc) return rc;
  track.name = r->readShortString();
  rc = checkRead(r, __LINE__);
  // Raw samples carry no rate in this record. The one used is what track.audio holds by now:
  // readTrackCoreV0 sets it from the stream, while the later cores read none.
  if (!rc) rc = readWaveDoublesRaw(r, track.audio, track.audio.sampleRate);
  if (rc) return rc;
  track.rebuild();
  return 0;
}

// There is no core record here: the name comes first and the core's fields follow inline. The rate
// waits in a local because the samples it belongs to are stored last.
int suObjReader::readTrackBV0(qoMemReader* r, suToneTrack& track) {
  if (!r) return 0;
  track.name = r->readShortString();
  const double rate = r->readDouble();
  r->readDouble();
  readOldLevelAndEngine(r, track);
  track.working.viewStart = r->readInt32();
  track.working.viewLength = r->readInt32();
  track.audio.selection.cursorShown = true;
  track.audio.selection.cursorPosition = r->readInt32();
  int rc = checkRead(r, __LINE__);
  if (!rc) rc = readFilterStage(r, track.working.filter);
  if (!rc) rc = readWaveDoublesRaw(r, track.audio, rate);
  if (rc) return rc;
  track.rebuild();
  return 0;
}

// Versions 2 and up store the level as a double and a whole analysis set. The older cores hold a
// level byte and the settings of one engine, so the rest of track.analysis stays as it was.
int suObjReader::readTrackCore(qoMemReader* r, suToneTrack& track) {
  if (!r) return 0;
  const int version = r->readUInt8();
  if (version == 0) return readTrackCoreV0(r, track);
  if (version == 1) return readTrackCoreV1(r, track);
  const double level = r->readDouble();
  int rc = checkFinite(level);
  if (rc) return rc;
  track.setLevel(level);
  rc = readSpectrumSet(r, track.analysis);
  if (rc) return rc;
  track.working.viewStart = r->readInt32();
  track.working.viewLength = r->readInt32();
  track.audio.selection.cursorShown = readS8(r) != 0;
  track.audio.selection.cursorPosition = r->readInt32();
  rc = checkRead(r, __LINE__);
  if (!rc) rc = readFilterStage(r, track.working.filter);
  return rc;
}

// Like version 0 without the leading doubles, so it sets no sample format, but with a stored
// switch for the cursor.
int suObjReader::readTrackCoreV1(qoMemReader* r, suToneTrack& track) {
  if (!r) return 0;
  readOldLevelAndEngine(r, track);
  track.working.viewStart = r->readInt32();
  track.working.viewLength = r->readInt32();
  track.audio.selection.cursorShown = readS8(r) != 0;
  track.audio.selection.cursorPosition = r->readInt32();
  int rc = checkRead(r, __LINE__);
  if (!rc) rc = readFilterStage(r, track.working.filter);
  return rc;
}

int suObjReader::readTrackCoreV0(qoMemReader* r, suToneTrack& track) {
  if (!r) return 0;
  r->readDouble();
  const double rate = r->readDouble();
  int rc = checkRate(rate);
  if (rc) return rc;
  track.audio.setFormat(rate, kMonoDouble);
  readOldLevelAndEngine(r, track);
  track.working.viewStart = r->readInt32();
  track.working.viewLength = r->readInt32();
  // This layout stores a cursor position but no switch for it, so the cursor is turned on.
  track.audio.selection.cursorShown = true;
  track.audio.selection.cursorPosition = r->readInt32();
  rc = checkRead(r, __LINE__);
  if (!rc) rc = readFilterStage(r, track.working.filter);
  return rc;
}

// Later versions only append: version 0 ends after the engine switches, 1 adds three input levels,
// and 2 and up add the tail as well. Fields a version lacks keep their values, and an error can
// leave the earlier fields changed.
int suObjReader::readSpectrumSet(qoMemReader* r, suAnalysisSet& set) {
  if (!r) return 0;
  const int version = r->readUInt8();
  const double sensitivity = r->readDouble();
  int rc = checkFinite(sensitivity);
  if (rc) return rc;
  set.setSensitivity(sensitivity);
  set.setBits(r->readUInt8());
  set.widthCode = fromStoredKeep8(r->readUInt8());
  set.rangeStart = r->readInt32();
  set.rangeWidth = r->readInt32();
  const double hz = r->readDouble();
  const double balance = r->readDouble();
  // Both doubles are tested before either is stored, so the two change together or not at all.
  rc = checkFinite(hz);
  if (!rc) rc = checkFinite(balance);
  if (rc) return rc;
  set.referenceHz = hz;
  // The second double lands in set.pitch despite the local's name, and the byte after it is its
  // switch.
  set.pitch = balance;
  set.pitchOn = readS8(r);
  for (int e : kReadEngines) set.engines[e].enabled = readS8(r) != 0;
  if (version >= 1) {
    for (int e : kReadEngines) {
      const double v = r->readDouble();
      rc = checkFinite(v);
      if (rc) return rc;
      set.engines[e].setInputLevel(v);
    }
  }
  rc = checkRead(r, __LINE__);
  // The tail is entered only if all bytes before it were there.
  if (!rc && version >= 2) rc = readSpectrumSetTail(r, set);
  return rc;
}

int suObjReader::readSpectrumSetTail(qoMemReader* r, suAnalysisSet& set) {
  if (!r) return 0;
  r->readUInt8();
  set.logAxis = readS8(r);
  r->readDouble();  // reserved
  const double position = r->readDouble();
  int rc = checkRead(r, __LINE__);
  if (!rc) rc = checkFinite(position);
  if (rc) return rc;
  set.logPosition = position;
  return 0;
}

// Everything goes into locals first and is stored after the last test, so a failed read leaves the
// settings as they were. Unlike the analysis set, rangeStart is a double here.
int suObjReader::readSpectrumSettings(qoMemReader* r, suAnalysisSettings& settings) {
  if (!r) return 0;
  r->readUInt8();
  const double gain = r->readDouble();
  const double sensitivity = r->readDouble();
  const int bits = r->readUInt8();
  const int width = fromStoredKeep8(r->readUInt8());
  const double start = r->readDouble();
  const double hz = r->readDouble();
  int rc = checkRead(r, __LINE__);
  for (double v : {gain, sensitivity, start, hz})
    if (!rc) rc = checkFinite(v);
  if (rc) return rc;
  settings.gain = gain;
  settings.sensitivity = sensitivity;
  settings.bits = bits;
  settings.widthCode = width;
  settings.rangeStart = start;
  settings.referenceHz = hz;
  return 0;
}

// Works through locals like readSpectrumSettings: the stage changes completely or not at all. The
// order is high, low, band, each as switch, frequency and gain, with the band's width between its
// frequency and gain.
int suObjReader::readFilterStage(qoMemReader* r, suFilterStage& stage) {
  if (!r) return 0;
  r->readUInt8();
  const bool highOn = readS8(r) != 0;
  const double highHz = r->readDouble();
  const int highGain = readS8(r);
  const bool lowOn = readS8(r) != 0;
  const double lowHz = r->readDouble();
  const int lowGain = readS8(r);
  const bool bandOn = readS8(r) != 0;
  const double bandHz = r->readDouble();
  const double bandWidth = r->readDouble();
  const int bandGain = readS8(r);
  int rc = checkRead(r, __LINE__);
  for (double v : {highHz, lowHz, bandHz, bandWidth})
    if (!rc) rc = checkFinite(v);
  if (rc) return rc;
  stage.highPassOn = highOn;
  stage.lowPassOn = lowOn;
  stage.bandPassOn = bandOn;
  // The numbers are handed over in one call, gains as the raw signed bytes, with no division by
  // 100 on this side.
  stage.restoreStored(highHz, highGain, lowHz, lowGain, bandHz, bandWidth, bandGain);
  return 0;
}

// The sets must be read before the items, because each newer item names its set by position and
// looks it up in this list at once.
int suObjReader::readPerfBody(qoMemReader* r, suSweep& sweep, suPerfMode& mode,
                              suVarSetList& sets, suPerfItemList& items) {
  if (!r) return 0;
  r->readUInt8();
  int rc = readSweep(r, sweep);
  if (!rc) rc = readPerfMode(r, mode);
  if (!rc) rc = readVarSetList(r, sets);
  if (!rc) rc = readPerfItemList(r, items, &sets);
  return rc;
}

// Nothing is stored until all bytes are read and tested, so an error leaves the sweep unchanged.
int suObjReader::readSweep(qoMemReader* r, suSweep& sweep) {
  if (!r) return 0;
  const int version = r->readUInt8();
  const int semitones = readS8(r);
  const double fine = r->readDouble();
  const int third = r->readUInt8();
  const int flagA = readS8(r);
  const int flagB = readS8(r);
  // Version 0 has no such byte; starting from the present value makes the later assignment
  // harmless.
  int enabled = sweep.enabled;
  if (version >= 1) enabled = r->readUInt8();
  // Versions 0 and 1 derive the mode from the third byte: 0 gives 1, anything else gives 2. From
  // version 2 a byte of its own replaces that result, but the third byte is still consumed to keep
  // the position right.
  int mode = third ? 2 : 1;
  if (version >= 2) mode = fromStoredShiftUp(readS8(r));
  int rc = checkRead(r, __LINE__);
  if (!rc) rc = checkFinite(fine);
  if (rc) return rc;
  sweep.semitones = semitones;
  sweep.fine = fine;
  sweep.flagA = flagA;
  sweep.flagB = flagB;
  sweep.enabled = enabled;
  sweep.mode = mode;
  return 0;
}

int suObjReader::readPerfMode(qoMemReader* r, suPerfMode& mode) {
  if (!r) return 0;
  r->readUInt8();
  const int stored = r->readUInt8();
  const int flag = readS8(r);
  int rc = checkRead(r, __LINE__);
  if (rc) return rc;
  // The stored byte is translated only after the read check, so a short record does not alter the
  // mode.
  mode.mode = fromStoredOneElseTwo(stored);
  mode.modeFlag = flag;
  return 0;
}

int suObjReader::readVarSetList(qoMemReader* r, suVarSetList& sets) {
  if (!r) return 0;
  r->readUInt8();
  const int count = r->readInt16();
  const int rc = checkRead(r, __LINE__);
  if (rc) return rc;
  // The count and the smallest record size go to readEntries together; the lambda fills one set
  // per record.
  return readEntries<suVarSet>(r, count, kVarSetMinBytes, sets,
                               [&](suVarSet& set) { return readVarSet(r, set); });
}

// The fields are stored as they are read, and both curves follow only if those bytes were
// complete.
int suObjReader::readVarSet(qoMemReader* r, suVarSet& set) {
  if (!r) return 0;
  r->readUInt8();
  set.name = r->readShortString();
  set.enabled = readS8(r);
  set.code = r->readUInt8();
  set.lowNote = r->readUInt8();
  set.highNote = r->readUInt8();
  int rc = checkRead(r, __LINE__);
  if (!rc) rc = readReleaseCurve(r, set.releaseCurve);
  if (!rc) rc = readGainCurve(r, set.gainCurve);
  return rc;
}

int suObjReader::readPerfItemList(qoMemReader* r, suPerfItemList& items, suVarSetList* sets) {
  if (!r) return 0;
  r->readUInt8();
  const int count = r->readInt16();
  int rc = checkRead(r, __LINE__);
  // The count is known to fit before the items held so far are dropped.
  if (!rc) rc = checkCount(r, count, kPerfItemMinBytes);
  if (rc) return rc;
  // Comes after the count test, so a bad count leaves the old items in place; an error inside a
  // record comes too late for that.
  items.clear();
  return readEntries<suPerfItem>(r, count, kPerfItemMinBytes, items,
                                 [&](suPerfItem& item) { return readPerfItem(r, item, sets); });
}

// Versions 6 and up are read in the last branch and older ones by their own methods, which read no
// set position and leave varSet alone. The three doubles wait in locals for their test, while the
// name and flags are stored at once.
int suObjReader::readPerfItem(qoMemReader* r, suPerfItem& item, suVarSetList* sets) {
  if (!r) return 0;
  const int version = r->readUInt8();
  int rc = 0;
  if (version == 5) {
    rc = readPerfItemV5(r, item);
  } else if (version == 4) {
    rc = readPerfItemV4(r, item);
  } else if (version < 4) {
    rc = readPerfItemV0(r, version, item);
  } else {
    item.name = r->readShortString();
    const double level = r->readDouble();
    item.analysisOn = readS8(r);
    const double offset = r->readDouble();
    item.fixedPitch = readS8(r);
    item.ownRelease = readS8(r);
    const double release = r->readDouble();
    const int position = r->readUInt8();
    rc = checkRead(r, __LINE__);
    for (double v : {level, offset, release})
      if (!rc) rc = checkFinite(v);
    if (rc) return rc;
    item.displayLevel = level;
    item.analysisOffset = offset;
    item.releaseTime = release;
    // A position outside the list leaves the item without a set.
    item.varSet = (sets && position > 0) ? sets->at(position - 1) : nullptr;
    rc = readFilterStage(r, item.filter);
    if (!rc) rc = readSpectrumSettings(r, item.spectrumSettings);
    if (!rc) rc = readSpectrumSet(r, item.spectrumSet);
    if (!rc) rc = waveReader.readKeyInfo(r, item.keyInfo);
    if (!rc) rc = waveReader.readWaveCurve(r, item.layer);
    if (!rc) rc = waveReader.readWaveData(r, item.wave);
    // Version 6 ends with the wave; version 7 and up add this one byte, and without it enabled
    // keeps its value.
    if (!rc && version > 6) {
      item.enabled = readS8(r);
      rc = checkRead(r, __LINE__);
    }
  }
  if (rc) return rc;
  // Runs for all versions, but only after the whole record has been read without error.
  item.refreshAfterLoad();
  return 0;
}

// The analysis offset of the old items: n frames at the wave's rate.
static double offsetSeconds(int32_t n, double rate) { return rate > 0.0 ? n / rate : 0.0; }

int suObjReader::readPerfItemV5(qoMemReader* r, suPerfItem& item) {
  if (!r) return 0;
  item.name = r->readShortString();
  item.displayLevel = readS8(r) / 100.0;
  r->readUInt8();
  item.spectrumSettings.setGain(readS8(r) / 100.0);
  item.spectrumSettings.setSensitivity(readS8(r) / 100.0);
  item.spectrumSettings.widthCode = fromStoredKeep8(r->readUInt8());
  const double start = r->readDouble();
  const double hz = r->readDouble();
  item.analysisOn = readS8(r);
  const int32_t n = r->readInt32();
  int rc = checkRead(r, __LINE__);
  if (!rc) rc = checkFinite(start);
  if (!rc) rc = checkFinite(hz);
  if (rc) return rc;
  item.spectrumSettings.rangeStart = start;
  item.spectrumSettings.referenceHz = hz;
  rc = waveReader.readKeyInfo(r, item.keyInfo);
  if (!rc) rc = waveReader.readWaveData(r, item.wave);
  if (rc) return rc;
  // The offset is stored in frames ahead of the wave, so it can be turned into seconds only now
  // that the rate is known. For example, 22050 frames at 44100 give 0.5; a rate of 0 gives 0.0 and
  // avoids the division.
  item.analysisOffset = offsetSeconds(n, item.wave.sampleRate);
  return 0;
}

// Gain, sensitivity, widthCode, rangeStart and referenceHz of the old
// items' analysis settings.
static int readOldSettings(const suCodec& codec, qoMemReader* r, suAnalysisSettings& settings,
                           bool withWidth) {
  settings.setGain(readS8(r) / 100.0);
  settings.setSensitivity(readS8(r) / 100.0);
  // Version 4 items store the width and both doubles right after these two bytes. In versions 0 to
  // 3 a cursor position comes between, so readPerfItemV0 passes false and reads the rest itself.
  if (!withWidth) return 0;
  settings.widthCode = codec.fromStoredKeep8(r->readUInt8());
  const double start = r->readDouble();
  const double hz = r->readDouble();
  int rc = codec.checkFinite(start);
  if (!rc) rc = codec.checkFinite(hz);
  if (rc) return rc;
  settings.rangeStart = start;
  settings.referenceHz = hz;
  return 0;
}

int suObjReader::readPerfItemV4(qoMemReader* r, suPerfItem& item) {
  if (!r) return 0;
  suWaveData& wave = item.wave;
  item.name = r->readShortString();
  wave.flagA = readS8(r);
  item.displayLevel = readS8(r) / 100.0;
  wave.viewStart = r->readInt32();
  wave.viewWidth = r->readInt32();
  int rc = readOldSettings(*this, r, item.spectrumSettings, true);
  if (rc) return rc;
  wave.zoom = fromStoredKeep11(r->readUInt8());
  r->readUInt8();
  const int32_t edgeA = r->readInt32();
  const int32_t edgeB = r->readInt32();
  wave.selection.setPosition(1, edgeA);
  wave.selection.setPosition(2, edgeB);
  wave.selection.hasSelection = readS8(r) != 0;
  wave.selection.cursorShown = readS8(r) != 0;
  wave.selection.cursorPosition = r->readInt32();
  item.analysisOn = readS8(r);
  const int32_t n = r->readInt32();
  // Set before the samples are read, since this byte precedes them; the frame count n is converted
  // only after them, when the rate is there.
  wave.fixedFormat = readS8(r);
  rc = checkRead(r, __LINE__);
  double pitch = 0.0;
  if (!rc) rc = waveReader.readSamplesAndRef(r, wave, pitch);
  if (rc) return rc;
  item.analysisOffset = offsetSeconds(n, wave.sampleRate);
  return 0;
}

// Serves versions 0 to 3, which share everything up to the samples. Later versions append behind
// the samples, so the tests below are cumulative and version 3 passes through all of them.
int suObjReader::readPerfItemV0(qoMemReader* r, int version, suPerfItem& item) {
  if (!r) return 0;
  suWaveData& wave = item.wave;
  item.name = r->readShortString();
  const double rate = r->readDouble();
  r->readDouble();  // not used
  wave.flagA = readS8(r);
  item.displayLevel = readS8(r) / 100.0;
  wave.viewStart = r->readInt32();
  wave.viewWidth = r->readInt32();
  int rc = readOldSettings(*this, r, item.spectrumSettings, false);
  wave.selection.cursorPosition = r->readInt32();
  item.spectrumSettings.widthCode = fromStoredKeep8(r->readUInt8());
  const double start = r->readDouble();
  const double hz = r->readDouble();
  // Overwriting rc loses nothing: without the width part, readOldSettings can only return 0.
  rc = checkRead(r, __LINE__);
  if (!rc) rc = checkFinite(start);
  if (!rc) rc = checkFinite(hz);
  if (rc) return rc;
  item.spectrumSettings.rangeStart = start;
  item.spectrumSettings.referenceHz = hz;
  rc = readWaveDoublesRaw(r, wave, rate);
  if (rc) return rc;
  if (version >= 1) {
    wave.zoom = fromStoredKeep11(r->readUInt8());
    r->readUInt8();
    const int32_t edgeA = r->readInt32();
    const int32_t edgeB = r->readInt32();
    wave.selection.setPosition(1, edgeA);
    wave.selection.setPosition(2, edgeB);
    wave.selection.hasSelection = readS8(r) != 0;
  }
  if (version >= 2) wave.selection.cursorShown = readS8(r) != 0;
  if (version >= 3) {
    item.analysisOn = readS8(r);
    // The samples were read above, so the wave's rate is in place for turning frames into seconds.
    // Versions 0 to 2 leave the offset untouched.
    item.analysisOffset = offsetSeconds(r->readInt32(), wave.sampleRate);
  }
  return checkRead(r, __LINE__);
}
