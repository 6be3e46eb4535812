/*
 * Decodes a settings record field by field into a state record, with a leading version byte
 * choosing the layout. Fields are found by position alone, so a value nobody keeps must still be
 * read to bring the reader to the next one. Every filter, kept or dropped, passes through
 * readFilterRecord. Each section read raises its own flag in the state, and readSettings then
 * applies the state to the workstation in two parts.
 */
#include "suWsSettingsReader.h"

#include <cstdint>

#include "qoMemReader.h"
#include "qoStr.h"
#include "qoTrace.h"
#include "suFilterStage.h"
#include "suPerfItem.h"
#include "suPerfItemList.h"
#include "suWs.h"
#include "suWsState.h"

static const char* const kWsSettingsReaderTag = "suWsSettingsReader";

// Stored steps and percentages can be negative: byte 246 becomes -10 here, where a plain read
// would give 246.
static int8_t wsSettingsSignedByte(qoMemReader& r) {
  return (int8_t)r.readByte();
}

static void wsSettingsSkip(qoMemReader& r, int count) {
  for (int i = 0; i < count; ++i) r.readByte();
}

suWsSettingsReader::suWsSettingsReader() {}

suWsSettingsReader::~suWsSettingsReader() {}

// The record read through a scratch stage, whose fields it sets as stored.
static bool wsSettingsFilter(suWsSettingsReader& reader, qoMemReader& r, suWsState& state) {
  suFilterStage stage;
  const bool done = reader.readFilterRecord(r, stage);
  suWsState::renderPart& f = state.render;
  // Set whatever the record read answered, so the stage's values below count as read even when
  // done is false.
  f.hasFilter = true;
  f.highPassOn = stage.highPassOn;
  f.highPassHz = stage.highPassCutoff();
  f.highPassStep = stage.highPassGain();
  f.lowPassOn = stage.lowPassOn;
  f.lowPassHz = stage.lowPassCutoff();
  f.lowPassStep = stage.lowPassGain();
  f.bandPassOn = stage.bandPassOn;
  f.bandPassHz = stage.bandPassCentre();
  f.bandPassWidth = stage.bandPassWidth();
  f.bandPassStep = stage.bandPassGain();
  return done;
}

bool suWsSettingsReader::readFilterBlock(qoMemReader& r, suWsState& state) {
  r.readByte();
  return wsSettingsFilter(*this, r, state);
}

bool suWsSettingsReader::readFilterRecord(qoMemReader& r, suFilterStage& stage) {
  r.readByte();
  stage.highPassOn = r.readByte() != 0;
  // The values are read into locals one statement at a time, in stored order. Reading them inside
  // the restoreStored call would leave their order open, as C++ does not fix the order in which
  // arguments are evaluated.
  const double highHz = r.readDouble();
  const int32_t highStep = wsSettingsSignedByte(r);
  stage.lowPassOn = r.readByte() != 0;
  const double lowHz = r.readDouble();
  const int32_t lowStep = wsSettingsSignedByte(r);
  stage.bandPassOn = r.readByte() != 0;
  const double bandHz = r.readDouble();
  const double bandWidth = r.readDouble();
  const int32_t bandStep = wsSettingsSignedByte(r);
  return stage.restoreStored(highHz, highStep, lowHz, lowStep, bandHz, bandWidth, bandStep);
}

bool suWsSettingsReader::readSettingsV7(int version, qoMemReader& r, suWsState& state) {
  if (version < 7) return readSettingsOld(version, r, state);
  readFilterBlock(r, state);
  // Nine bytes (2 + 1 + 6) lie between the filter and the first string in version 7; version 8 has
  // none there.
  wsSettingsSkip(r, 2);
  fromStoredKeep11(r.readByte());
  wsSettingsSkip(r, 6);
  state.hasEditorFields = true;
  state.lastSpace = r.readShortString();
  state.lastSubfolder = r.readShortString();
  state.editorFlagA = r.readByte() != 0;
  // Version 7 keeps further fields between the editor flag and the view type, which stand side by
  // side in version 8. Leaving out one of these reads would take editorInt from the wrong byte.
  r.readByte();
  r.readDouble();
  wsSettingsSkip(r, 2);
  fromStoredKeep8(r.readByte());
  r.readInt32();
  state.editorInt = fromStoredSwap345(r.readByte());
  state.previewLevel = r.readDouble();
  return true;
}

