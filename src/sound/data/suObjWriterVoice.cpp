/*
 * Writes the voice set-up with its tracks, and the performance body with its sweep, mode,
 * variation sets and items. Spectrum sets are shared by the set-up, the tracks and the items, and
 * filter stages by the tracks and the items, so a change to either layout reaches several records.
 * Where a list is filtered, one pass counts and a second writes, and both must choose alike. Items
 * refer to variation sets by position, so their order in the stored list matters.
 */
#include "qoByteBuffer.h"
#include "suFilterStage.h"
#include "suObjWriter.h"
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
// The tone parameters the set-up stores, in their stored order.
const int kSetupParams[4] = {27, 37, 59, 48};
// Engines 0, 1 and 3 of an analysis set are stored; engine 2 is not.
const int kStoredEngines[3] = {0, 1, 3};
}  // namespace

int suObjWriter::writeVoiceSetup(qoByteBuffer* w, const suVoiceSetup& setup) {
  if (!w) return 0;
  w->appendUInt8(3);
  w->appendInt8(setup.optionOn);
  w->appendInt8(setup.optionPercent);
  // The mask keeps the low eight bits of the mapped code, the width of the stored field.
  w->appendUInt8(toStoredKeep11(setup.modeCode) & 0xff);
  int rc = writeSpectrumSet(w, setup.spectrum);
  if (!rc) rc = writeTrackList(w, setup.tracks);
  if (rc) return rc;
  // The four values go out with no ids and no count, so their order in kSetupParams is the format.
  // Reordering or extending that array changes what a reader finds at each place.
  for (int id : kSetupParams) w->appendDouble(setup.params.value(id));
  return 0;
}

// Tracks of kinds other than kSound and kTrack are left out of both the count and the records. A
// list of an ordinary track, a sound track and one of another kind stores a count of 2, then the
// sound track, then the ordinary one.
int suObjWriter::writeTrackList(qoByteBuffer* w, const suToneTrackList& tracks) {
  if (!w) return 0;
  int n = 0;
  for (int i = 0; i < tracks.count(); ++i) {
    int kind = tracks.at(i)->kind;
    if (kind == suToneTrack::kSound || kind == suToneTrack::kTrack) ++n;
  }
  w->appendUInt8(0);
  w->appendInt16(n);
  // The sound tracks go first: the reader makes the sound track before any
  // other, so a list holding an ordinary track ahead of it would otherwise
  // come back in another order and not rewrite to the same bytes.
  for (int kind : {suToneTrack::kSound, suToneTrack::kTrack}) {
    for (int i = 0; i < tracks.count(); ++i) {
      const suToneTrack& track = *tracks.at(i);
      // Within one kind the list order is kept. The kinds looped over here must be the same as
      // those counted above, or the count would not match the records.
      if (track.kind != kind) continue;
      w->appendUInt8(toStoredSwap12B(track.kind) & 0xff);
      const int rc = kind == suToneTrack::kSound ? writeTrackA(w, track) : writeTrackB(w, track);
      if (rc) return rc;
    }
  }
  return 0;
}

// A sound track stores just the core; its name and samples are not written.
int suObjWriter::writeTrackA(qoByteBuffer* w, const suToneTrack& track) {
  if (!w) return 0;
  w->appendUInt8(1);
  return writeTrackCore(w, track);
}

// The core is followed by the name and the audio. The leading 2 belongs to this wrapper, and
// writeTrackCore adds a leading byte of its own.
int suObjWriter::writeTrackB(qoByteBuffer* w, const suToneTrack& track) {
  if (!w) return 0;
  w->appendUInt8(2);
  int rc = writeTrackCore(w, track);
  if (rc) return rc;
  w->appendShortString(track.name);
  w->appendInt8(track.audio.fixedFormat);
  return waveWriter.writeSamplesAndRef(w, track.audio);
}

