// The wave-list and wave records of the object record reader, with the old
// wave records that held exactly one sample in fields of their own.
#include <new>

#include "qoMemReader.h"
#include "qoTrace.h"
#include "suObjReader.h"
#include "suObjWriter.h"
#include "suWaveItem.h"
#include "suWaveList.h"
#include "waveBuffer.h"
#include "waveOpContext.h"
#include "waveSample.h"

namespace {

// The fewest bytes a stored wave takes in any version (version, empty
// name, the oldest key information and a version byte), so that a damaged
// count is refused before any wave is created for it.
const int64_t kWaveMinBytes = 1 + 1 + 20 + 1;

// The one sample an old wave record fills, appended to its wave; null
// (logged) without memory.
waveSample* appendOldSample(suWaveItem& wave) {
  waveSample* sample = new (std::nothrow) waveSample();
  if (!sample || !wave.data.marks.append(sample)) {
    traceLog("E:%s:%d\n", "suObjReaderWave", __LINE__);
    return nullptr;
  }
  return sample;
}

}  // namespace

int suObjReader::readWaveList(qoMemReader* r, suWaveList& waves) {
  if (!r) return 0;
  r->readUInt8();
  const int count = r->readUInt16();
  int result = checkCount(r, count, kWaveMinBytes);
  if (result) return result;
  for (int i = 0; i < count; ++i) {
    suWaveItem* wave = new (std::nothrow) suWaveItem();
    if (!wave || !waves.append(wave)) {
      traceLog("E:%s:%d\n", "suObjReaderWave", __LINE__);
      return kDamaged;
    }
    result = readWave(r, *wave);
    if (result) return result;
  }
  return 0;
}

int suObjReader::readWave(qoMemReader* r, suWaveItem& wave) {
  if (!r) return 0;
  const int version = r->readUInt8();
  if (version < suObjWriter::kWaveVersion) {
    return version >= 3 ? readWaveV3(r, version, wave) : readWaveV0(r, version, wave);
  }
  wave.name = r->readShortString();
  int result = waveReader.readKeyInfo(r, wave.keyInfo);
  if (result) return result;
  result = waveReader.readWaveData(r, wave.data);
  if (result) return result;
  wave.finishRead();
  return 0;
}

int suObjReader::readWaveV3(qoMemReader* r, int version, suWaveItem& wave) {
  if (!r) return 0;
  waveSample* sample = appendOldSample(wave);
  if (!sample) return kDamaged;
  suWaveData& data = wave.data;
  wave.name = r->readShortString();
  data.flagA = r->readUInt8();
  sample->keyInfo.setFineTune(static_cast<int8_t>(r->readUInt8()) / 100.0);
  sample->looped = r->readUInt8();
  sample->loopStart = r->readInt32();
  sample->startFrame = r->readInt32();
  sample->endFrame = r->readInt32();
  data.viewStart = r->readInt32();
  data.viewWidth = r->readInt32();
  data.setZoom(fromStoredKeep11(r->readUInt8()));
  data.selection.setPosition(1, r->readInt32());
  data.selection.setPosition(2, r->readInt32());
  data.selection.hasSelection = r->readUInt8() != 0;
  const int t = static_cast<int8_t>(r->readUInt8());
  if (t == 0) sample->startFrame = 0;
  sample->hasEnd = r->readUInt8();
  data.selection.cursorShown = r->readUInt8() != 0;
  data.selection.cursorPosition = r->readInt32();
  data.fixedFormat = r->readUInt8();
  double pitch = 440.0;
  const int result = waveReader.readSamplesAndRef(r, data, pitch);
  if (result) return result;
  sample->crossfadeLoop = version >= 4 ? r->readUInt8() : 1;
  sample->keyInfo.setRootFrequency(pitch);
  sample->keyInfo.followPitch = pitch != 440.0 ? 1 : 0;
  return finishWave(wave, t);
}

int suObjReader::readWaveV0(qoMemReader* r, int version, suWaveItem& wave) {
  if (!r) return 0;
  waveSample* sample = appendOldSample(wave);
  if (!sample) return kDamaged;
  suWaveData& data = wave.data;
  wave.name = r->readShortString();
  const double rate = r->readDouble();
  const double pitch = r->readDouble();
  int result = checkRate(rate);
  if (!result) result = checkFinite(pitch);
  if (result) return result;
  data.flagA = r->readUInt8();
  sample->keyInfo.setFineTune(static_cast<int8_t>(r->readUInt8()) / 100.0);
  sample->looped = r->readUInt8();
  sample->loopStart = r->readInt32();
  sample->startFrame = r->readInt32();
  sample->endFrame = r->readInt32();
  data.viewStart = r->readInt32();
  data.viewWidth = r->readInt32();
  data.setZoom(fromStoredKeep11(r->readUInt8()));
  // Mono doubles at the stored rate, the form these records kept; read
  // beside the wave, since emptying the wave itself would take the sample
  // with its frames.
  waveBuffer frames;
  result = readWaveDoublesRaw(r, frames, rate);
  if (result) return result;
  waveOpContext ctx;
  if (frames.frameCount > 0) {
    if (!data.takeOver(ctx, frames)) return kDamaged;
  } else {
    data.setFormat(rate, frames.typeCode);
  }
  if (version >= 1) {
    data.selection.setPosition(1, r->readInt32());
    data.selection.setPosition(2, r->readInt32());
    data.selection.hasSelection = r->readUInt8() != 0;
  }
  int t = 0;
  if (version >= 2) {
    t = static_cast<int8_t>(r->readUInt8());
    if (t == 0) sample->startFrame = 0;
    sample->hasEnd = r->readUInt8();
  }
  sample->keyInfo.followPitch = pitch != 440.0 ? 1 : 0;
  sample->keyInfo.setRootFrequency(pitch);
  sample->crossfadeLoop = 1;
  return finishWave(wave, t);
}

int suObjReader::finishWave(suWaveItem& wave, int t) {
  suWaveData& data = wave.data;
  waveSample* sample = data.marks.at(0);
  if (!sample) {
    wave.finishRead();
    return 0;
  }
  sample->name = "default";
  waveOpContext ctx;
  // A sample that was neither a region nor looped only carried the wave's
  // pitch: it goes, its key information becomes the wave's.
  if (t == 0 && !sample->hasEnd && !sample->looped) {
    wave.keyInfo.copyFrom(sample->keyInfo);
    data.marks.clear(ctx);
    data.forgetRemoved(ctx);
  }
  // Old positions are held within the frames, so no mark copies samples
  // past the buffer.
  data.clampMarks(ctx);
  wave.finishRead();
  return 0;
}
