#include "suWaveReader.h"

#include <new>

#include "qoMemReader.h"
#include "qoTrace.h"
#include "suRefFileLoad.h"
#include "suWaveData.h"
#include "waveCurve.h"
#include "waveEdit.h"
#include "waveKeyInfo.h"
#include "waveOpContext.h"
#include "waveSample.h"
#include "waveSampleList.h"
#include "waveSampleSet.h"
#include "waveSampleSetList.h"

namespace {

// The fewest bytes one stored element can take, so that a damaged count is
// refused before anything is created for it. A mark: version, enabled,
// empty name, byte, three positions, four flags, release time, the oldest
// key information (20) and the curve (52).
const int64_t kMarkMinBytes = 1 + 1 + 1 + 1 + 12 + 4 + 8 + 20 + 52;
// An old mark of version 0 ends after its key information.
const int64_t kOldMarkMinBytes = 1 + 1 + 1 + 1 + 12 + 3 + 20;
// A sample-set entry of version 0.
const int64_t kSampleSetMinBytes = 1 + 1 + 4 + 1 + 16 + 2;

// A new element appended to the list; null (logged) without memory, which
// ends the read like a damaged record: the rest cannot be read into it.
template <class T, class List>
T* appendNew(List& list) {
  T* item = new (std::nothrow) T();
  if (!item || !list.append(item)) {
    traceLog("E:%s:%d\n", "suWaveReader", __LINE__);
    return nullptr;
  }
  return item;
}

}  // namespace

suWaveReader::suWaveReader() {}

suWaveReader::~suWaveReader() {}

int suWaveReader::readWaveDataV0(qoMemReader* in, suWaveData& wave) const {
  if (!in) return 0;
  double pitch = 440.0;
  int result = readSamplesAndRef(in, wave, pitch);
  if (result) return result;
  result = readWaveMarksOld(in, wave.marks, wave.sets);
  if (result) return result;
  const int markNumber = in->readInt16();
  wave.flagA = in->readUInt8();
  wave.fixedFormat = in->readUInt8();
  wave.setZoom(fromStoredKeep11(in->readUInt8()));
  wave.viewStart = in->readInt32();
  wave.viewWidth = in->readInt32();
  wave.selection.cursorShown = in->readUInt8() != 0;
  wave.selection.cursorPosition = in->readInt32();
  wave.selection.setPosition(1, in->readInt32());
  wave.selection.setPosition(2, in->readInt32());
  wave.selection.hasSelection = in->readUInt8() != 0;
  wave.selectMark(markNumber, false);
  // Here the marks come after the frames: an outside file that did not
  // load is made silent again, now over the marks as well.
  if (wave.fileRef.external == 1 && wave.fileRef.number != 0) {
    waveOpContext ctx;
    wave.makeSilence(ctx);
  }
  return 0;
}

int suWaveReader::readWaveMarks(qoMemReader* in, waveSampleList& marks) const {
  if (!in) return 0;
  in->readUInt8();
  const int count = in->readUInt16();
  int result = checkCount(in, count, kMarkMinBytes);
  if (result) return result;
  for (int i = 0; i < count; ++i) {
    waveSample* mark = appendNew<waveSample>(marks);
    if (!mark) return kDamaged;
    result = readWaveMark(in, *mark);
    if (result) return result;
  }
  return 0;
}

int suWaveReader::readWaveMarksOld(qoMemReader* in, waveSampleList& marks,
                                   waveSampleSetList& sets) const {
  if (!in) return 0;
  in->readUInt8();
  const int count = in->readUInt16();
  int result = checkCount(in, count, kOldMarkMinBytes);
  if (result) return result;
  for (int i = 0; i < count; ++i) {
    waveSample* mark = appendNew<waveSample>(marks);
    if (!mark) return kDamaged;
    result = readWaveMarkOld(in, *mark, sets);
    if (result) return result;
  }
  return 0;
}

int suWaveReader::readWaveMark(qoMemReader* in, waveSample& mark) const {
  if (!in) return 0;
  in->readUInt8();  // every version has this layout
  mark.active = in->readUInt8();
  mark.name = in->readShortString();
  mark.locked = in->readUInt8();
  mark.startFrame = in->readInt32();
  mark.endFrame = in->readInt32();
  mark.loopStart = in->readInt32();
  mark.hasEnd = in->readUInt8();
  mark.looped = in->readUInt8();
  mark.crossfadeLoop = in->readUInt8();
  mark.editorFlag = in->readUInt8();
  const double seconds = in->readDouble();
  int result = checkFinite(seconds);
  if (result) return result;
  mark.setTimeSeconds(seconds);
  result = readKeyInfo(in, mark.keyInfo);
  if (result) return result;
  return readWaveCurve(in, mark.curve);
}

