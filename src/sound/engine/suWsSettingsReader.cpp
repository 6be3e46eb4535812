#include "suWsSettingsReader.h"

#include <cstdint>

#include "qoMemReader.h"
#include "qoStr.h"
#include "qoTrace.h"
#include "suAudioTap.h"
#include "suFilterStage.h"
#include "suPerfItem.h"
#include "suPerfItemList.h"
#include "suWs.h"

static const char* const kWsSettingsReaderTag = "suWsSettingsReader";

static int8_t wsSettingsSignedByte(qoMemReader& r) {
  return (int8_t)r.readByte();
}

static void wsSettingsSkip(qoMemReader& r, int count) {
  for (int i = 0; i < count; ++i) r.readByte();
}

suWsSettingsReader::suWsSettingsReader() {}

suWsSettingsReader::~suWsSettingsReader() {}

bool suWsSettingsReader::readFilterBlock(qoMemReader& r, suAudioTap& output) {
  r.readByte();
  return readFilterRecord(r, output.filterStage);
}

bool suWsSettingsReader::readFilterRecord(qoMemReader& r, suFilterStage& stage) {
  r.readByte();
  stage.highPassOn = r.readByte() != 0;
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

bool suWsSettingsReader::readSettingsV7(int version, qoMemReader& r, suWs& ws) {
  if (version < 7) return readSettingsOld(version, r, ws);
  readFilterBlock(r, ws.tap);
  wsSettingsSkip(r, 2);
  fromStoredKeep11(r.readByte());
  wsSettingsSkip(r, 6);
  ws.lastSpace = r.readShortString();
  ws.lastSubfolder = r.readShortString();
  ws.editorFlagA = r.readByte() != 0;
  r.readByte();
  r.readDouble();
  wsSettingsSkip(r, 2);
  fromStoredKeep8(r.readByte());
  r.readInt32();
  ws.editorInt = fromStoredSwap345(r.readByte());
  ws.setPreviewLevel(r.readDouble());
  return true;
}

bool suWsSettingsReader::readSettingsOld(int version, qoMemReader& r, suWs& ws) {
  ws.perfItems.clear();
  readOldFilterBlock(r, ws.tap);
  skipOldFilterBlock(r, ws.tap);
  if (!skipOldItemList(r, ws.perfItems)) return false;
  wsSettingsSkip(r, 7);
  ws.setMasterVolume(wsSettingsSignedByte(r) / 100.0);
  ws.setInputVolume(wsSettingsSignedByte(r) / 100.0);
  fromStoredOneElseTwo(r.readByte());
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
  r.readInt32();
  return true;
}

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

bool suWsSettingsReader::readOldFilterBlock(qoMemReader& r, suAudioTap& output) {
  r.readByte();
  wsSettingsSkip(r, 2);
  return readFilterRecord(r, output.filterStage);
}

bool suWsSettingsReader::skipOldFilterBlock(qoMemReader& r, suAudioTap& output) {
  (void)output;
  wsSettingsSkip(r, 3);
  suFilterStage dropped;
  return readFilterRecord(r, dropped);
}

bool suWsSettingsReader::readSettings(qoMemReader& r, suWs& ws) {
  if (r.size - r.position < 1) return false;
  const int version = r.readByte();
  if (version < 8) return readSettingsV7(version, r, ws);
  readFilterBlock(r, ws.tap);
  ws.lastSpace = r.readShortString();
  ws.lastSubfolder = r.readShortString();
  ws.editorFlagA = r.readByte() != 0;
  ws.editorInt = fromStoredSwap345(r.readByte());
  ws.setPreviewLevel(r.readDouble());
  return true;
}