// Shared by both track kinds. It keeps the view and the cursor along with the analysis and the
// filter, so the display state is saved with the track.
int suObjWriter::writeTrackCore(qoByteBuffer* w, const suToneTrack& track) {
  if (!w) return 0;
  w->appendUInt8(2);
  w->appendDouble(track.level());
  int rc = writeSpectrumSet(w, track.analysis);
  if (rc) return rc;
  w->appendInt32(track.working.viewStart);
  w->appendInt32(track.working.viewLength);
  w->appendInt8(track.audio.selection.cursorShown ? 1 : 0);
  w->appendInt32(track.audio.selection.cursorPosition);
  return writeFilterStage(w, track.working.filter);
}

int suObjWriter::writeSpectrumSet(qoByteBuffer* w, const suAnalysisSet& set) {
  if (!w) return 0;
  w->appendUInt8(2);
  w->appendDouble(set.sensitivity);
  w->appendUInt8(set.bits & 0xff);
  w->appendUInt8(toStoredKeep8(set.widthCode) & 0xff);
  w->appendInt32(set.rangeStart);
  w->appendInt32(set.rangeWidth);
  w->appendDouble(set.referenceHz);
  w->appendDouble(set.pitch);
  w->appendInt8(set.pitchOn);
  // The three switches come first and the three levels after them, not in pairs: on 0, on 1, on 3,
  // then level 0, level 1, level 3. Merging the two loops would change the layout.
  for (int e : kStoredEngines) w->appendInt8(set.engines[e].enabled ? 1 : 0);
  for (int e : kStoredEngines) w->appendDouble(set.engines[e].inputLevel);
  return writeSpectrumSetTail(w, set);
}

// The tail has its own leading byte and directly follows the engine levels wherever a spectrum set
// is stored.
int suObjWriter::writeSpectrumSetTail(qoByteBuffer* w, const suAnalysisSet& set) {
  if (!w) return 0;
  w->appendUInt8(0);
  w->appendInt8(set.logAxis);
  // Holds its place with a fixed value; removing it would put logPosition where a reader expects
  // this one.
  w->appendDouble(0.0);  // reserved
  w->appendDouble(set.logPosition);
  return 0;
}

// Resembles writeSpectrumSet but is a different record: it starts with a gain, stores rangeStart
// as a double instead of a 32-bit integer, and has no engines. The two cannot stand in for each
// other.
int suObjWriter::writeSpectrumSettings(qoByteBuffer* w, const suAnalysisSettings& settings) {
  if (!w) return 0;
  w->appendUInt8(0);
  w->appendDouble(settings.gain);
  w->appendDouble(settings.sensitivity);
  w->appendUInt8(settings.bits & 0xff);
  w->appendUInt8(toStoredKeep8(settings.widthCode) & 0xff);
  w->appendDouble(settings.rangeStart);
  w->appendDouble(settings.referenceHz);
  return 0;
}

// The cutoffs and gains are stored for filters that are switched off as well, so the settings
// survive and the record has a fixed length. The band pass has one more double than the other two,
// its width.
int suObjWriter::writeFilterStage(qoByteBuffer* w, const suFilterStage& stage) {
  if (!w) return 0;
  w->appendUInt8(0);
  w->appendInt8(stage.highPassOn ? 1 : 0);
  w->appendDouble(stage.highPassCutoff());
  w->appendInt8(stage.highPassGain());
  w->appendInt8(stage.lowPassOn ? 1 : 0);
  w->appendDouble(stage.lowPassCutoff());
  w->appendInt8(stage.lowPassGain());
  w->appendInt8(stage.bandPassOn ? 1 : 0);
  w->appendDouble(stage.bandPassCentre());
  w->appendDouble(stage.bandPassWidth());
  w->appendInt8(stage.bandPassGain());
  return 0;
}

// The variation sets are written before the items, and the same list is passed on so that each
// item can store its position in it. After a failure the remaining parts are skipped.
int suObjWriter::writePerfBody(qoByteBuffer* w, const suSweep& sweep, const suPerfMode& mode,
                               const suVarSetList& sets, const suPerfItemList& items) {
  if (!w) return 0;
  w->appendUInt8(0);
  int rc = writeSweep(w, sweep);
  if (!rc) rc = writePerfMode(w, mode);
  if (!rc) rc = writeVarSetList(w, sets);
  if (!rc) rc = writePerfItemList(w, items, &sets);
  return rc;
}