int suWaveReader::readWaveMarkOld(qoMemReader* in, waveSample& mark,
                                  waveSampleSetList& sets) const {
  if (!in) return 0;
  const int version = in->readUInt8();
  mark.active = in->readUInt8();
  mark.name = in->readShortString();
  mark.locked = in->readUInt8();
  mark.startFrame = in->readInt32();
  mark.endFrame = in->readInt32();
  mark.loopStart = in->readInt32();
  mark.hasEnd = in->readUInt8();
  mark.looped = in->readUInt8();
  mark.crossfadeLoop = in->readUInt8();
  int result = readKeyInfo(in, mark.keyInfo);
  if (result) return result;
  if (version >= 1) {
    result = readWaveCurve(in, mark.curve);
    if (result) return result;
    mark.editorFlag = in->readUInt8();
    const double seconds = in->readDouble();
    result = checkFinite(seconds);
    if (result) return result;
    mark.setTimeSeconds(seconds);
  }
  if (version >= 2) {
    // Old files kept a tempo entry inside the mark; it becomes an entry of
    // the wave's own list, at the mark's start.
    result = checkCount(in, 1, kSampleSetMinBytes);
    if (result) return result;
    qoStr name;
    sets.uniqueName(name);
    waveSampleSet* entry = sets.createAt(mark.startFrame);
    if (!entry) {
      traceLog("E:%s:%d\n", "suWaveReader", __LINE__);
      return kDamaged;
    }
    entry->name = name;
    entry->editorFlag = 0;
    return readSampleSet(in, *entry);
  }
  return 0;
}

int suWaveReader::readSampleSets(qoMemReader* in, waveSampleSetList& sets) const {
  if (!in) return 0;
  in->readUInt8();
  const int count = in->readUInt16();
  int result = checkCount(in, count, kSampleSetMinBytes);
  if (result) return result;
  for (int i = 0; i < count; ++i) {
    waveSampleSet* entry = appendNew<waveSampleSet>(sets);
    if (!entry) return kDamaged;
    result = readSampleSet(in, *entry);
    if (result) return result;
  }
  return 0;
}

int suWaveReader::readSampleSet(qoMemReader* in, waveSampleSet& entry) const {
  if (!in) return 0;
  const int version = in->readUInt8();
  entry.enabled = in->readUInt8();
  entry.beatIndex = in->readInt32();
  entry.beatUnit = fromStoredKeep8Else4(in->readUInt8());
  const double tempo = in->readDouble();
  const double endTempo = in->readDouble();
  int result = checkFinite(tempo);
  if (!result) result = checkFinite(endTempo);
  if (result) return result;
  entry.setTempo(tempo);
  entry.setEndTempo(endTempo);
  entry.tempoChange = in->readUInt8();
  entry.keptByte = in->readUInt8();
  if (version >= 1) {
    entry.name = in->readShortString();
    entry.editorFlag = in->readUInt8();
    entry.setPosition(in->readInt32());
  }
  return 0;
}

int suWaveReader::readKeyInfo(qoMemReader* in, waveKeyInfo& info) const {
  if (!in) return 0;
  const int version = in->readUInt8();
  info.hasRootKey = in->readUInt8();
  info.rootKey = in->readUInt8();
  info.followPitch = in->readUInt8();
  const double pitch = in->readDouble();
  const double fineTune = in->readDouble();
  int result = checkFinite(pitch);
  if (!result) result = checkFinite(fineTune);
  if (result) return result;
  info.setRootFrequency(pitch);
  info.setFineTune(fineTune);
  if (version >= 1) info.setTranspose(static_cast<int8_t>(in->readUInt8()));
  return 0;
}

int suWaveReader::readWaveCurve(qoMemReader* in, waveCurve& curve) const {
  if (!in) return 0;
  in->readUInt8();
  curve.enabled = in->readUInt8();
  curve.controller = fromStoredSwapPairs(in->readUInt8());
  curve.shape = fromStoredKeep123E(in->readUInt8());
  double values[6];
  for (double& v : values) {
    v = in->readDouble();
    const int result = checkFinite(v);
    if (result) return result;
  }
  curve.breakPoint = values[0];
  curve.peakValue = values[1];
  curve.startValue = values[2];
  curve.endValue = values[3];
  curve.curvature1 = values[4];
  curve.curvature2 = values[5];
  return 0;
}