bool suWsSettingsReader::readSettingsOld(int version, qoMemReader& r, suWsState& state) {
  // Set before anything is read, so it holds even when a legacy item ends the read early.
  state.emptiesItems = true;
  readOldFilterBlock(r, state);
  skipOldFilterBlock(r);
  suPerfItemList dropped;
  // Items carry no length, so after a failed one the start of the volumes is unknown. The read
  // stops before hasVolumes is set.
  if (!skipOldItemList(r, dropped)) return false;
  wsSettingsSkip(r, 7);
  state.render.hasVolumes = true;
  // Signed hundredths: byte 80 gives 0.8, byte 246 gives -0.1.
  state.render.masterVolume = wsSettingsSignedByte(r) / 100.0;
  state.render.inputVolume = wsSettingsSignedByte(r) / 100.0;
  fromStoredOneElseTwo(r.readByte());
  // Version 0 ends before this point, version 1 has one more byte, and versions 2 to 6 have two.
  if (version >= 1) r.readByte();
  if (version >= 2) r.readByte();
  return true;
}

bool suWsSettingsReader::skipOldItemList(qoMemReader& r, suPerfItemList& items) {
  r.readByte();
  const int count = r.readInt16();
  for (int i = 0; i < count; ++i) {
    if (!skipOldItem(r, items)) return false;
  }
  return true;
}

bool suWsSettingsReader::skipOldItem(qoMemReader& r, suPerfItemList& items) {
  (void)items;
  r.readByte();
  const int kind = fromStoredSwap12B(r.readByte());
  // The kind decides which fields follow, so an unknown one cannot be stepped over and ends the
  // whole list.
  if (kind != 1 && kind != 2) {
    traceLog("E:%s:%d\n", kWsSettingsReaderTag, __LINE__);
    return false;
  }
  suPerfItem item;
  return kind == 1 ? skipOldPlainItem(r, item) : skipOldWaveItem(r, item);
}

bool suWsSettingsReader::skipOldWaveItem(qoMemReader& r, suPerfItem& item) {
  r.readByte();
  r.readShortString();
  r.readDouble();
  const double rate = r.readDouble();
  r.readInt32();
  r.readByte();
  r.readByte();
  suFilterStage filter;
  readFilterRecord(r, filter);
  item.setSampleRate(rate);
  // Another stored frame size reads on as stored; a frame count the block
  // cannot hold (refused before anything is allocated) ends the read.
  if (readWaveRaw(&r, item.wave) == kDamaged) {
    traceLog("E:%s:%d\n", kWsSettingsReaderTag, __LINE__);
    return false;
  }
  // Stored after the frames, so it can only be reached once readWaveRaw has consumed the wave.
  r.readInt32();
  return true;
}

// Same leading fields as a wave item, but without the int32 before the two single bytes and
// without anything after the filter.
bool suWsSettingsReader::skipOldPlainItem(qoMemReader& r, suPerfItem& item) {
  (void)item;
  r.readByte();
  r.readShortString();
  r.readDouble();
  r.readDouble();
  r.readByte();
  r.readByte();
  suFilterStage filter;
  return readFilterRecord(r, filter);
}

bool suWsSettingsReader::readOldFilterBlock(qoMemReader& r, suWsState& state) {
  r.readByte();
  wsSettingsSkip(r, 2);
  return wsSettingsFilter(*this, r, state);
}

bool suWsSettingsReader::skipOldFilterBlock(qoMemReader& r) {
  wsSettingsSkip(r, 3);
  suFilterStage dropped;
  return readFilterRecord(r, dropped);
}

bool suWsSettingsReader::readState(qoMemReader& r, suWsState& state) {
  // Reads past the end give zero, so without this check an empty block would pass for version 0
  // and ask for the performance items to be emptied.
  if (r.size - r.position < 1) return false;
  const int version = r.readByte();
  if (version < 8) return readSettingsV7(version, r, state);
  readFilterBlock(r, state);
  state.hasEditorFields = true;
  state.lastSpace = r.readShortString();
  state.lastSubfolder = r.readShortString();
  state.editorFlagA = r.readByte() != 0;
  state.editorInt = fromStoredSwap345(r.readByte());
  state.previewLevel = r.readDouble();
  return true;
}

bool suWsSettingsReader::readSettings(qoMemReader& r, suWs& ws) {
  suWsState state;
  const bool done = readState(r, state);
  // Applied whatever readState answered: sections read before a failure still reach the
  // workstation, and done only reports the failure.
  state.applyInterfacePart(ws);
  suWsState::applyRenderPart(state.render, ws);
  return done;
}