int suObjWriter::writeSweep(qoByteBuffer* w, const suSweep& sweep) {
  if (!w) return 0;
  w->appendUInt8(2);
  w->appendInt8(sweep.semitones);
  w->appendDouble(sweep.fine);
  // A constant byte between the fine value and the flags. It is part of the layout and must stay.
  w->appendUInt8(0);
  w->appendInt8(sweep.flagA);
  w->appendInt8(sweep.flagB);
  w->appendUInt8(sweep.enabled);
  w->appendInt8(toStoredShiftDown(sweep.mode));
  return 0;
}

int suObjWriter::writePerfMode(qoByteBuffer* w, const suPerfMode& mode) {
  if (!w) return 0;
  w->appendUInt8(0);
  w->appendUInt8(toStoredKeep12H(mode.mode) & 0xff);
  w->appendInt8(mode.modeFlag);
  return 0;
}

int suObjWriter::writeVarSetList(qoByteBuffer* w, const suVarSetList& sets) {
  if (!w) return 0;
  w->appendUInt8(0);
  w->appendInt16(sets.count());
  for (int i = 0; i < sets.count(); ++i) {
    int rc = writeVarSet(w, *sets.at(i));
    if (rc) return rc;
  }
  return 0;
}

int suObjWriter::writeVarSet(qoByteBuffer* w, const suVarSet& set) {
  if (!w) return 0;
  w->appendUInt8(0);
  w->appendShortString(set.name);
  w->appendInt8(set.enabled);
  w->appendUInt8(set.code & 0xff);
  w->appendUInt8(set.lowNote & 0xff);
  w->appendUInt8(set.highNote & 0xff);
  // The release curve comes before the gain curve, and the gain curve is not begun if the first
  // one fails.
  int rc = writeReleaseCurve(w, set.releaseCurve);
  if (!rc) rc = writeGainCurve(w, set.gainCurve);
  return rc;
}

// A compact writer leaves out disabled items: of 5 items with 2 disabled it stores a count of 3
// and three records. The test here and the one in the writing loop must remain exact opposites.
int suObjWriter::writePerfItemList(qoByteBuffer* w, const suPerfItemList& items,
                                   const suVarSetList* sets) {
  if (!w) return 0;
  int n = 0;
  for (int i = 0; i < items.count(); ++i)
    if (!compact || items.at(i)->enabled) ++n;
  w->appendUInt8(0);
  w->appendInt16(n);
  for (int i = 0; i < items.count(); ++i) {
    const suPerfItem& item = *items.at(i);
    if (compact && !item.enabled) continue;
    int rc = writePerfItem(w, item, sets);
    if (rc) return rc;
  }
  return 0;
}

int suObjWriter::writePerfItem(qoByteBuffer* w, const suPerfItem& item, const suVarSetList* sets) {
  if (!w) return 0;
  w->appendUInt8(7);
  w->appendShortString(item.name);
  w->appendDouble(item.displayLevel);
  w->appendInt8(item.analysisOn);
  w->appendDouble(item.analysisOffset);
  w->appendInt8(item.fixedPitch);
  w->appendInt8(item.ownRelease);
  w->appendDouble(item.releaseTime);
  // Positions are stored from 1, so that 0 can mean no set: an item using the third set stores 3.
  // If indexOf answers -1 for a set that is not in the list, as suOwnedList::indexOf does, the sum
  // is 0 as well. The field is one byte, so positions above 255 do not fit.
  int position = (sets && item.varSet) ? sets->indexOf(item.varSet) + 1 : 0;
  w->appendUInt8(position & 0xff);
  int rc = writeFilterStage(w, item.filter);
  if (!rc) rc = writeSpectrumSettings(w, item.spectrumSettings);
  if (!rc) rc = writeSpectrumSet(w, item.spectrumSet);
  if (!rc) rc = waveWriter.writeKeyInfo(w, item.keyInfo);
  if (!rc) rc = waveWriter.writeWaveCurve(w, item.layer);
  if (!rc) rc = waveWriter.writeWaveData(w, item.wave);
  if (rc) return rc;
  // The switch is the last field, behind the wave data, so a reader learns whether an item is
  // enabled only after going through the whole record.
  w->appendInt8(item.enabled);
  return 0;
}