int suWaveReader::readSamplesAndRef(qoMemReader* in, suWaveData& wave, double& pitch) const {
  if (!in) return 0;
  const int version = in->readUInt8();
  const int code = fromStoredKeep10(in->readUInt8());
  const double rate = in->readDouble();
  int result = checkRate(rate);
  if (result) return result;
  pitch = 440.0;
  if (version == 0) {
    pitch = in->readDouble();
    result = checkFinite(pitch);
    if (result) return result;
  }
  wave.setFormat(rate, code);
  wave.fileRef.reset();
  wave.fileRef.external = fromStoredKeep12I(in->readUInt8());
  wave.fileRef.path = in->readShortString();
  wave.fileRef.normalize = in->readUInt8() != 0;
  const double level = in->readDouble();
  result = checkFinite(level);
  if (result) return result;
  wave.fileRef.level = level;
  if (wave.fileRef.external != 1) return readFrames(in, wave);
  // The frames live in the outside file. One that does not load, or that a
  // load may not open (suRefFileLoad: a network path, or one outside the
  // sound folders and the document's folder), leaves its error in the
  // reference and the wave silent over its marks, so the instrument still
  // opens.
  waveOpContext ctx;
  const bool loaded = waveImportFileKeep(ctx, wave, wave.fileRef, wave.fixedFormat != 0,
                                         suRefFileLoad::loadWave) &&
                      wave.fileRef.number == 0;
  if (!loaded) wave.makeSilence(ctx);
  return 0;
}

int suWaveReader::readFrames(qoMemReader* in, suWaveData& wave) const {
  // The frames go through a buffer of their own: emptying the wave itself
  // would take its marks, view and selection with the frames.
  waveBuffer frames;
  frames.setFormat(wave.sampleRate, wave.typeCode);
  const int result = readWaveRaw(in, frames);
  if (result) return result;
  if (frames.frameCount > 0 && frames.bytesPerFrame < 1) {
    // Frames of a type that has no size: the type code was damaged.
    traceLog("E:%s:%d\n", "suWaveReader", __LINE__);
    return kDamaged;
  }
  waveOpContext ctx;
  if (frames.frameCount < 1) {
    // The buffer's own release: the wave's would drop the marks as well.
    wave.waveBuffer::freeData(ctx);
    return 0;
  }
  return wave.takeOver(ctx, frames) ? 0 : kDamaged;
}

int suWaveReader::readWaveData(qoMemReader* in, suWaveData& wave) const {
  if (!in) return 0;
  const int version = in->readUInt8();
  int result = 0;
  int markNumber = 0;
  int setNumber = 0;
  if (version == 0) {
    result = readWaveDataV0(in, wave);
    markNumber = wave.currentMarkNumber();
  } else {
    result = version >= 3 ? readWaveMarks(in, wave.marks)
                          : readWaveMarksOld(in, wave.marks, wave.sets);
    if (result) return result;
    markNumber = in->readInt16();
    wave.flagA = in->readUInt8();
    wave.fixedFormat = in->readUInt8();
    wave.setZoom(fromStoredKeep11(in->readUInt8()));
    wave.viewStart = in->readInt32();
    wave.viewWidth = in->readInt32();
    wave.selection.cursorShown = in->readUInt8() != 0;
    wave.selection.cursorPosition = in->readInt32();
    wave.selection.setPosition(1, in->readInt32());
    wave.selection.setPosition(2, in->readInt32());
    wave.selection.hasSelection = in->readUInt8() != 0;
    double pitch = 440.0;
    result = readSamplesAndRef(in, wave, pitch);
    if (result) return result;
    if (version >= 2) wave.externalFlag = in->readUInt8();
    if (version >= 3) {
      result = readSampleSets(in, wave.sets);
      if (result) return result;
      setNumber = in->readInt16();
    }
  }
  if (result) return result;
  // Numbers outside their lists select nothing; then marks and selection
  // are held within the frames, so no mark copies samples past the buffer
  // (a mark the clamp removes is no longer current).
  wave.selectMark(markNumber, false);
  wave.selectSet(setNumber, false);
  waveOpContext ctx;
  wave.clampMarks(ctx);
  wave.sets.linkEnabled();
  return 0;
}
